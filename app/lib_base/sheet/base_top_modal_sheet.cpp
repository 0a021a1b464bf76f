/*
 * Shows a panel near the top of the screen in a fading popup route on the root navigator.
 * TopModalSheetSurface covers the route's area and lays out a dark layer and an opaque panel box,
 * recomputing both on each resize. Those two children accept mouse presses and releases, so only a
 * tap that starts on the bare surface reaches its handlers and closes the route. When the route
 * ends, its result is written to the log as text.
 */
#include "lib_base/sheet/base_top_modal_sheet.h"

#include <QFuture>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/route/popup_route.h"
#include "utils/clog.h"

namespace {

// The bar height and panel top are used unscaled; only the dark gap goes through
// SizeExtension::setWidth.
constexpr qreal kTopSheetBarHeight = 56;
constexpr int kTopSheetPanelTop = 46;
constexpr qreal kTopSheetDarkGap = 50;
constexpr QRgb kTopSheetPanelColor = 0xFFF0F3F5;

// Black at half opacity that takes the taps landing on it and does nothing with them.
class TopSheetDarkLayer : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor(0, 0, 0, 128));
    }
    // An ignored press would pass on to the parent surface and count there as a tap that closes
    // the route, so both events are accepted.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
};

// Gives the panel an opaque background and, through the layout, takes it as a child. It accepts
// mouse events the panel leaves unhandled, so a click on an empty spot of the panel does not close
// the route.
class TopSheetPanelBox : public QWidget {
public:
    explicit TopSheetPanelBox(QWidget* panel) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(panel);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor::fromRgba(kTopSheetPanelColor));
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
};

QString topSheetResultText(const QVariant& result) {
    return result.isNull() ? QStringLiteral("null") : result.toString();
}

}  // namespace

TopModalSheetSurface::TopModalSheetSurface(QWidget* panel, qreal offsetFraction, QWidget* parent)
    : QWidget(parent),
      offsetFraction_(offsetFraction),
      darkLayer_(new TopSheetDarkLayer(this)),
      panelBox_(new TopSheetPanelBox(panel)) {
    panelBox_->setParent(this);
}

// With height 344 on a screen 800 high this gives (56 + 344) / 800 = 0.5. The screen height must
// not be zero.
qreal TopModalSheetSurface::offsetFraction(qreal height, qreal screenHeight) {
    return (kTopSheetBarHeight + height) / screenHeight;
}

void TopModalSheetSurface::place() {
    // The dark layer starts at 106 when scaling leaves the gap of 50 unchanged. On a surface
    // shorter than that its height is held at 0.
    const int darkTop = qRound(kTopSheetBarHeight + SizeExtension::setWidth(kTopSheetDarkGap));
    darkLayer_->setGeometry(0, darkTop, width(), std::max(0, height() - darkTop));
    // Panels whose height depends on their width, such as ones with wrapped text, are measured at
    // the real width.
    const int panelHeight = panelBox_->hasHeightForWidth() ? panelBox_->heightForWidth(width())
                                                           : panelBox_->sizeHint().height();
    // The share applies to the panel's measured height, not to the height given to
    // showTopModalSheet: a fraction of 0.5 and a panel 300 high shift it by 150, to a top of 196.
    const int shift = qRound(offsetFraction_ * panelHeight);
    panelBox_->setGeometry(0, kTopSheetPanelTop + shift, width(), panelHeight);
    // The panel can reach into the dark area, so it has to stay on top.
    panelBox_->raise();
}

void TopModalSheetSurface::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void TopModalSheetSurface::mousePressEvent(QMouseEvent* event) {
    pressed_ = true;
    event->accept();
}

void TopModalSheetSurface::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // A tap needs its press on the surface itself and its release within the surface's bounds;
    // sliding out before letting go cancels it.
    const bool tapped = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (!tapped) {
        return;
    }
    Route::popIfCurrent(this);
}

QFuture<void> showTopModalSheet(QWidget* context, QWidget* panel, qreal height) {
    Navigator* root = AppNavigation::rootNavigatorOf(context);
    if (!root) {
        clog(QStringLiteral("showTopModalSheet: no root navigator"));
        // The caller has given the panel away, so it is freed when there is no route to hold it.
        delete panel;
        return QtFuture::makeReadyFuture();
    }
    // The share is fixed here from the window's height at opening; later resizes measure the panel
    // again but keep this share.
    const qreal fraction =
        TopModalSheetSurface::offsetFraction(height, context->window()->height());
    PopupRouteOptions route;
    route.barrierDismissible = true;
    route.transition = PopupTransition::fade;
    route.placement = PopupRoute::aligned(Qt::AlignCenter, true, true);
    return root
        ->push(std::make_unique<PopupRoute>(RouteSettings{QStringLiteral("TopModalSheet"), {}},
                                            new TopModalSheetSurface(panel, fraction),
                                            std::move(route)))
        .then([](const QVariant& result) { clog(topSheetResultText(result)); });
}
