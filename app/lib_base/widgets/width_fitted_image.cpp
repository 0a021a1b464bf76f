/*
 * Stretches an image item over the whole widget and derives the height from the picture's
 * proportions. The loaded signal updates the stored size, and only a changed size asks for a new
 * layout.
 */
#include "lib_base/widgets/width_fitted_image.h"

#include <QResizeEvent>

#include "lib_base/widgets/image_item.h"

WidthFittedImage::WidthFittedImage(const QString& source, QWidget* parent) : QWidget(parent) {
    ImageItem::Options look;
    look.fit = BoxFit::fitWidth;
    picture_ = new ImageItem(source, look, this);
    // The picture reports its own size once it has been drawn.
    connect(picture_, &ImageItem::loaded, this, [this] {
        if (ownSize_ != picture_->sizeHint()) {
            ownSize_ = picture_->sizeHint();
            updateGeometry();
        }
    });
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int WidthFittedImage::heightForWidth(int width) const {
    // Multiplies before dividing: a 400 by 200 picture at width 300 gives 150, while 200 / 400
    // first would give 0.
    return ownSize_.isEmpty() ? 1 : width * ownSize_.height() / ownSize_.width();
}

void WidthFittedImage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    picture_->setGeometry(QRect(QPoint(0, 0), event->size()));
}
