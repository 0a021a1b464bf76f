#pragma once

#include <cstdint>

#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "entity/normal_exam/normal_exam_base_course_entity.h"
#include "new/base/practice_store.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/desktop/desktop_tab_bar.h"

struct NormalExamServices;
class QVBoxLayout;
class TabController;

// The kind chip of a course in the practice tab's grids; an unknown kind has no text.
struct ExamCourseKindLabel {
    QString text;
    QColor color;

    static ExamCourseKindLabel of(const NormalExamBaseCourseEntity& course);
};

// The text type the chapter page gets for a course: single syllables and words read as type 1.
int64_t examCourseChapterType(const NormalExamBaseCourseEntity& course);

// "去训练" of a course: the tongue-twister catalogue for type 5, else the course's chapter page;
// a course without an id opens nothing and says so.
void openExamCourse(const NormalExamBaseCourseEntity& course);

// The course tab bar: six pills bound to the practice tab's controller. After its first frame
// it reloads the learner's training totals and hands itself to the practice state.
class ExamContentState : public QWidget {
    Q_OBJECT
public:
    static const QStringList& tabLabels();

    ExamContentState(PracticeStore& practice, TabController* controller, QWidget* parent = nullptr);

    DesktopTabBar* tabBar() const { return tabBar_; }

private:
    void rebuild();

    PracticeStore& practice_;
    QPointer<TabController> controller_;
    QVBoxLayout* host_;
    QPointer<DesktopTabBar> tabBar_;
};

// The course tab bar shown as the course card's header control.
class ExamContentPage : public QWidget {
    Q_OBJECT
public:
    ExamContentPage(PracticeStore& practice, TabController* controller, QWidget* parent = nullptr);

    ExamContentState* state() const { return state_; }

private:
    ExamContentState* state_;
};

// One tab's course grid, drawn anew from the practice state at every change; it loads nothing
// itself, its retry reloads the courses for every tab.
class ExamContentTabPageState : public QWidget {
    Q_OBJECT
public:
    explicit ExamContentTabPageState(NormalExamType type, const NormalExamServices& services,
                                     QWidget* parent = nullptr);
    ~ExamContentTabPageState() override;

    // The courses of this tab, in list order.
    std::vector<NormalExamBaseCourseEntity> courses() const;
    // The view of the current build, for tests.
    DesktopLoadStateView* loadStateView() const { return loadView_; }

private:
    void rebuild();
    QWidget* content();

    const NormalExamServices& services_;
    NormalExamType type_;
    PracticeStore& practice_;
    int64_t listener_ = 0;
    QVBoxLayout* host_;
    QPointer<DesktopLoadStateView> loadView_;
};

// The course card's body for one tab.
class ExamContentTabPage : public QWidget {
    Q_OBJECT
public:
    ExamContentTabPage(NormalExamType type, const NormalExamServices& services,
                       QWidget* parent = nullptr);

    NormalExamType type() const { return type_; }
    ExamContentTabPageState* state() const { return state_; }

private:
    NormalExamType type_;
    ExamContentTabPageState* state_;
};
