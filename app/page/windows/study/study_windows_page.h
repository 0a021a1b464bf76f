#pragma once

#include <cstdint>
#include <functional>

#include <QPointer>
#include <QWidget>

#include "base/desktop_base_page_state_fit.h"
#include "common/event_bus/event_bus_util.h"
#include "widget/desktop/desktop_load_state_view.h"

class QVBoxLayout;
class StudyProvider;
struct StudyModel;

// The study tab's video courses in two cards, the basic courses and the expert videos, behind
// one load state. A region change or a logout loads them again.
class StudyWindowsPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    explicit StudyWindowsPage(QWidget* parent = nullptr);
    ~StudyWindowsPage() override;

    // The load views of the current build, basic courses first, for tests.
    DesktopLoadStateView* basicLoadView() const { return basicLoadView_; }
    DesktopLoadStateView* expertLoadView() const { return expertLoadView_; }

protected:
    QWidget* buildUI() override;
    void initStateAsync() override;

private:
    void rebuild();
    void reload();
    std::function<void()> reloadAction();
    QWidget* basicCard(const StudyModel& model);
    QWidget* expertCard(const StudyModel& model);

    StudyProvider& provider_;
    int64_t listener_ = 0;
    EventSubscription regionEvents_;
    EventSubscription logoutEvents_;
    QPointer<QVBoxLayout> host_;
    QPointer<QWidget> content_;
    QPointer<DesktopLoadStateView> basicLoadView_;
    QPointer<DesktopLoadStateView> expertLoadView_;
};
