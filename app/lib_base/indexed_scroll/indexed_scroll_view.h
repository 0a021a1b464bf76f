#pragma once

#include <QMargins>
#include <QPointer>
#include <QStringList>

#include "lib_base/custom_scroll/kx_scroll_view.h"

class IndexedScrollView;

// The handle through which a page scrolls its strip. The page owns it; the strip it shows
// attaches itself, replacing any strip attached before.
class IndexedScrollController {
public:
    // Has the attached strip bring item `index` to its middle at once; nothing without a strip.
    // Throws what IndexedScrollView::scrollToIndex throws.
    void scrollToIndex(int index);

    IndexedScrollView* view() const { return view_; }

private:
    friend class IndexedScrollView;
    QPointer<IndexedScrollView> view_;
};

// A strip of items (the child, with `padding` around it) that its owner can scroll so that a
// chosen item comes to the middle. Items are found by their keys: item i is the view inside the
// child whose object name is itemKeys[i].
class IndexedScrollView : public KXScrollView {
    Q_OBJECT
public:
    struct Options {
        QStringList itemKeys;
        IndexedScrollController* controller = nullptr;  // not owned
        Qt::Orientation scrollDirection = Qt::Horizontal;
        QMargins padding;
    };

    IndexedScrollView(Options options, QWidget* child, QWidget* parent = nullptr);

    // Jumps, without animation, to the offset that centres the item, kept between 0 and the
    // largest offset. Throws std::out_of_range "Index out of range: <index>" for an index outside
    // the keys and std::logic_error "Item with index <index> is not mounted" when no view inside
    // the child carries the key.
    void scrollToIndex(int index);

    int scrollOffset() const;

private:
    QStringList itemKeys_;
};
