/*
 * Builds the card of one task: a headline with time, points and progress above a table of sub-item
 * cells, two to a row. The card reads the task entity once, in its constructor, and copies its
 * hooks into the cells, so a tap goes from a button through its cell to the page. Each cell keeps
 * its own copy of the sub-item and can rebuild its buttons alone once new comments have been seen.
 * The headline's comment button has no such step and calls the page's hook directly.
 */
#include "page/windows/task/widget/task_card.h"

#include <utility>

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/widgets/decorated_box.h"
#include "page/windows/task/widget/custom_task_button.h"
#include "page/windows/task/widget/task_sub_item_texts.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr QRgb kTaskLine = 0xFFE1E4E6;
constexpr QRgb kTaskOrange = 0xFFFF8A00;
constexpr QRgb kTaskTrack = 0xFFEEF1F2;
constexpr qreal kTaskDesignWidth = 1024;

// A rounded track filled with the accent up to the share.
class TaskProgressBar : public QWidget {
public:
    // The share is held within 0 to 1, so a value such as 1.2 fills the track and doesn't paint
    // past it.
    explicit TaskProgressBar(double share) : share_(qBound(0.0, share, 1.0)) {
        setFixedSize(setWidthPx(140), setWidthPx(6));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Half the height as radius gives the bar round ends.
        const qreal radius = height() / 2.0;
        painter.setBrush(QColor::fromRgba(kTaskTrack));
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
        // Share 0 leaves the bare track; at 0.25 a track 140 wide gets a fill 35 wide.
        if (share_ > 0) {
            painter.setBrush(QColor::fromRgba(KXTheme::kAccentColor));
            painter.drawRoundedRect(QRectF(0, 0, width() * share_, height()), radius, radius);
        }
    }

private:
    double share_;
};

// A thin line across (horizontal) or down (vertical).
QWidget* taskRule(Qt::Orientation orientation) {
    BoxDecoration look;
    look.color = QColor::fromRgba(kTaskLine);
    auto* line = new DecoratedBox(look);
    // Half a unit can scale to 0 pixels, and a fixed size of 0 would hide the line, so it is at
    // least 1 thick.
    const int thickness = qMax(1, setWidthPx(0.5));
    if (orientation == Qt::Horizontal) {
        line->setFixedHeight(thickness);
    } else {
        line->setFixedWidth(thickness);
    }
    return line;
}

CustomText* taskText(const QString& text, qreal size, QRgb color, int weight = 400) {
    return CustomText::styled(text, weight, size, color);
}

QHBoxLayout* taskLine() {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    return row;
}

}  // namespace

// The flag is read from item_, not from the parameter, which has been moved from by then. That
// needs item_ to be declared before newComment_, as members are initialized in declaration order.
TaskSubItemCell::TaskSubItemCell(TaskDetailStudentTaskDetailList item, bool expired,
                                 TaskCardHooks hooks, QWidget* parent)
    : QWidget(parent),
      item_(std::move(item)),
      expired_(expired),
      hooks_(std::move(hooks)),
      newComment_(item_.newCommentCount.value_or(0) > 0) {
    setObjectName(QStringLiteral("taskSubItem_") + QString::number(item_.id.value_or(0)));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(setWidthPx(14), setWidthPx(10), setWidthPx(14), setWidthPx(10));
    row->setSpacing(setWidthPx(8));
    auto* lines = new QVBoxLayout;
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(setWidthPx(4));
    title_ = taskText(TaskSubItemTexts::_getTaskTitle(item_), 11, KXTheme::kBaseTextColor, 500);
    subTitle_ = taskText(TaskSubItemTexts::removePrefix(TaskSubItemTexts::detailTitle(item_)), 10,
                         KXTheme::ff203d40With50().rgba());
    title_->setMinimumWidth(0);
    // The Ignored policy takes the title's own length out of the width calculation, so a long
    // title can't widen the cell or push the buttons out.
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    subTitle_->setMinimumWidth(0);
    // The course line is held to 35% of the design width, 1024 * 0.35 = 358.4 units before
    // scaling.
    subTitle_->setMaximumWidth(setWidthPx(kTaskDesignWidth * 0.35));
    lines->addWidget(title_);
    lines->addWidget(subTitle_, 0, Qt::AlignLeft);
    row->addLayout(lines, 1);
    buttons_ = new QHBoxLayout;
    buttons_->setContentsMargins(0, 0, 0, 0);
    buttons_->setSpacing(setWidthPx(8));
    row->addLayout(buttons_);
    buildButtons();
}

// Runs from the constructor, when both pointers are still null, and again from clearNewComment.
// Both buttons are made anew from item_ and newComment_, so those must be up to date before the
// call.
void TaskSubItemCell::buildButtons() {
    // The old buttons go on the next turn: the popup that cleared them may be anchored there.
    for (CustomTaskButton* old : {exercise_.data(), comment_.data()}) {
        if (old) {
            buttons_->removeWidget(old);
            old->hide();
            old->deleteLater();
        }
    }
    const TaskSubItemTexts::ExerciseButton exercise =
        TaskSubItemTexts::exerciseButton(item_, expired_);
    CustomTaskButtonOptions open;
    const QPointer<TaskSubItemCell> self(this);
    open.onTap = [self] {
        // The item is read at the tap, not captured here. Without a hook the tap does nothing.
        if (self && self->hooks_.onOpenExercise) {
            self->hooks_.onOpenExercise(self->item_);
        }
    };
    exercise_ = customTaskButton(exercise.text, exercise.type, std::move(open));
    buttons_->addWidget(exercise_, 0, Qt::AlignVCenter);
    // The old button is only due for deletion, so the QPointer would still give it; the reset
    // makes commentButton report none when there are no comments.
    comment_ = nullptr;
    if (item_.commentCount.value_or(0) > 0) {
        CustomTaskButtonOptions comments;
        comments.newCommentNum = item_.newCommentCount.value_or(0);
        comments.commentNum = item_.commentCount.value_or(0);
        comments.commentType = item_.type.value_or(0);
        comments.studentTaskDetailId = item_.id.value_or(0);
        comments.onClearNewComment = [self] {
            if (self) {
                self->clearNewComment();
            }
        };
        comment_ = customTaskButton(QStringLiteral("查看点评"),
                                    newComment_ ? ButtonType::newComment : ButtonType::comment,
                                    std::move(comments));
        buttons_->addWidget(comment_, 0, Qt::AlignVCenter);
    }
}

void TaskSubItemCell::clearNewComment() {
    // The flag picks the button type and the count feeds its badge, so both are reset before the
    // rebuild. With commentCount 3 and newCommentCount 2 the button stays, as commentCount is
    // untouched, but comes back as a plain comment button. The page is told last.
    newComment_ = false;
    item_.newCommentCount = 0;
    buildButtons();
    if (hooks_.onClearSubItemComment) {
        hooks_.onClearSubItemComment(item_.id.value_or(0));
    }
}

TaskCard::TaskCard(const TaskDetailEntity& task, TaskCardHooks hooks, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("taskCard_") + task.taskId.value_or(QString()));
    BoxDecoration look;
    look.color = Qt::white;
    look.borderColor = QColor::fromRgba(kTaskLine);
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(setWidth(6));
    auto* frame = new DecoratedBox(look);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(headline(task, hooks));
    column->addWidget(taskRule(Qt::Horizontal));
    column->addWidget(subItemTable(task, hooks));
}

QWidget* TaskCard::headline(const TaskDetailEntity& task, const TaskCardHooks& hooks) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(setWidthPx(14), setWidthPx(12), setWidthPx(14), setWidthPx(12));
    auto* lines = new QVBoxLayout;
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(setWidthPx(6));
    lines->addWidget(
        taskText(task.taskTitle.value_or(QString()), 13, KXTheme::kBaseTextColor, 600));

    const QRgb grey = KXTheme::ff203d40With50().rgba();
    auto* time = taskLine();
    time->addWidget(taskText(QStringLiteral("任务时间："), 10, grey));
    time_ = taskText(TaskSubItemTexts::endTimeText(task), 10, kTaskOrange);
    time->addWidget(time_);
    time->addWidget(taskText(QStringLiteral(" | 任务可得积分："), 10, grey));
    points_ = taskText(QString::number(task.taskPoint.value_or(0)) + QStringLiteral("积分"), 10,
                       kTaskOrange);
    time->addWidget(points_);
    time->addStretch(1);
    lines->addLayout(time);

    auto* progress = taskLine();
    progress->setSpacing(setWidthPx(8));
    progress->addWidget(taskText(QStringLiteral("任务进度："), 10, grey));
    progress->addWidget(new TaskProgressBar(TaskSubItemTexts::progressShare(task)), 0,
                        Qt::AlignVCenter);
    progress_ =
        taskText(QString::number(TaskSubItemTexts::progressPercent(task)) + QStringLiteral("%"), 10,
                 KXTheme::kBaseTextColor);
    progress->addWidget(progress_);
    progress->addStretch(1);
    lines->addLayout(progress);
    row->addLayout(lines, 1);

    if (task.comment) {
        // Only the value 1 counts as unseen; an absent flag gives the plain button. The number is
        // then 1, which the badge draws as a dot without a digit.
        const bool unseen = task.comment->newComment.value_or(0) == 1;
        CustomTaskButtonOptions options;
        options.commentNum = 1;
        options.newCommentNum = unseen ? 1 : 0;
        options.commentType = 0;
        options.taskId = task.taskId.value_or(QString());
        options.onClearNewComment = hooks.onClearTaskComment;
        comment_ = customTaskButton(QStringLiteral("查看点评"),
                                    unseen ? ButtonType::newComment : ButtonType::comment,
                                    std::move(options));
        row->addWidget(comment_, 0, Qt::AlignVCenter);
    }
    return box;
}

QWidget* TaskCard::subItemTable(const TaskDetailEntity& task, const TaskCardHooks& hooks) {
    auto* table = new QWidget;
    auto* column = new QVBoxLayout(table);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // A task without a list is treated as one with an empty list: no rows and no cells.
    const std::vector<TaskDetailStudentTaskDetailList> items =
        task.studentTaskDetailList.value_or(std::vector<TaskDetailStudentTaskDetailList>());
    const bool expired = task.expired.value_or(0) == 1;
    // Each pass makes one row. Five sub-items give passes at 0, 2 and 4, so rows_ ends at 3 and
    // the last row holds item 4 and a blank cell.
    for (std::size_t at = 0; at < items.size(); at += 2) {
        if (at > 0) {
            column->addWidget(taskRule(Qt::Horizontal));
        }
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        for (std::size_t side = 0; side < 2; ++side) {
            if (side == 1) {
                row->addWidget(taskRule(Qt::Vertical));
            }
            QWidget* cell = nullptr;
            if (at + side < items.size()) {
                auto* subItem = new TaskSubItemCell(items[at + side], expired, hooks);
                cells_.push_back(subItem);
                cell = subItem;
            } else {
                cell = new QWidget;  // an odd count leaves the last right cell empty
            }
            cell->setMinimumWidth(0);
            // With their width hints ignored and equal stretch, both columns come out the same
            // width whatever their texts, and the vertical lines of the rows stay aligned.
            cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            row->addWidget(cell, 1);
        }
        column->addLayout(row);
        ++rows_;
    }
    return table;
}
