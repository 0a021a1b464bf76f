#pragma once

#include <functional>

#include <QStringList>
#include <QWidget>

class DelayScheduler;
class QVariantAnimation;

// The tip strip over the mobile exam home: a pager of its two tips that moves down to the next
// page every 3 s, and a close icon. The pager's third page repeats the first tip: the strip moves
// on to it after the second tip and then jumps back to page 0 without a visible change. Going away
// it also takes any first-use guide overlay with it.
class TopTipBanner : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlideIntervalMs = 3000;
    static constexpr int kSlideMs = 500;
    // From the pager settling on the copy of the first tip to the jump back to page 0.
    static constexpr int kWrapDelayMs = 300;

    explicit TopTipBanner(std::function<void()> onClose, QWidget* parent = nullptr);
    ~TopTipBanner() override;

    static const QStringList& messages();
    // The page last moved to: 0 and 1 the tips, 2 the copy of the first tip.
    int currentPage() const { return currentPage_; }
    // The page the pager shows now, and its tip.
    int shownPage() const;
    QString shownMessage() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _startAutoScroll();
    void animateToPage(int page);
    void onPageChanged(int page);
    void jumpToPage(int page);
    void placePages(qreal offset);
    int pageCount() const { return static_cast<int>(messages().size()) + 1; }

    std::function<void()> onClose_;
    DelayScheduler& scheduler_;
    int currentPage_ = 0;
    int pageHeight_ = 0;
    QWidget* pager_ = nullptr;
    QWidget* pages_ = nullptr;
    QWidget* close_ = nullptr;
    QVariantAnimation* slide_ = nullptr;
};
