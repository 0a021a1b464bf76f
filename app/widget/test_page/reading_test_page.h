#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QPointer>

#include "base/base_page_state_fit.h"
#include "widget/test_page/test_page_parts.h"

class BottomWidget;
class DelayScheduler;
class KXScrollView;
class QVBoxLayout;
class TestProgressBar;

// A reading test page: its material in a scrolling column under the tip banner, the text-size
// panel and the swipe hint, with the timed bar pinned under it, all in the page's body. The body
// lays itself out again on each resize.
class ReadingTestPage : public BasePageStateFit {
    Q_OBJECT
public:
    ~ReadingTestPage() override;

    double scrollHintOpacity() const { return overlays_ ? overlays_->scrollHintOpacity() : 0.0; }
    KXScrollView* scroller() const { return scroller_; }
    QWidget* tipBanner() const { return overlays_ ? overlays_->banner() : nullptr; }
    QWidget* sizePanel() const { return overlays_ ? overlays_->sizePanel() : nullptr; }
    QWidget* scrollHint() const { return overlays_ ? overlays_->scrollHint() : nullptr; }

protected:
    // The hint follows the scroll on `delays`.
    explicit ReadingTestPage(DelayScheduler& delays, QWidget* parent = nullptr);

    // Makes the body with its scrolling column and the overlays. A size chosen in the panel goes
    // to `chooseSize` and the hint follows the scroll `scrollDelay` later.
    QWidget* buildFrame(std::function<void()> closeBanner,
                        std::function<void(ChangeTextSize)> chooseSize,
                        std::function<void()> closeSizeSelect,
                        std::chrono::milliseconds scrollDelay);
    // The banner, the column, the bar and the overlays in their places.
    virtual void layoutBody();
    // The hint follows every move of the scroll bar from now on.
    void followScrollBar();
    // The hint follows the scroll `delay` from now, once the material has settled.
    void followScrollAfter(std::chrono::milliseconds delay);
    // Stops the shown bar and drops it with its holder.
    void dropBar();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget* body_ = nullptr;
    std::unique_ptr<TestPageOverlays> overlays_;
    KXScrollView* scroller_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QPointer<BottomWidget> barHolder_;
    QPointer<TestProgressBar> bar_;

private:
    void followScroll();

    DelayScheduler& delays_;
};
