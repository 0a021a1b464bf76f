/*
 * Builds a button whose picture is a background image with any number of overlay images piled on
 * it, above a label that shares the tap action. All the images sit in one grid cell of an inner
 * stack, centred in a larger box. The constructor and later updates both go through setImages,
 * which reuses the overlay items when it can.
 */
#include "page/sentence_800/sentence_learning/widgets/image_action_button.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "lib_base/widgets/image_item.h"
#include "page/sentence_800/sentence_learning/widgets/action_button_column.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

_ImageActionButton::_ImageActionButton(const QString& label, const QString& background,
                                       const QStringList& overlays, std::function<void()> onTap,
                                       QWidget* parent)
    : QWidget(parent) {
    stack_ = new QWidget;
    stack_->setFixedSize(setWidthPx(kBackgroundSize), setWidthPx(kBackgroundSize));
    auto* stackLayout = new QGridLayout(stack_);
    stackLayout->setContentsMargins(0, 0, 0, 0);
    background_ = new ImageItem(background, setWidth(kBackgroundSize), setWidth(kBackgroundSize));
    stackLayout->addWidget(background_, 0, 0, Qt::AlignCenter);

    auto* box = new QWidget;
    box->setFixedSize(setWidthPx(kBoxSize), setWidthPx(kBoxSize));
    auto* boxLayout = new QGridLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->addWidget(stack_, 0, 0, Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(actionButtonColumn(box, label, kGap, std::move(onTap)));
    // Comes last because setImages uses the background item and the stack's layout, which must
    // exist by then.
    setImages(background, overlays);
}

QString _ImageActionButton::background() const {
    return background_->source();
}

void _ImageActionButton::setImages(const QString& background, const QStringList& overlays) {
    if (background_->source() != background) {
        background_->setSource(background);
    }
    overlays_ = overlays;
    // With an equal count the items stay and only changed sources are set; going from two overlays
    // to three rebuilds them all.
    if (overlayItems_.size() == overlays.size()) {
        for (qsizetype i = 0; i < overlays.size(); ++i) {
            if (overlayItems_[i]->source() != overlays[i]) {
                overlayItems_[i]->setSource(overlays[i]);
            }
        }
        return;
    }
    // Deleting a widget also takes it out of its parent and layout; the list must then be cleared,
    // as it still holds the dead pointers.
    qDeleteAll(overlayItems_);
    overlayItems_.clear();
    auto* stackLayout = static_cast<QGridLayout*>(stack_->layout());
    for (const QString& overlay : overlays) {
        auto* item = new ImageItem(overlay, setWidth(kOverlaySize), setWidth(kOverlaySize));
        // Sharing cell 0,0 makes the images overlap, and later siblings are drawn above earlier
        // ones, so list order is stacking order, with the background lowest.
        stackLayout->addWidget(item, 0, 0, Qt::AlignCenter);
        overlayItems_.append(item);
    }
}
