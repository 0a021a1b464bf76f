#pragma once

#include <QString>
#include <QWidget>

// The one T that the window holding `widget` owns, made at its first use with the window as its
// parent: state kept this way belongs to one window and goes with it.
template <typename T>
T& windowOwned(QWidget* widget) {
    QWidget* window = widget->window();
    if (T* owned = window->findChild<T*>(QString(), Qt::FindDirectChildrenOnly)) {
        return *owned;
    }
    return *new T(window);
}
