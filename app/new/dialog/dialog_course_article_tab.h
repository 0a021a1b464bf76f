#pragma once

#include <functional>
#include <vector>

#include <QWidget>

#include "new/model/course_list_model.h"

class KXScrollView;
class QVBoxLayout;

// "全部": a topic's model essays in their order or reversed ("正序" toggles). A tap on a row
// selects it, closes the dialog and reports the essay's position in the given list.
class DialogCourseArticleTab : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kRowHeight = 56;

    DialogCourseArticleTab(std::vector<CourseListDataChaptersContentsEssays> essays,
                           int currentIndex, std::function<void(int)> onSelected,
                           QWidget* parent = nullptr);

    bool reversed() const { return reversed_; }
    int selectedIndex() const { return selectedIndex_; }
    void toggleOrder();
    // The row of the essay at `position` in the given list.
    QWidget* rowOf(int position) const { return rows_.value(position); }
    QWidget* orderButton() const { return order_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildRows();
    // Reversed, the list fills the view so that it starts at the bottom.
    void fitList();
    void buildOrderButton();

    std::vector<CourseListDataChaptersContentsEssays> essays_;
    std::function<void(int)> onSelected_;
    bool reversed_ = false;
    int selectedIndex_;
    QWidget* order_ = nullptr;
    QVBoxLayout* headerRow_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    KXScrollView* scroll_ = nullptr;
    QList<QWidget*> rows_;
};
