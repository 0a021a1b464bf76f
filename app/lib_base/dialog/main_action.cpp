/*
 * Stores a button's role as a dynamic property on the widget and finds it again by searching the
 * dialog's descendants when a key asks for it. Nothing is registered elsewhere, so a mark lives as
 * long as its control. The default is looked for in order: a marked main action, then, unless a
 * destructive action is shown, the one remaining button.
 */
#include "lib_base/dialog/main_action.h"

#include <algorithm>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include "lib_base/click/touch_ripple.h"
#include "lib_base/widgets/tap_target.h"

namespace {

const char* const kMainActionProperty = "sonaraMainAction";
const char* const kDismissActionProperty = "sonaraDismissAction";
const char* const kDestructiveActionProperty = "sonaraDestructiveAction";

// For controls that have no click() of their own: a left press and release at the centre.
// sendEvent delivers synchronously, so both have been handled on return. The release reports no
// button still held, as Qt does for a real one.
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

void press(QWidget* control) {
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->click();
    } else {
        clickAtCentre(control);
    }
}

// isVisible and isEnabled also take the ancestors into account, so a button on a hidden page or in
// a disabled group doesn't count.
bool isShown(const QWidget* control) {
    return control->isVisible() && control->isEnabled();
}

bool pressMarked(QWidget* scope, const char* property) {
    if (!scope) {
        return false;
    }
    for (QWidget* control : scope->findChildren<QWidget*>()) {
        if (control->property(property).toBool() && isShown(control)) {
            press(control);
            // Stops at the first match: one key presses one button, and a press may change the
            // widgets the list still points to.
            return true;
        }
    }
    return false;
}

bool isButton(const QWidget* control) {
    return isTapControl(control) || qobject_cast<const QAbstractButton*>(control);
}

// The one shown button of `dialog` besides its dismiss action; none when it has several.
QWidget* onlyButton(QWidget* dialog) {
    QWidget* found = nullptr;
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
        if (!isButton(control) || !isShown(control) ||
            control->property(kDismissActionProperty).toBool()) {
            continue;
        }
        // A second candidate means there is no clear default. The search covers all depths, so a
        // button nested in a tap control counts as a second one.
        if (found) {
            return nullptr;
        }
        found = control;
    }
    return found;
}

}  // namespace

void markMainAction(QWidget* control) {
    control->setProperty(kMainActionProperty, true);
}

void markDismissAction(QWidget* control) {
    control->setProperty(kDismissActionProperty, true);
}

void markDestructiveAction(QWidget* control) {
    control->setProperty(kDestructiveActionProperty, true);
}

bool pressMainAction(QWidget* scope) {
    return pressMarked(scope, kMainActionProperty);
}

bool pressDialogDefault(QWidget* dialog) {
    if (!dialog) {
        return false;
    }
    if (pressMainAction(dialog)) {
        return true;
    }
    // A question about a loss has no default answer: the learner picks one.
    const QList<QWidget*> controls = dialog->findChildren<QWidget*>();
    if (std::any_of(controls.cbegin(), controls.cend(), [](const QWidget* control) {
            return control->property(kDestructiveActionProperty).toBool() && isShown(control);
        })) {
        return false;
    }
    QWidget* only = onlyButton(dialog);
    if (only) {
        press(only);
    }
    return only != nullptr;
}

bool pressDismissAction(QWidget* dialog) {
    return pressMarked(dialog, kDismissActionProperty);
}

bool isTapControl(const QWidget* control) {
    return qobject_cast<const TouchRipple*>(control) || qobject_cast<const TapTarget*>(control);
}
