/*
 * Lets a test compare what a widget tree displays as one string, built from its text views' spans.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include "lib_base/widgets/text_view.h"

// The texts shown under `root`, in order, joined by "|".
inline QString shownTexts(const QWidget* root) {
    QStringList texts;
    if (!root) {
        return {};
    }
    QList<TextView*> views = root->findChildren<TextView*>();
    if (auto* self = qobject_cast<const TextView*>(root)) {
        views.prepend(const_cast<TextView*>(self));
    }
    for (const TextView* view : views) {
        // Visibility is relative to root, so texts count even while root itself is not shown.
        if ((view == root || view->isVisibleTo(root)) && !view->span().text.isEmpty()) {
            texts.append(view->span().text);
        }
    }
    return texts.join(u'|');
}
