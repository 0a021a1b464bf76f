#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QCoroTask>
#include <QPointF>
#include <QPointer>
#include <QString>

#include "lib_base/base/base_getx_controller.h"
#include "lib_base/route/app_navigation.h"
#include "new/pages/main/main_state.h"

struct AiPaper;
struct ShellServices;
class TaskSet;

// The controller of the main window: the tab and navigator lists, the current navigator for the
// navigation helpers, tab switches and their refusals, the header's visibility around tests,
// the exam home's reload when its navigator returns to the root, the retry of failed paper
// uploads, the user menu and the points award. One lives while the main window exists.
class MainLogic : public BaseGetXController, public MainTabHost {
    Q_OBJECT

public:
    // The tabs in the desktop route table's order.
    static constexpr int kMineTab = 0;
    static constexpr int kExamTab = 1;
    static constexpr int kTaskTab = 2;
    static constexpr int kTrainingTab = 3;
    static constexpr int kStudyTab = 4;
    static constexpr int kSentence800Tab = 5;
    static constexpr int kSchoolDataTab = 6;

    // `tabKeys`: the desktop tabs' route keys in tab order; one tab and navigator each.
    MainLogic(const ShellServices& services, std::shared_ptr<MainState> state,
              std::vector<QString> tabKeys = {}, QObject* parent = nullptr);
    ~MainLogic() override;

    MainState& state() const { return *state_; }

    void initTab();
    void initContents();
    // The current tab's navigator key; none when that tab has no navigator.
    NavigatorKey* getNavigatorKey() const;

    // Switches tabs unless the current page, a running test, a video task or an index without
    // a tab refuses it; a refusal changes nothing.
    QCoro::Task<void> selectIndex(int index, bool showRegion = false);
    void clickSelectIndex(bool showRegion);
    // True hides the tab bar; false shows it and brings the header back.
    void hindTab(bool hide);
    void hideDesktopHeaderForMachineExam();

    // Reloads the exam home and the profile together (a tab's navigator is back at its root).
    QCoro::Task<void> refreshDesktopTestHomeOnReturn();
    QCoro::Task<void> refreshDesktopTestHomeUserInfo(QString reason);
    // The exam home's three loads, the frequent words, then the retry of failed uploads. A
    // failed load ends it (after all three) and skips the rest.
    QCoro::Task<void> loadMachineHomeData();
    // The retry of failed uploads, then the exam list again when a mock exam went up.
    QCoro::Task<void> _retryFailedMachinePapersAndRefresh();

    // The user menu at the pressed point (global), unless a test runs.
    void tapUserInfo(QPointF globalPosition);

    // The award of a finished paper of a test kind (see PointTestKind), when it earns one.
    static void addPointShow(TaskSet& tasks, const AiPaper& paper, int testKind,
                             bool showDialog = true);
    // Reports the award in `tasks`; on a successful report shows the dialog when asked.
    static void addShowPointDialog(TaskSet& tasks, int points, QString text, int sourceType,
                                   bool showDialog);
    // `onClosed` runs when the dialog closes, however it is closed.
    static void showPointDialog(int points, const QString& text,
                                std::function<void()> onClosed = {});

    int currentTabIndex() const override { return state_->index.value(); }
    NavigatorKey* currentTabNavigatorKey() const override { return getNavigatorKey(); }
    void setTabArguments(const QVariant& arguments) override { state_->tabArguments = arguments; }
    QVariant lastTabArguments() const override { return state_->tabArguments; }

signals:
    // The tab and content lists were rebuilt.
    void changed();

protected:
    void onReady() override;
    void onClose() override;

private:
    static QCoro::Task<void> retriedPaperAction(QPointer<MainLogic> logic, AiPaper paper);
    static QCoro::Task<void> reportPoint(int points, QString text, int sourceType, bool showDialog);
    // Started without waiting; a failure is logged.
    void startMachineHomeData();
    void startUserInfoRefresh(const QString& reason);
    void unwindOtherNavigators(int index);
    // Leaves the navigation's main window when this controller is the one registered.
    void unregisterTabHost();

    const ShellServices& services_;
    std::shared_ptr<MainState> state_;
    std::vector<QString> tabKeys_;
    // The registry may release the controller after the context's navigation is gone.
    QPointer<AppNavigation> navigation_;
};

// Asks the main window to show the tab at `index` (not awaited); throws when there is no main
// window.
void selectMainTab(const ShellServices& services, int index);
