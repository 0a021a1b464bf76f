#pragma once

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <memory>

#include "lib_late/svg_picture.h"

// A vector picture of the assets, drawn by the SVG module, which comes with the first picture.
// Without the module (its reason in the log) the picture is empty: invalid, drawing nothing.
class VectorPicture {
public:
    explicit VectorPicture(const QByteArray& data);
    // Drawn by `load`; empty when it is null.
    VectorPicture(const QByteArray& data, SvgPictureEntry load);
    // The picture in the file at `path`; empty when it cannot be read.
    static VectorPicture fromFile(const QString& path);

    bool isValid() const;
    QRectF viewBox() const;
    void setAspectRatioMode(Qt::AspectRatioMode mode);
    void render(QPainter* painter, const QRectF& bounds) const;

private:
    std::unique_ptr<SvgPicture> picture_;
};
