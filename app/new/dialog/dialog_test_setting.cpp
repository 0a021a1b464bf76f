/*
 * Edits a copy of the stored test settings and writes it back only on confirmation. The
 * constructor loads the copy into setting_ and sets the tab from its font size; after that the tab
 * controller's signal carries changes back into setting_. Tab indexes count from 0 and font sizes
 * from 1, so the two are converted wherever they meet. reset() touches just the copy and the tab,
 * while confirm() stores the copy and then tells the caller.
 */
#include "new/dialog/dialog_test_setting.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

namespace {

// The corner radius of 22 is half the height of 44, which gives fully rounded ends. The width is
// left to the caller: the reset button is fixed at 90, and the confirm button stretches over the
// rest.
QWidget* testSettingButton(const QString& label, QRgb fill, QRgb ink, std::function<void()> onTap) {
    BoxDecoration look;
    look.color = QColor::fromRgba(fill);
    look.borderRadius = BorderRadius::circular(setWidth(22));
    auto* box = new DecoratedBox(look);
    box->setFixedHeight(qRound(setWidth(44)));
    auto* row = new QHBoxLayout(box);
    CustomText::Options text;
    text.alignment = Qt::AlignCenter;
    text.color = QColor::fromRgba(ink);
    row->addWidget(new CustomText(label, font_config::medium16(), text));
    return onCustomClick(box, std::move(onTap));
}

}  // namespace

// Missing settings, or a stored value that is not an object, give a default model. An object
// without "fontSize" gets 1, the first tab, so the index computed from it is 0.
TestSettingModel DialogTestSetting::stored(const SpUtil& preferences) {
    const std::optional<nlohmann::ordered_json> json =
        preferences.getObject(PreferenceKeys::testSetting);
    if (!json || !json->is_object()) {
        return {};
    }
    TestSettingModel setting = TestSettingModel::fromJson(*json);
    if (!json->contains("fontSize")) {
        setting.fontSize = 1;
    }
    return setting;
}

DialogTestSetting::DialogTestSetting(SpUtil& preferences, std::function<void()> onConfirm,
                                     QWidget* parent)
    : QWidget(parent),
      preferences_(preferences),
      onConfirm_(std::move(onConfirm)),
      tabs_(new TabController(3, this)) {
    setObjectName(QStringLiteral("DialogTestSetting"));
    // lastIndex_ filters out repeated signals for the same tab. Choosing the third tab, index 2,
    // sets the font size to 3.
    connect(tabs_, &TabController::indexChanged, this, [this](int index) {
        if (index != lastIndex_) {
            lastIndex_ = index;
            setting_.fontSize = index + 1;
        }
    });
    setting_ = stored(preferences_);
    // setting_ has to be loaded before this, as the index comes from it: size 2 selects index 1.
    // If the change is signalled, the handler writes back the same size.
    tabs_->setIndex(static_cast<int>(setting_.fontSize) - 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    BoxDecoration look;
    look.color = Qt::white;
    look.borderRadius = {0, 0, setWidth(12), setWidth(12)};
    auto* panel = new DecoratedBox(look);
    auto* inner = new QVBoxLayout(panel);
    inner->setContentsMargins(qRound(setWidth(16)), qRound(setWidth(16)), qRound(setWidth(16)),
                              qRound(setWidth(16)));
    inner->setSpacing(qRound(setWidth(16)));

    BoxDecoration cardLook;
    cardLook.color = QColor::fromRgba(0xFFF6F9FB);
    cardLook.borderRadius = BorderRadius::circular(setWidth(8));
    auto* card = new DecoratedBox(cardLook);
    auto* cardRow = new QHBoxLayout(card);
    cardRow->setContentsMargins(qRound(setWidth(12)), qRound(setWidth(6)), qRound(setWidth(6)),
                                qRound(setWidth(6)));
    CustomText::Options label;
    label.color = QColor::fromRgba(KXTheme::kBaseTextColor);
    cardRow->addWidget(new CustomText(QStringLiteral("字体"), font_config::medium14(), label));
    TabBarWidget::Options bar;
    bar.tabs = {QStringLiteral("标准"), QStringLiteral(" 大 "), QStringLiteral("特大")};
    bar.controller = tabs_;
    bar.labelColor = Qt::white;
    bar.unselectedLabelColor = QColor::fromRgba(KXTheme::kBaseTextColor);
    BoxDecoration indicator;
    indicator.color = QColor::fromRgba(KXTheme::kAccentColor);
    indicator.borderRadius = BorderRadius::circular(setWidth(16));
    bar.indicator = indicator;
    cardRow->addWidget(new TabBarWidget(bar), 1);
    inner->addWidget(card);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(qRound(setWidth(12)));
    reset_ = testSettingButton(QStringLiteral("重置"), 0xFFF0F3F5, KXTheme::kBaseTextColor,
                               [this] { reset(); });
    reset_->setFixedWidth(qRound(setWidth(90)));
    buttons->addWidget(reset_);
    confirm_ = testSettingButton(QStringLiteral("确定"), KXTheme::kAccentColor, 0xFFFFFFFF,
                                 [this] { confirm(); });
    buttons->addWidget(confirm_, 1);
    inner->addLayout(buttons);
    column->addWidget(panel);

    // Takes up the height left under the panel with black at about half opacity, 0x80 of 0xFF. It
    // has no click handler of its own.
    BoxDecoration dimLook;
    dimLook.color = QColor::fromRgba(0x80000000);
    auto* dim = new DecoratedBox(dimLook);
    column->addWidget(dim, 1);
}

// Nothing is stored here, so the saved settings stay as they were until confirm() is called.
void DialogTestSetting::reset() {
    setting_.init();
    tabs_->setIndex(0);
}

// The settings are stored before the callback runs, so a callback that reads the preferences finds
// the new values. Closing is not done here; what follows is up to onConfirm_, which may be empty.
void DialogTestSetting::confirm() {
    preferences_.putObject(PreferenceKeys::testSetting, setting_.toJson());
    if (onConfirm_) {
        onConfirm_();
    }
}
