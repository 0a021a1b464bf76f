/*
 * Builds the content of sheets and centred dialogs and pushes it as a pop-up route on a root
 * navigator, handing the pop's result back through a future. Each public show call wraps its
 * content in a frame or surface, picks the route options and ends in pushDialogRoute, which finds
 * the navigator and attaches the callback. Closing goes the other way: a pop finishes the route's
 * future, whose continuation runs the callback and then passes the same value on. No dialog state
 * is kept here; the navigator is looked up afresh for every push and close.
 */
#include "lib_base/dialog/dialog_util.h"

#include <QApplication>
#include <QBitmap>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPromise>
#include <QVBoxLayout>

#include "lib_base/dialog/dialog_overlay.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/route/navigator.h"
#include "lib_base/route/popup_route.h"
#include "lib_base/sheet/sheet_frame.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/text_view.h"
#include "utils/clog.h"

namespace {

using std::chrono::milliseconds;

constexpr int kSheetCornerRadius = 20;
constexpr QRgb kDialogBarrierColor = 0x80000000;

// The content in a column as high as its children.
QWidget* intrinsicColumn(QWidget* content) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(content);
    return column;
}

// The sheet's frame: clips its content to the rounded top corners; a drag down closes it.
class BottomSheetFrame : public SheetFrame {
public:
    explicit BottomSheetFrame(QWidget* content) : SheetFrame(true) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
    }

protected:
    // The mask is a fixed shape in widget coordinates, so it has to be rebuilt for each new size;
    // an old one would cut off a sheet that has grown.
    void resizeEvent(QResizeEvent*) override {
        const QPainterPath path = sheetTopRoundedPath(QRectF(rect()), kSheetCornerRadius);
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
};

// A full-area transparent surface holding the dialog content, centred or stretched.
QWidget* dialogSurface(QWidget* content, bool isIntrinsicHeight) {
    auto* surface = new QWidget;
    surface->setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(surface);
    layout->setContentsMargins(0, 0, 0, 0);
    if (isIntrinsicHeight) {
        // An alignment makes the layout keep the column at its size hint in the middle; without
        // one, as in the other branch, the content is stretched over the whole surface.
        layout->addWidget(intrinsicColumn(content), 0, Qt::AlignCenter);
    } else {
        layout->addWidget(content);
    }
    return surface;
}

QString routeNameOf(const QWidget* content) {
    // For a class without Q_OBJECT this is the name of its nearest base that has the macro, so
    // different contents can share a route name.
    return content ? QString::fromLatin1(content->metaObject()->className()) : QString();
}

// A future that is already finished and holds an invalid QVariant, so callers can wait on it or
// read its result even though no dialog opened.
QFuture<QVariant> noDialogResult() {
    QPromise<QVariant> promise;
    promise.start();
    promise.addResult(QVariant());
    promise.finish();
    return promise.future();
}

// Dialogs open over the root navigator of the window in front, else of the first of the
// application's windows that has one.
Navigator* frontRootNavigator() {
    if (Navigator* root = AppNavigation::rootNavigatorOf(DialogOverlay::current())) {
        return root;
    }
    // Qt lists top-level widgets in no particular order, so with several windows this is just some
    // window that has a root navigator, not the frontmost.
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (Navigator* root = AppNavigation::rootNavigatorOf(window)) {
            return root;
        }
    }
    return nullptr;
}

// The route is named after the class of the content it shows.
QFuture<QVariant> pushDialogRoute(const QString& name, QWidget* page, PopupRouteOptions options,
                                  DialogUtil::OnSelected onSelected) {
    Navigator* root = frontRootNavigator();
    if (!root) {
        clog(QStringLiteral("root navigator null"));
        // No route has taken the page yet, so it is freed here together with the content laid out
        // inside it. The callback is not called on this path; only the finished future tells the
        // caller.
        delete page;
        return noDialogResult();
    }
    QFuture<QVariant> popped =
        root->push(std::make_unique<PopupRoute>(RouteSettings{name, {}}, page, std::move(options)));
    // The continuation runs in the application object's thread, where the callback may touch
    // widgets. The returned future finishes only after the callback has returned, so whoever waits
    // on it sees the callback's effects.
    return popped.then(qApp, [onSelected = std::move(onSelected)](const QVariant& result) {
        if (onSelected) {
            onSelected(result);
        }
        return result;
    });
}

TextView* windowsDialogText(const QString& text, qreal size, QRgb color) {
    TextSpan span;
    span.text = text;
    span.style.fontSize = size;
    span.style.fontWeight = 400;
    // fromRgba keeps the alpha byte, which QColor's constructor from a QRgb ignores.
    span.style.color = QColor::fromRgba(color);
    TextViewOptions options;
    options.alignment = Qt::AlignCenter;
    return new TextView(std::move(span), options);
}

QWidget* windowsDialogButton(const QString& label, BoxDecoration look, QRgb textColor,
                             std::function<void()> onTap) {
    auto* box = new DecoratedBox(std::move(look));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(20, 6, 20, 6);
    layout->addWidget(windowsDialogText(label, 14, textColor), 0, Qt::AlignCenter);
    return new TapTarget(box, std::move(onTap));
}

// Closes the dialog (the root navigator's back), then runs the action.
std::function<void()> closingThen(std::function<void()> action) {
    return [action = std::move(action)] {
        // Looked up when the button is tapped, not when it is built. The pop comes before the
        // action because an action that opens another dialog would otherwise have that new one
        // popped.
        if (Navigator* root = frontRootNavigator()) {
            root->pop();
        }
        if (action) {
            action();
        }
    };
}

QWidget* windowsDialogBox(std::function<void()> onExit, std::function<void()> onRetry,
                          qreal height) {
    BoxDecoration white;
    white.color = Qt::white;
    white.borderRadius = BorderRadius::circular(6);
    auto* box = new DecoratedBox(white);
    box->setObjectName(QStringLiteral("windowsDialogBox"));
    // The width comes from the unrounded height: a height of 200 gives 200 * 1.35 + 1 = 271.
    box->setFixedSize(qRound(DialogUtil::windowsDialogWidth(height)), qRound(height));

    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 15, 16, 24);
    column->setSpacing(0);
    // This stretch and the one below the text share the spare height equally, which centres the
    // icon and message and keeps the buttons at the bottom.
    column->addStretch();
    column->addWidget(
        new ImageItem(QStringLiteral("assets/image/simulate/realtest_ic_warning (1).png"), 34, 34),
        0, Qt::AlignHCenter);
    column->addSpacing(8);
    column->addWidget(
        windowsDialogText(QStringLiteral("语音出错了\n请重新测试以获取准确分数"), 16, 0xFF203D40));
    column->addSpacing(10);
    column->addStretch();

    BoxDecoration exitLook;
    exitLook.color = QColor::fromRgba(0xFFF6F9FB);
    exitLook.borderColor = QColor::fromRgba(0xFFE1E4E6);
    exitLook.borderWidth = 1;
    BoxDecoration retryLook;
    retryLook.color = QColor::fromRgba(0xFF2BC5D6);
    auto* row = new QHBoxLayout;
    // These margins add to the column's 16 a side: in a box 271 wide, 271 - 2 * 60 leaves 151, and
    // less the gap of 12 the two buttons share 139 through their equal stretch.
    row->setContentsMargins(44, 0, 44, 0);
    row->setSpacing(12);
    row->addWidget(windowsDialogButton(QStringLiteral("退出"), exitLook, 0xFF203D40,
                                       closingThen(std::move(onExit))),
                   1);
    row->addWidget(windowsDialogButton(QStringLiteral("重试"), retryLook, 0xFFFFFFFF,
                                       closingThen(std::move(onRetry))),
                   1);
    column->addLayout(row);
    return box;
}

PopupRouteOptions centredDialogOptions() {
    PopupRouteOptions options;
    options.barrierColor = QColor::fromRgba(kDialogBarrierColor);
    // With barrier taps ignored, the dialog needs another way out: the buttons of windowsDialog,
    // or a call to close from the content given to showDialogWidget.
    options.barrierDismissible = false;
    options.transition = PopupTransition::fade;
    options.transitionDuration = milliseconds(300);
    options.reverseTransitionDuration = milliseconds(300);
    options.placement = PopupRoute::aligned(Qt::AlignCenter, true, true);
    return options;
}

}  // namespace

QFuture<QVariant> DialogUtil::showDialogBottom(QWidget* content, bool isIntrinsicHeight,
                                               OnSelected onSelected) {
    if (!content) {
        clog(QStringLiteral("DialogUtil: no content to show"));
        return noDialogResult();
    }
    // Taken from the content itself, as the wrapper put around it next would give every sheet the
    // same name.
    const QString name = routeNameOf(content);
    QWidget* sheet = new BottomSheetFrame(isIntrinsicHeight ? intrinsicColumn(content) : content);
    return pushDialogRoute(name, sheet, bottomSheetRouteOptions(true), std::move(onSelected));
}

QFuture<QVariant> DialogUtil::showDialogWidget(QWidget* content, bool isIntrinsicHeight,
                                               OnSelected onSelected) {
    if (!content) {
        clog(QStringLiteral("DialogUtil: no content to show"));
        return noDialogResult();
    }
    const QString name = routeNameOf(content);
    return pushDialogRoute(name, dialogSurface(content, isIntrinsicHeight), centredDialogOptions(),
                           std::move(onSelected));
}

void DialogUtil::windowsDialog(std::function<void()> onExit, std::function<void()> onRetry,
                               qreal height) {
    QWidget* box = windowsDialogBox(std::move(onExit), std::move(onRetry), height);
    auto* surface = new QWidget;
    auto* layout = new QVBoxLayout(surface);
    layout->setContentsMargins(35, 0, 35, 0);
    layout->addWidget(box, 0, Qt::AlignCenter);
    // The future is dropped, which neither blocks nor cancels the route; the outcome reaches the
    // caller through the two button actions instead.
    pushDialogRoute(QStringLiteral("windowsDialog"), surface, centredDialogOptions(), {});
}

// Pops without checking what is on top, so call it only while a sheet or dialog is open. The
// result travels through the route's future to the callback given at the show; the default is an
// invalid QVariant.
void DialogUtil::close(const QVariant& result) {
    if (Navigator* root = frontRootNavigator()) {
        root->pop(result);
    }
}
