#pragma once

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEvent>
#include <QRect>
#include <QWidget>

#include "widget/desktop/desktop_back_bar.h"

// Where every desktop page shows its back control: the one back bar at the page's top, its
// button 16 from the left and centred in the bar's 40.
inline QRect expectedDesktopBackButtonRect() {
    DesktopBackBar reference({});
    reference.resize(1000, DesktopBackBar::kHeight);
    reference.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return reference.button()->geometry();
}

// The page's only visible back button, in the page's coordinates; checks that the page shows
// exactly one back bar and no other back button.
inline QRect shownDesktopBackButtonRect(QWidget& page) {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    QList<DesktopBackBar*> bars;
    for (DesktopBackBar* bar : page.findChildren<DesktopBackBar*>()) {
        if (bar->isVisibleTo(&page)) {
            bars.append(bar);
        }
    }
    int buttons = 0;
    for (BackButton* button : page.findChildren<BackButton*>()) {
        buttons += button->isVisibleTo(&page) ? 1 : 0;
    }
    EXPECT_EQ(bars.size(), 1);
    EXPECT_EQ(buttons, 1);
    if (bars.size() != 1) {
        return {};
    }
    BackButton* button = bars.front()->button();
    return QRect(button->mapTo(&page, QPoint(0, 0)), button->size());
}
