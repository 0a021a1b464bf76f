/*
 * Shows pronunciation problems as a numbered list on a picture card, with a hint bubble under the
 * weak initials named in the consonant entry. MachineResultProblemSummary makes a
 * ProblemSummaryText for each summary that is not empty and passes the card as its overlay. An
 * entry that wants a bubble lays its text out a second time to find where the initials fall, then
 * puts a new bubble into the card at that place. Moves and resizes of the text, the entry or the
 * card repeat this.
 */
#include "widget/machine_result_problem_summary.h"

#include <algorithm>
#include <memory>

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextLine>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_span_layout.h"
#include "widget/machine_result_page_look.h"
#include "widget/text/custom_colored_text.h"

namespace look = machine_result_page_look;
namespace mrt = machine_result_text;
using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

const QString kSummaryHintText = QStringLiteral("点击查看详细解释");
constexpr double kSummaryTriangleWidth = 14;
constexpr double kSummaryTriangleHeight = 8;

// Shared by the bubble's box and its triangle, so that they look like one piece.
QColor summaryBubbleColor() {
    return look::color(look::kText, 0.6);
}

}  // namespace

_WeakHintTrianglePainter::_WeakHintTrianglePainter(QColor color, QWidget* parent)
    : QWidget(parent), color_(color) {
    setFixedSize(setWidthPx(kSummaryTriangleWidth), setWidthPx(kSummaryTriangleHeight));
    setAttribute(Qt::WA_TranslucentBackground);
}

void _WeakHintTrianglePainter::setColor(QColor color) {
    const QColor old = color_;
    color_ = color;
    if (shouldRepaint(old)) {
        update();
    }
}

// The tip is at the middle of the top edge, so the triangle points up at the words above the
// bubble.
void _WeakHintTrianglePainter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(0, height());
    path.lineTo(width() / 2.0, 0);
    path.lineTo(width(), height());
    path.closeSubpath();
    painter.fillPath(path, color_);
}

namespace machine_result_summary {

// placeBubble measures with this style, so the bubble sits under the right words only if it
// matches how the text is drawn.
TextStyle summaryStyle() {
    TextStyle style;
    style.fontSize = setWidth(14);
    style.fontWeight = font_config::kNormalWeight;
    style.height = 1.5;
    style.color = QColor::fromRgba(look::kText);
    return style;
}

// Works on its own copy and drops only the marks, not what they enclose: "a<b>[c]" becomes "abc".
// Full-width brackets stay.
QString _removeHighlightSymbols(QString text) {
    static const QRegularExpression markers(QStringLiteral("[<>\\[\\]()]"));
    return text.remove(markers);
}

// Finds the initials in brackets after the fixed phrase and returns the horizontal centre and the
// bottom of the place they take when the text is wrapped at `width`. A missing phrase, empty
// brackets or a width of 0 gives nullopt.
std::optional<_WeakConsonantHintMetrics> _calculateWeakConsonantHintMetrics(const TextStyle& style,
                                                                            const QString& text,
                                                                            double width) {
    static const QRegularExpression pattern(
        QStringLiteral("^(.*?本次测试相对薄弱的有)\\(([^)]*)\\)(.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QString prefix = _removeHighlightSymbols(match.captured(1));
    const QString initials = match.captured(2).trimmed();
    const QString rest = _removeHighlightSymbols(match.captured(3));
    if (initials.isEmpty() || width <= 0) {
        return std::nullopt;
    }
    TextSpan span;
    span.text = prefix + initials + rest;
    span.style = style;
    const TextSpanLayout layout(span, {});
    const TextSpanLayout::Lines lines = layout.layOut(width);
    // Offsets count the text without its marks. For "本次测试相对薄弱的有(zh ch)。" the prefix has 10
    // characters and the initials 5, so from is 10 and to is 15.
    const int from = static_cast<int>(prefix.size());
    const int to = from + static_cast<int>(initials.size());
    std::optional<QRectF> first;
    QRectF last;
    for (int index = 0; index < lines.layout->lineCount(); ++index) {
        const QTextLine line = lines.layout->lineAt(index);
        // Clips the initials to this line. With from 10 and to 15, a line holding 0 to 12 gives 10
        // to 12 and the next one 12 to 15; a line without any part of them is skipped.
        const int start = std::max(from, line.textStart());
        const int end = std::min(to, line.textStart() + line.textLength());
        if (start >= end) {
            continue;
        }
        const qreal left = line.cursorToX(start);
        const qreal right = line.cursorToX(end);
        const QRectF box(QPointF(std::min(left, right), line.y()),
                         QPointF(std::max(left, right), line.y() + line.height()));
        if (!first) {
            first = box;
        }
        last = box;
    }
    if (!first) {
        return std::nullopt;
    }
    // When the initials wrap, the centre lies between the left edge of the first piece and the
    // right edge of the last: 100 and 30 give 65.
    return _WeakConsonantHintMetrics{(first->left() + last.right()) / 2, last.bottom()};
}

double _measureWeakConsonantHintBubbleWidth() {
    // Measured as the bubble draws it, with its inner margins, so its text is never cut.
    const std::unique_ptr<QWidget> shown(mrt::text(kSummaryHintText, 12, Qt::white));
    // The bubble is at least 18 + 14 + 83 = 115 wide.
    return std::max(shown->sizeHint().width() + 2.0 * setWidthPx(8),
                    18.0 + kSummaryTriangleWidth + 83);
}

// Centres the bubble on centerX but keeps it within the text, then shifts the arrow so that it
// still points at centerX. For a bubble of 115 in a width of 300, centerX 150 gives left 92.5 and
// arrow 50.5; centerX 290 stops the bubble at 185 and moves the arrow to 98. A bubble wider than
// the text starts at 0.
WeakHintPlacement weakHintPlacement(double centerX, double bubbleWidth, double width) {
    WeakHintPlacement placed;
    placed.bubbleLeft =
        std::max(0.0, std::min(centerX - bubbleWidth / 2, std::max(0.0, width - bubbleWidth)));
    placed.arrowLeft =
        std::max(0.0, std::min(centerX - placed.bubbleLeft - kSummaryTriangleWidth / 2,
                               std::max(0.0, bubbleWidth - kSummaryTriangleWidth)));
    return placed;
}

QWidget* _buildWeakConsonantHintBubble(double arrowLeft, double bubbleWidth) {
    auto* bubble = new QWidget;
    bubble->setObjectName(QStringLiteral("weakConsonantHint"));
    // Taps pass through to the text beneath.
    bubble->setAttribute(Qt::WA_TransparentForMouseEvents);
    BoxDecoration dark;
    dark.color = summaryBubbleColor();
    dark.borderRadius = BorderRadius::circular(setWidth(8));
    auto* box = new DecoratedBox(dark, bubble);
    auto* inner = new QHBoxLayout(box);
    const int margin = setWidthPx(8);
    inner->setContentsMargins(margin, margin, margin, margin);
    inner->addWidget(mrt::text(kSummaryHintText, 12, Qt::white));
    // The box starts where the triangle ends, since two translucent shapes would look darker where
    // they overlapped.
    const int boxTop = setWidthPx(kSummaryTriangleHeight);
    const int boxWidth = qRound(bubbleWidth);
    const int boxHeight = box->sizeHint().height();
    box->setGeometry(0, boxTop, boxWidth, boxHeight);
    auto* triangle = new _WeakHintTrianglePainter(summaryBubbleColor(), bubble);
    triangle->move(qRound(arrowLeft), 0);
    bubble->resize(boxWidth, boxTop + boxHeight);
    return bubble;
}

QHBoxLayout* numberedSummaryRow(int index, QWidget* entry) {
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(
        mrt::text(QStringLiteral("Q") + QString::number(index + 1) + QStringLiteral(": "), 14,
                  mrt::dark(0.5), {.weight = 700}),
        0, Qt::AlignTop);
    row->addWidget(entry, 1);
    return row;
}

}  // namespace machine_result_summary

namespace summary = machine_result_summary;

ProblemSummaryText::ProblemSummaryText(SpUtil& preferences, const QString& text, bool isConsonant,
                                       bool showHint, std::function<void()> onConsonantVideo,
                                       QWidget* overlay, QWidget* parent)
    : QWidget(parent), source_(text), overlay_(overlay), wantsBubble_(isConsonant && showHint) {
    CustomColoredTextOptions options;
    // Only the consonant entry reacts to a video tap, and its callback may be empty.
    if (isConsonant) {
        options.onVideoTap = [onConsonantVideo](const QString&) {
            if (onConsonantVideo) {
                onConsonantVideo();
            }
        };
    }
    text_ = new CustomColoredText(text, preferences, std::move(options));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(text_);
    text_->installEventFilter(this);
    // The card lays the entries out again when it resizes; the bubble follows.
    if (overlay_) {
        overlay_->installEventFilter(this);
    }
}

QWidget* ProblemSummaryText::bubble() const {
    // isHidden rather than isVisible: a bubble placed while the page itself is not on screen still
    // counts.
    return bubble_ && !bubble_->isHidden() ? bubble_.data() : nullptr;
}

bool ProblemSummaryText::eventFilter(QObject* watched, QEvent* event) {
    const bool moved = event->type() == QEvent::Resize || event->type() == QEvent::Move;
    if (watched == text_ && moved) {
        placeBubble();
    } else if (watched == overlay_ && moved) {
        // The filter runs before the card has handled the event and laid out its entries, so the
        // placing is queued until the text has its new position.
        QMetaObject::invokeMethod(this, &ProblemSummaryText::placeBubble, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void ProblemSummaryText::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBubble();
}

void ProblemSummaryText::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    placeBubble();
}

void ProblemSummaryText::placeBubble() {
    if (!wantsBubble_ || !overlay_) {
        return;
    }
    const double width = text_->width();
    const std::optional<_WeakConsonantHintMetrics> metrics =
        summary::_calculateWeakConsonantHintMetrics(summary::summaryStyle(), source_, width);
    if (!metrics) {
        // The old bubble is only hidden here; the next successful placing replaces it.
        if (bubble_) {
            bubble_->hide();
        }
        return;
    }
    const double bubbleWidth = summary::_measureWeakConsonantHintBubbleWidth();
    const summary::WeakHintPlacement placed =
        summary::weakHintPlacement(metrics->centerX, bubbleWidth, width);
    if (bubble_) {
        bubble_->deleteLater();
    }
    bubble_ = summary::_buildWeakConsonantHintBubble(placed.arrowLeft, bubbleWidth);
    bubble_->setParent(overlay_);
    // mapTo needs overlay_ to be an ancestor of text_, so an entry must end up inside the card it
    // was given.
    const QPoint origin = text_->mapTo(overlay_, QPoint(0, 0));
    bubble_->move(origin.x() + qRound(placed.bubbleLeft),
                  origin.y() + qRound(metrics->bottom + setWidth(4)));
    // setParent leaves a widget hidden, so it is shown only now, and raised above the card's other
    // children.
    bubble_->show();
    bubble_->raise();
}

MachineResultProblemSummary::MachineResultProblemSummary(
    SpUtil& preferences, const QStringList& summaries, const QString& consonantSummary,
    bool showHint, std::function<void()> onConsonantVideo, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("problemSummary"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, setWidthPx(20), 0, 0);
    auto* card = new look::PictureCard(
        QStringLiteral("assets/image/machine_exam/result/score_bg_problem.png"), 24);
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    const int margin = setWidthPx(12);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(setWidthPx(10));
    auto* title = new QHBoxLayout;
    title->setSpacing(setWidthPx(6));
    title->addWidget(
        new ImageItem(QStringLiteral("assets/image/machine_exam/result/score_tx_robot.png"),
                      setWidth(28), setWidth(28)));
    title->addWidget(mrt::text(QStringLiteral("发音问题总结"), 14, QColor::fromRgba(look::kText),
                               {.weight = 600}));
    title->addStretch(1);
    column->addLayout(title);

    BoxDecoration white;
    white.color = look::color(0xFFFFFFFF, 0.8);
    white.borderRadius = BorderRadius::circular(setWidth(24));
    auto* box = new DecoratedBox(white);
    auto* entries = new QVBoxLayout(box);
    entries->setContentsMargins(margin, margin, margin, margin);
    entries->setSpacing(setWidthPx(8));
    for (int index = 0; index < summaries.size(); ++index) {
        const QString& text = summaries.at(index);
        // A skipped summary keeps its number: "a", "", "c" are shown as Q1 and Q3.
        if (text.isEmpty()) {
            continue;
        }
        // The consonant entry is matched by its text, so two equal summaries would both count as
        // it. The card is the overlay because a bubble inside the entry would be clipped at the
        // entry's edge.
        auto* entry = new ProblemSummaryText(preferences, text, text == consonantSummary, showHint,
                                             onConsonantVideo, card);
        entries_ << entry;
        entries->addLayout(summary::numberedSummaryRow(index, entry));
    }
    column->addWidget(box);
}
