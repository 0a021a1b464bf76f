/*
 * Forwards each call to a picture made by a loader function, which the public one-argument
 * constructor gets from the late modules. The picture may be null, so every method checks it
 * first.
 */
#include "lib_base/widgets/vector_picture.h"

#include <QFile>

#include "lib_late/late_modules.h"

VectorPicture::VectorPicture(const QByteArray& data)
    : VectorPicture(data, lateEntry<SvgPictureEntry>(LateEntry::svgPicture)) {}

VectorPicture::VectorPicture(const QByteArray& data, SvgPictureEntry load)
    : picture_(load ? load(data) : nullptr) {}

VectorPicture VectorPicture::fromFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened still goes to the loader, as empty data.
    return VectorPicture(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
}

bool VectorPicture::isValid() const {
    return picture_ && picture_->isValid();
}

QRectF VectorPicture::viewBox() const {
    return picture_ ? picture_->viewBox() : QRectF();
}

void VectorPicture::setAspectRatioMode(Qt::AspectRatioMode mode) {
    if (picture_) {
        picture_->setAspectRatioMode(mode);
    }
}

void VectorPicture::render(QPainter* painter, const QRectF& bounds) const {
    if (picture_) {
        picture_->render(painter, bounds);
    }
}
