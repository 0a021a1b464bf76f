#pragma once

#include <functional>

#include "base/page_state_base.h"

#include "lib_base/widgets/decorated_box.h"

class QVBoxLayout;

// The base of the desktop screens shown inside the main window: a back bar on top of a grey
// content area holding buildUI, scrolled by default. A screen overrides the settings below
// (read anew at every layout); lengths are logical pixels, the defaults scaled design sizes.
class DeskTopBasePageStateFit : public PageStateBase {
    Q_OBJECT
public:
    explicit DeskTopBasePageStateFit(QWidget* parent = nullptr);

    // Replaced by the available width, and height less the back bar's 62 scaled, at every
    // layout.
    qreal pageWidth() const { return pageWidth_; }
    qreal pageHeight() const { return pageHeight_; }

    QWidget* contentArea() const { return contentArea_; }
    // buildUI's view, or the scroll view around it.
    QWidget* contentView() const { return contentView_; }
    QWidget* backBar() const { return backBar_; }
    QWidget* floatButton() const { return floatButton_; }

    // What the back bar's button runs: onBack when set, else back one page.
    void goBack();
    // Whether the back bar shows: the page asks for it and going back leads somewhere, which
    // it does not from the first page of a navigator (a tab's root) without its own onBack.
    bool showsBackBar() const;

protected:
    virtual qreal wrapBottom() const;  // 11 scaled
    virtual bool isContentMargin() const { return true; }
    virtual bool isShowBackBar() const { return true; }
    virtual bool isScrollable() const { return true; }
    // Whether the scrolled content is at least as tall as the content area, so that a page can
    // stretch its last section to the bottom; read when the page is built.
    virtual bool isContentFillingHeight() const { return false; }
    // What the back bar runs; none goes back one page.
    virtual std::function<void()> onBack() const { return {}; }
    // A button floating 17 scaled above the bottom, centred; none by default.
    virtual QWidget* buildFloatButton() { return nullptr; }

    // The white back bar with the "返回" button.
    QWidget* buildAppBar();

    void buildFrame(QWidget* content) override;
    void layoutFrame() override;
    // Laid out again: the page may have been built before it was put on a navigator.
    void showEvent(QShowEvent* event) override;

private:
    qreal pageWidth_;
    qreal pageHeight_;
    DecoratedBox* contentArea_ = nullptr;
    QVBoxLayout* contentLayout_ = nullptr;
    QWidget* contentView_ = nullptr;
    QWidget* backBar_ = nullptr;
    QWidget* floatButton_ = nullptr;
};
