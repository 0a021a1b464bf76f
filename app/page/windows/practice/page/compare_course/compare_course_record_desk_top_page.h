#pragma once

#include <cstdint>
#include <vector>

#include <QList>
#include <QPointer>
#include <QWidget>

#include "base/desktop_base_page_state_fit.h"
#include "entity/ai_paper.h"
#include "new/pages/exam/course/courses_services.h"
#include "page/exam/compare_course/compare_course_page_builders.h"
#include "widget/desktop/desktop_load_state_view.h"

class CompareCourseRecordProvider;
class QVBoxLayout;
struct CompareCourseRecordModel;

// The stored tests of one compare course, newest first: the "测试记录" card over the load state,
// a two-column grid of record cards that open the test's result or delete it, or a way to the
// course test while there are none. The record provider is emptied when the page goes.
class CompareCourseRecordDeskTopPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    CompareCourseRecordDeskTopPage(CompareCourseRecordDeskTopPageArgs args,
                                   const CoursesServices& services, QWidget* parent = nullptr);
    ~CompareCourseRecordDeskTopPage() override;

    const CompareCourseRecordDeskTopPageArgs& args() const { return args_; }

    // The views of the current build, for tests.
    DesktopLoadStateView* loadStateView() const { return loadView_; }
    QWidget* emptyView() const { return emptyView_; }
    QWidget* trainNowButton() const { return trainNowButton_; }

protected:
    QWidget* buildUI() override;
    void initStateAsync() override;
    bool isScrollable() const override { return false; }

private:
    // Both loads, as the first frame and "重新加载" run them.
    void loadRecords();
    void rebuild();
    QWidget* buildBody(const CompareCourseRecordModel& model);
    QWidget* buildGrid(const std::vector<AiPaper>& records);
    QWidget* buildEmptyView();
    void openRecord(const AiPaper& paper);

    CompareCourseRecordDeskTopPageArgs args_;
    CoursesServices services_;
    CompareCourseRecordProvider& provider_;
    int64_t listener_ = 0;
    QVBoxLayout* root_ = nullptr;
    QWidget* card_ = nullptr;
    QPointer<DesktopLoadStateView> loadView_;
    QPointer<QWidget> emptyView_;
    QPointer<QWidget> trainNowButton_;
    QPointer<QWidget> grid_;
};
