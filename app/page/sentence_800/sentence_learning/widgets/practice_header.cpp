/*
 * Builds a fixed-height white bar with one tappable back chip at its left end. The constructor
 * does all the work: it draws the chip, wraps it in a click area that receives the callback, and
 * lays both out in the bar. The wrapper, not the chip, is what the accessor hands out.
 */
#include "page/sentence_800/sentence_learning/widgets/practice_header.h"

#include <QHBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/back_button.h"
#include "lib_base/widgets/decorated_box.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

// Design units, scaled through setWidth() or setWidthPx() where they are used.
constexpr qreal kHeaderHeight = 44;
constexpr qreal kHeaderSideMargin = 16;
constexpr qreal kHeaderIconSide = 20;
constexpr qreal kHeaderChipPaddingX = 8;
constexpr qreal kHeaderChipPaddingY = 4;
// The chip's own corner radius, in logical pixels.
constexpr qreal kHeaderChipRadius = 8;

}  // namespace

PracticeHeader::PracticeHeader(std::function<void()> onBack, QWidget* parent) : QWidget(parent) {
    BoxDecoration white;
    white.color = Qt::white;
    auto* bar = new DecoratedBox(white);
    bar->setFixedHeight(setWidthPx(kHeaderHeight));
    BackButton::Look look;
    look.picture = QStringLiteral("assets/image/sentence/pctest_ic_back.png");
    look.pictureSize = QSizeF(setWidth(kHeaderIconSide), setWidth(kHeaderIconSide));
    look.text = new CustomText(QStringLiteral("返回"), font_config::normal11(),
                               QColor::fromRgba(KXTheme::kBaseTextColor));
    look.horizontalPadding = setWidth(kHeaderChipPaddingX);
    look.verticalPadding = setWidth(kHeaderChipPaddingY);
    // The chip only draws; its taps go through the guarded click around it.
    auto* chip = new BackButton(look, {});
    // Without this the chip would take the mouse events itself and the wrapper around it would not
    // see them.
    chip->setAttribute(Qt::WA_TransparentForMouseEvents);
    CustomClickOptions click;
    click.borderRadius = kHeaderChipRadius;
    backChip_ = onCustomClick(chip, std::move(onBack), click);
    // Keeps the tap area at the chip's own size, so the empty part of the bar does not react.
    backChip_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(setWidthPx(kHeaderSideMargin), 0, setWidthPx(kHeaderSideMargin), 0);
    row->addWidget(backChip_, 0, Qt::AlignVCenter);
    row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    // The header may widen with the page but keeps the height given by the bar.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}
