/*
 * Counts and empties a layout's direct items; both look at item->widget(), which is null for
 * spacings, stretches and nested layouts.
 */
#include "lib_base/widgets/layout_widgets.h"

#include <QLayout>
#include <QWidget>

int layoutWidgetCount(const QLayout* layout) {
    int count = 0;
    for (int i = 0; layout && i < layout->count(); ++i) {
        count += layout->itemAt(i)->widget() ? 1 : 0;
    }
    return count;
}

void clearLayoutLater(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        // takeAt hands the item over; deleting it leaves its widget alive.
        delete item;
    }
}
