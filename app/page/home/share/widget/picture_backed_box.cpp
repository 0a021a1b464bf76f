/*
 * Keeps a picture behind the other children and resizes it with the box.
 */
#include "page/home/share/widget/picture_backed_box.h"

#include "lib_base/widgets/image_item.h"

PictureBackedBox::PictureBackedBox(const QString& picture, BoxFit fit, QWidget* parent)
    : QWidget(parent), fit_(fit) {
    ImageItem::Options look;
    // Holds for fitWidth too, since resizeEvent itself works out the proportional height.
    look.fit = BoxFit::fill;
    picture_ = new ImageItem(picture, look, this);
    picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture_->lower();
}

void PictureBackedBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (fit_ != BoxFit::fitWidth) {
        picture_->setGeometry(rect());
        return;
    }
    const QSize own = picture_->sizeHint();
    // A 200 by 100 picture in a box 300 wide becomes 150 high; one without a width gets 0, which
    // avoids dividing by zero.
    const int height = own.width() > 0 ? qRound(qreal(width()) * own.height() / own.width()) : 0;
    picture_->setGeometry(0, 0, width(), height);
    picture_->lower();
}
