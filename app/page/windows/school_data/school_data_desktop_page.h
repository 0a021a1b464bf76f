#pragma once

#include <cstdint>
#include <functional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "base/desktop_base_page_state_fit.h"
#include "new/model/school_training_model.h"
#include "widget/desktop/desktop_load_state_view.h"

class QVBoxLayout;
class StudyProvider;
struct StudyModel;

// The course pages' pieces. The empty view: the picture over the text, centred in a block 180
// high.
QWidget* desktopCourseEmptyView(const QString& text);
// Course cards in rows from the top left, 11 between cards and rows, 17 on each side.
QWidget* desktopCourseWrap(int count, const std::function<QWidget*(int index)>& card);
// Three columns, 11 between columns and rows, 17 on each side.
QWidget* desktopCourseGrid(int count, const std::function<QWidget*(int index)>& item);
// A card body behind one load state; `retry` runs the load again.
DesktopLoadStateView* desktopCourseLoadView(DesktopLoadStatus status, std::function<void()> retry,
                                            QWidget* content);

// One school training: its tag, texts and the "去训练" button, which opens the training's
// chapter page; a training without a course id opens nothing.
QWidget* schoolTrainingItem(const SchoolTrainingItem& item);

// What the learner's school made available: its video courses and its trainings.
class SchoolDataDesktopPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    explicit SchoolDataDesktopPage(QWidget* parent = nullptr);
    ~SchoolDataDesktopPage() override;

    // The views of the current build, for tests.
    DesktopLoadStateView* courseLoadView() const { return courseLoadView_; }
    QWidget* trainingCard() const { return trainingCard_; }

protected:
    QWidget* buildUI() override;
    void initStateAsync() override;

private:
    void rebuild();
    QWidget* courseCard(const StudyModel& model);
    QWidget* trainingCardOf(const StudyModel& model);

    StudyProvider& provider_;
    int64_t listener_ = 0;
    QPointer<QVBoxLayout> host_;
    QPointer<QWidget> content_;
    QPointer<DesktopLoadStateView> courseLoadView_;
    QPointer<QWidget> trainingCard_;
};
