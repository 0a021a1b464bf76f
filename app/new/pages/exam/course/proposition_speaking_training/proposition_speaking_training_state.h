#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>

#include "framework/rx.h"
#include "new/enums/recording_evaluation_type.h"
#include "new/model/course_list_model.h"

class QWidget;

// The state of the proposition-speaking training page.
struct PropositionSpeakingTrainingState {
    // The topic shown; none without one in the arguments. The tabs share the record, whose
    // essays keep their fetched paragraphs.
    std::shared_ptr<CourseListDataChaptersContents> content;
    // The builders of the two tabs, detail first: a tab is built when it is first shown and
    // kept alive after.
    std::vector<std::function<QWidget*()>> contentWidget;
    Rx<int> pageIndex{0};
    Rx<bool> isRecording{false};
    Rx<bool> showPlayButton{false};
    Rx<bool> audioPlaying{false};
    Rx<bool> showSetting{false};
    Rx<bool> showSettingBt{false};
    Rx<double> audioDuration{0};
    // The address loaded in the player; empty when none.
    QString audioPath;
    RecordingEvaluationType type = RecordingEvaluationType::none;
};
