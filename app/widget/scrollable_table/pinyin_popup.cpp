/*
 * Builds the card of one syllable and keeps its tabs in step with the chosen tone. A tab click
 * starts switchVideoWithDebounce as a task, which hands the debounce one step that sets tone_ and
 * another that supplies the address to load. Setting tone_ in turn runs showTone, which updates
 * the icons and labels.
 */
#include "widget/scrollable_table/pinyin_popup.h"

#include <QLabel>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/image_item.h"
#include "utils/syllable_video_url.h"
#include "widget/text/custom_text.h"
#include "widget/video_player/desktop_video_players.h"

using SizeExtension::sw;

namespace {

struct PinyinPopupTab {
    const char* label;
    const char* icon;  // file name without the state and the "@3x.png"
};

// The order is the tone number: tone 1 is entry 0 and the automatic reading, tone 5, is entry 4.
// The icon and label arrays use the same shift.
const PinyinPopupTab kPinyinPopupTabs[PinyinPopup::kToneCount] = {
    {"阴平", "pop_ic_sd1"}, {"阳平", "pop_ic_sd2"}, {"上声", "pop_ic_sd3"},
    {"去声", "pop_ic_sd4"}, {"自动", "pop_ic_zd"},
};

QString pinyinPopupIcon(int tone, bool selected) {
    return QStringLiteral("assets/image/pronunciation_table/") +
           QString::fromLatin1(kPinyinPopupTabs[tone - 1].icon) +
           (selected ? QStringLiteral("_s@3x.png") : QStringLiteral("_n@3x.png"));
}

// The popup's content width: the card's 239 less its margins of 11.
constexpr qreal kPinyinPopupContentWidth = 239 - 2 * 11;

}  // namespace

// The scheduler and tasks pointers of `environment` are dereferenced here, so neither may be null.
// The debounce gets a function that looks up player_, because the player is created only later in
// the body.
PinyinPopup::PinyinPopup(SpUtil& preferences, QString initial, int finalIndex,
                         QMap<QString, QStringList> syllableMap, MediaEnvironment environment,
                         QWidget* parent)
    : QWidget(parent),
      initial_(std::move(initial)),
      finalIndex_(finalIndex),
      syllableMap_(std::move(syllableMap)),
      switch_(kSwitchGuardMs, *environment.scheduler, this, [this] { return player_.data(); }),
      tasks_(*environment.tasks) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    CustomText::Options title;
    title.color = QColor::fromRgba(0xFF203D40);
    column->addWidget(
        new CustomText(syllable(), font_config::textStyle(font_config::kMediumWeight, 14), title));

    // `environment` is moved away here, so anything else needed from it has to be read earlier, as
    // the initializers do.
    player_ = new PronunciationTableDesktopPlayer(preferences, videoUrl(syllable(), tone()),
                                                  {false, true}, nullptr, std::move(environment));
    const int width = qRound(sw(kPinyinPopupContentWidth));
    player_->setFixedSize(width, qRound(width / PronunciationTableDesktopPlayer::kAspectRatio));
    column->addWidget(player_);
    column->addSpacing(qRound(sw(9)));

    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(qRound(sw(9)));
    tabs->addStretch();
    for (int tone = 1; tone <= kToneCount; ++tone) {
        tabs->addWidget(buildTab(tone));
    }
    tabs->addStretch();
    column->addLayout(tabs);
    column->addStretch();
    // The callback covers later changes and the direct call sets the first look. Both have to
    // follow the buildTab loop, since showTone uses every icon and label.
    tone_.ever(this, [this](const int&) { showTone(); });
    showTone();
}

// Works on a copy, because replace changes the string in place: "lü" becomes "lv", and a syllable
// without ü stays as it is.
QString PinyinPopup::changeUToV(const QString& syllable) {
    return QString(syllable).replace(QStringLiteral("ü"), QStringLiteral("v"));
}

QString PinyinPopup::videoUrl(const QString& syllable, int tone) {
    return syllableVideoUrl(changeUToV(syllable), tone);
}

QString PinyinPopup::syllable() const {
    // An unknown heading or a column out of range gives an empty string instead of failing.
    return syllableMap_.value(initial_).value(finalIndex_);
}

QWidget* PinyinPopup::buildTab(int tone) {
    auto* tab = new QWidget;
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(sw(4)));
    const qreal iconSize = sw(34);
    icons_[tone - 1] = new ImageItem(pinyinPopupIcon(tone, false), iconSize, iconSize);
    column->addWidget(icons_[tone - 1], 0, Qt::AlignHCenter);
    labels_[tone - 1] = new QLabel(QString::fromUtf8(kPinyinPopupTabs[tone - 1].label));
    labels_[tone - 1]->setFont(CommonTextStyle::fontOf(font_config::normal10()));
    column->addWidget(labels_[tone - 1], 0, Qt::AlignHCenter);
    return onCustomClick(tab, [this, tone] { tasks_.start(switchVideoWithDebounce(tone)); });
}

void PinyinPopup::showTone() {
    for (int tone = 1; tone <= kToneCount; ++tone) {
        const bool selected = tone == tone_.value();
        icons_[tone - 1]->setSource(pinyinPopupIcon(tone, selected));
        labels_[tone - 1]->setStyleSheet(selected
                                             ? QStringLiteral("color: #2BC5D6;")
                                             : QStringLiteral("color: rgba(32, 61, 64, 128);"));
    }
}

QCoro::Task<> PinyinPopup::switchVideoWithDebounce(int tone) {
    // The current tone returns before the debounce is asked, so tapping it again does not count as
    // a switch.
    if (tone == tone_.value()) {
        co_return;
    }
    auto switching =
        switch_.switchVideo([this, tone] { tone_.set(tone); },
                            [this] {
                                // The tone is read when this step runs, so the address matches the
                                // tone held then. An empty syllable gives an empty address.
                                const QString name = syllable();
                                return name.isEmpty() ? QString() : videoUrl(name, tone_.value());
                            });
    co_await std::move(switching);
}
