/*
 * Draws one word as pinyin over a framed box of characters and turns a tap into a word dialog
 * request. The constructor reads the pin once into lists of texts and colours; sizing, the
 * reported rectangles and painting then recompute the same geometry from those lists, so they
 * agree without a cached layout. Widths are first worked out at natural size, and boxPlace() then
 * centres the box in the actual widget or shrinks it to fit. A cell without a usable pin keeps its
 * lists empty, takes no room and paints nothing.
 */
#include "widget/text/word_widget.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "utils/clog.h"
#include "utils/string_utils.h"
#include "widget/text/common_text_style.h"
#include "widget/text/pinyin_columns.h"
#include "widget/text/term_colors.h"
#include "widget/text/term_services.h"

namespace text_widget {
namespace {

constexpr qreal kPinyinRowHeight = 20;
constexpr qreal kPinyinTop = SizeExtension::setWidth(4) + SizeExtension::setWidth(5);
constexpr qreal kCharacterGap = 10;
const QColor kFrame = QColor::fromRgba(0xFFE1E4E6);

// Scales the configured size of the 14 style in proportion, so both rows follow one setting: were
// that 16, regular(14) would give 16 and regular(18) about 20.6.
QFont regular(qreal designSize) {
    CommonTextStyle style;
    style.fontSize =
        font_config::normal14().value(font_config::kFontSizeKey).toReal() * designSize / 14;
    return style.font();
}

// Any other digit, or marks switched off, leaves the plain colour the caller passes, which differs
// between pinyin and characters.
QColor markColor(const QString& digit, bool isShowDye, const QColor& plain) {
    if (isShowDye && (digit == u"2" || digit == u"4")) {
        return term_colors::kWrong;
    }
    if (isShowDye && digit == u"1") {
        return term_colors::kFlawed;
    }
    return plain;
}

// Reserves width by letter count, not by measured text: two letters ask for 16 design units and
// get the minimum of 19, three get 24. Real text may be wider, which syllableRects() handles by
// shrinking it.
qreal syllableBox(const QString& syllable) {
    return std::max<qreal>(SizeExtension::setWidth(8) * syllable.size(),
                           SizeExtension::setWidth(19));
}

// Room kept between two syllable boxes, so that full boxes never touch.
constexpr qreal kSyllableGap = 4;

// The syllables in columns over their characters, and the box that holds both.
struct Geometry {
    std::vector<pinyin_columns::Column> columns;
    std::vector<pinyin_columns::Span> spans;
    QList<qreal> syllableBoxes;
    QList<qreal> characterWidths;  // each character with its share of the gaps beside it
    qreal contentLeft = 0;         // where the columns start in the box
    qreal boxWidth = 0;
    qreal boxHeight = 0;

    // Where each syllable and each character starts in the box.
    QList<qreal> syllableLefts;
    QList<qreal> characterLefts;
};

// Works out the layout before any shrinking, with the origin at the box's left edge. The last
// span's right edge gives the content width. Callers apply boxPlace() to get from here to widget
// coordinates.
Geometry geometryOf(const QStringList& syllables, const QString& characters) {
    Geometry geometry;
    for (const QString& syllable : syllables) {
        geometry.syllableBoxes.append(syllableBox(syllable));
    }
    const QFontMetricsF metrics(regular(18));
    for (const QChar character : characters) {
        geometry.characterWidths.append(metrics.horizontalAdvance(character) + kCharacterGap);
    }
    geometry.columns = pinyin_columns::columnsOf(syllables, characters);
    geometry.spans =
        pinyin_columns::place(geometry.columns, geometry.syllableBoxes, geometry.characterWidths,
                              SizeExtension::setWidth(kSyllableGap));
    const qreal content =
        geometry.spans.empty() ? 0 : geometry.spans.back().left + geometry.spans.back().width;
    // The outer halves of the first and last character's gaps are part of the padding.
    geometry.contentLeft = SizeExtension::setWidth(11) - kCharacterGap / 2;
    // Taking setWidth() as one to one, a character of advance 20 in a column of 30 gives 30 + 2 *
    // (11 - 5) = 42, which is the glyph with 11 on both sides.
    geometry.boxWidth = content + 2 * geometry.contentLeft;
    geometry.boxHeight = metrics.height() + 2 * SizeExtension::setWidth(9);
    const auto inBox = [&geometry](const QList<qreal>& widths, pinyin_columns::Runs runs) {
        QList<qreal> lefts =
            pinyin_columns::runLefts(geometry.columns, geometry.spans, widths, runs);
        for (qreal& left : lefts) {
            left += geometry.contentLeft;
        }
        return lefts;
    };
    geometry.syllableLefts = inBox(geometry.syllableBoxes, pinyin_columns::Runs::syllables);
    geometry.characterLefts = inBox(geometry.characterWidths, pinyin_columns::Runs::characters);
    return geometry;
}

}  // namespace

WordWidget::WordWidget(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    // Any early return leaves the texts empty, which sizeHint() and paintEvent() read as an empty
    // cell. The index is checked before the list is read, and a null entry counts as no pin.
    const DyeWordPinList* list = options_.dyeWordPins.get();
    if (!list || options_.index < 0 || options_.index >= int(list->size()) ||
        !(*list)[options_.index]) {
        return;
    }
    DyeWordPin& pin = *(*list)[options_.index];
    if (StringUtils::filterInvalid(pin)) {
        return;
    }
    const QString digits = pin.dye.value_or(QString());
    // With marks "02" on three characters, the third finds no digit, takes "2" and shows as wrong.
    // A pin without marks is therefore coloured wrong throughout while isShowDye is on.
    const auto digitAt = [&](qsizetype i) {
        return i < digits.size() ? QString(digits.at(i)) : QStringLiteral("2");
    };
    // Syllable i and character i both take digit i, though the two texts are split independently
    // and may differ in length.
    syllables_ = pin.showPinyin().trimmed().split(u',');
    for (qsizetype i = 0; i < syllables_.size(); ++i) {
        syllableColors_.append(markColor(digitAt(i), options_.isShowDye, term_colors::kPinyin));
    }
    characters_ = pin.word.value_or(QString()).trimmed();
    for (qsizetype i = 0; i < characters_.size(); ++i) {
        characterColors_.append(markColor(digitAt(i), options_.isShowDye, term_colors::kText));
    }
}

QSize WordWidget::sizeHint() const {
    if (characters_.isEmpty()) {
        return {0, 0};
    }
    const Geometry geometry = geometryOf(syllables_, characters_);
    const qreal width = geometry.boxWidth + 2 * SizeExtension::setWidth(2);
    const qreal height = kPinyinTop + SizeExtension::setWidth(kPinyinRowHeight) +
                         geometry.boxHeight + SizeExtension::setWidth(7);
    // Rounded up, since a width even a fraction too small would make boxPlace() shrink the box.
    return QSizeF(std::ceil(width), std::ceil(height)).toSize();
}

// Fits a box of natural width into the widget less its side margins. With 90 inside, a box of 120
// is scaled by 0.75 and fills the width, while one of 60 keeps scale 1 and starts 15 further in.
// Without usable width the scale stays 1, so it never turns zero or negative.
WordWidget::BoxPlace WordWidget::boxPlace(qreal boxWidth) const {
    const qreal inner = width() - 2 * SizeExtension::setWidth(2);
    const qreal scale = boxWidth > inner && inner > 0 ? inner / boxWidth : 1;
    return {SizeExtension::setWidth(2) + (inner - boxWidth * scale) / 2, scale};
}

QRectF WordWidget::boxRect() const {
    const Geometry geometry = geometryOf(syllables_, characters_);
    const BoxPlace place = boxPlace(geometry.boxWidth);
    return {place.left, kPinyinTop + SizeExtension::setWidth(kPinyinRowHeight),
            geometry.boxWidth * place.scale, geometry.boxHeight * place.scale};
}

QList<QRectF> WordWidget::syllableRects() const {
    const Geometry geometry = geometryOf(syllables_, characters_);
    const BoxPlace place = boxPlace(geometry.boxWidth);
    const QFontMetricsF metrics(regular(14));
    QList<QRectF> rects;
    for (qsizetype i = 0; i < geometry.syllableLefts.size(); ++i) {
        // Only horizontal measures follow the box's scale; the row keeps its height. A text of 18
        // in a box of 24 starts 3 in from the box's left edge.
        const qreal box = geometry.syllableBoxes[i] * place.scale;
        const qreal left = place.left + geometry.syllableLefts[i] * place.scale;
        // A syllable wider than its box is drawn smaller, never past it.
        const qreal text = std::min(metrics.horizontalAdvance(syllables_[i]), box);
        rects.append(QRectF(left + (box - text) / 2, kPinyinTop, text,
                            SizeExtension::setWidth(kPinyinRowHeight)));
    }
    return rects;
}

void WordWidget::paintEvent(QPaintEvent*) {
    if (characters_.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Geometry geometry = geometryOf(syllables_, characters_);

    painter.setFont(regular(14));
    const QFontMetricsF pinyinMetrics(painter.font());
    const QList<QRectF> rects = syllableRects();
    for (qsizetype i = 0; i < syllables_.size() && i < rects.size(); ++i) {
        const qreal natural = pinyinMetrics.horizontalAdvance(syllables_[i]);
        // An empty syllable measures 0, so it takes scale 1 instead of a division by zero.
        const qreal scale = natural > 0 ? rects[i].width() / natural : 1;
        painter.save();
        // The origin moves to the row's middle before scaling, so a shrunk syllable stays
        // vertically centred. The rectangle's height is divided by the scale to come out as the
        // full row once drawn.
        painter.translate(rects[i].left(), rects[i].center().y());
        painter.scale(scale, scale);
        painter.setPen(syllableColors_[i]);
        painter.drawText(
            QRectF(0, -rects[i].height() / 2 / scale, natural, rects[i].height() / scale),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, syllables_[i]);
        painter.restore();
    }

    const BoxPlace place = boxPlace(geometry.boxWidth);
    // From here on the natural geometry is drawn as it is, and the painter applies the shared
    // scale to frame and characters alike.
    painter.translate(place.left, kPinyinTop + SizeExtension::setWidth(kPinyinRowHeight));
    painter.scale(place.scale, place.scale);
    painter.setPen(QPen(kFrame, SizeExtension::setWidth(0.5)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(0, 0, geometry.boxWidth, geometry.boxHeight),
                            SizeExtension::setWidth(3), SizeExtension::setWidth(3));
    const QFont characterFont = regular(18);
    const QFontMetricsF metrics(characterFont);
    painter.setFont(characterFont);
    for (qsizetype i = 0; i < geometry.characterLefts.size(); ++i) {
        painter.setPen(characterColors_[i]);
        // The stored left edge includes half the gap before the glyph, and drawing at a point sets
        // the baseline, hence the ascent below the padding.
        painter.drawText(QPointF(geometry.characterLefts[i] + kCharacterGap / 2,
                                 SizeExtension::setWidth(9) + metrics.ascent()),
                         QString(characters_.at(i)));
    }
}

void WordWidget::mouseReleaseEvent(QMouseEvent* event) {
    // A press dragged off the cell before release does not count as a tap.
    if (!rect().contains(event->position().toPoint())) {
        return;
    }
    clog(QStringLiteral("onClick showMyAudio %1 ,myAudioUrl %2")
             .arg(options_.showMyAudio ? QStringLiteral("true") : QStringLiteral("false"),
                  options_.myAudioUrl));
    // The cell holds terms as a plain pointer without owning it, so what it points to has to
    // outlive the cell.
    if (!options_.isShowWordDialog || !options_.terms || !options_.terms->showWordDialog ||
        !options_.dyeWordPins) {
        return;
    }
    // The whole list goes along with this cell's index, so the dialog can start on the tapped
    // word. The request's dismiss callback stays empty.
    WordDialogRequest request;
    request.words = *options_.dyeWordPins;
    request.title = options_.type;
    request.initIndex = options_.index;
    request.urlPath = options_.urlPath;
    request.auFormat = options_.auFormat;
    request.myAudioUrl = options_.myAudioUrl;
    request.showMastered = options_.showMastered;
    options_.terms->showWordDialog(std::move(request));
}

}  // namespace text_widget
