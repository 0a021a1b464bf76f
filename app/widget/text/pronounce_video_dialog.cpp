/*
 * Builds a dialog with a tab for each sound, one video player and one tip, and keeps them in step
 * with the selected index. A click on a tab goes through select(), which stores the index, and
 * showSelection() then updates all three parts. Items and tabs run in parallel, so one index
 * serves both. The opening function and the close button share a tag, by which the dialog is
 * dismissed.
 */
#include "widget/text/pronounce_video_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "entity/phoneme_tips_model.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/widgets/image_item.h"
#include "utils/clog.h"
#include "utils/syllable_video_url.h"
#include "widget/text/custom_text.h"
#include "widget/video_player/desktop_video_players.h"

using SizeExtension::sw;

namespace {

constexpr QRgb kPronounceTextColor = 0xFF203D40;

// Wraps a long tip over several lines instead of ending it with an ellipsis.
CommonTextStyle pronounceTipStyle(const QString& text) {
    CustomText::Options options;
    options.softWrap = true;
    options.ellipsis = false;
    options.color = QColor::fromRgba(kPronounceTextColor);
    return CustomText::commonStyleOf(text, font_config::normal13(), options);
}

// Sets no colours, since showSelection() styles the tabs according to the selection.
QLabel* pronounceTab(const QString& label) {
    auto* tab = new QLabel(label);
    tab->setAlignment(Qt::AlignCenter);
    tab->setFont(CommonTextStyle::fontOf(font_config::textStyle(500, 16)));
    tab->setMinimumHeight(qRound(sw(30)));
    return tab;
}

}  // namespace

// split() returns at least one item, even for an empty text, so the first item used for the player
// below is always there.
PronounceVideoDialog::PronounceVideoDialog(SpUtil& preferences, const QString& text,
                                           MediaEnvironment environment, QWidget* parent)
    : QWidget(parent), items_(text.split(QStringLiteral("、"))) {
    setFixedSize(qRound(sw(290)), qRound(sw(350)));
    auto* column = new QVBoxLayout(this);
    const int margin = qRound(sw(12));
    column->setContentsMargins(margin, qRound(sw(6)), margin, margin);
    column->setSpacing(qRound(sw(8)));

    auto* header = new QHBoxLayout;
    const int closeSize = qRound(sw(37));
    // As wide as the close button on the other side, so the title is centred in the dialog and not
    // just in the space left of the button.
    header->addSpacing(closeSize);
    CustomText::Options titleOptions;
    titleOptions.alignment = Qt::AlignCenter;
    titleOptions.color = QColor::fromRgba(kPronounceTextColor);
    header->addWidget(
        new CustomText(text, font_config::textStyle(font_config::kMediumWeight, 13), titleOptions),
        1);
    auto* close = new ImageItem(QStringLiteral("assets/image/dialog/common_ic_popupclose.png"),
                                closeSize, closeSize);
    header->addWidget(onClick(close, [] { dismissDialog(tag); }), 0, Qt::AlignTop);
    column->addLayout(header);

    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("pronounceTabStrip"));
    strip->setAttribute(Qt::WA_StyledBackground);
    // Selecting by object name keeps the background on the strip; a bare declaration would also
    // reach the tabs inside it.
    strip->setStyleSheet(QStringLiteral("#pronounceTabStrip { background: #F0F3F5; }"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(3);
    for (int index = 0; index < items_.size(); ++index) {
        QLabel* tab = pronounceTab(items_.at(index));
        tabs_.push_back(tab);
        // The index is captured by value, so each tab keeps its own position after the loop.
        row->addWidget(onClick(tab, [this, index] { select(index); }), 1);
    }
    column->addWidget(strip);

    player_ = new PronunciationTableDesktopPlayer(preferences, videoUrl(items_.front()),
                                                  {true, false}, nullptr, std::move(environment));
    // setFixedSize() above has already resized the dialog, so width() holds before it is shown.
    // Where sw() leaves sizes as they are, this is 290 - 24 = 266.
    const int playerWidth = width() - 2 * margin;
    player_->setFixedSize(playerWidth,
                          qRound(playerWidth / PronunciationTableDesktopPlayer::kAspectRatio));
    column->addWidget(player_);
    // The view options are set here once, from an empty tip; later selections replace only the
    // span.
    tip_ = new TextView(pronounceTipStyle({}).span(), pronounceTipStyle({}).viewOptions());
    column->addWidget(tip_, 1, Qt::AlignTop);
    // Comes last because it uses the tabs, the player and the tip view.
    showSelection();
}

// A sound missing from the table passes an empty syllable on; the 1 is the tone.
QString PronounceVideoDialog::videoUrl(const QString& sound) {
    return syllableVideoUrl(voiceStudyInfo().value(sound).value_or(QString()), 1);
}

// An index out of range is logged and otherwise ignored, which keeps selectedIndex_ valid for the
// lookups in items_. Selecting the current tab again still sets the player's address anew.
void PronounceVideoDialog::select(int index) {
    clog(QString::number(index));
    if (index < 0 || index >= items_.size()) {
        return;
    }
    selectedIndex_ = index;
    showSelection();
}

// Empty for a sound without a tip, which clears the text of the sound selected before.
QString PronounceVideoDialog::tipText() const {
    return pronunciationTipMap().value(items_.at(selectedIndex_)).value_or(QString());
}

void PronounceVideoDialog::showSelection() {
    // Restyles every tab, so the one selected before loses its highlight without having to be
    // remembered.
    for (int index = 0; index < int(tabs_.size()); ++index) {
        const bool selected = index == selectedIndex_;
        tabs_[index]->setStyleSheet(selected
                                        ? QStringLiteral("background: #FFFFFF; color: #203D40;")
                                        : QStringLiteral("background: transparent; "
                                                         "color: rgba(32, 61, 64, 128);"));
    }
    player_->setUrl(videoUrl(items_.at(selectedIndex_)));
    tip_->setSpan(pronounceTipStyle(tipText()).span());
}

// Paints the white ground itself and leaves the corners outside the rounded rectangle untouched.
void PronounceVideoDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(rect(), sw(3), sw(3));
}

void showPronounceVideoDialog(SpUtil& preferences, const QString& text,
                              MediaEnvironment environment) {
    DialogOptions options;
    // Must be the tag that the close button dismisses.
    options.tag = PronounceVideoDialog::tag;
    showDialogKX(new PronounceVideoDialog(preferences, text, std::move(environment)),
                 std::move(options));
}
