#pragma once

#include <functional>

#include <QCoroTask>
#include <QFuture>
#include <QString>

class PaperListView;
class RandomSource;
class TaskSet;

namespace bottom_practise_exam_sheet {

// The key a practice paper's records are averaged under: with a region (its pinyin) "hunan-3"
// for the third paper, else the default paper's "102".
QString paperKey(int index, const QString& region);
// "vu试题三", or for a region its short name (the key itself when it is no province), then
// "·考试模拟卷" and the numeral.
QString paperTitle(int index, const QString& region);
// Points the practice at paper `index` (the change runs on in `tasks`, not awaited).
void choosePaper(TaskSet& tasks, int index);
// A random paper of the practised set, its change awaited; false when the set has no papers.
QCoro::Task<bool> randomPaper(const RandomSource& random);

// The practised set's papers; follows the practice state and the records.
PaperListView* machineExamChapterList(TaskSet& tasks, const QString& region,
                                      std::function<void()> onTap = {});

}  // namespace bottom_practise_exam_sheet

// Opens the mobile practice paper picker on the navigator holding `context`; `region` is the
// practised province's pinyin, empty for the default papers. Completes when it closes.
QFuture<void> showPractiseExamBottomSheet(TaskSet& tasks, QWidget* context, const QString& region,
                                          const RandomSource* random = nullptr);
