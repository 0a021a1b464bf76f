/*
 * Supplies the shared building blocks of the dialogs: card and sheet decorations, a ready column
 * for bottom dialogs and a wide button, with sizes scaled from design units.
 */
#include "new/dialog/dialog_card_look.h"

#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "widget/custom_button.h"
#include "widget/text/custom_text.h"

BoxDecoration dialogCardLook() {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderRadius = BorderRadius::circular(SizeExtension::sw(12));
    return look;
}

BoxDecoration bottomSheetLook() {
    BoxDecoration look;
    look.color = Qt::white;
    const qreal radius = SizeExtension::sw(12);
    // The two leading values are the top corners; the bottom ones stay square against the screen
    // edge.
    look.borderRadius = {radius, radius, 0, 0};
    return look;
}

// The owner must not have a layout yet, since a Qt widget accepts only one. The returned column
// belongs to the card inside it.
QVBoxLayout* bottomDialogCardColumn(QWidget* owner) {
    auto* outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    BoxDecoration look;
    look.color = Qt::white;
    const qreal radius = SizeExtension::setWidth(20);
    look.borderRadius = {radius, radius, 0, 0};
    auto* card = new DecoratedBox(look);
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

// The width is scaled here, so callers pass plain design units; a value already scaled would be
// scaled twice.
QWidget* dialogWideButton(const QString& label, qreal width, std::function<void()> onTap) {
    CustomText::Options look;
    look.color = Qt::white;
    look.alignment = Qt::AlignHCenter;
    auto* text = new CustomText(label, font_config::medium16(), look);
    return onCustomClick(new CustomButton(text, SizeExtension::sw(width), SizeExtension::sw(44)),
                         std::move(onTap));
}
