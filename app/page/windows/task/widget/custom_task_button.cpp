/*
 * Draws a small rounded button and decides by its type what a tap does. The constructor nests a
 * label in a bordered frame, wraps the frame in a click area and, for a new comment, lays a badge
 * over the corner. A tap runs the caller's callback, does nothing, or packs the options into a
 * request and starts the comment flow with this widget as its anchor. The badge is outside the
 * layouts, so resizeEvent has to place it.
 */
#include "page/windows/task/widget/custom_task_button.h"

#include <utility>

#include <QHBoxLayout>
#include <QPainter>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/app_context.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "page/windows/task/widget/task_comment_flow.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr QRgb kTaskButtonGrey = 0xFFB4BCBD;
constexpr QRgb kTaskBadgeRed = 0xFFFF5259;

// A red disc, with the number when there are two or more.
class TaskButtonBadge : public QWidget {
public:
    explicit TaskButtonBadge(int64_t count) : count_(count) {
        setObjectName(QStringLiteral("taskButtonBadge"));
        // Below 2 the badge is a plain dot of 6 units before scaling; from 2 up it grows to 14 to
        // hold digits.
        const int side = count < 2 ? setWidthPx(6) : setWidthPx(14);
        setFixedSize(side, side);
        // Taps on the badge fall through to the button under it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    int64_t count() const { return count_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(kTaskBadgeRed));
        painter.drawEllipse(rect());
        if (count_ >= 2) {
            QFont font = painter.font();
            font.setPixelSize(setWidthPx(9));
            painter.setFont(font);
            painter.setPen(Qt::white);
            // Two digits are the most the disc shows: 57 is drawn as 57, and 100 or more as 99.
            painter.drawText(rect(), Qt::AlignCenter,
                             count_ > 99 ? QStringLiteral("99") : QString::number(count_));
        }
    }

private:
    int64_t count_;
};

}  // namespace

CustomTaskButton::CustomTaskButton(const QString& text, ButtonType type,
                                   CustomTaskButtonOptions options, QWidget* parent)
    : QWidget(parent), type_(type), options_(std::move(options)) {
    const QRgb ink = type_ == ButtonType::finish ? kTaskButtonGrey : KXTheme::kAccentColor;
    BoxDecoration look;
    look.color = Qt::white;
    look.borderColor = QColor::fromRgba(ink);
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(setWidth(13));
    auto* frame = new DecoratedBox(look);
    frame->setFixedHeight(setWidthPx(26));
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(setWidthPx(12), 0, setWidthPx(12), 0);
    label_ = CustomText::styled(text, font_config::kNormalWeight, 11, ink);
    row->addWidget(label_, 0, Qt::AlignCenter);

    const QPointer<CustomTaskButton> self(this);
    CustomClickOptions rounded;
    rounded.borderRadius = setWidth(13);
    tapArea_ = onCustomClick(
        frame,
        [self] {
            if (self) {
                self->onTapped();
            }
        },
        rounded);
    // Room above and right for the badge, which hangs over the corner.
    const int room = setWidthPx(4);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, room, room, 0);
    outer->addWidget(tapArea_);
    if (type_ == ButtonType::newComment) {
        badge_ = new TaskButtonBadge(options_.newCommentNum);
        badge_->setParent(this);
        badge_->raise();
    }
    // Fixed both ways, so a layout with spare room gives the button its size hint and doesn't
    // stretch it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString CustomTaskButton::text() const {
    return label_->displayedText();
}

void CustomTaskButton::onTapped() {
    switch (type_) {
        case ButtonType::complete:
            if (options_.onTap) {
                options_.onTap();
            }
            return;
        case ButtonType::finish:
            return;
        case ButtonType::comment:
        case ButtonType::newComment:
            break;
    }
    TaskCommentRequest request;
    request.isNewComment = type_ == ButtonType::newComment;
    request.commentType = options_.commentType;
    request.commentNum = options_.commentNum;
    request.studentTaskDetailId = options_.studentTaskDetailId;
    request.taskId = options_.taskId;
    request.onClearNewComment = options_.onClearNewComment;
    TaskSet& tasks = appContext().tasks();
    // The flow may outlast this button, for example when clearing the comments makes the owner
    // rebuild its buttons, so it gets a QPointer and a copy of onClearNewComment.
    tasks.start(TaskCommentFlow::open(tasks, QPointer<QWidget>(this), std::move(request)));
}

void CustomTaskButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (badge_) {
        // Keeps the badge's right edge on the widget's: at width 60 a badge 14 wide goes to x 46,
        // partly in the margin left free above and right of the frame.
        badge_->move(width() - badge_->width(), 0);
    }
}

CustomTaskButton* customTaskButton(const QString& text, ButtonType type,
                                   CustomTaskButtonOptions options) {
    return new CustomTaskButton(text, type, std::move(options));
}
