#pragma once

#include <functional>

#include <QCoroTask>

// How the result page of each kind of set reads its set again when the learner leaves the
// collection page: 1 a mock exam, 2 a normal course, 3 a compare course. The composition root
// fills them; one left empty reads nothing.
struct WrongWordResultRefreshers {
    std::function<QCoro::Task<void>()> machineExam;
    std::function<QCoro::Task<void>()> normalCourse;
    std::function<QCoro::Task<void>()> compareCourse;
};
