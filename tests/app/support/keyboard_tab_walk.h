#pragma once

#include <string>

#include <QApplication>
#include <QList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "theme/keyboard_focus_ring.h"

// The class and object name of a widget, for a failure's message.
inline std::string tabWalkName(const QWidget* widget) {
    return QString::fromLatin1(widget->metaObject()->className())
        .append(u' ')
        .append(widget->objectName())
        .toStdString();
}

// Presses Tab from the focus (from `start` while nothing has it) until the focus comes back to
// a widget it has been on, at most `limit` times, and returns the widgets reached in order.
// Each must show the ring where the learner sees it: on screen, not clipped away, not a sliver.
inline QList<QWidget*> tabRoundRinged(const KeyboardFocusRing& ring, QWidget* start,
                                      int limit = 80) {
    QList<QWidget*> stops;
    for (int step = 0; step < limit; ++step) {
        QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : start;
        QTest::keyClick(from, Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (!focused || stops.contains(focused)) {
            break;
        }
        stops.append(focused);
        const std::string name = tabWalkName(focused);
        EXPECT_FALSE(focused->visibleRegion().isEmpty()) << name;
        EXPECT_NE(ring.ring(), nullptr) << name;
        if (ring.ring()) {
            EXPECT_TRUE(ring.ring()->isVisible()) << name;
            EXPECT_FALSE(ring.ring()->visibleRegion().isEmpty()) << name;
            EXPECT_GE(ring.ring()->width(), 8) << name;
            EXPECT_GE(ring.ring()->height(), 8) << name;
        }
    }
    return stops;
}
