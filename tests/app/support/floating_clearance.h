#pragma once

#include <algorithm>
#include <limits>

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QSize>
#include <QString>
#include <QWidget>

// The main window's content under its 60-high header, at the minimum window size, at 1280 x 800
// and at 1440 x 900.
inline constexpr QSize kMainWindowContentSizes[] = {{1229, 708}, {1280, 740}, {1440, 840}};

// The window size a content size belongs to.
inline QSize mainWindowSizeOf(const QSize& content) {
    return {content.width(), content.height() + 60};
}

// The window size a content size belongs to, as "1229x768".
inline QString mainWindowSizeName(const QSize& content) {
    const QSize window = mainWindowSizeOf(content);
    return QStringLiteral("%1x%2").arg(window.width()).arg(window.height());
}

// How far the lower edge of `section` lies above the lower edge of `page`.
inline int gapBelow(const QWidget& section, const QWidget& page) {
    return page.height() - section.mapTo(&page, QPoint(0, section.height())).y();
}

// The lowest lower edge, in `window`'s coordinates, of the shown widgets of type Row under
// `content`.
template <class Row = QWidget>
int lowestRowBottom(const QWidget& content, const QWidget& window) {
    int lowest = std::numeric_limits<int>::min();
    for (const Row* row : content.findChildren<Row*>()) {
        if (row->isVisibleTo(&window)) {
            lowest = std::max(lowest, row->mapTo(&window, QPoint(0, row->height())).y());
        }
    }
    return lowest;
}

// Scrolls to the end and tells how many pixels lie between the lowest row and the top of the
// control floating over the list: negative when the control covers part of the row.
template <class Row = QWidget>
int clearanceAtTheEnd(QScrollBar& bar, const QWidget& content, const QWidget& floating,
                      const QWidget& window) {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    bar.setValue(bar.maximum());
    return floating.mapTo(&window, QPoint(0, 0)).y() - lowestRowBottom<Row>(content, window);
}
