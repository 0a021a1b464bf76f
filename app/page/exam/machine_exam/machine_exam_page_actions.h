#pragma once

#include <functional>
#include <vector>

#include <QCoroTask>
#include <QString>

struct MachineExamModel;
class TaskSet;

// One control of the exam home's app bar: an icon or a text.
struct MachineExamActionButton {
    QString icon;
    QString label;
    std::function<void()> onTap;
};

// The exam home's app-bar controls over the exam state: the paper lock and the way to practise
// the loaded paper. The page draws them.
class MachineExamPageActions {
public:
    // `pauseIntroVideo` pauses the home's introduction video before the practice page opens.
    MachineExamPageActions(TaskSet& tasks, std::function<void()> pauseIntroVideo);

    // The learner's paper type: the stored "paperType", else organisation papers (2) for a
    // member of an organisation that has some, else default papers (0).
    static int paperType(const MachineExamModel& exam);

    // The lock, then "练习" unless the learner's paper type is the organisation's (2).
    std::vector<MachineExamActionButton> action();
    // Opens the chapter practice page for the loaded paper.
    QCoro::Task<void> openChapterPractice();

private:
    TaskSet& tasks_;
    std::function<void()> pauseIntroVideo_;
};
