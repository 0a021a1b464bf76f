#pragma once

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>

#include "base/base_page_state_fit.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_record.h"

class Navigator;
class Route;
class TaskSet;

// The learner's test records on three tabs, mock exams, basic and intensive trainings, with the
// "说明" sheet in the app bar. The training lists and counts are loaded when the page opens and
// again when the learner comes back to it from a page above it.
class MachineExamResultRecordPage : public BasePageStateFit {
    Q_OBJECT
public:
    static constexpr const char* kPageName = "MachineExamResultRecordPage";

    explicit MachineExamResultRecordPage(TaskSet& tasks, int initialTabIndex = 0,
                                         QWidget* parent = nullptr);
    ~MachineExamResultRecordPage() override;

    TabController* tabController() const { return _tabController; }
    bool needRefresh() const { return needRefresh_; }
    // The list of a tab, once the body is built.
    MachineExamRecord* recordList(int tabIndex) const;

    void showTestRecordTipSheet();
    static QWidget* tipSheetItem(const QString& title, const QString& content, bool gapFollows);
    // Only http(s) addresses open, in the web page without any app scheme.
    static void toH5Page(const QString& address);

    // A page now covers this one / this page shows again.
    void didPushNext();
    void didPopNext();

protected:
    // The white cards lie on the page's light grey.
    QColor backgroundColor() const override { return QColor::fromRgba(0xFFF6F9FB); }
    void initStateAsync() override;
    QWidget* buildUI() override;
    QWidget* action() override;

private:
    // Follows the stack of the navigator holding the page: pages pushed over it and popped off.
    void followNavigator(Navigator* navigator);
    bool isCovered() const;

    TaskSet& tasks_;
    TabController* _tabController;
    bool needRefresh_ = false;
    QList<QPointer<MachineExamRecord>> lists_;
    QPointer<Route> route_;
    bool covered_ = false;
    QMetaObject::Connection stackConnection_;
};
