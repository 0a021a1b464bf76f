#pragma once

#include <QList>
#include <QMap>
#include <QWidget>
#include <functional>
#include <vector>

class QLayoutItem;

// The rows a cross grid makes: item indexes in row order. An item that does not fit into the
// rest of its row closes that row first, even an empty one; a row closes when it is full or
// after the last item. An item absent from `spanMap` spans one column.
std::vector<std::vector<int>> crossGridRows(int crossAxisCount, const QMap<int, int>& spanMap,
                                            int itemCount);

// A grid of `crossAxisCount` columns in which an item may span several: a cell is (width -
// (count - 1) x column gap) / count wide, an item of span s is s cells and s - 1 gaps wide. Rows
// stand one under another with the row gap between them and are as tall as their tallest item;
// the grid is as tall as its rows, and a row that is not full leaves its end empty.
class CustomCrossGridView : public QWidget {
    Q_OBJECT
public:
    using ItemBuilder = std::function<QWidget*(int index)>;

    struct Options {
        int crossAxisCount = 1;
        qreal crossAxisSpacing = 0;  // between neighbouring cells of a row
        qreal mainAxisSpacing = 0;   // between rows
        QMap<int, int> spanMap;
        int itemCount = 0;
        ItemBuilder itemBuilder;
    };

    // Builds every item at once, in index order.
    explicit CustomCrossGridView(Options options, QWidget* parent = nullptr);

    QWidget* item(int index) const;

private:
    QList<QWidget*> items_;
};
