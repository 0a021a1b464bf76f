/*
 * Builds the sentence cards and the rows that pair them, choosing the parts of a card once, in its
 * constructor. A card lines up the sentence, an optional badge, a stretch and an optional tag on a
 * box, and wraps the box in a tap area if there is a callback. Parts left out stay null, which the
 * accessors pass on. Both row classes make their cards without a parent and hand them to one
 * helper, which splits the width evenly.
 */
#include "page/sentence_800/sentence_practice/widgets/sentence_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "network/sentence_800/sentence_models.h"
#include "page/sentence_800/widgets/sentence_card_box.h"
#include "page/sentence_800/widgets/sentence_display.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr QRgb kCardLineColor = 0xFFE1E4E6;
constexpr qreal kCardRadius = 8;
constexpr qreal kCardPadding = 12;
constexpr qreal kCardGap = 8;
constexpr qreal kCardChipRadius = 4;
constexpr qreal kCardBadgeRadius = 10;
constexpr qreal kCardChipPaddingX = 6;
constexpr qreal kCardChipPaddingY = 2;
constexpr qreal kSentenceRowSpacing = 16;
constexpr qreal kFlatRowSpacing = 8;

// A pill around one short text.
DecoratedBox* cardChip(const QString& text, const QColor& textColor, BoxDecoration look) {
    auto* chip = new DecoratedBox(look);
    auto* layout = new QHBoxLayout(chip);
    layout->setContentsMargins(setWidthPx(kCardChipPaddingX), setWidthPx(kCardChipPaddingY),
                               setWidthPx(kCardChipPaddingX), setWidthPx(kCardChipPaddingY));
    layout->addWidget(new CustomText(text, font_config::normal11(), textColor));
    // Holds the chip at the size of its text, so the row cannot stretch it.
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return chip;
}

// The radius is that of a tag; the score badge starts from this look and replaces it.
BoxDecoration cardOutline(QRgb borderColor) {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderColor = QColor::fromRgba(borderColor);
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(setWidth(kCardChipRadius));
    return look;
}

SentenceDisplayOptions cardSentenceLook() {
    SentenceDisplayOptions look;
    look.characterStyle = font_config::normal16();
    look.pinyinStyle = font_config::normal13();
    look.minCellWidth = 12;
    look.extraCellWidth = 2;
    look.spacing = 1;
    look.runSpacing = 4;
    // The card's padding stands in for the inset.
    look.sideInset = 0;
    return look;
}

// Lays two halves of equal width side by side, top-aligned; a null right half stays empty.
void layOutCardPair(QWidget* row, QWidget* left, QWidget* right, qreal spacing) {
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(setWidthPx(spacing));
    // The placeholder takes up the right half; without it a lone left card would fill the whole
    // row.
    QWidget* rightHalf = right ? right : new QWidget;
    for (QWidget* half : {left, rightHalf}) {
        // Ignoring the width hints lets the equal stretch alone decide, so a long sentence gets no
        // more room than a short one: 316 pixels with a spacing of 16 give 150 each. The vertical
        // policy is kept.
        QSizePolicy policy = half->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        half->setSizePolicy(policy);
        // The layout is already set on the row, so adding a half also makes the row its parent.
        // Top alignment leaves each card its own height.
        layout->addWidget(half, 1, Qt::AlignTop);
    }
}

}  // namespace

_MetaChip::_MetaChip(const QString& label, const QColor& fill, const QColor& textColor,
                     QWidget* parent)
    : DecoratedBox({}, parent) {
    // The radii alternate 8, 0, 8, 0 design units: the top-left one repeats the rounding of the
    // card beneath, and the opposite corner matches it.
    BoxDecoration look;
    look.color = fill;
    // A tab in the card's top-left corner.
    look.borderRadius = {setWidth(kCardRadius), 0, setWidth(kCardRadius), 0};
    setDecoration(look);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(setWidthPx(kCardChipPaddingX), setWidthPx(kCardChipPaddingY),
                               setWidthPx(kCardChipPaddingX), setWidthPx(kCardChipPaddingY));
    layout->addWidget(new CustomText(label, font_config::normal10(), textColor));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

SentenceCard::SentenceCard(const sentence800::SentenceItem& item, const QString& tag,
                           std::function<void()> onTap, bool showScoreBadge, bool showLastPracticed,
                           QWidget* parent)
    : QWidget(parent) {
    // Has no parent yet; it gets one at the end, through the tap area or directly from the card's
    // layout.
    auto* face = sentenceCardBox(kCardRadius, kCardLineColor);

    auto* row = new QHBoxLayout(face);
    row->setSpacing(setWidthPx(kCardGap));
    sentence_ = new SentenceDisplay(item.pinyin(), item.sentence, true, true, cardSentenceLook());
    QSizePolicy sentencePolicy = sentence_->sizePolicy();
    // The sentence may shrink but not grow past its hint, so the badge follows right after it and
    // the spare width goes to the stretch.
    sentencePolicy.setHorizontalPolicy(QSizePolicy::Maximum);
    sentence_->setSizePolicy(sentencePolicy);
    row->addWidget(sentence_, 0, Qt::AlignTop);
    // Tests whether there is a score, not its value: an average of 0 still shows a badge.
    if (showScoreBadge && item.avgScore) {
        scoreBadge_ = _buildScoreBadge(*item.avgScore);
        row->addWidget(scoreBadge_, 0, Qt::AlignBottom);
    }
    // Pushes the tag to the right edge; without a tag it still holds the sentence and badge at the
    // left.
    row->addStretch(1);
    if (!tag.isEmpty()) {
        tagChip_ = cardChip(tag, KXTheme::ff203d40With50(), cardOutline(kCardLineColor));
        row->addWidget(tagChip_, 0, Qt::AlignTop);
    }

    int top = setWidthPx(kCardPadding);
    // Needs both the caller's flag and the item's own mark.
    if (showLastPracticed && item.practicedLastRound) {
        lastPracticedChip_ =
            new _MetaChip(QStringLiteral("上次练习"), QColor::fromRgba(KXTheme::kAccentColor),
                          QColor(Qt::white), face);
        // No layout manages this chip, so it has to be sized by hand, and before its height is
        // read below.
        lastPracticedChip_->adjustSize();
        // Made after the card's other children, it lies over them.
        lastPracticedChip_->move(0, 0);
        // The first line starts below the chip.
        top = lastPracticedChip_->height() + setWidthPx(kCardPadding) / 2;
    }
    // Set this late because the top margin depends on the chip: one 18 pixels high with a padding
    // of 12 gives 18 + 6 = 24, where a card without a chip has 12.
    row->setContentsMargins(setWidthPx(kCardPadding), top, setWidthPx(kCardPadding),
                            setWidthPx(kCardPadding));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The callback is tested before it is moved away. With none, the box goes straight into the
    // layout and tapArea_ stays null.
    if (onTap) {
        CustomClickOptions click;
        click.borderRadius = setWidth(kCardRadius);
        tapArea_ = onCustomClick(face, std::move(onTap), click);
        layout->addWidget(tapArea_);
    } else {
        layout->addWidget(face);
    }
}

// Static, so a badge can be made without a card; a score of 85 reads "85分". The radius of 10
// design units replaces the 4 of the shared outline.
QWidget* SentenceCard::_buildScoreBadge(int64_t averageScore) {
    BoxDecoration look = cardOutline(KXTheme::kAccentColor);
    look.borderRadius = BorderRadius::circular(setWidth(kCardBadgeRadius));
    return cardChip(QString::number(averageScore) + QStringLiteral("分"),
                    QColor::fromRgba(KXTheme::kAccentColor), look);
}

SentenceRow::SentenceRow(const sentence800::SentenceItem& left,
                         const sentence800::SentenceItem& right, std::function<void()> onLeftTap,
                         std::function<void()> onRightTap, QWidget* parent)
    : QWidget(parent),
      left_(new SentenceCard(left, QString(), std::move(onLeftTap), true, true)),
      right_(new SentenceCard(right, QString(), std::move(onRightTap), true, true)) {
    // Both cards exist here, so the helper's placeholder is not used.
    layOutCardPair(this, left_, right_, kSentenceRowSpacing);
}

_FlatSentenceRow::_FlatSentenceRow(const sentence800::SentenceItem& left,
                                   const std::optional<sentence800::SentenceItem>& right,
                                   Side leftSide, Side rightSide, bool showScoreBadges,
                                   bool showLastPracticed, QWidget* parent)
    : QWidget(parent),
      left_(new SentenceCard(left, leftSide.tag, std::move(leftSide.onTap), showScoreBadges,
                             showLastPracticed)) {
    // Without a right sentence the right side's tag and callback go unused, right_ stays null, and
    // the helper fills that half with an empty widget.
    if (right) {
        right_ = new SentenceCard(*right, rightSide.tag, std::move(rightSide.onTap),
                                  showScoreBadges, showLastPracticed);
    }
    layOutCardPair(this, left_, right_, kFlatRowSpacing);
}
