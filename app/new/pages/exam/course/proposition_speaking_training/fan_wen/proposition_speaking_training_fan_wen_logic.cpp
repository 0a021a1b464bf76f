/*
 * Turns the topic's essays into three parallel lists, titles, page builders and title keys, which
 * the tab's view reads after each updated signal. A reload empties the lists at once and refills
 * them in a delayed step, and a generation count lets only the newest reload finish. Page moves
 * come back through onPageChanged, which stores the index that getAudioUrl reads.
 */
#include "new/pages/exam/course/proposition_speaking_training/fan_wen/proposition_speaking_training_fan_wen_logic.h"

#include "framework/controller_registry.h"
#include "framework/delay_scheduler.h"
#include "new/dialog/dialog_test_setting.h"
#include "new/pages/exam/course/proposition_speaking_training/fan_wen/fan_wen_item_logic.h"
#include "new/pages/exam/course/proposition_speaking_training/fan_wen/fan_wen_item_widget.h"
#include "page/exam/normal_exam/normal_exam_services.h"

PropositionSpeakingTrainingFanWenLogic::PropositionSpeakingTrainingFanWenLogic(
    const NormalExamServices& services,
    std::shared_ptr<PropositionSpeakingTrainingFanWenState> state,
    std::function<void(const QString& audioUrl)> onEssayShown)
    : services_(services), state_(std::move(state)), onEssayShown_(std::move(onEssayShown)) {}

void PropositionSpeakingTrainingFanWenLogic::getData(bool upEssay) {
    // Each delayed step compares its captured number with the current one: if a second reload
    // raises the count from 3 to 4, the step that captured 3 returns without filling the lists
    // twice.
    const int generation = ++generation_;
    state_->contentWidget.clear();
    state_->tabs.clear();
    state_->itemKeys.clear();
    if (upEssay) {
        emit updated();
    }
    DelayScheduler& delays = services_.delays;
    delays.schedule(std::chrono::milliseconds(upEssay ? kReloadDelayMs : 0), this,
                    [this, &delays, generation, upEssay] {
                        if (generation != generation_) {
                            return;
                        }
                        const bool hasEssays = state_->content && !state_->content->essays.empty();
                        // The rebuilt pages open on the first essay.
                        if (upEssay && hasEssays) {
                            state_->pageIndex.set(0);
                        }
                        fillLists();
                        emit updated();
                        if (upEssay && hasEssays) {
                            // The move waits for another 200 ms, about 400 ms after the change of
                            // topic, so that it comes after the view has rebuilt its pages on the
                            // updated signal above.
                            delays.schedule(std::chrono::milliseconds(kReloadDelayMs), this,
                                            [this, generation] {
                                                if (generation == generation_) {
                                                    state_->pageController.move(0);
                                                }
                                            });
                        }
                    });
}

void PropositionSpeakingTrainingFanWenLogic::fillLists() {
    const std::shared_ptr<CourseListDataChaptersContents> content = state_->content;
    if (!content) {
        return;
    }
    for (CourseListDataChaptersContentsEssays& essay : content->essays) {
        // Shares the topic record: the essay's paragraphs are kept in it.
        std::shared_ptr<CourseListDataChaptersContentsEssays> shared(content, &essay);
        // The builder's pointer keeps the whole topic record alive, even after state_->content is
        // replaced. It points into the essays vector, so that vector must not be resized while
        // builders or pages exist.
        state_->contentWidget.push_back(
            [shared, &tasks = services_.tasks, &preferences = services_.preferences] {
                return new FanWenItemWidget(shared, tasks, preferences);
            });
        state_->tabs.push_back(essay.title);
        // nextKey_ is not reset on a reload, so keys never repeat: three essays get fanWenTitle0
        // to fanWenTitle2, and after a reload fanWenTitle3 to fanWenTitle5.
        state_->itemKeys.append(QStringLiteral("fanWenTitle") + QString::number(nextKey_++));
    }
}

void PropositionSpeakingTrainingFanWenLogic::upContent(
    std::shared_ptr<CourseListDataChaptersContents> content) {
    state_->content = std::move(content);
    getData(true);
}

QString PropositionSpeakingTrainingFanWenLogic::getAudioUrl() const {
    const auto& content = state_->content;
    const int index = state_->pageIndex.value();
    if (!content || index < 0 || index >= int(content->essays.size())) {
        return {};
    }
    return content->essays[size_t(index)].audioUrl;
}

void PropositionSpeakingTrainingFanWenLogic::upEssayFontSize() {
    if (!state_->content) {
        return;
    }
    const TestSettingModel setting = DialogTestSetting::stored(services_.preferences);
    const ControllerRegistry& registry = ControllerRegistry::instance();
    for (const CourseListDataChaptersContentsEssays& essay : state_->content->essays) {
        // Only essays whose controller is registered at this moment are reached; the others are
        // passed over.
        if (const auto item = registry.find<FanWenItemLogic>(essay.essayId)) {
            item->upTextFontSize(setting);
        }
    }
}

void PropositionSpeakingTrainingFanWenLogic::onPageChanged(int index) {
    // The index is stored first because getAudioUrl below reads it to pick the essay whose audio
    // is reported.
    state_->pageIndex.set(index);
    if (index >= 0 && index < state_->itemKeys.size()) {
        state_->scrollController.scrollToIndex(index);
    }
    if (onEssayShown_) {
        onEssayShown_(getAudioUrl());
    }
}
