#pragma once

#include <QWidget>
#include <functional>
#include <vector>

// The page navigator under a list, aligned right: a previous-page arrow, at most three page
// buttons around the current page, a next-page arrow. The arrows do nothing past the first or
// last page; the current page's button does nothing.
class DesktopPaginator : public QWidget {
    Q_OBJECT
public:
    DesktopPaginator(int currentPage, int totalPages, std::function<void(int)> onPageChanged,
                     QWidget* parent = nullptr);

    // The page numbers shown: every page up to three, else the three around `currentPage`
    // (the first or last three at the ends, and for a page outside the range).
    static std::vector<int> pageWindow(int currentPage, int totalPages);

    QWidget* previousButton() const { return previous_; }
    QWidget* nextButton() const { return next_; }
    // The page buttons, in order.
    const std::vector<QWidget*>& pageButtons() const { return pageButtons_; }

private:
    QWidget* previous_;
    QWidget* next_;
    std::vector<QWidget*> pageButtons_;
};
