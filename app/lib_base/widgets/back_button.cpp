/*
 * Builds the button's content from a Look and hands it to TapTarget together with the tap
 * callback; the widget itself then stays at its content's size.
 */
#include "lib_base/widgets/back_button.h"

#include <QHBoxLayout>

#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"

namespace {

constexpr qreal kBackButtonRadius = 8;
constexpr QRgb kBackButtonColor = 0xFFF6F9FB;
constexpr int kBackButtonGap = 2;

DecoratedBox* backButtonBody(BackButton::Look& look) {
    BoxDecoration decoration;
    decoration.color = QColor::fromRgba(kBackButtonColor);
    decoration.borderRadius = BorderRadius::circular(kBackButtonRadius);
    auto* body = new DecoratedBox(decoration);
    auto* row = new QHBoxLayout(body);
    row->setSpacing(kBackButtonGap);
    row->setContentsMargins(qRound(look.horizontalPadding), qRound(look.verticalPadding),
                            qRound(look.horizontalPadding), qRound(look.verticalPadding));
    ImageItem::Options picture;
    picture.width = look.pictureSize.width();
    picture.height = look.pictureSize.height();
    // The equal stretches before and after the content keep it centred when a fixed size leaves
    // room to spare.
    row->addStretch();
    row->addWidget(new ImageItem(look.picture, picture), 0, Qt::AlignVCenter);
    row->addWidget(look.text, 0, Qt::AlignVCenter);
    row->addStretch();
    // A size with either side at zero or below counts as empty, so 0 by 40 fixes nothing and the
    // margins decide; a default QSizeF is empty too.
    if (!look.fixedSize.isEmpty()) {
        body->setFixedSize(look.fixedSize.toSize());
    }
    return body;
}

}  // namespace

BackButton::BackButton(Look look, std::function<void()> onTap, QWidget* parent)
    : TapTarget(backButtonBody(look), std::move(onTap), parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}
