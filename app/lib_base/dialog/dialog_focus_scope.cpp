/*
 * Finds a dialog's tab stops by walking the window's focus chain, then moves the focus to the
 * neighbour of the focused one, wrapping at both ends.
 */
#include "lib_base/dialog/dialog_focus_scope.h"

#include <QApplication>
#include <QList>
#include <QWidget>

namespace {

// A widget with a focus proxy hands its focus on, so it would never be found as the focused widget
// and the round would lose its place there.
bool isTabStop(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isVisible() &&
           widget->isEnabled() && !widget->focusProxy();
}

QList<QWidget*> tabStopsOf(QWidget* dialog) {
    QList<QWidget*> stops;
    QWidget* window = dialog->window();
    // The focus chain is a ring, so the walk ends when it is back at the window.
    for (QWidget* widget = window->nextInFocusChain(); widget != window;
         widget = widget->nextInFocusChain()) {
        if ((widget == dialog || dialog->isAncestorOf(widget)) && isTabStop(widget)) {
            stops.append(widget);
        }
    }
    return stops;
}

}  // namespace

bool moveTabFocusWithin(QWidget* dialog, bool forward) {
    const QList<QWidget*> stops = tabStopsOf(dialog);
    if (stops.isEmpty()) {
        return true;
    }
    const qsizetype at = stops.indexOf(QApplication::focusWidget());
    const qsizetype count = stops.size();
    qsizetype next = 0;
    if (at < 0) {
        next = forward ? 0 : count - 1;
    } else {
        // Going back adds count - 1 instead of subtracting 1, which keeps the remainder from
        // turning negative: from stop 0 of 3, (0 + 2) % 3 is 2.
        next = (at + (forward ? 1 : count - 1)) % count;
    }
    stops[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
