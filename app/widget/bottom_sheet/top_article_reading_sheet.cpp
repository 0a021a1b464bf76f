/*
 * Builds the reading settings panel that drops from the top, with the speed helpers, tiles and
 * rows it is made of. Taps write to the shared reading store, and a store listener runs refresh,
 * which copies the state back into the tiles and switches. A chosen speed goes to two places:
 * first the preference, from which the next step is worked out, then the store through applySpeed.
 * The show function marks the settings as open before it builds the panel and clears the mark once
 * the sheet's future finishes.
 */
#include "widget/bottom_sheet/top_article_reading_sheet.h"

#include <cmath>
#include <utility>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QValidator>

#include "config/size_extension.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/lib_base.h"
#include "lib_base/sheet/base_top_modal_sheet.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/image_item.h"
#include "new/base/article_reading_store.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"
#include "widget/bottom_sheet/mark_legend_content.h"
#include "widget/progress_bar/volume_slider_windows.h"

namespace {

// Both limits are themselves allowed. The placeholder of the custom speed field spells them out,
// so the three must change together.
constexpr double kMinCustomSpeed = 0.4;
constexpr double kMaxCustomSpeed = 2.5;

// Refuses any edit after which the whole text is no longer a speed being typed.
class ReadingSpeedValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Looks at the form of the text only, so "3" or "0" can be typed; customArticleReadingSpeed
    // applies the range afterwards.
    State validate(QString& input, int&) const override {
        return acceptsArticleReadingSpeedText(input) ? Acceptable : Invalid;
    }
};

// The label is returned without a parent; the layout it is added to gives it one, and with it an
// owner.
QLabel* readingSettingLabel(const QString& text, int size, bool bold = false) {
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("font-size: %1px;%2")
                             .arg(size)
                             .arg(bold ? QStringLiteral(" font-weight: bold;") : QString()));
    return label;
}

// Ties a switch's label and icon to the model flag that refresh reads and the store method a click
// calls, so that one loop can build all the switches and another update them.
struct MarkSwitch {
    const char* title;
    const char* icon;
    bool ArticleReadingModel::*flag;
    void (ArticleReadingStore::*toggle)(bool);
};

// An entry's position is its index in switches_ and switchCards_, and refresh finds the "400字"
// card through Switch::endMark, so the order here, that enum and the two arrays must agree.
constexpr MarkSwitch kMarkSwitches[] = {
    {"断句", "hearset_ic_duanju.png", &ArticleReadingModel::isShowSub,
     &ArticleReadingStore::toggleShowSub},
    {"变调", "hearset_ic_biandiao.png", &ArticleReadingModel::isShowModulation,
     &ArticleReadingStore::toggleShowModulation},
    {"重音", "hearset_ic_zhongyin.png", &ArticleReadingModel::isShowAccent,
     &ArticleReadingStore::toggleShowAccent},
    {"易错字", "hearset_ic_typo.png", &ArticleReadingModel::isShowWrong,
     &ArticleReadingStore::toggleShowWrong},
    {"400字", "hearset_ic_400word.png", &ArticleReadingModel::isShowEndMark,
     &ArticleReadingStore::toggleEndMark},
};

void showMarkExplain() {
    BaseDialogDesktopOptions options;
    options.title = QStringLiteral("标记说明");
    options.width = SizeExtension::setWidth(330);
    // The height goes through setWidth as well, so both sides scale by the same rule.
    options.height = SizeExtension::setWidth(510);
    options.titleTopPadding = 30;
    options.bottomPadding = 11;
    DialogOptions dialog;
    dialog.tag = QStringLiteral("mark_explain");
    showDialogKX(new BaseDialogDesktopBuilder(specificationSheetContent(), std::move(options)),
                 std::move(dialog));
}

}  // namespace

// Two decimals are written and then trimmed: 1.50 becomes "1.5" and 2.00 becomes "2". The zeros
// stop at the point, so 10.00 gives "10", not "1".
QString formatArticleReadingSpeed(double speed) {
    QString text = QString::number(speed, 'f', 2);
    while (text.endsWith(u'0')) {
        text.chop(1);
    }
    if (text.endsWith(u'.')) {
        text.chop(1);
    }
    return text;
}

// Half-typed forms must pass, or the field could not be edited: "", "." and "1." match, while
// "1.234", "1.2.3" and "-1" do not.
bool acceptsArticleReadingSpeedText(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^\\d*\\.?\\d{0,2}$"));
    return pattern.match(text).hasMatch();
}

std::optional<double> customArticleReadingSpeed(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < kMinCustomSpeed || value > kMaxCustomSpeed) {
        return std::nullopt;
    }
    return value;
}

// Each band includes its lower limit: 1 is already "正常", 1.5 is "偏快" and 2 is "特快".
QString articleReadingSpeedBand(double speed) {
    if (speed < 1) {
        return QStringLiteral("偏慢");
    }
    if (speed < 1.5) {
        return QStringLiteral("正常");
    }
    return speed < 2 ? QStringLiteral("偏快") : QStringLiteral("特快");
}

// Compares doubles exactly, so a typed speed that is not one of the presets gives -1.
int articleReadingSpeedIndex(double speed) {
    for (std::size_t i = 0; i < kArticleReadingSpeeds.size(); ++i) {
        if (kArticleReadingSpeeds[i] == speed) {
            return int(i);
        }
    }
    return -1;
}

double nextArticleReadingSpeed(double speed) {
    // The -1 of a speed off the list turns into 0, so stepping from a custom speed starts at the
    // first preset; stepping past the last one wraps to the same place.
    const std::size_t next = std::size_t(articleReadingSpeedIndex(speed) + 1);
    return next < kArticleReadingSpeeds.size() ? kArticleReadingSpeeds[next]
                                               : kArticleReadingSpeeds[0];
}

ReadingSettingTile::ReadingSettingTile(QWidget* parent)
    : QWidget(parent),
      headline_(readingSettingLabel({}, 18, true)),
      pictureBox_(new QWidget),
      title_(readingSettingLabel({}, 13)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    headline_->setAlignment(Qt::AlignCenter);
    title_->setAlignment(Qt::AlignCenter);
    pictureBox_->setFixedSize(26, 26);
    // Constructing the layout with the box installs it there, which is why the pointer is not
    // kept.
    new QHBoxLayout(pictureBox_);
    pictureBox_->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(headline_, 0, Qt::AlignHCenter);
    layout->addWidget(pictureBox_, 0, Qt::AlignHCenter);
    layout->addWidget(title_, 0, Qt::AlignHCenter);
    // Hidden widgets take no room in the layout, so a tile shows a headline or a picture only
    // after the matching setter has been called.
    headline_->hide();
    pictureBox_->hide();
}

void ReadingSettingTile::setPicture(const QString& path) {
    // refresh sets the picture on each store change; an unchanged path must not rebuild the image.
    if (path == picture_) {
        return;
    }
    picture_ = path;
    // Direct children only: a nested widget is deleted along with its parent, and listing it here
    // too would delete it twice.
    qDeleteAll(pictureBox_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    if (path.isEmpty()) {
        pictureBox_->hide();
        return;
    }
    pictureBox_->layout()->addWidget(new ImageItem(path, 26, 26));
    pictureBox_->show();
}

// Once shown, the headline stays visible, even when a later text is empty.
void ReadingSettingTile::setHeadline(const QString& text) {
    headline_->setText(text);
    headline_->show();
}

void ReadingSettingTile::setTitle(const QString& text) {
    title_->setText(text);
}

QString ReadingSettingTile::headline() const {
    return headline_->text();
}

QString ReadingSettingTile::title() const {
    return title_->text();
}

namespace reading_setting {

// `objectName` must be the name set on the panel itself, or the background rule matches nothing.
// Cards get their colour through the fixed name that card gives them.
QString panelStyle(const QString& objectName, bool dark) {
    return QStringLiteral(
               "#%1 { background: %2; } QLabel, QLineEdit { color: %3; }"
               " #readingSettingCard { background: %4; border-radius: 10px; }")
        .arg(objectName, dark ? QStringLiteral("#1E2A2C") : QStringLiteral("white"),
             dark ? QStringLiteral("white") : QStringLiteral("#203D40"),
             dark ? QStringLiteral("#2C3B3E") : QStringLiteral("#F5F7F8"));
}

QWidget* card(QLayout* content) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("readingSettingCard"));
    box->setAttribute(Qt::WA_StyledBackground);
    // Replaces any margins the caller set on the layout; setLayout then moves the layout and its
    // widgets under the box.
    content->setContentsMargins(12, 10, 12, 10);
    box->setLayout(content);
    return box;
}

// The speed row comes from the caller, which supplies its preference key and callback; the volume
// row needs nothing but `tasks` and is made here.
void addSpeedAndVolume(QVBoxLayout& layout, ArticleReadingCustomSpeedRow* customSpeed,
                       TaskSet& tasks) {
    auto* speedRow = new QVBoxLayout;
    speedRow->addWidget(customSpeed);
    layout.addWidget(card(speedRow));
    auto* volumeRow = new QVBoxLayout;
    volumeRow->addWidget(new ArticleReadingVolumeRow(tasks));
    layout.addWidget(card(volumeRow));
}

QWidget* tappable(ReadingSettingTile* tile, std::function<void()> onTap) {
    return onCustomClick(tile, std::move(onTap));
}

// Index 1 means looping a single article in both arrays, index 0 looping the list, so their
// entries must stay paired.
void showLoop(ReadingSettingTile& tile, bool single) {
    tile.setPicture(QString::fromLatin1(kLoopIcons[single ? 1 : 0]));
    tile.setTitle(QString::fromUtf8(kLoopTitles[single ? 1 : 0]));
}

// A speed of 1.25 reads "1.25x" above "语速：正常".
void showSpeed(ReadingSettingTile& tile, double speed) {
    tile.setHeadline(formatArticleReadingSpeed(speed) + u'x');
    tile.setTitle(QStringLiteral("语速：") + articleReadingSpeedBand(speed));
}

// Takes the state from before the switch, so true announces the list loop.
void toastLoopChange(bool wasSingle) {
    toastUtils().show(wasSingle ? QStringLiteral("已切换到列表循环")
                                : QStringLiteral("已切换到单篇循环"));
}

// `reset` and `confirm` are written without a check and must not be null; they hand the two
// clickable widgets back to the caller. The stretch factors make the confirm button twice as wide
// as the other.
QWidget* resetConfirmRow(std::function<void()> onReset, std::function<void()> onConfirm,
                         QWidget** reset, QWidget** confirm) {
    const auto button = [](const QString& text, const QString& style) {
        auto* label = new QLabel(text);
        label->setAlignment(Qt::AlignCenter);
        label->setFixedHeight(40);
        label->setStyleSheet(QStringLiteral("QLabel { ") + style +
                             QStringLiteral(" border-radius: 20px; font-size: 15px; }"));
        return label;
    };
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    *reset = onCustomClick(
        button(QStringLiteral("重置"), QStringLiteral("background: #E8F8FA; color: #2BC5D6;")),
        std::move(onReset));
    *confirm = onCustomClick(
        button(QStringLiteral("确定"), QStringLiteral("background: #2BC5D6; color: white;")),
        [onConfirm = std::move(onConfirm)] {
            // A missing handler makes the button do nothing; calling an empty std::function would
            // throw.
            if (onConfirm) {
                onConfirm();
            }
        });
    layout->addWidget(*reset, 1);
    layout->addWidget(*confirm, 2);
    return row;
}

}  // namespace reading_setting

ArticleReadingCustomSpeedRow::ArticleReadingCustomSpeedRow(SpUtil& preferences,
                                                           QString preferenceKey,
                                                           std::function<void(double)> onChanged,
                                                           QWidget* parent)
    : QWidget(parent),
      preferences_(preferences),
      preferenceKey_(std::move(preferenceKey)),
      onChanged_(std::move(onChanged)),
      field_(new QLineEdit) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(readingSettingLabel(QStringLiteral("自定义语速"), 14));
    field_->setPlaceholderText(QStringLiteral("输入0.4-2.5数值设置朗读语速"));
    field_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The field does not take ownership of its validator through this call, so the validator gets
    // the field as parent and is destroyed with it.
    field_->setValidator(new ReadingSpeedValidator(field_));
    field_->setFrame(false);
    field_->setStyleSheet(QStringLiteral("background: transparent; font-size: 14px;"));
    field_->setText(formatArticleReadingSpeed(preferences_.getDouble(preferenceKey_)));
    layout->addWidget(field_, 1);
    auto* x = readingSettingLabel(QStringLiteral("X"), 14, true);
    // Clearing leaves text that does not parse as a speed, so the speed saved last stays in force.
    clear_ = onCustomClick(x, [this] { field_->clear(); });
    layout->addWidget(clear_);
    // Connected after the initial text is set, so that filling the field neither saves the speed
    // again nor calls onChanged.
    connect(field_, &QLineEdit::textChanged, this, &ArticleReadingCustomSpeedRow::onTextChanged);
}

// Runs on each edit, without waiting for Enter: while "0.45" is typed, "0" and "0." are ignored,
// "0.4" is saved and applied, and then "0.45" is.
void ArticleReadingCustomSpeedRow::onTextChanged(const QString& text) {
    const std::optional<double> speed = customArticleReadingSpeed(text);
    if (!speed) {
        return;
    }
    // Saved before the callback, since the callback can lead to refresh, which may read the
    // preference.
    preferences_.putDouble(preferenceKey_, *speed);
    if (onChanged_) {
        onChanged_(*speed);
    }
}

ArticleReadingVolumeRow::ArticleReadingVolumeRow(TaskSet& tasks, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(readingSettingLabel(QStringLiteral("音量"), 14));
    layout->addSpacing(12);
    layout->addWidget(new VolumeSliderWindows(tasks, false, true), 1);
}

ArticleReadingSetting::ArticleReadingSetting(TaskSet& tasks, SpUtil& preferences, bool isVideo,
                                             std::function<void()> onConfirm, QWidget* parent)
    : QWidget(parent),
      preferences_(preferences),
      isVideo_(isVideo),
      onConfirm_(std::move(onConfirm)),
      provider_(articleReadingStore()) {
    setObjectName(QStringLiteral("articleReadingSetting"));
    // A subclass of QWidget does not paint its style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(reading_setting::panelStyle(QStringLiteral("articleReadingSetting"), isVideo_));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(buildCard());
    customSpeed_ = new ArticleReadingCustomSpeedRow(preferences_, PreferenceKeys::speedValue2,
                                                    [this](double speed) { applySpeed(speed); });
    reading_setting::addSpeedAndVolume(*layout, customSpeed_, tasks);
    layout->addWidget(buildSwitches());
    layout->addWidget(reading_setting::resetConfirmRow([this] { provider_.resetSettingsArticle(); },
                                                       onConfirm_, &reset_, &confirm_));
    // Registered only after the card and the switches exist, because refresh uses their pointers
    // without a check, except for loop_.
    listener_ = provider_.addListener(
        [this](const ArticleReadingModel&, const ArticleReadingModel&) { refresh(); });
    // Fills the tiles from the current state without waiting for a first change.
    refresh();
}

// The listener captures this panel, so it has to go before the panel does; a later store change
// would otherwise call into a destroyed object.
ArticleReadingSetting::~ArticleReadingSetting() {
    provider_.removeListener(listener_);
}

int ArticleReadingSetting::getSpeedIndex() const {
    return articleReadingSpeedIndex(preferences_.getDouble(PreferenceKeys::speedValue2));
}

QWidget* ArticleReadingSetting::buildCard() {
    auto* row = new QHBoxLayout;
    if (isVideo_) {
        // A video panel has no loop tile. The stretch takes its third of the row, and refresh
        // tests loop_ before using it.
        row->addStretch(1);
    } else {
        loop_ = new ReadingSettingTile;
        row->addWidget(reading_setting::tappable(loop_,
                                                 [this] {
                                                     // Read before the toggle: the toast expects the old
                                                     // state, and the store is given its opposite.
                                                     const bool single =
                                                         provider_.state().loopSingleArticle;
                                                     reading_setting::toastLoopChange(single);
                                                     provider_.toggleLoopSingleArticle(!single);
                                                 }),
                       1);
    }
    speed_ = new ReadingSettingTile;
    row->addWidget(reading_setting::tappable(speed_, [this] { stepSpeed(); }), 1);
    legend_ = new ReadingSettingTile;
    legend_->setPicture(
        QStringLiteral("assets/image/normal_exam/setting/hearset_ic_explain_black.png"));
    legend_->setTitle(QStringLiteral("标记说明"));
    row->addWidget(reading_setting::tappable(legend_, showMarkExplain), 1);
    return reading_setting::card(row);
}

QWidget* ArticleReadingSetting::buildSwitches() {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(10);
    for (std::size_t i = 0; i < std::size(kMarkSwitches); ++i) {
        const MarkSwitch& markSwitch = kMarkSwitches[i];
        auto* line = new QHBoxLayout;
        line->addWidget(new ImageItem(
            QStringLiteral("assets/image/normal_exam/setting/") + markSwitch.icon, 20, 20));
        line->addWidget(readingSettingLabel(QString::fromUtf8(markSwitch.title), 14), 1);
        auto* toggle = new QCheckBox;
        toggle->setStyleSheet(QStringLiteral(
            "QCheckBox::indicator { width: 36px; height: 20px; border-radius: 10px;"
            " background: #D6DCDE; } QCheckBox::indicator:checked { background: #2BC5D6; }"));
        // clicked is emitted for user actions but not for setChecked, so the updates made by
        // refresh do not come back to the store as new changes.
        connect(toggle, &QCheckBox::clicked, this,
                [&provider = provider_, toggleOf = markSwitch.toggle](bool on) {
                    (provider.*toggleOf)(on);
                });
        line->addWidget(toggle);
        switches_[i] = toggle;
        switchCards_[i] = reading_setting::card(line);
        // Two cards to a row: index 3 lands in row 1, column 1, and index 4 starts row 2.
        grid->addWidget(switchCards_[i], int(i / 2), int(i % 2));
    }
    // The "400字" card sits beside an empty place.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return box;
}

// Steps from the saved preference rather than from the number on the tile, and saves the result
// before applying it, so a refresh set off by the store finds the new value.
void ArticleReadingSetting::stepSpeed() {
    const double next =
        nextArticleReadingSpeed(preferences_.getDouble(PreferenceKeys::speedValue2));
    preferences_.putDouble(PreferenceKeys::speedValue2, next);
    applySpeed(next);
}

// Preset steps and typed speeds both end here; the panel's mode decides which of the store's two
// speeds is set.
void ArticleReadingSetting::applySpeed(double speed) {
    if (isVideo_) {
        provider_.setVideoSpeed(speed);
    } else {
        provider_.setAudioSpeed(speed);
    }
}

void ArticleReadingSetting::refresh() {
    const ArticleReadingModel& model = provider_.state();
    if (loop_) {
        reading_setting::showLoop(*loop_, model.loopSingleArticle);
    }
    // A store speed of 0 is not shown; the tile falls back to the saved preference.
    const double speed = model.speedValue == 0 ? preferences_.getDouble(PreferenceKeys::speedValue2)
                                               : model.speedValue;
    reading_setting::showSpeed(*speed_, speed);
    for (std::size_t i = 0; i < std::size(kMarkSwitches); ++i) {
        switches_[i]->setChecked(model.*kMarkSwitches[i].flag);
    }
    // Only the visibility of this card depends on the model; its check mark has been updated above
    // like the others.
    switchCards_[std::size_t(Switch::endMark)]->setVisible(model.isShow400Switch);
}

namespace TopArticleReadingSheet {

QFuture<void> show(TaskSet& tasks, SpUtil& preferences, QWidget* context, bool isVideo) {
    ArticleReadingStore& provider = articleReadingStore();
    // Set before the panel is built, so the panel's first refresh already runs with the settings
    // marked as open.
    provider.setSettingStatus(true);
    auto* panel = new ArticleReadingSetting(tasks, preferences, isVideo, [] { ones().back(); });
    // The pad value wins over the video one: 180 on a pad in either mode, otherwise 64 for video
    // and 24 for audio.
    const qreal offset = App::isPad(preferences) ? 180 : (isVideo ? 64 : 24);
    // The caller gets the future of this continuation, so by the time it finishes normally the
    // open mark has been cleared.
    return showTopModalSheet(context, panel, SizeExtension::setWidth(offset)).then([&provider] {
        provider.setSettingStatus(false);
        clog(QStringLiteral("setting to ") + (provider.state().isExpandedSetting
                                                  ? QStringLiteral("true")
                                                  : QStringLiteral("false")));
    });
}

}  // namespace TopArticleReadingSheet
