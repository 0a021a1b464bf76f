/*
 * Builds the pieces that the exam-room test page is put together from: the loading mark, the side
 * column's white cards, a line of text that shrinks to fit, and the word grid. The two cards start
 * from the same white frame and fill it downwards with a header, a ruled line and a body. The
 * widgets are returned without a parent, so whoever places them takes them over. The shrinking
 * text works out its size again at each paint, and cuts its text only when the least size is still
 * too wide.
 */
#include "page/exam/machine_exam/real_mode_exam/real_mode_test_desktop_page_parts.h"

#include <algorithm>
#include <utility>

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QTextOption>
#include <QVBoxLayout>
#include <QtMath>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/extension/frame_separate_widget.h"
#include "lib_base/widgets/base_loading_animation.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "widget/progress_bar/vertical_micro_meter.h"
#include "widget/text/article_widget.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

namespace {

constexpr QRgb kRealModeCardText = 0xFF203D40;
constexpr QRgb kRealModeCardLine = 0xFFE1E4E6;
constexpr qreal kRealModeMeterWidth = 23;
constexpr qreal kRealModeMeterHeight = 158;
constexpr QRgb kRealModeGridBandBackground = 0xFFF6F9FB;
constexpr QRgb kRealModeGridBandText = 0xFF009BB3;
// How far the room's instruction button, on its disc 14 units in from the window's right edge,
// reaches over the examinee card's inner width, with a small gap.
constexpr qreal kRealModeAudioButtonClearance = 40;

QWidget* realModeCardLine() {
    auto* line = new QWidget();
    line->setFixedHeight(1);
    // Without this the widget would not paint its Window colour, and the line would not be seen.
    line->setAutoFillBackground(true);
    QPalette colour = line->palette();
    colour.setColor(QPalette::Window, QColor::fromRgba(kRealModeCardLine));
    line->setPalette(colour);
    return line;
}

CustomText* realModeCardText(const QString& text, qreal size,
                             int weight = font_config::kNormalWeight) {
    return new CustomText(text, font_config::textStyle(weight, size),
                          QColor::fromRgba(kRealModeCardText));
}

// The column becomes the card's own layout, which is how the card builders get it back through
// layout(). Replacing it with another layout type would break their casts.
DecoratedBox* realModeWhiteCard() {
    BoxDecoration white;
    white.color = Qt::white;
    white.borderRadius = BorderRadius::circular(8);
    auto* card = new DecoratedBox(white);
    auto* column = new QVBoxLayout(card);
    const int padding = qRound(setWidth(12));
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(qRound(setWidth(10)));
    return card;
}

}  // namespace

RealModeExamLoadingView::RealModeExamLoadingView(QWidget* parent) : QWidget(parent) {
    BaseLoadingAnimation::Options look;
    look.intervalMs = kFrameMs;
    look.width = setWidth(38);
    look.height = setWidth(12);
    // Created without a parent; adding it to the layout below makes it a child of this view, so
    // the plain pointer stays good while the view lives.
    animation_ = new BaseLoadingAnimation(frames(), look);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(animation_, 0, Qt::AlignCenter);
}

QStringList RealModeExamLoadingView::frames() {
    return {QStringLiteral("assets/image/simulate/gif_1.png"),
            QStringLiteral("assets/image/simulate/gif_2.png"),
            QStringLiteral("assets/image/simulate/gif_3.png")};
}

// The least size is computed from fullPixelSize_, so that field must stay declared before
// leastPixelSize_. At a scale of 1 a design size of 14 gives 14 and 11; a design size of 9 gives 9
// for both, and such a text never shrinks.
RealModeShrinkingText::RealModeShrinkingText(QString text, qreal designSize, QWidget* parent)
    : QWidget(parent),
      text_(std::move(text)),
      fullPixelSize_(qRound(setWidth(designSize))),
      leastPixelSize_(std::min(fullPixelSize_, qRound(setWidth(kLeastDesignSize)))) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Starts from the widget's own font, so family and weight follow the widget and only the size
// differs.
QFont RealModeShrinkingText::fontOfSize(int pixelSize) const {
    QFont shown = font();
    shown.setPixelSize(pixelSize);
    return shown;
}

// At 14 pixels a stop is 4 wide; at 11 it is about 3.14, which the callers round to 3. The lower
// bound keeps the stop from rounding to nothing at tiny sizes.
qreal RealModeShrinkingText::tabStop(int pixelSize) const {
    // Seven stops make about two characters.
    return std::max(1.0, pixelSize * 2.0 / 7.0);
}

// The tab stop counts only together with TextExpandTabs. Measuring has to use the same font and
// the same rounded stop as paintEvent, or a text judged to fit would overrun when drawn.
qreal RealModeShrinkingText::widthAt(int pixelSize) const {
    return QFontMetricsF(fontOfSize(pixelSize))
        .size(Qt::TextSingleLine | Qt::TextExpandTabs, text_, qRound(tabStop(pixelSize)))
        .width();
}

// Takes the full size if it fits, else scales it by the ratio of the widths and corrects
// downwards. The result never drops below the least size, so it may still be too wide; shownText
// deals with that case.
int RealModeShrinkingText::fittedPixelSize() const {
    const qreal full = widthAt(fullPixelSize_);
    // The second test covers an empty text, whose width of zero must not become the divisor below.
    if (full <= width() || full <= 0) {
        return fullPixelSize_;
    }
    // Widths do not scale exactly with the size: from the estimate down to the first that fits.
    int size = std::max(leastPixelSize_, int(fullPixelSize_ * width() / full));
    // With a full size of 28, a least size of 22, a text 300 wide and 250 to fill, the estimate is
    // 23. If 23 still measures more than 250 the loop steps to 22 and stops there.
    while (size > leastPixelSize_ && widthAt(size) > width()) {
        --size;
    }
    return size;
}

QString RealModeShrinkingText::shownText() const {
    const int size = fittedPixelSize();
    if (widthAt(size) <= width()) {
        return text_;
    }
    // With no tab lastIndexOf gives -1, so the cut is 0, the head is empty and the whole text may
    // be shortened.
    const qsizetype cut = text_.lastIndexOf(u'\t') + 1;
    const QString head = text_.left(cut);
    const QFontMetricsF metrics(fontOfSize(size));
    // The head is measured separately because elidedText is given no tab stop.
    const qreal headWidth =
        metrics.size(Qt::TextSingleLine | Qt::TextExpandTabs, head, qRound(tabStop(size))).width();
    // The head is kept whole. If it alone is wider than the widget, the rest gets a width of zero,
    // not a negative one.
    return head +
           metrics.elidedText(text_.mid(cut), Qt::ElideRight, std::max(0.0, width() - headWidth));
}

// The height comes from the full size, for example 21 for 14 pixels, so the row keeps its height
// when the text shrinks.
QSize RealModeShrinkingText::sizeHint() const {
    return {qCeil(widthAt(fullPixelSize_)), qCeil(fullPixelSize_ * 1.5)};
}

QSize RealModeShrinkingText::minimumSizeHint() const {
    // Any width will do: the text gets smaller instead.
    return {1, qCeil(fullPixelSize_ * 1.5)};
}

// Size and text are derived from the current width here, so a resize leaves no stored value to
// bring up to date.
void RealModeShrinkingText::paintEvent(QPaintEvent*) {
    const int size = fittedPixelSize();
    QPainter painter(this);
    painter.setFont(fontOfSize(size));
    painter.setPen(QColor::fromRgba(kRealModeCardText));
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::NoWrap);
    // Rounded just as in widthAt, to keep the drawn tabs where they were measured.
    option.setTabStopDistance(qRound(tabStop(size)));
    painter.drawText(QRectF(rect()), shownText(), option);
}

QWidget* realModeCardHeader(const QString& icon, const QString& title) {
    auto* header = new QWidget();
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(setWidth(6)));
    row->addWidget(new ImageItem(icon, setWidth(20), setWidth(20)));
    row->addWidget(realModeCardText(title, 15, font_config::kMediumWeight));
    row->addStretch(1);
    return header;
}

QWidget* realModeExamineeCard(const QString& userName, const QString& ticket) {
    DecoratedBox* card = realModeWhiteCard();
    card->setObjectName(QStringLiteral("examineeCard"));
    // The cast holds because realModeWhiteCard installs a QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(card->layout());
    column->addWidget(
        realModeCardHeader(QStringLiteral("assets/image/simulate/realtest_ic_examinee.png"),
                           QStringLiteral("考生信息")));
    column->addWidget(realModeCardLine());
    auto* body = new QHBoxLayout();
    body->setSpacing(qRound(setWidth(12)));
    body->addWidget(new ImageItem(QStringLiteral("assets/image/simulate/realtest_img_photo.png"),
                                  setWidth(60), setWidth(75)));
    auto* lines = new QVBoxLayout();
    lines->addStretch(1);
    // Seven tabs of two sevenths of a character each fill about two characters, so this label
    // comes out about as wide as the five characters of the ticket label below, and the two values
    // start nearly in line.
    auto* nameText =
        new RealModeShrinkingText(QStringLiteral("姓\t\t\t\t\t\t\t名：") + userName, 14);
    nameText->setObjectName(QStringLiteral("nameText"));
    auto* nameRow = new QHBoxLayout();
    // Only the name row gives up this width. The ticket row uses all of it, so a long name can be
    // drawn smaller than the ticket number.
    nameRow->setContentsMargins(0, 0, qRound(setWidth(kRealModeAudioButtonClearance)), 0);
    nameRow->addWidget(nameText);
    lines->addLayout(nameRow);
    auto* ticketText = new RealModeShrinkingText(QStringLiteral("准考证号：") + ticket, 14);
    ticketText->setObjectName(QStringLiteral("ticketText"));
    lines->addWidget(ticketText);
    lines->addStretch(1);
    body->addLayout(lines, 1);
    column->addLayout(body);
    return card;
}

// When the meter is off, the volume query and the level callback are dropped unused, so onLevel
// hears nothing from that card.
QWidget* realModeVolumeCard(bool showMeter, BaseMicroMeter::VolumeQuery volume,
                            std::function<void(double)> onLevel, MediaScheduler& scheduler) {
    DecoratedBox* card = realModeWhiteCard();
    card->setObjectName(QStringLiteral("volumeCard"));
    auto* column = static_cast<QVBoxLayout*>(card->layout());
    column->addWidget(
        realModeCardHeader(QStringLiteral("assets/image/simulate/realtest_ic_volume.png"),
                           QStringLiteral("音量提示")));
    column->addWidget(realModeCardLine());
    auto* row = new QHBoxLayout();
    row->setSpacing(qRound(setWidth(8)));
    row->addStretch(1);
    QWidget* meter = nullptr;
    if (showMeter) {
        meter = new VerticalMicroMeter(std::move(volume), setWidth(kRealModeMeterHeight),
                                       setWidth(kRealModeMeterWidth), std::move(onLevel), nullptr,
                                       scheduler);
        meter->setObjectName(QStringLiteral("volumeMeter"));
    } else {
        meter = new QWidget();
    }
    // Both variants get the same fixed size, so the card does not change its shape when the meter
    // goes.
    meter->setFixedSize(qRound(setWidth(kRealModeMeterWidth)),
                        qRound(setWidth(kRealModeMeterHeight)));
    row->addWidget(meter);
    auto* labels = new QVBoxLayout();
    labels->setContentsMargins(0, 0, 0, 0);
    const QStringList names{QStringLiteral("过响"), QStringLiteral("适中"), QStringLiteral("过轻")};
    // A stretch goes between the labels but not after the last, which spreads them from the top of
    // the row to its bottom, loudest first.
    for (int i = 0; i < names.size(); ++i) {
        labels->addWidget(realModeCardText(names[i], 12));
        if (i + 1 < names.size()) {
            labels->addStretch(1);
        }
    }
    row->addLayout(labels);
    row->addStretch(1);
    column->addLayout(row);
    return card;
}

FrameSeparateWidget* realModeWordGrid(std::vector<LineContentEntity> lines, int columns) {
    ArticleWidget::Options grid;
    grid.lineContentEntity = std::move(lines);
    grid.isWordWord = true;
    grid.isShowBorder = true;
    grid.crossAxisCount = columns;
    grid.isShowPy = false;
    grid.follow = false;
    grid.wordHeightPadding = 6.5;
    grid.evenRowBackgroundColor = QColor::fromRgba(kRealModeGridBandBackground);
    grid.evenRowTextColor = QColor::fromRgba(kRealModeGridBandText);
    // The options move into the builder function, which owns them until the grid is made. It
    // passes them on without moving them out, so running it again would build the same grid.
    FrameSeparateWidget* separated = FrameSeparateExtension::frameSeparate(
        [grid = std::move(grid)]() -> QWidget* { return new ArticleWidget(grid); });
    // The name goes on the wrapper, so it can be found before the grid inside exists.
    separated->setObjectName(QStringLiteral("wordGrid"));
    return separated;
}
