#pragma once

#include <functional>

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include "framework/rx.h"

class PaperListView;
class RandomSource;
class TaskSet;

// The practice paper picker beside the "更换" button of the desktop chapter-practice page:
// the practised set's papers and "随机试题". `onTap` runs after a paper was chosen.
class PractiseExamChapterToolTips : public QWidget {
    Q_OBJECT
public:
    // `tasks` owns the draws of a random paper.
    PractiseExamChapterToolTips(TaskSet& tasks, std::function<void()> onTap, QString region,
                                const RandomSource* random = nullptr, QWidget* parent = nullptr);

    PaperListView* list() const { return list_; }
    // The list's distance from the top, in logical pixels.
    Rx<qreal>& listTop() { return listTop_; }
    void randomPaper();

private:
    QCoro::Task<void> drawPaper();

    TaskSet& tasks_;
    std::function<void()> onTap_;
    const RandomSource* random_;
    Rx<qreal> listTop_{26};
    PaperListView* list_;
};
