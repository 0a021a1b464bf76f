/*
 * Shows a span tree through a TextSpanLayout that is rebuilt when the span changes. Size hints,
 * painting and hit tests all ask that layout for the lines of a width, so they agree on the line
 * breaks. A tap takes two events: the press stores the index of the run, and the release calls its
 * handler if it is over the same run.
 */
#include "lib_base/widgets/text_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <utility>

#include "lib_base/widgets/text_span_layout.h"

namespace {

// Wide enough that only line breaks in the text end a line.
constexpr qreal kTextViewUnboundedWidth = 1e6;

// Rounds up, so that 100.2 becomes 101 and the last fraction of a pixel has room.
int textViewCeil(qreal value) {
    return static_cast<int>(std::ceil(value));
}

}  // namespace

// The layout is built from the members because the parameter has been moved from; this relies on
// span_ and options_ being declared before text_.
TextView::TextView(TextSpan span, TextViewOptions options, QWidget* parent)
    : QWidget(parent),
      span_(std::move(span)),
      options_(options),
      text_(std::make_unique<TextSpanLayout>(span_, options_)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Without tracking, Qt sends move events only while a button is held, and the hand cursor
    // would not appear on hover.
    setMouseTracking(text_->hasTappableRuns());
}

TextView::~TextView() = default;

void TextView::setSpan(TextSpan span) {
    span_ = std::move(span);
    text_ = std::make_unique<TextSpanLayout>(span_, options_);
    setMouseTracking(text_->hasTappableRuns());
    // The stored index belongs to the old layout's runs and may not exist in the new one.
    pressedRun_.reset();
    updateGeometry();
    update();
}

const TextStyle& TextView::resolvedStyle() const {
    return text_->rootStyle();
}

QString TextView::displayedText() const {
    return TextSpanLayout::shownText(text_->at(width()));
}

QSize TextView::sizeHint() const {
    const TextSpanLayout::Lines& lines = text_->at(kTextViewUnboundedWidth);
    return {textViewCeil(text_->widestLine(lines)), textViewCeil(lines.height)};
}

QSize TextView::minimumSizeHint() const {
    const TextSpanLayout::Lines& lines = text_->at(kTextViewUnboundedWidth);
    return {textViewCeil(lines.layout->minimumWidth()), textViewCeil(lines.height)};
}

int TextView::heightForWidth(int width) const {
    return textViewCeil(text_->at(width).height);
}

void TextView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    text_->draw(painter, text_->at(width()), palette().color(QPalette::WindowText));
}

std::optional<std::size_t> TextView::tappableRunAt(const QPointF& position) const {
    return text_->tappableRunAt(text_->at(width()), position);
}

void TextView::mousePressEvent(QMouseEvent* event) {
    pressedRun_ =
        event->button() == Qt::LeftButton ? tappableRunAt(event->position()) : std::nullopt;
    // The base handler ignores the event, which passes it on to the parent widget.
    if (!pressedRun_) {
        QWidget::mousePressEvent(event);
    }
}

void TextView::mouseReleaseEvent(QMouseEvent* event) {
    // Cleared before the handler runs, so each press leads to at most one tap.
    const std::optional<std::size_t> pressed = std::exchange(pressedRun_, std::nullopt);
    if (!pressed || tappableRunAt(event->position()) != pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // A copy: the handler may delete this view.
    const std::function<void()> onTap = text_->tapHandlerOf(*pressed);
    // Has to stay the last statement, as no member may be touched once the view is gone.
    onTap();
}

void TextView::mouseMoveEvent(QMouseEvent* event) {
    if (tappableRunAt(event->position())) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
    QWidget::mouseMoveEvent(event);
}
