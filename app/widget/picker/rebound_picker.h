#pragma once

#include <functional>

#include <QColor>
#include <QPointF>
#include <QStringList>
#include <QVariantAnimation>
#include <QWidget>
#include <optional>

class QTimer;

// A vertical wheel of texts that snaps to whole entries. The entry in the middle band is drawn
// highlighted and reported whenever it changes, and once right after the wheel is first shown.
// It is dragged with a mouse, a touch screen or a trackpad; a tapped entry scrolls to the middle.
class ReboundPicker : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kItemExtent = 50;
    static constexpr qreal kHeight = 200;
    static constexpr int kAlignDurationMs = 300;

    struct Options {
        QStringList items;
        std::function<void(int index, const QString& item)> onChanged;
        QString initialValue;
        QColor selectedColor = QColor::fromRgba(0xFF203D40);
        QColor unselectedColor = QColor::fromRgba(0x80203D40);
        QColor dividerColor = QColor::fromRgba(0xFFE1E4E6);
    };

    explicit ReboundPicker(Options options, QWidget* parent = nullptr);

    int currentIndex() const { return currentIndex_; }
    // Moves the wheel to an entry at once, reporting it when it changes.
    void jumpTo(int index);
    qreal offset() const { return offset_; }
    // The animation that moves the wheel to a whole entry; tests drive its time.
    QVariantAnimation& alignAnimation() { return align_; }
    // The entry under a point of the wheel.
    int indexAt(const QPointF& position) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    int lastIndex() const { return static_cast<int>(options_.items.size()) - 1; }
    qreal maxOffset() const { return lastIndex() * kItemExtent; }
    int nearestIndex() const;
    void setOffset(qreal offset);
    // The user's drag or tap, in wheel coordinates.
    void pressAt(QPointF position);
    void dragTo(QPointF position);
    void releaseAt(QPointF position);
    void scrollEnded();
    void animateTo(int index);
    void reportChange(int index);

    Options options_;
    qreal offset_ = 0;
    int currentIndex_ = 0;
    bool shownOnce_ = false;
    std::optional<QPointF> pressPoint_;
    qreal pressOffset_ = 0;
    bool dragging_ = false;
    QVariantAnimation align_;
    // A trackpad or wheel gives no end of its scroll: a short pause is taken as one.
    QTimer* wheelEnd_;
};
