/*
 * Builds the whole view once, in the constructor: a column whose content, chosen by the status,
 * stands between two equal stretches. The status has no setter, so showing another one takes a new
 * widget.
 */
#include "lib_base/widgets/empty_widget.h"

#include <QVBoxLayout>

#include "lib_base/extension/string_extension.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/progress_ring.h"
#include "lib_base/widgets/text_view.h"
#include "theme/kx_theme.h"

namespace {
// As a bottom margin this lifts the centred content by half its amount, 20.
constexpr int kEmptyBottomSpace = 40;
constexpr QRgb kEmptyRingColor = 0xFF999999;
}  // namespace

EmptyWidget::EmptyWidget(Options options, QWidget* parent)
    : QWidget(parent), status_(options.status) {
    // A plain widget does not fill itself from its palette, so auto fill is turned on, but only
    // for a colour that would show.
    if (options.backgroundColor.alpha() > 0) {
        setAutoFillBackground(true);
        QPalette fill = palette();
        fill.setColor(QPalette::Window, options.backgroundColor);
        setPalette(fill);
    }
    if (options.height > 0) {
        setFixedHeight(qRound(options.height));
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, kEmptyBottomSpace);
    column->addStretch(1);
    if (status_ == EmptyStatus::loading) {
        column->addWidget(new ProgressRing(30, 3, QColor::fromRgba(kEmptyRingColor)), 0,
                          Qt::AlignHCenter);
    } else if (status_ != EmptyStatus::none) {
        ImageItem::Options picture;
        picture.width = options.pictureWidth;
        picture.height = options.pictureWidth;
        column->addWidget(
            new ImageItem(QStringLiteral("assets/image/task/xcointask_img_notask.png"), picture), 0,
            Qt::AlignHCenter);
        // Set only in this branch, which is why shownText() stays empty for the other two
        // statuses.
        shownText_ = status_ == EmptyStatus::error ? options.errorText : options.text;
        StringExtension::TextOptions text;
        text.color = KXTheme::ff203d40With25();
        text.textAlign = Qt::AlignHCenter;
        column->addWidget(StringExtension::toText(shownText_, 14, text), 0, Qt::AlignHCenter);
        if (options.action) {
            // The layout makes this widget the parent of the action view, which is then deleted
            // with it.
            column->addWidget(options.action, 0, Qt::AlignHCenter);
        }
    }
    column->addStretch(1);
}
