/*
 * Holds one decoded picture and paints it where fittedRect places it in the widget; set changes
 * picture and placement and asks for a repaint.
 */
#include "lib_base/widgets/background_picture.h"

#include <QPainter>

#include "lib_base/widgets/image_item.h"

BackgroundPicture::BackgroundPicture(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BackgroundPicture::set(const QString& assetPath, BoxFit fit, const QColor& color,
                            Qt::Alignment alignment) {
    // The picture is decoded again only for another path, so changing just the fit, colour or
    // alignment is cheap.
    if (assetPath != path_) {
        path_ = assetPath;
        picture_ = QImage(assetResourcePath(assetPath));
    }
    fit_ = fit;
    color_ = color;
    alignment_ = alignment;
    update();
}

void BackgroundPicture::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setClipRect(rect());
    // The target may reach beyond the widget, as with cover, hence the clip.
    const QRectF target =
        fittedRect(fit_, picture_.deviceIndependentSize(), QRectF(rect()), alignment_);
    painter.fillRect(target, color_);
    painter.drawImage(target, picture_);
}
