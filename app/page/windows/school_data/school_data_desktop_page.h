#pragma once

#include <QPointer>
#include <QWidget>

#include "new/model/school_training_model.h"
#include "page/windows/school_data/desktop_course_page.h"
#include "widget/desktop/desktop_load_state_view.h"

// One school training: its tag, texts and the "去训练" button, which opens the training's
// chapter page; a training without a course id opens nothing.
QWidget* schoolTrainingItem(const SchoolTrainingItem& item);

// What the learner's school made available: its video courses and its trainings.
class SchoolDataDesktopPage : public DesktopCoursePage {
    Q_OBJECT
public:
    explicit SchoolDataDesktopPage(const ShellServices& services, QWidget* parent = nullptr);

    // The views of the current build, for tests.
    DesktopLoadStateView* courseLoadView() const { return courseLoadView_; }
    QWidget* trainingCard() const { return trainingCard_; }

protected:
    QWidget* buildContent(const StudyModel& model) override;
    void initStateAsync() override;

private:
    QWidget* courseCard(const StudyModel& model);
    QWidget* trainingCardOf(const StudyModel& model);

    QPointer<DesktopLoadStateView> courseLoadView_;
    QPointer<QWidget> trainingCard_;
};
