#pragma once

#include <QWidget>
#include <functional>

class QGridLayout;

// A grid of cards that does not scroll and takes the height of its content: rows of
// `crossAxisCount` equal-width cells, aligned at their tops, as high as their tallest item; the
// empty cells of the last row keep their width. Each build writes the item count to the log.
class CustomGridView : public QWidget {
    Q_OBJECT
public:
    struct Options {
        int itemCount = 0;
        int crossAxisCount = 1;
        qreal crossAxisSpacing = 0;
        qreal mainAxisSpacing = 0;
        std::function<QWidget*(QWidget* context, int index)> itemBuilder;
    };

    explicit CustomGridView(Options options, QWidget* parent = nullptr);

    int itemCount() const { return itemCount_; }
    // A different count rebuilds the grid.
    void setItemCount(int itemCount);
    int rowCount() const;
    // The item built for `index`; none past the count.
    QWidget* itemAt(int index) const;

private:
    void build();

    Options options_;
    int itemCount_;
    QGridLayout* grid_;
};
