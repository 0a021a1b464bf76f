#pragma once

// Hides the view of the last build and deletes it once control is back in the event loop, since
// a tap inside it may be what rebuilds; the pointer (raw or QPointer) is cleared.
template <class ViewPointer>
void retireView(ViewPointer& view) {
    if (view) {
        view->hide();
        view->deleteLater();
        view = nullptr;
    }
}
