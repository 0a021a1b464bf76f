#pragma once

#include <functional>

#include <QPointer>
#include <QWidget>

#include "framework/event_bus_util.h"
#include "page/windows/school_data/desktop_course_page.h"
#include "widget/desktop/desktop_load_state_view.h"

// The study tab's video courses in two cards, the basic courses and the expert videos, behind
// one load state. A region change or a logout loads them again.
class StudyWindowsPage : public DesktopCoursePage {
    Q_OBJECT
public:
    explicit StudyWindowsPage(const ShellServices& services, QWidget* parent = nullptr);

    // The load views of the current build, basic courses first, for tests.
    DesktopLoadStateView* basicLoadView() const { return basicLoadView_; }
    DesktopLoadStateView* expertLoadView() const { return expertLoadView_; }

protected:
    QWidget* buildContent(const StudyModel& model) override;
    void initStateAsync() override;

private:
    void reload();
    std::function<void()> reloadAction();
    QWidget* basicCard(const StudyModel& model);
    QWidget* expertCard(const StudyModel& model);

    EventSubscription regionEvents_;
    EventSubscription logoutEvents_;
    QPointer<DesktopLoadStateView> basicLoadView_;
    QPointer<DesktopLoadStateView> expertLoadView_;
};
