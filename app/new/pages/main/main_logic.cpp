#include "new/pages/main/main_logic.h"

#include <exception>
#include <optional>
#include <stdexcept>

#include <QHash>

#include <nlohmann/json.hpp>

#include "base/global_audio_desktop_manager.h"
#include "config/size_extension.h"
#include "entity/ai_paper.h"
#include "framework/controller_registry.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "http/http_manager.h"
#include "lib_base/base/history_route_observer.h"
#include "lib_base/controls_services.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/pop_menu/pop_menu_util.h"
#include "lib_base/route/leave_guard.h"
#include "lib_base/route/navigator.h"
#include "new/dialog/dialog_earn_mission_points.h"
#include "new/pages/main/main_shell_hooks.h"
#include "new/pages/main/point_award.h"
#include "new/pages/main/user_info_menu.h"
#include "new/utils/user_util.h"
#include "page/windows/shell_services.h"
#include "utils/clog.h"
#include "utils/desktop_device_login_guard.h"
#include "utils/toast_utils.h"
#include "utils/user_utils.h"

// Named rather than anonymous: coroutine frames of external functions hold these types.
namespace main_logic_detail {

// The tab bar's entry of each desktop tab; only the exam tab has packaged icons.
MainTab mainTabFor(const QString& tabKey) {
    static const QHash<QString, MainTab> tabs = {
        {QStringLiteral("/mine"), {QStringLiteral("个人中心"), {}, {}}},
        {QStringLiteral("/exam"),
         {QStringLiteral("机考"), QStringLiteral("windows/tabbar_test_n@2x"),
          QStringLiteral("windows/tabbar_test_p@2x")}},
        {QStringLiteral("/task"), {QStringLiteral("任务"), {}, {}}},
        {QStringLiteral("/training"), {QStringLiteral("练习"), {}, {}}},
        {QStringLiteral("/study"), {QStringLiteral("学习"), {}, {}}},
        {QStringLiteral("/sentence800"), {QStringLiteral("常用800句"), {}, {}}},
        {QStringLiteral("/schoolData"), {QStringLiteral("学校专属"), {}, {}}},
    };
    return tabs.value(tabKey, MainTab{tabKey, {}, {}});
}

constexpr qreal kPointDialogWidth = 268;
constexpr qreal kPointDialogHeight = 263;
const QString kInterruptText = QStringLiteral("考试过程中");
const QString kPointUploadPath = QStringLiteral("zelTestDuxue/student/uploadPoint.do");

// How one of the exam-home loads ended: its failure, or none.
struct MainLoadOutcome {
    std::exception_ptr failure;
};

// Runs `load` when it is installed; a failure is handed back, not thrown, so that the other
// loads started beside it are waited for too.
QCoro::Task<MainLoadOutcome> mainLoadOutcome(std::function<QCoro::Task<void>()> load) {
    MainLoadOutcome outcome;
    if (load) {
        try {
            co_await load();
        } catch (...) {
            outcome.failure = std::current_exception();
        }
    }
    co_return outcome;
}

// Runs one of the controller's loads that nobody waits for; a failure only reaches the log.
QCoro::Task<void> loggedMainStep(QPointer<MainLogic> logic, QCoro::Task<void> (MainLogic::*step)(),
                                 QString name) {
    try {
        if (logic) {
            co_await (logic.data()->*step)();
        }
    } catch (const std::exception& error) {
        clog(name + QStringLiteral(" error: ") + QString::fromUtf8(error.what()));
    }
}

QCoro::Task<void> loggedUserInfoRefresh(QPointer<MainLogic> logic, QString reason) {
    try {
        if (logic) {
            co_await logic->refreshDesktopTestHomeUserInfo(reason);
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("refreshDesktopTestHomeUserInfo error: ") +
             QString::fromUtf8(error.what()));
    }
}

QCoro::Task<void> loggedUpdateUserInfo() {
    try {
        co_await UserUtils::updateUserInfo();
    } catch (const std::exception& error) {
        clog(QStringLiteral("updateUserInfo error: ") + QString::fromUtf8(error.what()));
    }
}

void showMainInterruptDialog() {
    if (const auto& show = mainShellHooks().showInterruptDialog) {
        show(kInterruptText);
    } else {
        toastUtils().show(kInterruptText);
    }
}

bool mainExamTesting() {
    const auto& testing = mainShellHooks().isExamTesting;
    return testing && testing();
}

}  // namespace main_logic_detail
using namespace main_logic_detail;

MainLogic::MainLogic(const ShellServices& services, std::shared_ptr<MainState> state,
                     std::vector<QString> tabKeys, QObject* parent)
    : BaseGetXController(parent),
      services_(services),
      state_(std::move(state)),
      tabKeys_(std::move(tabKeys)),
      navigation_(&services.controls.navigation) {
    navigation_->setMainTabHost(this);
}

MainLogic::~MainLogic() {
    unregisterTabHost();
}

void MainLogic::onReady() {
    addEventBusListen<EventUpUserSuccess>(
        [this](const EventUpUserSuccess&) { state_->userName.set(UserUtil::userName()); });
    state_->userName.set(UserUtil::userName());
    initTab();
    initContents();
    if (UserUtil::isLogin()) {
        startUserInfoRefresh(QStringLiteral("initial display"));
    }
    services_.tasks.start(DesktopDeviceLoginGuard::check(QStringLiteral("main ready")));
    startMachineHomeData();
    // The page builds at once when told, so it is told once the requests are out: they travel
    // while it builds, and what they change reaches it when they answer, after this turn.
    emit changed();
}

void MainLogic::unregisterTabHost() {
    if (navigation_ && navigation_->mainTabHost() == this) {
        navigation_->setMainTabHost(nullptr);
    }
}

void MainLogic::onClose() {
    unregisterTabHost();
    BaseGetXController::onClose();
}

void MainLogic::initTab() {
    state_->tab.clear();
    for (const QString& tabKey : tabKeys_) {
        state_->tab.push_back(mainTabFor(tabKey));
    }
}

void MainLogic::initContents() {
    state_->contents.clear();
    state_->navigatorKeys.clear();
    for (int i = 0; i < static_cast<int>(tabKeys_.size()); ++i) {
        auto key = std::make_shared<NavigatorKey>();
        NavigatorWrapperConfig config;
        config.tabIndex = i;
        config.tabKey = tabKeys_[static_cast<size_t>(i)];
        config.tabNavigatorKey = key.get();
        config.transitionType = PageTransitionType::fadeScale;
        config.transitionDuration = std::chrono::milliseconds(100);
        config.onReturnToRoot = [logic = QPointer<MainLogic>(this), &tasks = services_.tasks] {
            tasks.start(loggedMainStep(logic, &MainLogic::refreshDesktopTestHomeOnReturn,
                                       QStringLiteral("refreshDesktopTestHomeOnReturn")));
        };
        state_->contents.push_back(std::move(config));
        state_->navigatorKeys.push_back(std::move(key));
    }
}

NavigatorKey* MainLogic::getNavigatorKey() const {
    const int index = state_->index.value();
    if (index < 0 || index >= static_cast<int>(state_->navigatorKeys.size())) {
        return nullptr;
    }
    return state_->navigatorKeys[static_cast<size_t>(index)].get();
}

QCoro::Task<void> MainLogic::selectIndex(int index, bool showRegion) {
    clog(QStringLiteral("selectIndex index ") + QString::number(index) +
         QStringLiteral(" ,showRegion ") + (showRegion ? QStringLiteral("true") : "false"));
    if (index == state_->index.value()) {
        co_return;
    }
    // An index outside the tab table would show an empty content area; no page is asked to
    // give up its work for it.
    const bool hasTab = index >= 0 && index < static_cast<int>(state_->navigatorKeys.size());
    if (hasTab) {
        // A page holding unfinished work asks first; on "leave" it has dropped the work.
        QPointer<MainLogic> self(this);
        const NavigatorKey* current = getNavigatorKey();
        const bool mayLeave =
            co_await navigatorMayLeave(current ? current->currentState() : nullptr);
        if (!self || !mayLeave || index == state_->index.value()) {
            co_return;
        }
    }
    if (mainExamTesting()) {
        showMainInterruptDialog();
        co_return;
    }
    if (const auto& canSwitch = mainShellHooks().canSwitchTab; canSwitch && !canSwitch()) {
        toastUtils().show(QStringLiteral("视频任务中，请勿切换"));
        co_return;
    }
    if (!hasTab) {
        clog(QStringLiteral("selectIndex refused: no tab at index ") + QString::number(index));
        co_return;
    }
    ones().clearPageNames();
    unwindOtherNavigators(index);
    if (index == kStudyTab) {
        if (const auto& loadStudy = mainShellHooks().loadStudyIfNeed) {
            loadStudy();
        }
    }
    services_.tasks.start(services_.audio.stop());
    state_->index.set(index);
    startMachineHomeData();
    clickSelectIndex(showRegion);
}

void MainLogic::unwindOtherNavigators(int index) {
    for (int i = 0; i < static_cast<int>(state_->navigatorKeys.size()); ++i) {
        Navigator* navigator = state_->navigatorKeys[static_cast<size_t>(i)]->currentState();
        if (i == index || !navigator) {
            continue;
        }
        while (navigator->canPop()) {
            navigator->pop();
        }
        services_.controls.navigation.routeHistory().clearCustomRoutes();
    }
}

void MainLogic::clickSelectIndex(bool /*showRegion*/) {
    if (!UserUtil::user().userId.isEmpty()) {
        services_.tasks.start(loggedUpdateUserInfo());
    }
}

void MainLogic::hindTab(bool hide) {
    state_->showTab.set(!hide);
    if (!hide) {
        state_->showDesktopHeader.set(true);
    }
}

void MainLogic::hideDesktopHeaderForMachineExam() {
    state_->showDesktopHeader.set(false);
}

QCoro::Task<void> MainLogic::refreshDesktopTestHomeOnReturn() {
    clog(QStringLiteral("desktop test home returned from child page: refreshing homepage data"));
    auto homeData = loadMachineHomeData();
    auto userInfo = refreshDesktopTestHomeUserInfo(QStringLiteral("returned from child page"));
    std::exception_ptr failure;
    try {
        co_await std::move(homeData);
    } catch (...) {
        failure = std::current_exception();
    }
    co_await std::move(userInfo);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

QCoro::Task<void> MainLogic::refreshDesktopTestHomeUserInfo(QString reason) {
    const QString userId = UserUtil::user().userId;
    if (userId.isEmpty()) {
        co_return;
    }
    clog(QStringLiteral("desktop test home refresh user info: reason=") + reason +
         QStringLiteral(" userId=") + userId);
    co_await UserUtils::updateUserInfo();
}

QCoro::Task<void> MainLogic::loadMachineHomeData() {
    const MainShellHooks hooks = mainShellHooks();
    QPointer<MainLogic> self(this);
    auto examScore = mainLoadOutcome(hooks.getExamScore);
    auto scoreTotal = mainLoadOutcome(hooks.getMachineExamScoreTotal);
    auto records = mainLoadOutcome(hooks.getMachineListOnline);
    const MainLoadOutcome examScoreOutcome = co_await std::move(examScore);
    const MainLoadOutcome scoreTotalOutcome = co_await std::move(scoreTotal);
    const MainLoadOutcome recordsOutcome = co_await std::move(records);
    for (const MainLoadOutcome* outcome :
         {&examScoreOutcome, &scoreTotalOutcome, &recordsOutcome}) {
        if (outcome->failure) {
            std::rethrow_exception(outcome->failure);
        }
    }
    if (hooks.updateFrequentWordData) {
        hooks.updateFrequentWordData();
    }
    if (self) {
        co_await self->_retryFailedMachinePapersAndRefresh();
    }
}

QCoro::Task<void> MainLogic::_retryFailedMachinePapersAndRefresh() {
    const MainShellHooks hooks = mainShellHooks();
    if (!hooks.retryFailedMachinePapers) {
        clog(QStringLiteral("retryFailedMachinePapersAndRefresh false"));
        co_return;
    }
    MainShellHooks::PaperAction perPaper = [logic = QPointer<MainLogic>(this)](AiPaper paper) {
        return retriedPaperAction(logic, std::move(paper));
    };
    const bool uploaded = co_await hooks.retryFailedMachinePapers(std::move(perPaper));
    clog(QStringLiteral("retryFailedMachinePapersAndRefresh ") +
         (uploaded ? QStringLiteral("true") : QStringLiteral("false")));
    if (uploaded && hooks.getMachineListOnline) {
        co_await hooks.getMachineListOnline();
    }
}

QCoro::Task<void> MainLogic::retriedPaperAction(QPointer<MainLogic> logic, AiPaper paper) {
    if (paper.duxueStudentTaskDetailId < 1) {
        if (logic) {
            addPointShow(logic->services_.tasks, paper,
                         static_cast<int>(PointTestKind::machineExam), false);
        }
        co_return;
    }
    const auto reminder = mainShellHooks().taskCompletionReminder;
    std::optional<JsonValue> answer;
    if (reminder) {
        answer = co_await reminder(paper.duxueStudentTaskDetailId, 0, paper.score);
    }
    clog(QStringLiteral("retryFailedMachinePapers taskCompletionReminder result ") +
         QString::fromStdString(answer ? answer->json().dump() : std::string("null")));
}

void MainLogic::startMachineHomeData() {
    services_.tasks.start(loggedMainStep(QPointer<MainLogic>(this), &MainLogic::loadMachineHomeData,
                                         QStringLiteral("loadMachineHomeData")));
}

void MainLogic::startUserInfoRefresh(const QString& reason) {
    services_.tasks.start(loggedUserInfoRefresh(QPointer<MainLogic>(this), reason));
}

void MainLogic::tapUserInfo(QPointF globalPosition) {
    if (mainExamTesting()) {
        showMainInterruptDialog();
        return;
    }
    // Each entry runs its own action; the menu's answer is not needed.
    AppNavigation& navigation = services_.controls.navigation;
    (void)PopMenuUtil::showPopMenu(navigation, globalPosition,
                                   userInfoMenuItems(services_.tasks, navigation));
}

void MainLogic::addPointShow(TaskSet& tasks, const AiPaper& paper, int testKind, bool showDialog) {
    const std::optional<PointAward> award = pointAwardFor(paper, testKind);
    if (!award || award->text.isEmpty()) {
        return;
    }
    addShowPointDialog(tasks, award->points, award->text, award->sourceType, showDialog);
}

void MainLogic::addShowPointDialog(TaskSet& tasks, int points, QString text, int sourceType,
                                   bool showDialog) {
    clog(QStringLiteral("addShowPointDialog points ") + QString::number(points) +
         QStringLiteral(" ,content ") + text + QStringLiteral(" ,sourceType ") +
         QString::number(sourceType));
    tasks.start(reportPoint(points, std::move(text), sourceType, showDialog));
}

QCoro::Task<void> MainLogic::reportPoint(int points, QString text, int sourceType,
                                         bool showDialog) {
    const QString userId = UserUtil::user().userId;
    QVRequestOptions options;
    options.data = [userId, sourceType](DataBuild& data) {
        data.put(QStringLiteral("userId"), userId.toStdString());
        data.put(QStringLiteral("sourceType"), sourceType);
    };
    options.otherMessageKey = QStringLiteral("msg");
    options.showToastOnError = false;
    options.onFail = [](int code, const QString& message) {
        clog(QStringLiteral("uploadPoint onFail ") + QString::number(code) + QStringLiteral(" ,") +
             message);
    };
    QVSuccess<JsonValue> success;
    success.onSuccess = [points, text, showDialog](const JsonValue& envelope) {
        const nlohmann::ordered_json data =
            envelope.json().is_object() ? envelope.json().value("data", nlohmann::ordered_json())
                                        : nlohmann::ordered_json();
        clog(QStringLiteral("uploadPoint onSuccess ") + QString::fromStdString(data.dump()) +
             QStringLiteral(" ,") + QString::fromStdString(jsonTypeName(data)));
        refreshPointFigures();
        if (showDialog) {
            showPointDialog(points, text);
        }
    };
    auto pending = HttpManager::instance().postRequest<JsonValue>(
        kPointUploadPath, std::move(options), std::move(success));
    co_await std::move(pending);
}

void selectMainTab(const ShellServices& services, int index) {
    const auto main = services.controllers.find<MainLogic>();
    if (!main) {
        throw std::runtime_error("no main window");
    }
    services.tasks.start(main->selectIndex(index));
}

void MainLogic::showPointDialog(int points, const QString& text, std::function<void()> onClosed) {
    BaseDialogDesktopOptions options;
    options.width = SizeExtension::setWidth(kPointDialogWidth);
    options.height = SizeExtension::setWidth(kPointDialogHeight);
    options.horPadding = 0;
    options.titleTopPadding = 0;
    options.bottomPadding = 0;
    options.backgroundColor = Qt::transparent;
    DialogOptions dialog;
    dialog.tag = DialogEarnMissionPoints::kTag;
    dialog.onDismiss = std::move(onClosed);
    showDialogKX(
        new BaseDialogDesktopBuilder(new DialogEarnMissionPoints(points, text), std::move(options)),
        std::move(dialog));
}
