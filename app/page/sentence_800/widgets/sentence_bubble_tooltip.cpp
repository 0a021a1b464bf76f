/*
 * Shows a message in a bubble under a wrapped control. Hover and tap both lead to _showTooltip,
 * which measures the text, fits the bubble into the top-level window and records the control in
 * the shared shown_ pointer; _removeTooltip undoes this. A pending hide is never withdrawn from
 * the scheduler: a generation counter turns an outdated one into a no-op. The help icon reuses all
 * of it with an image as the control and taps only.
 */
#include "page/sentence_800/widgets/sentence_bubble_tooltip.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/delay_scheduler.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/image_item.h"
#include "widget/text/custom_text.h"

namespace {

using SizeExtension::setWidth;

constexpr qreal kBubblePaddingX = 14;
constexpr qreal kBubblePaddingY = 10;
constexpr qreal kBubbleTailWidth = 14;
constexpr qreal kBubbleTailHeight = 8;
// Used twice: between the bubble and the window's sides, and between the tail and the bubble's
// ends.
constexpr qreal kBubbleScreenMargin = 12;
// Between the control's bottom and the tail's apex.
constexpr qreal kBubbleGap = 5;
constexpr qreal kBubbleRadius = 4;
constexpr qreal kBubbleFontSize = 11.55;  // design units
constexpr qreal kBubbleLineHeight = 1.45;

// The text has no parent yet; the bubble view adopts it.
CustomText* bubbleText(const QString& message) {
    QVariantMap style;
    style.insert(QString(font_config::kFontSizeKey), setWidth(kBubbleFontSize));
    style.insert(QString(font_config::kFontWeightKey), font_config::kNormalWeight);
    CustomText::Options options;
    options.color = Qt::white;
    options.softWrap = true;
    options.ellipsis = false;
    options.height = kBubbleLineHeight;
    return new CustomText(message, style, options);
}

// The tail at its offset above the dark rounded body that holds the message.
class SentenceBubbleView : public QWidget {
public:
    SentenceBubbleView(CustomText* text, qreal tailOffset, QWidget* window)
        : QWidget(window), tailOffset_(tailOffset) {
        setObjectName(QStringLiteral("sentenceBubble"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        text->setParent(this);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        const QColor color = QColor::fromRgba(SentenceBubbleTooltip::kBubbleColor);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.save();
        // The shift applies to the tail only; restore brings the origin back for the body.
        painter.translate(tailOffset_, 0);
        _TooltipTailPainter(color).paint(painter, {kBubbleTailWidth, kBubbleTailHeight});
        painter.restore();
        QPainterPath body;
        // The body starts at the tail's base line. The colour is translucent, so overlapping the
        // two shapes would show as a darker patch.
        body.addRoundedRect(QRectF(0, kBubbleTailHeight, width(), height() - kBubbleTailHeight),
                            kBubbleRadius, kBubbleRadius);
        painter.fillPath(body, color);
    }

private:
    qreal tailOffset_;
};

}  // namespace

// For a size of 14 by 8 the apex is at (7, 0) and the base runs from (0, 8) to (14, 8).
void _TooltipTailPainter::paint(QPainter& painter, QSizeF size) const {
    QPainterPath triangle;
    triangle.moveTo(size.width() / 2, 0);
    triangle.lineTo(0, size.height());
    triangle.lineTo(size.width(), size.height());
    triangle.closeSubpath();
    painter.fillPath(triangle, color_);
}

SentenceBubbleTooltip::SentenceBubbleTooltip(QWidget* child, QString message,
                                             SentenceBubbleTooltipOptions options, QWidget* parent)
    : QWidget(parent),
      message_(std::move(message)),
      options_(options),
      scheduler_(DelayScheduler::system()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The click area is put around the child only when taps are wanted; otherwise the child goes
    // in as it is.
    layout->addWidget(options_.showOnTap ? onCustomClick(child, [this] { _handleTap(); }) : child);
}

// The bubble is a child of the window, not of this control, so it would otherwise stay behind.
SentenceBubbleTooltip::~SentenceBubbleTooltip() {
    _removeTooltip();
}

void SentenceBubbleTooltip::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (options_.showOnHover) {
        _showTooltip();
    }
}

void SentenceBubbleTooltip::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (options_.showOnHover) {
        _scheduleHide();
    }
}

void SentenceBubbleTooltip::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A bubble over the window would otherwise point at a control that is no longer there.
    _removeTooltip();
}

void SentenceBubbleTooltip::_showTooltip(bool autoHide) {
    if (message_.trimmed().isEmpty()) {
        return;
    }
    // Showing again makes a pending hide outdated, so a pointer that returns within the delay does
    // not lose the new bubble.
    cancelHide();
    if (shown_ && shown_ != this) {
        // The other control removes its own bubble, which also drops its pending hide.
        shown_->_removeTooltip();
    }
    // An own bubble is replaced rather than kept, so that its position is worked out afresh.
    _removeTooltip();
    QWidget* overlay = window();
    if (!isVisible() || size().isEmpty() || overlay->size().isEmpty()) {
        return;
    }
    const qreal overlayWidth = overlay->width();
    const qreal limit =
        std::min(setWidth(options_.maxWidth), overlayWidth - 2 * kBubbleScreenMargin);
    if (limit <= 2 * kBubblePaddingX) {
        return;  // no room for a single letter
    }
    CustomText* text = bubbleText(message_);
    // A short message narrows the bubble: with a limit of 260, a text 100 wide gives 100 + 28 =
    // 128.
    const qreal width = std::min(limit, text->sizeHint().width() + 2 * kBubblePaddingX);
    const QRectF target(mapTo(overlay, QPointF(0, 0)), QSizeF(size()));
    const qreal centre = target.center().x();
    // Centred on the control, then pushed inside the window. In a window 400 wide, a bubble of 200
    // for a control centred at 350 would start at 250 and is moved to 188.
    const qreal left =
        std::max(kBubbleScreenMargin,
                 std::min(centre - width / 2, overlayWidth - width - kBubbleScreenMargin));
    const qreal top = target.bottom() + kBubbleTailHeight + kBubbleGap;
    // Makes up for that push: 350 - 188 - 7 = 155, so the apex is still at 350. The bounds keep
    // the tail off the rounded corners, even if it then misses the centre.
    const qreal tailOffset =
        std::max(kBubbleScreenMargin, std::min(centre - left - kBubbleTailWidth / 2,
                                               width - kBubbleTailWidth - kBubbleScreenMargin));

    // Rounded up, so that a lost fraction of a pixel does not wrap a text that just fits.
    const int textWidth = static_cast<int>(std::ceil(width - 2 * kBubblePaddingX));
    const int textHeight = text->heightForWidth(textWidth);
    auto* bubble = new SentenceBubbleView(text, tailOffset, overlay);
    text->setGeometry(qRound(kBubblePaddingX), qRound(kBubbleTailHeight + kBubblePaddingY),
                      textWidth, textHeight);
    bubble->setGeometry(qRound(left), qRound(top), static_cast<int>(std::ceil(width)),
                        qRound(kBubbleTailHeight + 2 * kBubblePaddingY) + textHeight);
    bubble->show();
    bubble->raise();
    bubble_ = bubble;
    shown_ = this;
    if (autoHide) {
        hideAfter(options_.autoHideDuration);
    }
}

// Also works with no bubble on screen, where it still cancels a pending hide.
void SentenceBubbleTooltip::_removeTooltip() {
    cancelHide();
    // Deleted later: this may run while the window walks its children (hiding or closing).
    if (QWidget* bubble = bubble_) {
        bubble_ = nullptr;
        bubble->hide();
        bubble->deleteLater();
    }
    // Another control may have taken over the entry, and that one must stay.
    if (shown_ == this) {
        shown_ = nullptr;
    }
}

void SentenceBubbleTooltip::_scheduleHide() {
    hideAfter(kHoverHideDelay);
}

// The bubble itself is the toggle state, so a tap after the automatic hide shows it again.
void SentenceBubbleTooltip::_handleTap() {
    if (bubble_) {
        _removeTooltip();
    } else {
        _showTooltip(true);
    }
}

void SentenceBubbleTooltip::hideAfter(std::chrono::milliseconds delay) {
    cancelHide();
    // The callback remembers the generation it was scheduled in. If a leave captures 5 and the
    // pointer returns, the counter moves on and the late callback does nothing.
    scheduler_.schedule(delay, this, [this, generation = hideGeneration_] {
        if (generation == hideGeneration_) {
            _removeTooltip();
        }
    });
}

// With hover off, moving the pointer away does not start a hide; the bubble waits for a second tap
// or the 3 s.
SentenceHelpIcon::SentenceHelpIcon(const QString& helpText, QWidget* parent)
    : SentenceBubbleTooltip(
          new ImageItem(QStringLiteral("assets/image/sentence/pctest_ic_target.png"),
                        setWidth(kIconSize), setWidth(kIconSize)),
          helpText,
          {.maxWidth = 260,
           .autoHideDuration = std::chrono::seconds(3),
           .showOnHover = false,
           .showOnTap = true},
          parent) {}
