#pragma once

#include <functional>

#include <QBoxLayout>
#include <QPointer>
#include <QString>

#include "new/enums/change_text_size.h"

class BottomWidget;
class DecoratedBox;
class QColor;
class QScrollBar;
class QWidget;

// The pieces the reading test pages share.

// A filled box with rounded corners and even inner spacing, its children laid out along
// `direction`.
DecoratedBox* testPageRoundedBox(const QColor& colour, qreal radius, int padding,
                                 QBoxLayout::Direction direction);

// The grey centred body text of a test dialog.
QWidget* testPageDialogText(const QString& text);

struct TestPageOverlayActions {
    std::function<void()> onCloseBanner;
    std::function<void(ChangeTextSize)> onChooseSize;
    std::function<void()> onCloseSizeSelect;
};

// The banner, text-size panel and swipe hint laid over a reading test's scrolling material, all
// children of the page's body.
class TestPageOverlays {
public:
    TestPageOverlays(QWidget* body, TestPageOverlayActions actions);

    QWidget* banner() const { return banner_; }
    QWidget* sizePanel() const { return sizePanel_; }
    QWidget* scrollHint() const { return scrollHint_; }
    double scrollHintOpacity() const { return scrollHintOpacity_; }

    // Drops the shown panel and, when `shown`, shows a new one for `current`.
    void showSizeSelect(bool shown, ChangeTextSize current);
    // Fades the hint out as `bar` nears its end; gone while there is nothing to scroll.
    void followScroll(const QScrollBar& bar);
    // The banner on top with `scroller` under it, then the pinned `bar`, the panel and the hint
    // over both.
    void layout(QWidget* scroller, BottomWidget* bar);

private:
    QWidget* body_;
    TestPageOverlayActions actions_;
    QPointer<QWidget> banner_;
    QPointer<QWidget> scrollHint_;
    QPointer<QWidget> sizePanel_;
    double scrollHintOpacity_ = 0.0;
};
