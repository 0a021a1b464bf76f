/*
 * Builds a round button from a painted disc, an image laid over it and a label column that carries
 * the tap action. The constructor scales the design sizes once and gives the disc its finished
 * decoration, so painting only has to place the circle. Later changes touch the image alone.
 */
#include "page/sentence_800/sentence_learning/widgets/bordered_image_button.h"

#include <utility>

#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/sentence_800/sentence_learning/widgets/action_button_column.h"
#include "theme/kx_theme.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

// The circle in the middle of its box, so that its shadow has room around it.
class BorderedImageDisc : public QWidget {
public:
    BorderedImageDisc(BoxDecoration decoration, qreal diameter)
        : decoration_(std::move(decoration)), diameter_(diameter) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QRectF circle(0, 0, diameter_, diameter_);
        // Converting to QRectF first keeps the true middle: for a box 88 pixels wide it is 44,
        // where the integer QRect::center() would give 43.
        circle.moveCenter(QRectF(rect()).center());
        decoration_.paint(painter, circle);
    }

private:
    BoxDecoration decoration_;
    qreal diameter_;
};

}  // namespace

_BorderedImageButton::_BorderedImageButton(const QString& label, QRgb color, const QString& image,
                                           std::function<void()> onTap, QWidget* parent)
    : QWidget(parent) {
    BoxDecoration circle;
    circle.color = QColor::fromRgba(color);
    circle.borderRadius = BorderRadius::circular(setWidth(kCircleSize) / 2);
    // The offset of 3 plus the blur of 8 comes to 11 design units, within the (88 - 60) / 2 = 14
    // left around the circle.
    circle.boxShadow = {{KXTheme::withOpacity(color, 0.3), QPointF(0, setWidth(3)), setWidth(8)}};
    auto* box = new BorderedImageDisc(circle, setWidth(kCircleSize));
    box->setFixedSize(setWidthPx(kBoxSize), setWidthPx(kBoxSize));
    auto* boxLayout = new QGridLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    image_ = new ImageItem(image, setWidth(kImageSize), setWidth(kImageSize));
    // The image becomes a child of the disc widget, and Qt paints children after their parent, so
    // it shows on top of the circle.
    boxLayout->addWidget(image_, 0, 0, Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(actionButtonColumn(box, label, kGap, std::move(onTap)));
}

QString _BorderedImageButton::image() const {
    return image_->source();
}

void _BorderedImageButton::setImage(const QString& image) {
    if (image_->source() != image) {
        image_->setSource(image);
    }
}
