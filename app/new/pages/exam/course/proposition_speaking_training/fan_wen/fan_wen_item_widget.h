#pragma once

#include <memory>

#include <QWidget>

#include "new/model/course_list_model.h"

class FanWenItemLogic;
class QVBoxLayout;
class SpUtil;
class TaskSet;

// One model essay's page: its paragraphs at the learner's text size. While it lives its
// controller is registered under the essay's id; a page built later for the same essay takes
// that entry over.
class FanWenItemWidget : public QWidget {
    Q_OBJECT
public:
    FanWenItemWidget(std::shared_ptr<CourseListDataChaptersContentsEssays> essay, TaskSet& tasks,
                     const SpUtil& preferences, QWidget* parent = nullptr);
    ~FanWenItemWidget() override;

    FanWenItemLogic& logic() const { return *logic_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();

    QString tag_;
    std::shared_ptr<FanWenItemLogic> logic_;
    QVBoxLayout* layout_;
    QWidget* content_ = nullptr;
};
