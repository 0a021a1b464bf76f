#include "lib_base/dialog/main_action.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace {

const char* const kMainActionProperty = "sonaraMainAction";

void clickAtCentre(QWidget* control) {
    const QPointF centre = QRectF(control->rect()).center();
    const QPointF global = control->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(control, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(control, &release);
}

}  // namespace

void markMainAction(QWidget* control) {
    control->setProperty(kMainActionProperty, true);
}

bool pressMainAction(QWidget* scope) {
    if (!scope) {
        return false;
    }
    for (QWidget* control : scope->findChildren<QWidget*>()) {
        if (!control->property(kMainActionProperty).toBool() || !control->isVisible() ||
            !control->isEnabled()) {
            continue;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            button->click();
        } else {
            clickAtCentre(control);
        }
        return true;
    }
    return false;
}
