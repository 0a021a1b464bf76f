#pragma once

#include <QColor>
#include <QString>
#include <functional>

#include "base/page_state_base.h"
#include "lib_base/widgets/box_fit.h"
#include "lib_base/widgets/decorated_box.h"

class QVBoxLayout;

// The back control of the phone-style pages: a 44 x 44 (scaled) back arrow, or a close cross
// with `isCloseLeading`, tinted white or black, on a transparent ground. A tap runs `onTap`, or
// goes back one page when none is given.
QWidget* backWidget(bool white, bool isCloseLeading = false, std::function<void()> onTap = {});

// The base of the screens laid out like a phone page: an app bar over a background, the content
// from buildUI between them and a white strip at the bottom. A screen overrides the settings
// below (each read anew at every layout) and the hooks; lengths marked scaled are design sizes
// (x 1.2 when drawn).
class BasePageStateFit : public PageStateBase {
    Q_OBJECT
public:
    explicit BasePageStateFit(QWidget* parent = nullptr);

    // The parts of the frame, for screens and tests that place things against them.
    QWidget* contentBox() const { return contentBox_; }
    QWidget* appBar() const { return appBar_; }  // hidden without the app bar
    QWidget* leadingControl() const { return leading_; }
    QWidget* titleView() const { return title_; }
    QWidget* bottomStrip() const { return bottomStrip_; }
    QWidget* backgroundImageBox() const { return backgroundImage_; }

    // Whether the system back may close the page by itself: never for a page that handles
    // lifecycle and back itself, else as canPopOut says.
    bool systemBackMayClose() const;
    // The system back arrived; `didPop` tells whether the page was closed by it.
    void onPopInvoked(bool didPop);
    // The back of the leading control and the system back: at most one per frame, none while a
    // modal dialog of the application is open.
    void handleBackAction();

protected:
    virtual bool isTitleCenter() const { return true; }
    virtual bool isShowAppBar() const { return true; }
    virtual bool isCloseButtonLeading() const { return false; }
    virtual bool isCloseLeading() const { return false; }
    virtual bool isWhiteLeading() const { return false; }
    virtual QColor titleColor() const;
    virtual QColor backgroundColor() const { return Qt::white; }
    virtual bool isShowBackgroundDecoration() const { return false; }
    virtual BoxDecoration backgroundDecoration() const { return {}; }
    virtual qreal appBarHeight() const { return 50; }
    virtual QColor appBarColor() const { return Qt::transparent; }
    virtual qreal statusBarHeight() const { return 40; }
    virtual qreal bottomSafeAreaHeight() const;  // 20 scaled
    virtual QString backgroundImage() const;
    virtual bool isShowBackgroundImage() const { return false; }
    virtual bool isFullScreenBody() const { return false; }
    virtual bool resizeToAvoidBottomInset() const { return true; }
    virtual qreal actionRightMargin() const;  // 10 scaled
    virtual BoxFit backgroundImageFit() const { return BoxFit::fitWidth; }
    virtual qreal backgroundImageTopPadding() const { return 0; }
    virtual bool canPopOut() const { return true; }

    virtual QString setTitle() const { return {}; }
    // Shown when setTitle gives the empty text.
    virtual QWidget* setTitleWidget() { return new QWidget(); }
    virtual QWidget* action() { return new QWidget(); }
    // Default: back one page through the navigation helper.
    virtual void onBack();

    // Builds the title and the action anew from setTitle and action, and the back arrow when
    // isWhiteLeading changed, for a page whose app bar follows its state.
    void refreshAppBar();

    // The leading control: the close picture with `closeButton`, else backWidget.
    QWidget* defaultLeading(bool closeLeading, bool white);
    // Whether the window is a pad (the frame's pad rules apply).
    virtual bool isPadWindow() const;

    void buildFrame(QWidget* content) override;
    void layoutFrame() override;

private:
    void buildAppBar();
    void buildLeading();
    void buildTitleAndAction();
    void layoutAppBar(qreal width, qreal height);

    DecoratedBox* decoration_ = nullptr;
    QWidget* backgroundImage_ = nullptr;
    QWidget* contentBox_ = nullptr;
    QVBoxLayout* contentLayout_ = nullptr;
    DecoratedBox* appBar_ = nullptr;
    QWidget* leading_ = nullptr;
    QWidget* title_ = nullptr;
    QWidget* action_ = nullptr;
    QWidget* bottomStrip_ = nullptr;
    bool isHandlingBack_ = false;
    bool leadingWhite_ = false;
};
