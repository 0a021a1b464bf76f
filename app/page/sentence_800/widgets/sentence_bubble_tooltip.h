#pragma once

#include <chrono>
#include <cstdint>

#include <QColor>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QWidget>

class DelayScheduler;
class QPainter;

// The bubble's tail: a filled triangle pointing up, its apex at the top centre of the box and its
// base along the bottom edge.
class _TooltipTailPainter {
public:
    explicit _TooltipTailPainter(QColor color) : color_(color) {}

    void paint(QPainter& painter, QSizeF size) const;
    // The triangle depends on nothing that a new painter could change.
    bool shouldRepaint(const _TooltipTailPainter& /*oldDelegate*/) const { return false; }
    QColor color() const { return color_; }

private:
    QColor color_;
};

struct SentenceBubbleTooltipOptions {
    qreal maxWidth = 260;  // design units
    std::chrono::milliseconds autoHideDuration{3000};
    bool showOnHover = true;
    bool showOnTap = false;
};

// Wraps a control and explains it in a dark bubble under it, pointing at the control's centre.
// Hover shows the bubble while the pointer is over the control (it goes 100 ms after the pointer
// leaves); a tap shows it for the auto-hide time or hides it again. A blank message shows
// nothing. There is one bubble at most in the whole program: showing one removes any other.
// The bubble lies over the top-level window and lets the pointer through.
class SentenceBubbleTooltip : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kBubbleColor = 0xB3000000;
    static constexpr std::chrono::milliseconds kHoverHideDelay{100};

    SentenceBubbleTooltip(QWidget* child, QString message,
                          SentenceBubbleTooltipOptions options = {}, QWidget* parent = nullptr);
    ~SentenceBubbleTooltip() override;

    // The bubble on screen for this control; none while hidden.
    QWidget* bubble() const { return bubble_; }
    // The control whose bubble is on screen, if any.
    static SentenceBubbleTooltip* shown() { return shown_; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void _showTooltip(bool autoHide = false);
    void _removeTooltip();
    void _scheduleHide();
    void _handleTap();
    void hideAfter(std::chrono::milliseconds delay);
    void cancelHide() { ++hideGeneration_; }

    QString message_;
    SentenceBubbleTooltipOptions options_;
    DelayScheduler& scheduler_;
    QPointer<QWidget> bubble_;
    // A pending hide runs only while the generation it was scheduled in is current.
    std::uint64_t hideGeneration_ = 0;

    static inline QPointer<SentenceBubbleTooltip> shown_;
};

// The help icon of a statistic: a tap shows its text in the bubble for 3 s or hides it again.
class SentenceHelpIcon : public SentenceBubbleTooltip {
    Q_OBJECT
public:
    static constexpr qreal kIconSize = 14;  // design units

    explicit SentenceHelpIcon(const QString& helpText, QWidget* parent = nullptr);
};
