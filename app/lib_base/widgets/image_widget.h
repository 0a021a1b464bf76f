#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

// A picture in a transparent box of an optional fixed size, clipped to a rounded rectangle whose
// radius is the design radius it was given, scaled by the application's 1.2.
class ImageWidget : public QWidget {
    Q_OBJECT
public:
    ImageWidget(QImage picture, qreal radius, std::optional<qreal> width = std::nullopt,
                std::optional<qreal> height = std::nullopt, QWidget* parent = nullptr);

    // The corner radius drawn for a design radius.
    static qreal clipRadius(qreal radius);
    // Clips `painter` to `box` with corners of `drawnRadius` logical pixels.
    static void clipTo(QPainter& painter, const QRectF& box, qreal drawnRadius);

    qreal radius() const { return radius_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    qreal radius_;
};
