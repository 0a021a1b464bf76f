#pragma once

#include <QList>
#include <QWidget>

class QGridLayout;

// Items in rows of `columns` equal-width cells, `spacing` between cells and `runSpacing` between
// rows; folded, only the first row shows.
class EqualWidthWrap : public QWidget {
    Q_OBJECT
public:
    struct Options {
        int columns = 3;
        int spacing = 0;
        int runSpacing = 0;
        bool folded = false;
    };

    // Takes over the items.
    EqualWidthWrap(const QList<QWidget*>& items, Options options, QWidget* parent = nullptr);

    bool isFolded() const { return options_.folded; }
    void setFolded(bool folded);
    // The items that show now, in order.
    QList<QWidget*> visibleItems() const;

private:
    QList<QWidget*> items_;
    Options options_;
    QGridLayout* grid_;
};
