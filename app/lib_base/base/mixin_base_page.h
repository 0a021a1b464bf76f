#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "framework/rx.h"
#include "lib_base/base/history_route_observer.h"
#include "lib_base/base/mixin_event_bus.h"

class AppNavigation;
class QVBoxLayout;

// The frame of the controller-driven pages: a flat app bar (title, leading back picture,
// actions) over a thin divider and the page content, on a page colour, optionally over a
// background view. A page overrides the hooks it needs; the frame is made when the page is first
// polished (before it shows). The page hears route events under its route's name on the root
// navigator.
class MixinBasePage : public QWidget, public RouteAware, public MixinEventBus {
    Q_OBJECT
public:
    explicit MixinBasePage(QWidget* parent = nullptr);
    ~MixinBasePage() override;

    // Makes the frame now when it is not made yet.
    void ensureBuilt();

    // True hides the app bar.
    Rx<bool>& isFullScreen();
    Rx<QString>& backImage();
    Rx<QColor>& backImageColor();
    void upFullScreen(bool value) { isFullScreen().set(value); }

    // Made at its first use: a page that opens full screen makes its bar only when asked for
    // it or when it leaves full screen.
    QWidget* appBar();
    QWidget* body() const { return body_; }
    QWidget* scaffoldBackground() const { return scaffoldBackground_; }

protected:
    // The page content; every page implements it.
    virtual QWidget* onBuild() = 0;
    virtual QWidget* onTitleWidget() { return nullptr; }
    virtual QList<QWidget*> onActions() { return {}; }
    // A view laid below the whole page; none by default.
    virtual QWidget* onScaffoldBgWidget() { return nullptr; }
    // "#F6F9FB" without a background view, else transparent (read once the view is made).
    virtual QColor onBackgroundColor();
    // White without a background view, else transparent.
    virtual QColor onBarBackgroundColor();
    virtual bool onShowBack() { return false; }
    virtual QString onBackImage() { return {}; }
    virtual bool onFullScreen() { return false; }
    // Default: back one page on the current tab.
    virtual void onClickBack();
    virtual QWidget* onFlexibleSpace() { return nullptr; }

    // Another page now covers this one / this page shows again.
    virtual void onPagePause() {}
    virtual void onPageResume() {}

    void didPushNext() override { onPagePause(); }
    void didPopNext() override { onPageResume(); }

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildAppBar();
    QWidget* buildBack();
    QWidget* buildBody();

    std::unique_ptr<Rx<bool>> isFullScreen_;
    std::unique_ptr<Rx<QString>> backImage_;
    std::unique_ptr<Rx<QColor>> backImageColor_;
    QWidget* scaffoldBackground_ = nullptr;
    QWidget* scaffold_ = nullptr;
    QVBoxLayout* scaffoldColumn_ = nullptr;
    QWidget* appBar_ = nullptr;
    QWidget* body_ = nullptr;
    bool built_ = false;
    bool subscribed_ = false;
    // The navigation whose route history the page subscribed to.
    QPointer<AppNavigation> subscribedTo_;
};
