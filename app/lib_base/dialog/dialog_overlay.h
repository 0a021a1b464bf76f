#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QColor>
#include <QFuture>
#include <QPointer>
#include <QString>
#include <QWidget>

class DelayScheduler;
class Navigator;
class PopupRoute;
class Route;
class ToastView;
class LoadingIndicatorView;
struct ToastEntry;

enum class DialogAnimation { fade, scale };

// One show on the overlay.
struct OverlayShowOptions {
    Qt::Alignment alignment = Qt::AlignCenter;
    DialogAnimation animation = DialogAnimation::fade;
    bool clickMaskDismiss = false;
    // Whether the system back closes the dialog; when not, the back stops at it.
    bool backDismiss = true;
    std::function<void()> onDismiss;
    QString tag;  // a unique one when empty
    // Whether the dialog stays when the page it opened over goes: news about the program
    // rather than about the page.
    bool outlivesPage = false;
};

struct DialogOverlayTiming {
    std::chrono::milliseconds animation{200};   // each of entry and exit
    std::chrono::milliseconds closeSettle{20};  // after the content is removed
};

// The dialog and toast overlay of one window: covers the window's content above the pages and
// lays each open dialog, over its own mask, its toast and its loading indicator on it. Dialogs
// belong to the page on top when they opened: hidden while another full page covers it, shown
// again when it is back on top, closed with it. The window's Esc key and the mouse back button
// close the loading indicator, else answer the newest visible dialog with its dismiss action (or
// close it when it has none); Enter and Space press the newest dialog's main action or only
// button, and Enter the main action of the window's form when no dialog is open. A tap control
// holding the focus in the newest dialog, or in the window while no dialog is open, takes Enter
// and Space itself. Tab and Shift+Tab go round the newest visible dialog's controls, or those of
// the pop-up page on top.
class DialogOverlay : public QWidget {
    Q_OBJECT

public:
    static constexpr QRgb kMaskColor = 0x75000000;

    // What is known of one open dialog, oldest first in dialogs().
    struct DialogInfo {
        QString tag;
        QWidget* content;
        DialogAnimation animation;
        Qt::Alignment alignment;
        bool clickMaskDismiss;
        bool backDismiss;
        bool visible;
        bool closing;
    };

    // Covers `window`; `scheduler` times the transitions and the close's settling.
    explicit DialogOverlay(QWidget* window, DelayScheduler& scheduler,
                           DialogOverlayTiming timing = {});
    ~DialogOverlay() override;

    // The overlay of `window`, made on the event loop's timers when it has none.
    static DialogOverlay* attach(QWidget* window);
    // The overlay of the window that holds `widget`; none when that window has none.
    static DialogOverlay* of(const QWidget* widget);
    // The overlay shows go to: the active window's, else the last one attached.
    static DialogOverlay* current();
    // When it was attached: the last attached of the windows' overlays is the latest.
    std::chrono::steady_clock::time_point attachedAt() const { return attachedAt_; }

    // Puts `content` (owned from here on) on top of the open dialogs; the future finishes
    // once the dialog has closed.
    QFuture<void> show(QWidget* content, OverlayShowOptions options);
    // The close of the overlay by tag, or untagged; the future finishes when the close ends
    // (at once when nothing was closed).
    QFuture<void> dismiss(const QString& tag = {});
    // The system back: true when it closed something (and is consumed). Without a dialog it
    // answers a pop-up page's dismiss action, or closes a sheet or other pop-up page that a tap
    // beside it would close.
    bool back();
    // Enter (and Space over a dialog): presses the main action or only button of the newest
    // dialog, or without one the window's form's main action. True when it is consumed.
    bool enter();

    // With `backDismiss` false the system back stops at the indicator instead of closing it.
    void showLoading(const QString& status = QStringLiteral("加载中..."), bool backDismiss = true);
    void dismissLoading();
    bool isLoadingShown() const;

    // A new toast replaces the one on screen at once.
    void showToast(const ToastEntry& entry);
    // Fades out the notification under `tag` (the toast's), if one is on screen.
    void dismissNotification(const QString& tag);
    bool isToastShown() const;
    ToastView* toastView() const;

    QList<DialogInfo> dialogs() const;
    // A dialog that is not closing yet.
    bool hasOpenDialog() const;
    bool hasVisibleDialog() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry;
    class Layer;

    void followWindow();
    void updatePresence();
    Entry* find(int id) const;
    Entry* oldestWithTag(const QString& tag) const;
    Entry* newestVisible() const;
    // Ends the entry's fade-in at once; its content shows from here on.
    void finishEntry(Entry* entry);
    QFuture<void> close(Entry* entry, bool animate);
    void finishClose(int id);
    QFuture<void> settled();
    void followRoutes();
    Route* routeOnTop() const;
    Navigator* innermostNavigator() const;
    bool popDismissiblePopup();
    // The pop-up page on top of the window's navigators, with the navigator holding it.
    std::pair<Navigator*, PopupRoute*> popupOnTop() const;
    // Whether a press's receiver is a widget of this overlay's window.
    bool isInOwnWindow(QObject* watched) const;
    bool isBackEvent(QObject* watched, QEvent* event) const;
    bool isEnterEvent(QObject* watched, QEvent* event) const;
    // The newest visible dialog, else the pop-up page on top, when the event is a Tab or
    // Shift+Tab that stays inside it.
    QWidget* tabScope(QObject* watched, QEvent* event) const;
    // Whether `widget` is a tap control that the key goes to: not one a dialog covers.
    bool isTapControlInFront(const QWidget* widget) const;
    void removeToast();
    void fadeToast(ToastView* toast, qreal to, std::function<void()> done);

    const std::chrono::steady_clock::time_point attachedAt_ = std::chrono::steady_clock::now();
    DelayScheduler& scheduler_;
    DialogOverlayTiming timing_;
    std::vector<std::unique_ptr<Entry>> entries_;
    int nextId_ = 1;
    QPointer<ToastView> toast_;
    QPointer<ToastView> leavingToast_;
    QPointer<LoadingIndicatorView> loading_;
    bool loadingBackDismiss_ = true;
};
