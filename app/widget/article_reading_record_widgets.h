#pragma once

#include <QColor>
#include <QSlider>
#include <QString>
#include <QWidget>

// The grey of the page's hint bubbles.
inline constexpr QRgb kRecordBubbleGrey = 0xFF8F8F8F;
inline constexpr QRgb kRecordTeal = 0xFF2BC5D6;
inline constexpr QRgb kRecordInk = 0xFF203D40;

// A filled triangle pointing down: (0, 0), (w, 0) and (w / 2, h).
class _DownTrianglePainter : public QWidget {
    Q_OBJECT
public:
    _DownTrianglePainter(QColor color, qreal width, qreal height, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

namespace article_reading_record {

// The text type the free reading takes when it is given none: a passage.
inline constexpr int kFreeReadingTextType = 2;

// "mm:ss": the minutes within the hour and the seconds within the minute.
QString clockText(qint64 milliseconds);

// The grey hint bubble with white text and the triangle under it, centred or at its left edge.
QWidget* hintBubble(const QString& text, bool triangleAtLeft = false);

// A teal disc with a white icon and a label under it.
QWidget* actionButton(const QString& icon, const QString& label);

// The playback slider: teal active track, light grey rest, a white thumb in a teal ring.
QSlider* positionSlider();

}  // namespace article_reading_record
