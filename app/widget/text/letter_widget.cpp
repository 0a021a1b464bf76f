/*
 * Draws one term as pinyin over characters and turns taps into card, dialog or reading position
 * requests. prepare() rebuilds the items from the options and two stores: makeItem() colours and
 * measures the runs, then layOut() gives each item its area. Painting draws only what is already
 * built. Listeners on both stores run prepare() again when a mark switch or the word store
 * changes. Item coordinates are unscaled; rowPlace() maps them into the cell for both paintItem()
 * and drawnItems(), so reported positions match the painted ones.
 */
#include "widget/text/letter_widget.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QRawFont>
#include <QRegularExpression>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "lib_base/click/click_debounce.h"
#include "lib_base/widgets/image_util.h"
#include "new/base/article_reading_store.h"
#include "new/model/frequent_word_store.h"
#include "utils/clog.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/test/test_utils.h"
#include "widget/audio_player/compare_audio_play_status.h"
#include "widget/text/common_text_style.h"
#include "widget/text/pinyin_columns.h"
#include "widget/text/term_colors.h"
#include "widget/text/term_services.h"

// Named rather than anonymous: coroutine frames of external functions hold these types.
namespace letter_widget_detail {

constexpr qreal kPinyinRowHeight = 20;
constexpr qreal kPinyinGap = 2;
constexpr qreal kSyllableGap = 3;
constexpr qreal kStressSize = 10;
constexpr qreal kPauseMargin = 4;
constexpr int kIndentTabs = 16;
const QColor kSandhiBox = QColor::fromRgba(0x80FCD300);
const QColor kIndentColor = QColor::fromRgba(0x80203D40);

// A syllable written "yī@yí" is read as its spoken reading, the one after the last "@".
QString spokenReadings(const QString& pinyin) {
    if (!pinyin.contains(u'@')) {
        return pinyin;
    }
    QStringList syllables = pinyin.split(u',');
    for (QString& syllable : syllables) {
        // A syllable without "@" comes back whole, so "yī@yí,gè" becomes "yí,gè".
        syllable = syllable.section(u'@', -1);
    }
    return syllables.join(u',');
}

QString charAt(const QString& text, qsizetype index) {
    // Past the end the result is empty, so a digit string shorter than the word leaves the
    // remaining characters without a digit.
    return index < text.size() ? QString(text.at(index)) : QString();
}

// One row of coloured runs, laid out once, each run from a given place along the row.
struct Row {
    // Null until build() has run; readers of the row test for that.
    std::unique_ptr<QTextLayout> layout;
    QList<QColor> colors;
    QList<QPair<int, int>> ranges;  // start and length of each run
    // Holds one entry fewer than there are runs. Reading it with value(i) yields 0 for the last
    // run.
    QList<qreal> gapsAfter;         // room left after each run
    qreal lead = 0;                 // room before the first run
    QSizeF size;

    // Where each run's letters lie along the row, without the gap after them.
    QList<QPair<qreal, qreal>> runSpans() const {
        QList<QPair<qreal, qreal>> spans;
        if (!layout || layout->lineCount() == 0) {
            return spans;
        }
        const QTextLine line = layout->lineAt(0);
        for (qsizetype i = 0; i < ranges.size(); ++i) {
            const auto [start, length] = ranges[i];
            // The cursor position after a run includes the extra spacing on its last letter. A run
            // at 0 that is 20 wide with a gap of 6 ends at 26, and the span reported is 0 to 20.
            // An empty run has no letter to carry a gap, so nothing is taken off.
            const qreal gap = length > 0 ? gapsAfter.value(i) : 0;
            spans.append(
                {lead + line.cursorToX(start), lead + line.cursorToX(start + length) - gap});
        }
        return spans;
    }

    // Run i starts at `lefts[i]`; the row is `width` wide.
    void build(const QStringList& runs, const QList<QColor>& runColors, const QFont& font,
               const QList<qreal>& lefts, qreal width) {
        // Expects a fresh row, because ranges and gapsAfter are appended to and not cleared. Both
        // runColors and lefts need an entry for each run.
        colors = runColors;
        const QFontMetricsF metrics(font);
        lead = lefts.value(0);
        // Turns absolute places into gaps. Runs at 4, 30 and 52 with the first two 20 and 16 wide
        // give a lead of 4 and gaps of 6 and 6. Where a run is wider than its room the gap is 0,
        // and the runs after it start later than asked.
        for (qsizetype i = 0; i + 1 < runs.size(); ++i) {
            gapsAfter.append(
                std::max<qreal>(0, lefts[i + 1] - lefts[i] - metrics.horizontalAdvance(runs[i])));
        }
        QString text;
        QList<QTextLayout::FormatRange> formats;
        for (qsizetype i = 0; i < runs.size(); ++i) {
            QTextLayout::FormatRange range;
            range.start = int(text.size());
            range.length = int(runs[i].size());
            range.format.setForeground(runColors[i]);
            ranges.append({range.start, range.length});
            const qreal gap = gapsAfter.value(i);
            if (gap > 0 && range.length > 0) {
                // The gap rides on the run's last letter as extra spacing after it.
                QTextLayout::FormatRange last = range;
                last.start += range.length - 1;
                last.length = 1;
                last.format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
                last.format.setFontLetterSpacing(gap);
                // The last letter leaves the run's main range so that the two formats do not
                // overlap. A run of one letter then has nothing left over and gets only the spaced
                // format.
                range.length -= 1;
                if (range.length > 0) {
                    formats.append(range);
                }
                formats.append(last);
            } else {
                formats.append(range);
            }
            text += runs[i];
        }
        layout = std::make_unique<QTextLayout>(text, font);
        layout->setFormats(formats);
        layout->beginLayout();
        QTextLine line = layout->createLine();
        if (line.isValid()) {
            line.setLineWidth(1e6);
        }
        layout->endLayout();
        // An empty row has no width, so it is not drawn, but it keeps the height of its font.
        size = {text.isEmpty() ? 0 : width, metrics.height()};
    }
};

QList<qreal> advancesOf(const QStringList& runs, const QFont& font) {
    const QFontMetricsF metrics(font);
    QList<qreal> advances;
    for (const QString& run : runs) {
        advances.append(metrics.horizontalAdvance(run));
    }
    return advances;
}

}  // namespace letter_widget_detail
using namespace letter_widget_detail;

// One drawable piece of the cell: the term, the pause mark after it, or an indent that only takes
// up room.
struct LetterWidget::Item {
    std::shared_ptr<DyeWordPin> pin;
    bool pauseItem = false;
    bool indent = false;
    bool sandhi = false;
    bool stress = false;
    Row pinyin;
    Row characters;
    QString pinyinText;
    QString word;
    QSizeF size;  // content size, insets excluded
    // Along both rows, the columns that hold syllables over characters.
    QList<QPair<qreal, qreal>> columns;
    // Applied on both sides of the item by layOut().
    qreal margin = 0;
    QRectF area;  // where the item lies in the cell
};

LetterWidget::LetterWidget(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), reading_(articleReadingStore()) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // The listeners capture a guarded pointer, which turns null when the widget is destroyed, and
    // test it before each use.
    QPointer<LetterWidget> self(this);
    readingListener_ = reading_.addListener(
        [self](const ArticleReadingModel& previous, const ArticleReadingModel& next) {
            // These four switches are the parts of the reading state that the items are built
            // from. Other changes of that state skip the rebuild; a newly used switch has to be
            // added here.
            const bool switched = previous.isShowModulation != next.isShowModulation ||
                                  previous.isShowWrong != next.isShowWrong ||
                                  previous.isShowSub != next.isShowSub ||
                                  previous.isShowAccent != next.isShowAccent;
            if (self && switched) {
                self->prepare();
            }
        });
    // Colours are worked out from this store's test words when the items are built, so a change
    // there needs a full rebuild.
    wordsListener_ =
        frequentWordStore().addListener([self](const FrequentWordModel&, const FrequentWordModel&) {
            if (self) {
                self->prepare();
            }
        });
    prepare();
}

LetterWidget::~LetterWidget() {
    // Each id goes back to the store that issued it.
    reading_.removeListener(readingListener_);
    frequentWordStore().removeListener(wordsListener_);
}

qreal LetterWidget::verticalInset() const {
    if (!options_.isWordWord) {
        return 2;
    }
    return options_.wordHeightPadding.value_or(options_.isDense ? 7 : 12);
}

qreal LetterWidget::horizontalInset() const {
    return options_.isWordWord ? 2 + SizeExtension::setWidth(2) : SizeExtension::setWidth(2);
}

void LetterWidget::prepare() {
    // Frees the old items, so a reference to an Item must not be used after anything that can lead
    // here.
    items_.clear();
    otherPinyins_.clear();
    const ArticleReadingModel& model = reading_.state();
    const std::shared_ptr<DyeWordPin>& pin = options_.dyeWordPin;
    // An indent cell has a single item without a term. Its size is that of a run of spaces, and
    // nothing is painted for it.
    if (options_.isIndent) {
        auto item = std::make_unique<Item>();
        item->indent = true;
        const QFont font = CommonTextStyle::fontOf(font_config::normal11());
        item->size = {QFontMetricsF(font).horizontalAdvance(u' ') * kIndentTabs,
                      QFontMetricsF(font).height()};
        items_.push_back(std::move(item));
        layOut();
        return;
    }
    QString word = pin && pin->word ? *pin->word : QString();
    // A word containing "#" counts as a placeholder even without the option. It is measured with
    // one fixed character and syllable, and a tap on it does nothing.
    placeholder_ = options_.isPlaceHolder || word.contains(u'#');
    QString pinyin;
    if (placeholder_) {
        word = QStringLiteral("占");
        pinyin = QStringLiteral("zhan");
    } else if (pin && pin->isModulation.value_or(false) &&
               ((model.isShowModulation && options_.enabledHeavyLight) ||
                options_.isShowNewPinyin)) {
        // The new pinyin is used as it stands, without spokenReadings(). A term that has none
        // shows no syllables here instead of falling back to its ordinary pinyin.
        pinyin = pin->newPinyin.value_or(QString());
    } else if (pin) {
        pinyin = spokenReadings(pin->showPinyin());
    }
    QString digits = pin && pin->dye ? *pin->dye : QString();
    // Punctuation carries no marks; the cell's term is a display copy, so clearing is safe.
    if (pin && !placeholder_ && PhonemeUtils::containsPunctuations(word)) {
        pin->dye = QString();
        pin->pinDye = QString();
        // This string was copied from the pin earlier, so clearing the pin alone would leave the
        // old marks in the colours.
        digits.clear();
    }
    const bool heavy = options_.enabledHeavyLight && pin;
    const bool pause = heavy && pin->isSub.value_or(false) && model.isShowSub;
    // When a pause mark follows, the term is built without the showUserWrong and showMineWrong
    // colouring, and the pause item never has it.
    items_.push_back(makeItem(pin, pinyin, digits, false, !pause));
    if (pause) {
        auto pauseItem =
            makeItem(std::make_shared<DyeWordPin>(DyeWordPin::fromWord(QStringLiteral("/"))),
                     QString(), QString(), true, false);
        pauseItem->margin = kPauseMargin;
        items_.push_back(std::move(pauseItem));
    }
    if (options_.isWordWord && options_.isShowMultiPyFlag && !placeholder_) {
        otherPinyins_ = TestUtils::getAllPinyins(word);
        // Only readings other than the one shown remain. If none do, the list is empty and
        // paintEvent() draws no polyphone tag.
        otherPinyins_.removeAll(pinyin);
    }
    // Has to precede updateGeometry(), since sizeHint() reads the content size computed here.
    layOut();
    updateGeometry();
    update();
}

std::unique_ptr<LetterWidget::Item> LetterWidget::makeItem(const std::shared_ptr<DyeWordPin>& pin,
                                                           const QString& pinyin,
                                                           const QString& digits, bool pauseItem,
                                                           bool mineColours) {
    const ArticleReadingModel& model = reading_.state();
    auto item = std::make_unique<Item>();
    item->pin = pin;
    item->pauseItem = pauseItem;
    item->pinyinText = pinyin;
    // The pause item is exempt from the placeholder text and keeps its own "/".
    const QString word = placeholder_ && !pauseItem ? QStringLiteral("占")
                         : pin && pin->word         ? *pin->word
                                                    : QString();
    item->word = word;
    // A reading mark shows only if the cell enables heavy and light display, the term carries the
    // flag and the reader's switch is on. The stress mark also needs isShowMark. Pause items carry
    // none of them.
    const bool heavy = options_.enabledHeavyLight && pin && !pauseItem;
    item->sandhi = heavy && pin->isModulation.value_or(false) && model.isShowModulation;
    const bool wrong = heavy && pin->isWrong.value_or(false) && model.isShowWrong;
    item->stress =
        heavy && pin->isAccent.value_or(false) && model.isShowAccent && options_.isShowMark;
    const std::vector<TestWord>& testWords = frequentWordStore().state().testWords;

    // Holds what syllables and characters have in common. Each run colours from its own copy, so
    // one run's character or digit cannot leak into the next.
    TermColorInput base;
    base.placeholder = placeholder_ && !pauseItem;
    base.selected = options_.isSelected && options_.follow;
    base.isInVideo = options_.isInVideo;
    base.enableDyePin = options_.enableDyePin;
    base.wrongMark = wrong;
    base.showUserWrong = options_.showUserWrong && mineColours;
    base.showMineWrong = options_.showMineWrong && mineColours;
    base.evenRowTextColor = options_.evenRowTextColor;

    QStringList syllables;
    if (options_.isShowPy && !pinyin.isEmpty()) {
        static const QRegularExpression kDigits(QStringLiteral("\\d"));
        // Splitting keeps empty entries, so a missing syllable still holds its position. Digits
        // are cut out before measuring: "zhan4" is shown and measured as "zhan".
        for (QString shown : pinyin.split(u',')) {
            syllables.append(shown.remove(kDigits));
        }
    }
    const std::vector<pinyin_columns::Column> columns = pinyin_columns::columnsOf(syllables, word);
    // A syllable takes the marks of the character under it.
    QList<QColor> syllableColors;
    for (const pinyin_columns::Column& column : columns) {
        for (int k = 0; k < column.syllableCount; ++k) {
            // Surplus syllables in a column share its last character. With firstCharacter 2, two
            // syllables and one character, both syllables take the colour inputs at index 2.
            const int at = column.firstCharacter + std::min(k, column.characterCount - 1);
            TermColorInput input = base;
            input.isPinyin = true;
            input.character = charAt(word, at);
            input.digit = charAt(digits, at);
            syllableColors.append(getWordOrPinyinColor(input, testWords));
        }
    }

    QStringList characters;
    QList<QColor> characterColors;
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QString character(word.at(i));
        characters.append(character);
        // A slash bypasses the mark colouring wherever it occurs, in a pause item or within a
        // word. Only the characterColor option can still replace its colour.
        if (character == u"/") {
            characterColors.append(term_colors::kWrong);
            continue;
        }
        TermColorInput input = base;
        input.character = character;
        input.digit = charAt(digits, i);
        input.pauseFlag = pauseItem;
        characterColors.append(getWordOrPinyinColor(input, testWords));
    }

    // Fixed colours are applied last so that they win over marks and selection. Filling keeps the
    // list's length, which Row::build() relies on for one colour per run.
    if (options_.pinyinColor) {
        syllableColors.fill(*options_.pinyinColor);
    }
    if (options_.characterColor) {
        characterColors.fill(*options_.characterColor);
    }
    // An explicit style wins over the size settings. Otherwise a word grid uses a fixed pinyin
    // style, while the characters follow the selected text size and then the article size.
    const QFont pinyinFont = CommonTextStyle::fontOf(options_.pinyinStyle.value_or(
        options_.isWordWord ? font_config::normal13() : getFontStylePy(options_.fontStyleType)));
    const QFont characterFont = CommonTextStyle::fontOf(options_.characterStyle.value_or(
        getFontStyleByCf(options_.selectedTextSize, options_.fontStyleType)));
    const QList<qreal> syllableAdvances = advancesOf(syllables, pinyinFont);
    const QList<qreal> characterAdvances = advancesOf(characters, characterFont);
    // Both rows take their places from this one set of spans, which keeps each syllable over its
    // character. Measuring has to use the same fonts that build() receives, or the gaps come out
    // wrong.
    const std::vector<pinyin_columns::Span> spans = pinyin_columns::place(
        columns, syllableAdvances, characterAdvances, SizeExtension::setWidth(kSyllableGap));
    // The right end of the last span is the width of the item: a span at 40 that is 22 wide gives
    // 62.
    const qreal width = spans.empty() ? 0 : spans.back().left + spans.back().width;
    item->pinyin.build(
        syllables, syllableColors, pinyinFont,
        pinyin_columns::runLefts(columns, spans, syllableAdvances, pinyin_columns::Runs::syllables),
        width);
    item->characters.build(characters, characterColors, characterFont,
                           pinyin_columns::runLefts(columns, spans, characterAdvances,
                                                    pinyin_columns::Runs::characters),
                           width);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // Columns with only syllables or only characters are still drawn but are not reported as
        // pairs.
        if (columns[c].syllableCount > 0 && columns[c].characterCount > 0) {
            item->columns.append({spans[c].left, spans[c].left + spans[c].width});
        }
    }

    qreal height = item->characters.size.height();
    // Room for the pinyin row is kept even when the term has no syllables, so the characters of
    // terms with and without pinyin start at the same height. paintItem() steps down by the same
    // amount.
    if (options_.isShowPy) {
        height += SizeExtension::setWidth(kPinyinRowHeight) + kPinyinGap;
    }
    if (item->stress) {
        // The extra 1 is the space that paintItem() leaves above the stress mark.
        height += 1 + SizeExtension::setWidth(kStressSize);
    }
    item->size = {width, height};
    return item;
}

void LetterWidget::layOut() {
    const qreal inset = verticalInset();
    qreal x = 0;
    qreal height = 0;
    for (const auto& item : items_) {
        // The margin is added before and after the item. A term 30 wide and a pause item 12 wide
        // with margin 4 lie at 0 to 30 and 34 to 46, and the content is 50 wide.
        x += item->margin;
        // The content sits one unit below the middle: an inset of 7 leaves 8 above and 6 below.
        // paintItem() starts at the same offset.
        const QSizeF outer(item->size.width() + 2 * horizontalInset(),
                           item->size.height() + (inset + 1) + (inset - 1));
        item->area = QRectF(QPointF(x, 0), outer);
        x += outer.width() + item->margin;
        height = std::max(height, outer.height());
    }
    // Run spacing becomes part of the cell's own height, below the items.
    contentSize_ = {x, height + options_.runSpacing.value_or(0)};
}

QSize LetterWidget::sizeHint() const {
    // Rounded up because toSize() alone rounds to the nearest: 30.2 would become 30 and cut into
    // the content.
    return QSizeF(std::ceil(contentSize_.width()), std::ceil(contentSize_.height())).toSize();
}

int LetterWidget::heightForWidth(int) const {
    // The items stay in one row, so the width offered has no effect on the height.
    return sizeHint().height();
}

QList<LetterWidget::DrawnItem> LetterWidget::drawnItems() const {
    QList<DrawnItem> drawn;
    for (const auto& item : items_) {
        if (item->indent) {
            // An indent shows nothing and is left out, so indexes in this list need not match
            // those of items_.
            continue;
        }
        const RowPlace place = rowPlace(*item, paintArea(*item));
        const auto painted = [&place](const QList<QPair<qreal, qreal>>& spans) {
            QList<QPair<qreal, qreal>> inCell;
            for (const auto& [from, to] : spans) {
                // With left 5 and scale 0.5, a span from 10 to 30 is painted from 10 to 20.
                inCell.append({place.left + from * place.scale, place.left + to * place.scale});
            }
            return inCell;
        };
        QStringList syllables;
        const QString pinyin = item->pinyin.layout ? item->pinyin.layout->text() : QString();
        // The layout text joins the syllables without separators, so the stored ranges are needed
        // to cut it apart again.
        for (const auto& [start, length] : item->pinyin.ranges) {
            syllables.append(pinyin.mid(start, length));
        }
        drawn.append({pinyin, item->characters.layout ? item->characters.layout->text() : QString(),
                      item->pinyin.colors, item->characters.colors, item->sandhi, item->stress,
                      painted(item->pinyin.runSpans()), painted(item->characters.runSpans()),
                      painted(item->columns), syllables});
    }
    return drawn;
}

QStringList LetterWidget::characterGlyphFamilies() const {
    QStringList families;
    for (const auto& item : items_) {
        if (!item->characters.layout) {
            continue;
        }
        // One entry is added per glyph run, so a family may repeat, and a fallback font shows up
        // under its own name.
        for (const QGlyphRun& run : item->characters.layout->glyphRuns()) {
            families.append(run.rawFont().familyName());
        }
    }
    return families;
}

void LetterWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The row colour wins over the white of a word grid. With neither, the parent's background
    // shows through.
    if (options_.evenRowBackgroundColor) {
        painter.fillRect(rect(), *options_.evenRowBackgroundColor);
    } else if (options_.isWordWord) {
        painter.fillRect(rect(), Qt::white);
    }
    for (const auto& item : items_) {
        paintItem(painter, *item, paintArea(*item));
    }
    // Painted after the items so that the tag lies over the text.
    if (!otherPinyins_.isEmpty()) {
        const QString name = options_.dyeWordPin && options_.dyeWordPin->word &&
                                     options_.dyeWordPin->word->size() == 1
                                 ? QStringLiteral("windows/basicstrain_tag_polyphone")
                                 : QStringLiteral("windows/basicstrain_tag_polyphonicwords");
        const QRectF tag(width() - SizeExtension::setWidth(42) + horizontalInset(),
                         -verticalInset(), SizeExtension::setWidth(42),
                         SizeExtension::setWidth(26));
        painter.drawPixmap(tag.toRect(), QPixmap(ImageUtil::assetPath(name)));
    }
}

QRectF LetterWidget::paintArea(const Item& item) const {
    // Cells outside a word grid, and those with a pause mark, keep the places from layOut().
    if (!options_.isWordWord || items_.size() != 1) {
        return item.area;
    }
    // A grid cell centres its one item in the cell's width.
    QRectF area = item.area;
    // Moving keeps the width, while the two lines after it trim. In a cell 100 wide, an item of 60
    // lies at 20 to 80; one of 120 first lies at -10 to 110 and is then cut to 0 to 100, which
    // makes rowPlace() shrink its text.
    area.moveLeft((width() - area.width()) / 2);
    area.setLeft(std::max<qreal>(area.left(), 0));
    area.setRight(std::min<qreal>(area.right(), width()));
    return area;
}

LetterWidget::RowPlace LetterWidget::rowPlace(const Item& item, const QRectF& area) const {
    // Both rows are as wide as the item's columns: one scale and one left keep them aligned.
    const qreal inner = area.width() - 2 * horizontalInset();
    const qreal width = item.size.width();
    // Text is only ever shrunk, not enlarged. An inner width of 92 for content of 115 gives a
    // scale of 0.8; content of 80 keeps scale 1 and is centred with 6 to spare on each side.
    // Without any inner width the scale stays 1, which avoids a zero or negative one.
    const qreal scale = width > inner && inner > 0 ? inner / width : 1;
    return {area.left() + horizontalInset() + (inner - width * scale) / 2, scale};
}

void LetterWidget::paintItem(QPainter& painter, const Item& item, const QRectF& area) const {
    if (item.indent) {
        return;
    }
    const RowPlace place = rowPlace(item, area);
    qreal y = area.top() + verticalInset() + 1;
    const auto drawRow = [&](const Row& row, qreal top) {
        if (!row.layout || row.size.width() <= 0) {
            return;
        }
        painter.save();
        // Moving comes before scaling, so the left edge is in cell units and everything drawn
        // after it in the row's own units.
        painter.translate(place.left, top);
        painter.scale(place.scale, place.scale);
        // The row is recognised by its address, so only the pinyin gets boxes. They are filled
        // before the text is drawn and would otherwise cover the letters.
        if (&row == &item.pinyin && item.sandhi) {
            for (const auto& [from, to] : row.runSpans()) {
                painter.fillRect(QRectF(from - 1, -1, to - from + 2, row.size.height() + 2),
                                 kSandhiBox);
            }
        }
        // The layout begins at its first letter, so the lead is added here. The spans used for the
        // boxes already contain it.
        row.layout->draw(&painter, QPointF(row.lead, 0));
        painter.restore();
    };
    if (options_.isShowPy) {
        const qreal rowHeight = SizeExtension::setWidth(kPinyinRowHeight);
        drawRow(item.pinyin, y + (rowHeight - item.pinyin.size.height()) / 2);
        // The step is not scaled, so the characters start at the same height however far the rows
        // are shrunk.
        y += rowHeight + kPinyinGap;
    }
    drawRow(item.characters, y);
    y += item.characters.size.height();
    if (item.stress) {
        const qreal side = SizeExtension::setWidth(kStressSize);
        const QRectF mark(area.center().x() - side / 2, y + 1, side, side);
        painter.drawPixmap(
            mark.toRect(),
            QPixmap(ImageUtil::assetPath(QStringLiteral("normal_exam/hearset_ic_zhongyin"))));
    }
}

void LetterWidget::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void LetterWidget::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs a left press in this widget and a release inside it. Dragging out before
    // letting go cancels it.
    if (!pressed_ || !rect().contains(event->position().toPoint())) {
        pressed_ = false;
        return;
    }
    pressed_ = false;
    // Asked only once the click is complete, so a cancelled press does not reach the debounce.
    if (!ClickDebounce::of(this).ableToClick()) {
        return;
    }
    // Picks the last item that starts at or before the click, so a gap belongs to the item on its
    // left. With the term at 0 to 30 and the pause mark from 34, a click at 32 hits the term and
    // one at 40 the pause mark. The first item is the fallback and exists because prepare() adds
    // at least one.
    const Item* hit = items_.front().get();
    for (const auto& item : items_) {
        if (item->area.left() <= event->position().x()) {
            hit = item.get();
        }
    }
    tap(*hit);
}

QString LetterWidget::dialogTitle() const {
    // A title that is present but empty asks for the built-in one, chosen by whether the word is a
    // single character. An absent title stays empty.
    if (options_.bottomSheetTitle && options_.bottomSheetTitle->isEmpty()) {
        const auto& pin = options_.dyeWordPin;
        const bool single = pin && pin->word && pin->word->size() == 1;
        return single ? QStringLiteral("单音节字词") : QStringLiteral("多音节字词");
    }
    return options_.bottomSheetTitle.value_or(QString());
}

void LetterWidget::tap(const Item& item) {
    clog(QStringLiteral("click 123"));
    if (placeholder_ && !item.pauseItem) {
        return;
    }
    // Holds the term by its own pointer. The callbacks and store calls below may lead to
    // prepare(), which frees the item, so the item is not read after any of them.
    const std::shared_ptr<DyeWordPin> pin = item.indent ? nullptr : item.pin;
    const TermServices* services = options_.terms;
    // Comes first because the dialog below also depends on enableClickShowWordSheet. A tap without
    // a term falls through and is turned away there.
    if (options_.isShowMultiPyFlag && options_.enableClickShowWordSheet && pin) {
        if (options_.onShowWordSheet) {
            options_.onShowWordSheet();
        }
        if (services && services->showBasicTrainWordSheet) {
            services->showBasicTrainWordSheet(pin,
                                              options_.isWordWord ? otherPinyins_ : QStringList(),
                                              options_.onDismissWordSheet);
        }
        return;
    }
    if (options_.enableClickShowWordSheet) {
        // Pause marks and indents get no list, which ends the tap at the check below.
        const auto& list = item.pauseItem || item.indent ? nullptr : options_.dyeWordPins;
        const int at = options_.dialogIndex.value_or(options_.index);
        // A negative index blocks the dialog even when dialogIndex is valid: index -1 with
        // dialogIndex 3 opens nothing.
        if (options_.index < 0 || !list || at < 0 || at >= int(list->size()) || !pin) {
            return;
        }
        // The checks are all above this point, so a rejected tap neither calls back nor touches
        // the audio state.
        if (options_.onShowWordSheet) {
            options_.onShowWordSheet();
        }
        globalProvider()
            .readNotifier(compareAudioStatusProvider)
            .setState(CompareAudioPlayStatus::allEnable);
        clog(QStringLiteral("audio showWordBottomSheet"));
        WordDialogRequest request;
        // The dialog gets deep copies, so changes it makes do not reach the shared list. A null
        // entry becomes an empty term rather than being dropped, which keeps initIndex pointing at
        // the tapped one.
        for (const auto& entry : *list) {
            request.words.push_back(
                std::make_shared<DyeWordPin>(entry ? entry->deepCopy() : DyeWordPin{}));
        }
        request.title = dialogTitle();
        request.initIndex = at;
        request.myAudioUrl = options_.myAudioUrl.value_or(QString());
        request.onDismissWordSheet = options_.onDismissWordSheet;
        if (services && services->showWordDialog) {
            services->showWordDialog(std::move(request));
        }
        return;
    }
    // With follow off, a tap on a term or pause mark leaves the reading position alone, while an
    // indent still passes.
    if (!options_.follow && !item.indent) {
        return;
    }
    // Missing positions count as 0, so a tap on an indent sends paragraph 0, sentence 0 and time
    // 0.
    const int64_t paragraph = pin ? pin->paragraphIndex.value_or(0) : 0;
    const int64_t sentence = pin ? pin->sentenceIndex.value_or(0) : 0;
    const int64_t time = pin ? pin->time.value_or(0) : 0;
    // Both calls carry the same position; isInVideo only decides which of the store's two entry
    // points receives it.
    if (options_.isInVideo) {
        reading_.changedWithTap2Video(paragraph, sentence, time);
    } else {
        reading_.changedWithTap(paragraph, sentence, time);
    }
}
