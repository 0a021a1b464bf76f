#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVariantList>

class QPainter;

// How a dot's label is written.
struct DotLabelLook {
    QColor color;
    qreal pixelSize = 0;
    bool operator==(const DotLabelLook&) const = default;
};

// The dot of a result-chart line: an optional ring in the stroke colour, a white disc and,
// when shown, the point's label above it. Lengths are logical pixels.
class CustomFlDotCirclePainter {
public:
    CustomFlDotCirclePainter(QColor strokeColor, QString label, QColor labelBackgroundColor,
                             qreal radius, qreal strokeWidth, bool showLabel = true);
    // The same dot with its label in `labelLook` rather than the charts' dark 12 (scaled).
    CustomFlDotCirclePainter(QColor strokeColor, QString label, QColor labelBackgroundColor,
                             qreal radius, qreal strokeWidth, bool showLabel,
                             DotLabelLook labelLook);

    QSizeF getSize() const { return QSizeF(radius_ * 2, radius_ * 2); }
    void draw(QPainter& painter, QPointF center) const;
    // The values two painters are compared by.
    QVariantList props() const;
    bool operator==(const CustomFlDotCirclePainter& other) const {
        return props() == other.props() && showLabel_ == other.showLabel_ &&
               labelLook_ == other.labelLook_;
    }

    QColor color() const { return Qt::white; }
    qreal radius() const { return radius_; }
    QColor strokeColor() const { return strokeColor_; }
    qreal strokeWidth() const { return strokeWidth_; }
    const QString& label() const { return label_; }
    QColor labelBackgroundColor() const { return labelBackgroundColor_; }
    bool showLabel() const { return showLabel_; }
    const DotLabelLook& labelLook() const { return labelLook_; }
    // Where the label is drawn for a dot at `center`: its bottom 10 above the centre.
    QRectF labelRect(QPointF center) const;

private:
    qreal radius_;
    QColor strokeColor_;
    qreal strokeWidth_;
    QString label_;
    // Kept for equality only: the label is drawn without a background.
    QColor labelBackgroundColor_;
    bool showLabel_;
    DotLabelLook labelLook_;
};
