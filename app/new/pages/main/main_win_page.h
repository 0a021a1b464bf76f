#pragma once

#include <functional>

#include <QPointF>

#include "new/pages/main/main_page.h"

class MainTabBar;
class QVBoxLayout;
class TextView;
class WindowCaptionButton;
struct ShellServices;

// The user area of the header: a press (on touch-down) hands its global position on.
class MainUserArea : public QWidget {
    Q_OBJECT

public:
    explicit MainUserArea(std::function<void(QPointF)> onPressed, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<void(QPointF)> onPressed_;
};

// The page of "/mainWin", the frame every desktop screen runs in: the 56-pixel header (drag
// area with the logo and the tab bar, the user area, minimise and the close button behind the
// exit confirmation) over the content navigators. Empty until its controller is ready.
class MainWinPage : public MainPage {
    Q_OBJECT

public:
    static constexpr int kHeaderHeight = 56;

    MainWinPage(const ShellServices& services, const RouteResolver& routes,
                QWidget* parent = nullptr);

    // None until the controller built its lists.
    QWidget* header() const { return header_; }
    MainTabBar* tabBar() const { return tabBar_; }
    MainUserArea* userArea() const { return userArea_; }
    TextView* userNameView() const { return userName_; }
    WindowCaptionButton* minimizeButton() const { return minimize_; }
    WindowCaptionButton* closeButton() const { return close_; }
    QStackedWidget* contentStack() const { return content_; }

protected:
    QWidget* onBuild() override;
    bool onFullScreen() override { return true; }
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    QWidget* title();
    QWidget* _topUserInfo();
    void refreshUserName();

    const ShellServices& services_;
    QWidget* root_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QWidget* header_ = nullptr;
    QWidget* headerSlot_ = nullptr;
    MainTabBar* tabBar_ = nullptr;
    MainUserArea* userArea_ = nullptr;
    TextView* userName_ = nullptr;
    WindowCaptionButton* minimize_ = nullptr;
    WindowCaptionButton* close_ = nullptr;
    QStackedWidget* content_ = nullptr;
    bool firstFrameSeen_ = false;
};
