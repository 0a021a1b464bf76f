/*
 * Builds the card for one reviewed sentence: a status row with a favourite chip, the sentence with
 * its pinyin, and two playback buttons. The constructor lays everything out once from the card's
 * own copy of the item, so the texts, colours and enabled states are fixed from then on. Button
 * taps go through the card's play methods, which start a coroutine on the TaskSet passed in; that
 * coroutine awaits the shared audio controller. Favourite taps are handed to the caller's
 * callback, and the card does not change its own look.
 */
#include "page/sentence_800/practice_result/widgets/result_sentence_card.h"

#include <exception>
#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/sentence_800/practice_result/widgets/sentence_audio_controller.h"
#include "page/sentence_800/sentence_learning/widgets/practice_action_buttons.h"
#include "page/sentence_800/widgets/sentence_bubble_tooltip.h"
#include "page/sentence_800/widgets/sentence_card_box.h"
#include "page/sentence_800/widgets/sentence_display.h"
#include "theme/kx_theme.h"
#include "utils/console_print.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr QRgb kCardLine = 0xFFE1E4E6;
constexpr QRgb kCardFavorite = 0xFFFFA501;
// The weak and wrong colours repeat the values behind ResultSentenceItem::scoreBgColor(). Changing
// them here recolours the characters but not the score pill.
constexpr QRgb kCardWeak = 0xFFFFA501;
constexpr QRgb kCardWrong = 0xFFFF5259;
constexpr qreal kCardRadius = 8;
constexpr qreal kCardPadding = 12;
constexpr qreal kCardGap = 8;
constexpr qreal kCardActionRowHeight = 24;
constexpr qreal kCardIconSide = 16;
constexpr qreal kCardStarSide = 12;
// The pills are drawn fully rounded: their radius is half their fixed height.
constexpr qreal kCardStatusHeight = 22;
// Centred in the 22 high outline, the 18 high score pill leaves 2 above and 2 below, matching the
// left margin of 2 in the status row.
constexpr qreal kCardScoreHeight = 18;

QWidget* cardDivider(Qt::Orientation orientation) {
    BoxDecoration line;
    line.color = QColor::fromRgba(kCardLine);
    auto* divider = new DecoratedBox(line);
    // Only the thickness is fixed, at one unscaled pixel; the length comes from the layout the
    // divider is put in.
    if (orientation == Qt::Horizontal) {
        divider->setFixedHeight(1);
    } else {
        divider->setFixedWidth(1);
    }
    return divider;
}

// Any code other than "1" or "2", an empty one included, falls through to the normal text colour,
// so good and ungraded characters look alike.
QColor cardDyeColor(const QString& dye) {
    if (dye == QLatin1String("2")) {
        return QColor::fromRgba(kCardWrong);
    }
    if (dye == QLatin1String("1")) {
        return QColor::fromRgba(kCardWeak);
    }
    return QColor::fromRgba(KXTheme::kBaseTextColor);
}

// The card does not catch a failed play: the console hears of it and the next tap tries again.
QCoro::Task<> cardPlay(QString location, int64_t startMs, int64_t endMs) {
    try {
        // The coroutine works only on its own by-value parameters and the shared controller, never
        // on the card. The address therefore stays valid while the task is suspended, even after
        // the caller's local string has gone.
        co_await _SentenceAudioController::shared().play(std::move(location), startMs, endMs);
    } catch (const std::exception& error) {
        printToConsole(QStringLiteral("[sentence800] result audio: ") +
                       QString::fromUtf8(error.what()));
    }
}

}  // namespace

// Wraps the icon and label from the inside out: first a tap area if enabled, then a tooltip if
// there is a tip. A disabled button gets no tap area and drops onTap, but can still explain itself
// through its tooltip.
_ActionButton::_ActionButton(const QString& icon, const QString& label, bool enabled,
                             const QString& tip, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      enabled_(enabled),
      icon_(new ImageItem(icon, setWidth(kCardIconSide), setWidth(kCardIconSide))) {
    auto* face = new QWidget;
    auto* row = new QHBoxLayout(face);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(4));
    row->addStretch(1);
    row->addWidget(icon_, 0, Qt::AlignVCenter);
    row->addWidget(new CustomText(label, font_config::normal12(),
                                  enabled ? KXTheme::ff203d40With75() : KXTheme::ff203d40With50()),
                   0, Qt::AlignVCenter);
    row->addStretch(1);

    QWidget* shown = face;
    if (enabled) {
        tapArea_ = onCustomClick(face, std::move(onTap));
        shown = tapArea_;
    }
    if (!tip.isEmpty()) {
        tooltip_ = new SentenceBubbleTooltip(shown, tip);
        shown = tooltip_;
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(shown);
}

QString _ActionButton::icon() const {
    return icon_->source();
}

ResultSentenceCard::ResultSentenceCard(TaskSet& tasks, ResultSentenceItem item,
                                       std::function<void(const ResultSentenceItem&)> onFavorite,
                                       QWidget* parent)
    : QWidget(parent), tasks_(tasks), item_(std::move(item)) {
    // Read from item_, because the parameter has already been moved from.
    const bool withoutReading = item_.isMasteredWithoutReading();

    // Status pill: the score (unless never read) and the status label.
    BoxDecoration outline;
    outline.borderColor = QColor::fromRgba(kCardLine);
    outline.borderWidth = 1;
    // Dividing by 2.0 keeps the half pixel when the scaled height is odd: 23 gives a radius of
    // 11.5.
    outline.borderRadius = BorderRadius::circular(setWidthPx(kCardStatusHeight) / 2.0);
    auto* status = new DecoratedBox(outline);
    status->setFixedHeight(setWidthPx(kCardStatusHeight));
    auto* statusRow = new QHBoxLayout(status);
    statusRow->setContentsMargins(setWidthPx(2), 0, setWidthPx(8), 0);
    statusRow->setSpacing(setWidthPx(6));
    if (!withoutReading) {
        BoxDecoration fill;
        fill.color = item_.scoreBgColor();
        fill.borderRadius = BorderRadius::circular(setWidthPx(kCardScoreHeight) / 2.0);
        auto* pill = new DecoratedBox(fill);
        pill->setFixedHeight(setWidthPx(kCardScoreHeight));
        auto* pillRow = new QHBoxLayout(pill);
        pillRow->setContentsMargins(setWidthPx(8), 0, setWidthPx(8), 0);
        CustomText::Options number;
        number.color = Qt::white;
        number.fontFamily = QStringLiteral("Din");
        pillRow->addWidget(
            new CustomText(item_.score + QStringLiteral("分"), font_config::normal12(), number));
        scorePill_ = pill;
        statusRow->addWidget(pill, 0, Qt::AlignVCenter);
    } else {
        // With no score pill, this 6 and the left margin of 2 add up to 8, the same as the right
        // margin, so the label sits evenly in the outline.
        statusRow->addSpacing(setWidthPx(6));
    }
    status_ = new CustomText(item_.statusLabel(), font_config::normal12(), item_.statusTextColor());
    statusRow->addWidget(status_, 0, Qt::AlignVCenter);

    // Favourite chip: a plain tap, without the shared guard.
    const QColor chipColor =
        item_.favorited ? QColor::fromRgba(kCardFavorite) : KXTheme::ff203d40With50();
    auto* chipFace = new QWidget;
    auto* chipRow = new QHBoxLayout(chipFace);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(setWidthPx(2));
    ImageItem::Options star;
    star.width = setWidth(kCardStarSide);
    star.height = setWidth(kCardStarSide);
    star.color = chipColor;
    chipRow->addWidget(
        new ImageItem(item_.favorited
                          ? QStringLiteral("assets/image/sentence/result_ic_star.png")
                          : QStringLiteral("assets/image/sentence/result_ic_star_border.png"),
                      star),
        0, Qt::AlignVCenter);
    favoriteText_ =
        new CustomText(item_.favorited ? QStringLiteral("已收藏") : QStringLiteral("收藏"),
                       font_config::normal12(), chipColor);
    chipRow->addWidget(favoriteText_, 0, Qt::AlignVCenter);
    // The callback may be empty, in which case a tap does nothing. It receives the card's own
    // item, with the favourite state as it was when the card was built.
    favoriteChip_ = onClick(chipFace, [this, onFavorite = std::move(onFavorite)] {
        if (onFavorite) {
            onFavorite(item_);
        }
    });

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(status, 0, Qt::AlignVCenter);
    top->addStretch(1);
    top->addWidget(favoriteChip_, 0, Qt::AlignVCenter);

    SentenceDisplayOptions look;
    look.characterStyle = font_config::normal16();
    look.pinyinStyle = font_config::normal11();
    look.minCellWidth = 12;
    look.extraCellWidth = 2;
    look.spacing = 1;
    look.runSpacing = 6;
    look.sideInset = 0;
    // For a sentence mastered without reading, the colour list stays empty. Otherwise it gets one
    // colour per entry of chars, in order, while the text shown may come from the sentence field
    // instead.
    if (item_.shouldHighlightChars()) {
        for (const ResultSentenceCharItem& character : item_.chars) {
            look.characterColors.push_back(cardDyeColor(character.dye));
        }
    }
    display_ = new SentenceDisplay(item_.displayPinyin(), item_.displayChinese(), true, false,
                                   std::move(look));

    standardButton_ = new _ActionButton(
        QStringLiteral("assets/image/sentence/hearvideo_ic_standardread.png"),
        QStringLiteral("老师示范"), true, QString(), [this] { _playStandardAudio(); });
    const bool canPlayMine = item_.canPlayMyAudio();
    // The exact opposite of canPlayMine, so the grey icon, the missing tap area and the tip go
    // together. A sentence read twice but with no audioUrl gets the grey icon and the tip "暂无录音".
    const bool greyMine = withoutReading || item_.audioUrl.isEmpty();
    myAudioButton_ = new _ActionButton(
        greyMine ? QStringLiteral("assets/image/sentence/hearvideo_ic_myread_d.png")
                 : QStringLiteral("assets/image/sentence/hearvideo_ic_myread.png"),
        QStringLiteral("我的发音"), canPlayMine,
        canPlayMine ? QString() : item_.disabledMyAudioTip(), [this] { _playMyAudio(); });
    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(0);
    // Both buttons are fixed to the same height because the vertical divider between them has only
    // its width set.
    standardButton_->setFixedHeight(setWidthPx(kCardActionRowHeight));
    myAudioButton_->setFixedHeight(setWidthPx(kCardActionRowHeight));
    // Equal stretch splits the row in half, while the divider, with no stretch, keeps its single
    // pixel.
    actions->addWidget(standardButton_, 1);
    actions->addWidget(cardDivider(Qt::Vertical));
    actions->addWidget(myAudioButton_, 1);

    auto* face = sentenceCardBox(kCardRadius, kCardLine);
    auto* column = new QVBoxLayout(face);
    const int padding = setWidthPx(kCardPadding);
    column->setContentsMargins(padding, padding, padding, setWidthPx(6));
    column->setSpacing(0);
    // The top and actions rows were created without a parent; adding them here gives them to the
    // column, and their widgets to the card's face.
    column->addLayout(top);
    column->addSpacing(setWidthPx(kCardGap));
    column->addWidget(display_);
    column->addSpacing(setWidthPx(kCardGap));
    column->addWidget(cardDivider(Qt::Horizontal));
    column->addSpacing(setWidthPx(4));
    column->addLayout(actions);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(face);
}

QString ResultSentenceCard::statusText() const {
    return status_->span().text;
}

QString ResultSentenceCard::favoriteText() const {
    return favoriteText_->span().text;
}

std::optional<QString> ResultSentenceCard::standardAudioUrl(const QString& sentenceNumber) {
    return PracticeActionButtons::standardAudioUrl(sentenceNumber);
}

void ResultSentenceCard::_playStandardAudio() {
    // This button is enabled on every card, so the check for a missing address has to be here:
    // without one, the tap is ignored.
    if (const std::optional<QString> url = standardAudioUrl(item_.sentenceNumber)) {
        tasks_.start(cardPlay(*url, 0, 0));
    }
}

void ResultSentenceCard::_playMyAudio() {
    // Needs no check of its own, since the button takes taps only when canPlayMyAudio() holds and
    // audioUrl is therefore not empty. Unlike the teacher's audio, which passes 0 for both bounds,
    // the recording is played with the item's own start and end.
    tasks_.start(cardPlay(item_.audioUrl, item_.audioStartMs, item_.audioEndMs));
}
