/*
 * Shows one popup at a time as a layer covering the window, with the content in a panel placed by
 * a link or a target. show() removes the previous popup, anchors the new layer and then turns on
 * its barrier, which either absorbs presses or listens to them through an application-wide event
 * filter. A press on the barrier leads to closeByBarrier(), which hides the popup and then runs
 * `onClose`; calling hide() directly does not run it. No pointer to the current popup is stored:
 * it is looked up among the children of the top-level windows.
 */
#include "widget/user_info_popup.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "lib_base/widgets/floating_shadow.h"
#include "utils/console_print.h"

namespace {

// The panel: the content on a transparent surface that keeps taps from the barrier.
class UserInfoPopupPanel : public QWidget {
public:
    explicit UserInfoPopupPanel(QWidget* content) : content_(content) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
    }

    QWidget* content() const { return content_; }

protected:
    // An unaccepted press would pass on to the parent layer, whose handler closes the popup.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }

private:
    // Guarded because the content may be deleted on its own; paintEvent() then draws no shadow.
    QPointer<QWidget> content_;
};

// The overlay entry over the whole window: the barrier, when it has one, and the panel.
class UserInfoPopupLayer : public QWidget {
public:
    UserInfoPopupLayer(QWidget* window, QWidget* content, std::function<void()> onClose)
        : QWidget(window), panel_(new UserInfoPopupPanel(content)), onClose_(std::move(onClose)) {
        panel_->setParent(this);
        setGeometry(window->rect());
        // The layer is in no layout, so it watches the window's resizes to keep covering it.
        window->installEventFilter(this);
        setBarrier(false, false);
        show();
        raise();
    }

    QWidget* panel() const { return panel_; }

    // An absorbing barrier takes the taps itself; a listening one lets them through.
    void setBarrier(bool barrier, bool absorb) {
        barrier_ = barrier;
        absorb_ = absorb;
        // Only an absorbing barrier needs the mouse on the layer itself. Otherwise presses go to
        // the widgets below, and a listening barrier learns of them from the application filter.
        setAttribute(Qt::WA_TransparentForMouseEvents, !(barrier && absorb));
        if (barrier && !absorb) {
            qApp->installEventFilter(this);
        } else {
            qApp->removeEventFilter(this);
        }
    }

    void follow(QWidget* link, QPoint offset) {
        link_ = link;
        offset_ = offset;
        link->installEventFilter(this);
        // The layer sits at the window's origin, so window coordinates serve as layer coordinates.
        // A link at (40, 100) with offset (0, 30) puts the panel at (40, 130).
        placeAt(link->mapTo(parentWidget(), QPoint(0, 0)) + offset);
    }
    void unfollow() {
        if (link_) {
            link_->removeEventFilter(this);
        }
        link_ = nullptr;
    }
    void placeAt(QPoint topLeft) {
        panel_->adjustSize();
        panel_->move(topLeft);
        // A panel that follows a link is shown only while the link is visible; without a link it
        // is always shown.
        panel_->setVisible(!link_ || link_->isVisible());
        update();  // the panel's shadow moves with it
    }
    void placeNowhere() {
        panel_->setFixedSize(0, 0);
        panel_->move(0, 0);
    }

    void closeByBarrier() {
        if (closed_) {
            return;
        }
        // Set before anything else so that `onClose` runs at most once, even if a second press
        // arrives before the layer is deleted.
        closed_ = true;
        const std::function<void()> onClose = onClose_;
        // Hiding comes first, so the callback finds no popup on screen and can show a new one
        // without it being hidden here.
        UserInfoPopup::hide();
        if (onClose) {
            onClose();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (QWidget* content = panel_->content(); content && panel_->isVisible()) {
            QPainter painter(this);
            paintFloatingShadow(painter, *content,
                                QRect(content->mapTo(this, QPoint(0, 0)), content->size()));
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        closeByBarrier();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
        } else if (link_ && watched == link_.data() &&
                   (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                    event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
            placeAt(link_->mapTo(parentWidget(), QPoint(0, 0)) + offset_);
        } else if (barrier_ && !absorb_ && event->type() == QEvent::MouseButtonPress &&
                   watched->isWidgetType()) {
            listenTo(static_cast<QMouseEvent*>(event));
        }
        // Nothing is swallowed here, so watched objects still receive their events.
        return false;
    }

private:
    // A press in the window outside the panel closes the popup and goes on to its receiver.
    void listenTo(QMouseEvent* event) {
        QWidget* window = parentWidget();
        const QPoint at = window->mapFromGlobal(event->globalPosition().toPoint());
        if (!window->rect().contains(at) || panel_->geometry().contains(at)) {
            return;
        }
        // Removed at the first outside press, since the same press may be offered to several
        // widgets in turn as it propagates.
        qApp->removeEventFilter(this);
        // Queued so that the press finishes its delivery before the popup closes and `onClose`
        // runs.
        QMetaObject::invokeMethod(
            this, [this] { closeByBarrier(); }, Qt::QueuedConnection);
    }

    UserInfoPopupPanel* panel_;
    std::function<void()> onClose_;
    QPointer<QWidget> link_;
    QPoint offset_;
    bool barrier_ = false;
    bool absorb_ = false;
    bool closed_ = false;
};

// Places the panel by the link, else by the target; an invisible panel when neither serves.
void userInfoPopupAnchor(UserInfoPopupLayer& layer, const UserInfoPopup::Options& options,
                         QPoint offset) {
    if (options.layerLink) {
        layer.follow(options.layerLink, offset);
    } else if (options.targetKey && options.targetKey->isVisible()) {
        layer.placeAt(options.targetKey->mapTo(layer.parentWidget(), QPoint(0, 0)) + offset);
    } else {
        printToConsole(QStringLiteral("❗ 无效的弹窗定位方式，请传 layerLink 或 targetKey"));
        layer.placeNowhere();
    }
}

// The popup on screen: the layer over a window that is not on its way out.
UserInfoPopupLayer* shownUserInfoPopup() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (QObject* child : window->children()) {
            // The layer has no Q_OBJECT macro, so qobject_cast cannot find it and a dynamic_cast
            // is used.
            auto* layer = dynamic_cast<UserInfoPopupLayer*>(child);
            // A layer waiting for deleteLater() is already hidden and is skipped. isHidden() is
            // true only after an explicit hide, so a layer in a window that is itself not visible
            // still counts.
            if (layer && !layer->isHidden()) {
                return layer;
            }
        }
    }
    return nullptr;
}

}  // namespace

// `context` must not be null: its window becomes the layer's parent and the base for coordinates.
void UserInfoPopup::show(QWidget* content, QWidget* context, QPoint offset, Options options) {
    hide();
    auto* layer = new UserInfoPopupLayer(context->window(), content, options.onClose);
    userInfoPopupAnchor(*layer, options, offset);
    if (!options.alignToBottom) {
        layer->setBarrier(true, options.absorbGestures);
        return;
    }
    // Laid out once, without a barrier, to learn the panel's height.
    const int panelHeight = layer->panel()->height();
    QWidget* target = options.targetKey;
    if (!target || !target->isVisible()) {
        return;
    }
    const QPoint corner = target->mapTo(context->window(), QPoint(0, 0));
    // Dropping the link keeps its later moves from putting the panel back at the position used for
    // measuring.
    layer->unfollow();
    // The panel's bottom edge meets the target's top, shifted by the offset. A target at y = 600,
    // a panel 200 high and an offset of -8 give 600 - 200 - 8 = 392.
    layer->placeAt(QPoint(corner.x() + offset.x(), corner.y() - panelHeight + offset.y()));
    // A bottom-aligned popup absorbs presses whatever `absorbGestures` says.
    layer->setBarrier(true, true);
}

void UserInfoPopup::hide() {
    if (UserInfoPopupLayer* layer = shownUserInfoPopup()) {
        // The layer outlives this call, so its barrier goes first to release the mouse and the
        // application filter at once. Deletion is deferred because the call can come from the
        // layer's own press handler.
        layer->setBarrier(false, false);
        layer->hide();
        layer->deleteLater();
    }
}

QWidget* UserInfoPopup::panel() {
    UserInfoPopupLayer* layer = shownUserInfoPopup();
    return layer ? layer->panel() : nullptr;
}

bool UserInfoPopup::isShown() {
    return shownUserInfoPopup() != nullptr;
}
