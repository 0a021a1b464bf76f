/*
 * Keeps a picture stretched behind a widget's other children.
 */
#include "widget/machine_result_page_look.h"

#include <QResizeEvent>

#include "lib_base/extension/pad_image.h"
#include "lib_base/widgets/image_item.h"

namespace machine_result_page_look {

PictureCard::PictureCard(const QString& picture, qreal designRadius, QWidget* parent)
    : QWidget(parent),
      picture_(new ImageItem(PadImage::cvtImgByDvcType(picture),
                             {.radius = designRadius, .fit = BoxFit::fill}, this)) {
    // Lowest among its siblings, so the card's content is drawn over it.
    picture_->lower();
}

void PictureCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The picture is in no layout, so it is sized by hand.
    picture_->setGeometry(rect());
}

}  // namespace machine_result_page_look
