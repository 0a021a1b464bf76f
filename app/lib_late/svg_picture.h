#pragma once

#include <QByteArray>
#include <QRectF>
#include <Qt>

class QPainter;

// A vector picture parsed by the SVG module.
class SvgPicture {
public:
    virtual ~SvgPicture() = default;

    // False when the bytes are no picture it can draw.
    virtual bool isValid() const = 0;
    virtual QRectF viewBox() const = 0;
    virtual void setAspectRatioMode(Qt::AspectRatioMode mode) = 0;
    virtual void render(QPainter* painter, const QRectF& bounds) = 0;
};

// The picture of the SVG document `data`, never null.
using SvgPictureEntry = SvgPicture* (*)(const QByteArray& data);
