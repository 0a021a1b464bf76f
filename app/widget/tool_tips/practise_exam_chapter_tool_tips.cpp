/*
 * Builds a fixed-size column of a title, a paper list and a random-paper button. The list is
 * handed `onTap_` when it is created, while the button goes through randomPaper(), which starts
 * the coroutine drawPaper() on `tasks_`. That coroutine runs `onTap_` itself, after a successful
 * draw and only if the widget still exists.
 */
#include "widget/tool_tips/practise_exam_chapter_tool_tips.h"

#include <utility>

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/task_set.h"
#include "utils/random_source.h"
#include "widget/bottom_sheet/bottom_practise_exam_sheet.h"
#include "widget/bottom_sheet/paper_list_view.h"

namespace {

constexpr int kPractiseTipsWidth = 273;
constexpr int kPractiseTipsHeight = 469;
constexpr int kPractiseTipsButtonGap = 18;
constexpr int kPractiseTipsListGap = 10;

}  // namespace

// `list_` is built from `onTap_`, not from the moved-from parameter. This relies on `onTap_` being
// declared before `list_` in the class.
PractiseExamChapterToolTips::PractiseExamChapterToolTips(TaskSet& tasks,
                                                         std::function<void()> onTap,
                                                         QString region, const RandomSource* random,
                                                         QWidget* parent)
    : QWidget(parent),
      tasks_(tasks),
      onTap_(std::move(onTap)),
      random_(random),
      list_(bottom_practise_exam_sheet::machineExamChapterList(tasks_, region, onTap_)) {
    setFixedSize(kPractiseTipsWidth, kPractiseTipsHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 0, 12, kPractiseTipsButtonGap);
    column->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("选择试题"));
    title->setObjectName(QStringLiteral("practiseTipsTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: #203D40; font-size: 16px; font-weight: bold;"));
    title->setFixedHeight(qRound(listTop_.value()));
    // With no top margin and no spacing, the title's height is exactly where the list begins, so
    // changing `listTop_` moves the list.
    listTop_.ever(title, [title](qreal top) { title->setFixedHeight(qRound(top)); });
    column->addWidget(title);
    column->addWidget(list_, 1);
    column->addSpacing(kPractiseTipsListGap);
    column->addWidget(randomPaperButton(
                          [guarded = QPointer<PractiseExamChapterToolTips>(this)] {
                              if (guarded) {
                                  guarded->randomPaper();
                              }
                          },
                          true),
                      0, Qt::AlignHCenter);
    listTop_.set(SizeExtension::setWidth(26));
}

void PractiseExamChapterToolTips::randomPaper() {
    tasks_.start(drawPaper());
}

QCoro::Task<void> PractiseExamChapterToolTips::drawPaper() {
    // Taken before the co_await, because the widget can be destroyed while the draw is suspended.
    // `self` must stay first in the test below, since `onTap_` is a member.
    QPointer<PractiseExamChapterToolTips> self(this);
    const RandomSource& random = random_ ? *random_ : RandomSource::system();
    const bool drawn = co_await bottom_practise_exam_sheet::randomPaper(random);
    if (self && drawn && onTap_) {
        onTap_();
    }
}
