/*
 * Builds the frame of the main window: a header over the stack of tab contents. onBuild makes a
 * lasting root and column, and rebuild fills the column from the controller's lists, once at the
 * start and again on each changed signal. Between rebuilds the header follows the state's
 * observable values, while tab clicks and presses on the user area go back to the controller. The
 * widget pointers are replaced together in rebuild, so they should not be kept across one.
 */
#include "new/pages/main/main_win_page.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "framework/task_set.h"
#include "lib_base/click/keyboard_tap.h"
#include "lib_base/dialog_builder/dialog_text.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/image_util.h"
#include "lib_base/widgets/text_view.h"
#include "new/pages/main/main_shell_hooks.h"
#include "new/pages/main/main_tab_bar.h"
#include "new/utils/user_util.h"
#include "page/windows/app_desktop/window_buttons.h"
#include "page/windows/shell_services.h"
#include "theme/keyboard_focus_ring.h"
#include "theme/kx_theme.h"
#include "utils/user_utils.h"

namespace {

constexpr int kMainLogoInset = 20;
constexpr int kMainTabBarInset = 32;
constexpr qreal kMainLogoHeight = 32;
constexpr qreal kMainLogoWidth = 132;
constexpr qreal kMainAvatarSide = 30;
constexpr int kMainNameMaxWidth = 112;
constexpr qreal kMainNameSize = 14;
const QString kMainImagePrefix = QStringLiteral("assets/image/");
const QString kMainImageSuffix = QStringLiteral(".png");

WindowButtonColors mainHeaderButtonColors() {
    return captionColors(Qt::white, QColor::fromRgbF(1, 1, 1, 0.2), QColor::fromRgbF(1, 1, 1, 0.3));
}

// The avatar: a network picture rounded to a circle, a packaged image by its short name, or a
// blank space.
QWidget* mainAvatar(const QString& portrait) {
    if (portrait.isEmpty()) {
        auto* blank = new QWidget;
        // The blank takes the same 30 by 30 space as a picture, so the name beside it does not
        // shift.
        blank->setFixedSize(kMainAvatarSide, kMainAvatarSide);
        return blank;
    }
    // This prefix matches https addresses as well.
    if (portrait.startsWith(QLatin1String("http"))) {
        return ImageUtil::networkImageFillet(portrait, kMainAvatarSide, kMainAvatarSide / 2,
                                             kMainAvatarSide);
    }
    // Reduces a full asset path to the short name: "assets/image/abc.png" loses its first 13
    // characters, then its last 4, and gives "abc". A name with neither part passes unchanged.
    QString name = portrait;
    if (name.startsWith(kMainImagePrefix)) {
        name.remove(0, kMainImagePrefix.size());
    }
    if (name.endsWith(kMainImageSuffix)) {
        name.chop(kMainImageSuffix.size());
    }
    ImageUtilOptions options;
    options.width = kMainAvatarSide;
    options.height = kMainAvatarSide;
    options.fit = BoxFit::cover;
    return ImageUtil::image(name, options);
}

}  // namespace

// The callback is called without a test for emptiness, here and on a mouse press, so it must hold
// a function.
MainUserArea::MainUserArea(std::function<void(QPointF)> onPressed, QWidget* parent)
    : QWidget(parent), onPressed_(std::move(onPressed)) {
    setCursor(Qt::PointingHandCursor);
    // From the keyboard the menu opens under the area.
    makeKeyboardTappable(*this, [this] { onPressed_(mapToGlobal(QPointF(0, height()))); });
}

void MainUserArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        onPressed_(event->globalPosition());
    }
}

MainWinPage::MainWinPage(const ShellServices& services, const RouteResolver& routes,
                         QWidget* parent)
    : MainPage(services, routes, parent), services_(services) {}

QWidget* MainWinPage::onBuild() {
    root_ = new QWidget;
    column_ = new QVBoxLayout(root_);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    // With root_ as the context the connection ends when root_ is deleted, so rebuild is not
    // called on a column that is gone. The direct call below covers a controller whose lists are
    // already there.
    connect(&logic(), &MainLogic::changed, root_, [this] { rebuild(); });
    rebuild();
    return root_;
}

void MainWinPage::showEvent(QShowEvent* event) {
    MainPage::showEvent(event);
    // Qt sends a show event each time the page is shown again; the flag keeps the window fitting
    // to the first.
    if (firstFrameSeen_) {
        return;
    }
    firstFrameSeen_ = true;
    // Queued, so it runs from the event loop after this show event has been handled, and is
    // dropped if the page is destroyed first. The hook is read only then, which allows it to be
    // installed in the meantime.
    QMetaObject::invokeMethod(
        this,
        [] {
            if (const auto& maximize = mainShellHooks().maximizeWindow) {
                maximize();
            }
        },
        Qt::QueuedConnection);
}

void MainWinPage::rebuild() {
    // takeAt hands over the layout item but not its widget's deletion, so both are deleted here; a
    // stretch has no widget, and deleting null does nothing. The old stack has to go before
    // onContent runs, because onContent replaces the keys that the old navigators still use.
    while (QLayoutItem* item = column_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // These pointers now refer to deleted widgets. They are cleared before the early return, so
    // the accessors answer null while there are no tabs.
    header_ = nullptr;
    headerSlot_ = nullptr;
    tabBar_ = nullptr;
    userArea_ = nullptr;
    userName_ = nullptr;
    minimize_ = nullptr;
    close_ = nullptr;
    content_ = nullptr;
    if (logic().state().tab.empty()) {
        column_->addStretch(1);
        return;
    }
    headerSlot_ = new QWidget;
    auto* slot = new QVBoxLayout(headerSlot_);
    slot->setContentsMargins(0, 0, 0, 0);
    header_ = title();
    slot->addWidget(header_);
    headerSlot_->setVisible(logic().state().showDesktopHeader.value());
    // Captures this slot rather than reading the member, which names another widget after a
    // rebuild. Hiding the slot gives the header's height to the content below.
    logic().state().showDesktopHeader.ever(
        headerSlot_, [slot = headerSlot_](const bool& shown) { slot->setVisible(shown); });
    column_->addWidget(headerSlot_);
    content_ = onContent();
    column_->addWidget(content_, 1);
}

QWidget* MainWinPage::title() {
    auto* bar = new QWidget;
    bar->setFixedHeight(kHeaderHeight);
    // Without this a plain child widget would not paint the window colour set in its palette.
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(KXTheme::kAccentColor));
    bar->setPalette(palette);
    KeyboardFocusRing::ringInWhiteWithin(bar);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // The logo and the tab bar lie inside the drag area; the user area and the caption buttons are
    // its siblings, so presses on them do not reach it.
    auto* drag = new WindowDragArea;
    auto* dragRow = new QHBoxLayout(drag);
    dragRow->setContentsMargins(kMainLogoInset, 0, 0, 0);
    ImageUtilOptions logo;
    logo.width = kMainLogoWidth;
    logo.height = kMainLogoHeight;
    dragRow->addWidget(ImageUtil::image(QStringLiteral("windows/pctest_img_logo_new@2x"), logo), 0,
                       Qt::AlignLeft | Qt::AlignVCenter);
    dragRow->addSpacing(kMainTabBarInset);
    tabBar_ = new MainTabBar(logic().state().tab, logic().state().index, [this](int index) {
        // The switch is a coroutine, so the click handler only starts it in the application's task
        // set and returns.
        services_.tasks.start(logic().selectIndex(index));
    });
    tabBar_->setVisible(logic().state().showTab.value());
    // Hides the tabs alone: the logo, the drag area and the right-hand side stay, unlike with
    // showDesktopHeader, which takes away the whole header.
    logic().state().showTab.ever(tabBar_,
                                 [bar = tabBar_](const bool& shown) { bar->setVisible(shown); });
    // Full height: the current tab's mark sits on the header's lower edge.
    tabBar_->setFixedHeight(kHeaderHeight);
    dragRow->addWidget(tabBar_);
    dragRow->addStretch(1);
    // Takes all the spare width, which keeps the user area and the buttons at the right edge.
    row->addWidget(drag, 1);

    row->addSpacing(20);
    row->addWidget(_topUserInfo());
    row->addSpacing(24);
    minimize_ =
        new WindowCaptionButton(WindowCaptionButton::Icon::minimize, mainHeaderButtonColors(),
                                [this] { WindowCaption::minimize(this); });
    close_ = new CustomCloseButton(mainHeaderButtonColors(), 11);
    row->addWidget(minimize_);
    row->addWidget(close_);
    return bar;
}

QWidget* MainWinPage::_topUserInfo() {
    userArea_ = new MainUserArea([this](QPointF position) { logic().tapUserInfo(position); });
    auto* row = new QHBoxLayout(userArea_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The portrait is read once per build, so another picture shows after the next rebuild; the
    // name is observed below.
    row->addWidget(mainAvatar(UserUtils::getUserPortrait()), 0, Qt::AlignVCenter);
    row->addSpacing(6);
    TextStyle nameStyle;
    nameStyle.color = Qt::white;
    nameStyle.fontSize = kMainNameSize;
    nameStyle.fontWeight = font_config::kNormalWeight;
    userName_ = dialogText(QString(), nameStyle, Qt::AlignLeft, 1);
    userName_->setMaximumWidth(kMainNameMaxWidth);
    // A short name takes only the width it needs, so the arrow follows it directly; a long one
    // stops at 112 pixels.
    userName_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    row->addWidget(userName_, 0, Qt::AlignVCenter);
    ImageUtilOptions arrow;
    arrow.width = 16;
    arrow.height = 16;
    row->addWidget(ImageUtil::image(QStringLiteral("windows/pctest_ic_arrow_down"), arrow), 0,
                   Qt::AlignVCenter);
    // The view was made with empty text; filling it here gives the first name and later ones the
    // same path.
    refreshUserName();
    logic().state().userName.ever(userName_, [this](const QString&) { refreshUserName(); });
    return userArea_;
}

void MainWinPage::refreshUserName() {
    const QString& stateName = logic().state().userName.value();
    // Starts from the present span to keep the style set when the view was made, so userName_ must
    // already exist.
    TextSpan span = userName_->span();
    span.text = stateName.isEmpty() ? UserUtil::userName() : stateName;
    userName_->setSpan(std::move(span));
}
