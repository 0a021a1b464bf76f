#pragma once

#include <optional>
#include <vector>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "entity/normal_exam/normal_exam_base_course_entity.h"
#include "entity/train_ai_paper.h"
#include "entity/train_data.h"
#include "entity/train_data_with_score.h"
#include "new/enums/desktop_load_status.h"

// The course grids of the practice tab, in the order of its course tabs.
enum class NormalExamType { all, word, term, article, topic, rkl };

// "NormalExamType." followed by the value's name.
QString toString(NormalExamType type);
// Whether `course` belongs to the grid of `type`.
bool matchesCourse(NormalExamType type, const NormalExamBaseCourseEntity& course);

// What the practice screens share about the learner's training.
struct PracticeModel {
    DesktopLoadStatus normalCourseLoadStatus = DesktopLoadStatus::loading;
    std::vector<NormalExamBaseCourseEntity> normalExamBaseCourseList;
    // The practice tab's course tab bar; gone with the tab.
    QPointer<QWidget> tabController;
    // The learner's totals from the local database; zero until loaded.
    TrainData trainData;
    std::optional<TrainDataWithScore> trainDataWithScore;
    // The newest training paper of the local database.
    std::optional<TrainAiPaper> latestTrainAiPaper;
    // The newest paper is a run left unfinished: it is continued or uploaded before a new
    // intensive training starts.
    bool isNeedContinueLastTrain = false;
};
