/*
 * Lays the box and a new label in a fresh column, then hands that column and the tap action to the
 * click wrapper, whose widget the caller places in its own layout.
 */
#include "page/sentence_800/sentence_learning/widgets/action_button_column.h"

#include <utility>

#include <QVBoxLayout>
#include <QWidget>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

QWidget* actionButtonColumn(QWidget* box, const QString& label, qreal gap,
                            std::function<void()> onTap) {
    auto* column = new QWidget;
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(SizeExtension::setWidthPx(gap));
    // The layout makes the column the box's parent, so both are destroyed together.
    columnLayout->addWidget(box, 0, Qt::AlignHCenter);
    columnLayout->addWidget(
        new CustomText(label, font_config::normal12(), KXTheme::ff203d40With75()), 0,
        Qt::AlignHCenter);
    return onCustomClick(column, std::move(onTap));
}
