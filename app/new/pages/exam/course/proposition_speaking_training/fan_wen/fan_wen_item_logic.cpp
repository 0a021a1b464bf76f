/*
 * Supplies one essay's text size and paragraphs: on start the stored font choice becomes a size,
 * and the text is downloaded unless the essay already has paragraphs. The paragraphs are written
 * into the shared essay record, so a later controller of the same record finds them and skips the
 * download. Both upTextFontSize and a finished download emit updated().
 */
#include "new/pages/exam/course/proposition_speaking_training/fan_wen/fan_wen_item_logic.h"

#include <QPointer>

#include "framework/task_set.h"
#include "lib_webview/web_engine_controller.h"
#include "new/dialog/dialog_test_setting.h"
#include "utils/ai_paper_utils.h"
#include "utils/text_util.h"

std::optional<double> fanWenFontSizeOf(int64_t fontSize) {
    switch (fontSize) {
        case 1:
            return 16;
        case 2:
            return 20;
        case 3:
            return 24;
        default:
            return std::nullopt;
    }
}

FanWenItemLogic::FanWenItemLogic(TaskSet& tasks, const SpUtil& preferences,
                                 std::shared_ptr<FanWenItemState> state)
    : tasks_(tasks), preferences_(preferences), state_(std::move(state)) {}

void FanWenItemLogic::onReady() {
    upTextFontSize(DialogTestSetting::stored(preferences_));
    tasks_.start(getData());
}

void FanWenItemLogic::upTextFontSize(const TestSettingModel& setting) {
    if (const std::optional<double> size = fanWenFontSizeOf(setting.fontSize)) {
        state_->fontSizes = *size;
    }
    emit updated();
}

QCoro::Task<> FanWenItemLogic::getData() {
    // This copy of the pointer keeps the record alive during the download.
    const std::shared_ptr<CourseListDataChaptersContentsEssays> essay = state_->essay;
    // The address comes from the server: only a web address is fetched.
    if (!essay || !essay->texts.empty() || fetching_ || !isHttpWebAddress(essay->textUrl)) {
        co_return;
    }
    fetching_ = true;
    QPointer<FanWenItemLogic> self(this);
    auto download = AiPaperUtils::getRawStringByUrl(essay->textUrl, 1);
    const QString text = co_await std::move(download);
    // Tested before fetching_ is touched, as the flag goes with the controller.
    if (!self) {
        co_return;
    }
    fetching_ = false;
    // Checked again after the wait: if the shared record was filled meanwhile, appending would
    // repeat the paragraphs.
    if (essay->texts.empty()) {
        for (const QString& paragraph : TextUtil::extractParagraphs(text)) {
            essay->texts.push_back(paragraph);
        }
    }
    emit updated();
}
