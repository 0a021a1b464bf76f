#pragma once

#include <functional>
#include <memory>

#include "lib_base/base/base_getx_controller.h"
#include "new/pages/exam/course/proposition_speaking_training/fan_wen/proposition_speaking_training_fan_wen_state.h"

struct NormalExamServices;

// The controller of the model-essay tab: the essay lists, the essay shown and the text size of
// every built essay.
class PropositionSpeakingTrainingFanWenLogic : public BaseGetXController {
    Q_OBJECT
public:
    static constexpr int kReloadDelayMs = 200;

    // `onEssayShown` hears the model audio of each essay the pages move to.
    PropositionSpeakingTrainingFanWenLogic(
        const NormalExamServices& services,
        std::shared_ptr<PropositionSpeakingTrainingFanWenState> state,
        std::function<void(const QString& audioUrl)> onEssayShown = {});

    PropositionSpeakingTrainingFanWenState& state() const { return *state_; }

    // Rebuilds the lists; after a change of topic (`upEssay`) the tab first shows nothing, is
    // rebuilt a short while later and returns to the first essay.
    void getData(bool upEssay = false);
    void upContent(std::shared_ptr<CourseListDataChaptersContents> content);
    // The model audio of the essay shown; empty without one.
    QString getAudioUrl() const;
    void upEssayFontSize();
    // The essay pages moved to `index`.
    void onPageChanged(int index);

signals:
    void updated();

protected:
    void onReady() override { getData(); }

private:
    void fillLists();

    const NormalExamServices& services_;
    std::shared_ptr<PropositionSpeakingTrainingFanWenState> state_;
    std::function<void(const QString& audioUrl)> onEssayShown_;
    // Ends the delayed steps of an earlier reload.
    int generation_ = 0;
    int nextKey_ = 0;
};
