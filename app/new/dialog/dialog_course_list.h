#pragma once

#include <vector>

#include <QWidget>

#include "new/model/get_course_model.h"

class DelayScheduler;
class KXScrollView;
class QVariantAnimation;

// "选课": a video course's contents with the one playing marked. A tap on a row closes the
// dialog with the row's position; the close icon closes it without a result.
class DialogCourseList : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kRowHeight = 48;

    DialogCourseList(std::vector<GetCourseDataCourseChapterListCourseContents> contents,
                     int currentIndex, QWidget* parent = nullptr);

    KXScrollView* scrollView() const { return scroll_; }
    QWidget* rowAt(int index) const;
    QWidget* closeButton() const { return close_; }
    // The offset the opening scroll moves to: the current row about 200 below the top.
    int openingOffset() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::vector<GetCourseDataCourseChapterListCourseContents> contents_;
    int currentIndex_;
    bool scrolled_ = false;
    KXScrollView* scroll_ = nullptr;
    QWidget* close_ = nullptr;
    QList<QWidget*> rows_;
    QVariantAnimation* opening_;
};
