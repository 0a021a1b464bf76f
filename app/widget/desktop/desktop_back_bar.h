#pragma once

#include <functional>

#include "lib_base/widgets/back_button.h"
#include "lib_base/widgets/decorated_box.h"

class QHBoxLayout;

// The back control of every desktop page: a white bar 40 high across the page's top, with a
// faint shadow, holding the rounded "返回" button 16 from its left edge, an optional title in
// its middle and the page's actions at its right.
class DesktopBackBar : public DecoratedBox {
    Q_OBJECT
public:
    static constexpr int kHeight = 40;
    static constexpr int kButtonLeft = 16;

    explicit DesktopBackBar(std::function<void()> onBack, QWidget* parent = nullptr);

    BackButton* button() const { return button_; }
    // Takes over `action` and places it right of the actions added before.
    void addAction(QWidget* action);
    // Takes over `title` and centres it on the bar.
    void setTitle(QWidget* title);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTitle();

    BackButton* button_;
    QHBoxLayout* row_;
    QWidget* title_ = nullptr;
};
