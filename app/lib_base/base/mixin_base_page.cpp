/*
 * Builds the page frame once, at the first polish, from the widgets that the overridden hooks
 * return. The background view is made first, since the default colours depend on it; then come the
 * column, the bar unless the page opens full screen, and the body. Later changes of isFullScreen
 * show or hide the bar. The first show that finds a route and a navigation subscribes the page to
 * route events, and the destructor ends that subscription.
 */
#include "lib_base/base/mixin_base_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "framework/vodu_vodez.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"

namespace {

constexpr QRgb kMixinPageColor = 0xFFF6F9FB;
constexpr QRgb kMixinDividerColor = 0xFFEBEBEB;
constexpr int kMixinToolbarHeight = 56;
constexpr int kMixinBackPictureSize = 24;

DecoratedBox* mixinFilledBox(const QColor& color) {
    BoxDecoration fill;
    fill.color = color;
    return new DecoratedBox(fill);
}

}  // namespace

MixinBasePage::MixinBasePage(QWidget* parent) : QWidget(parent) {}

MixinBasePage::~MixinBasePage() {
    disposeEventBus();
    // A navigation that went first has reset the QPointer, so nothing is left to unsubscribe from.
    if (subscribedTo_) {
        subscribedTo_->routeHistory().unsubscribe(this);
    }
}

// Made on demand and not in the constructor, where a virtual call would not reach the page's own
// onFullScreen. The hook is asked once; from then on the Rx holds the value.
Rx<bool>& MixinBasePage::isFullScreen() {
    if (!isFullScreen_) {
        isFullScreen_ = std::make_unique<Rx<bool>>(onFullScreen());
    }
    return *isFullScreen_;
}

Rx<QString>& MixinBasePage::backImage() {
    if (!backImage_) {
        backImage_ = std::make_unique<Rx<QString>>(onBackImage());
    }
    return *backImage_;
}

Rx<QColor>& MixinBasePage::backImageColor() {
    if (!backImageColor_) {
        backImageColor_ = std::make_unique<Rx<QColor>>(QColor(Qt::black));
    }
    return *backImageColor_;
}

QColor MixinBasePage::onBackgroundColor() {
    return scaffoldBackground_ ? QColor(Qt::transparent) : QColor::fromRgba(kMixinPageColor);
}

QColor MixinBasePage::onBarBackgroundColor() {
    return scaffoldBackground_ ? QColor(Qt::transparent) : QColor(Qt::white);
}

void MixinBasePage::onClickBack() {
    ones().back();
}

bool MixinBasePage::event(QEvent* event) {
    if (event->type() == QEvent::Polish) {
        ensureBuilt();
    }
    return QWidget::event(event);
}

void MixinBasePage::showEvent(QShowEvent* event) {
    // A page may show many times but subscribes once. When no route or navigation is found,
    // subscribed_ stays false and the next show tries again.
    if (!subscribed_) {
        const Route* route = Route::of(this);
        if (AppNavigation* navigation = AppNavigation::of(this); route && navigation) {
            navigation->routeHistory().subscribe(this, route);
            subscribedTo_ = navigation;
            subscribed_ = true;
        }
    }
    QWidget::showEvent(event);
}

void MixinBasePage::ensureBuilt() {
    if (built_) {
        return;
    }
    // Set before the hooks run, so a hook that calls ensureBuilt returns at once instead of
    // building a second frame.
    built_ = true;
    auto* stack = new QStackedLayout(this);
    // Keeps both layers visible; the default mode would hide the one that is not current.
    stack->setStackingMode(QStackedLayout::StackAll);
    scaffoldBackground_ = onScaffoldBgWidget();
    scaffold_ = mixinFilledBox(onBackgroundColor());
    scaffoldColumn_ = new QVBoxLayout(scaffold_);
    scaffoldColumn_->setContentsMargins(0, 0, 0, 0);
    scaffoldColumn_->setSpacing(0);
    if (!isFullScreen().value()) {
        appBar();
    }
    body_ = buildBody();
    scaffoldColumn_->addWidget(body_, 1);
    stack->addWidget(scaffold_);
    if (scaffoldBackground_) {
        stack->addWidget(scaffoldBackground_);
        scaffoldBackground_->lower();
    }
    stack->setCurrentWidget(scaffold_);
    // While no bar exists, a change to true makes none. A change to false makes it through appBar,
    // which inserts it at index 0, above the body already there.
    isFullScreen().ever(this, [this](bool fullScreen) {
        if (appBar_ || !fullScreen) {
            appBar()->setVisible(!fullScreen);
        }
    });
}

QWidget* MixinBasePage::appBar() {
    // Before ensureBuilt has made the column there is nowhere to put a bar, and the result is
    // null.
    if (!appBar_ && scaffoldColumn_) {
        appBar_ = buildAppBar();
        scaffoldColumn_->insertWidget(0, appBar_);
        // Hidden before the page is next laid out: a full-screen page never measures the bar.
        appBar_->setVisible(!isFullScreen().value());
    }
    return appBar_;
}

QWidget* MixinBasePage::buildAppBar() {
    DecoratedBox* bar = mixinFilledBox(onBarBackgroundColor());
    bar->setFixedHeight(kMixinToolbarHeight);
    if (QWidget* space = onFlexibleSpace()) {
        space->setParent(bar);
        space->lower();
    }
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    if (QWidget* back = buildBack()) {
        row->addWidget(back, 0, Qt::AlignVCenter);
    }
    // Equal stretches centre the title in the room between back picture and actions, not in the
    // bar: spacing aside, a 24 wide back and 76 of actions in a 400 wide bar put its centre at
    // 174, not 200.
    row->addStretch(1);
    if (QWidget* title = onTitleWidget()) {
        row->addWidget(title, 0, Qt::AlignCenter);
    }
    row->addStretch(1);
    for (QWidget* action : onActions()) {
        row->addWidget(action, 0, Qt::AlignVCenter);
    }
    return bar;
}

QWidget* MixinBasePage::buildBack() {
    if (!onShowBack()) {
        return nullptr;
    }
    ImageItem::Options picture;
    picture.width = kMixinBackPictureSize;
    picture.height = kMixinBackPictureSize;
    picture.color = backImageColor().value();
    auto* image = new ImageItem("assets/image/" + backImage().value() + ".png", picture);
    auto* target = new TapTarget(image, [this] { onClickBack(); });
    backImage().ever(target, [image](const QString& name) {
        image->setSource("assets/image/" + name + ".png");
    });
    return target;
}

QWidget* MixinBasePage::buildBody() {
    auto* body = new QWidget();
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QWidget* divider = mixinFilledBox(QColor::fromRgba(kMixinDividerColor));
    divider->setFixedHeight(1);  // the 0.5 line takes one whole pixel
    column->addWidget(divider);
    column->addWidget(onBuild(), 1);
    return body;
}
