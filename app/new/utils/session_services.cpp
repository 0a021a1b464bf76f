#include "new/utils/session_services.h"

#include "database/app_database.h"
#include "framework/app_context.h"
#include "framework/event_bus_util.h"
#include "framework/ui_presenter.h"
#include "http/http_manager.h"
#include "lib_base/utils/sp_util.h"
#include "manager/idle_timeout_manager.h"
#include "manager/midnight_reload.h"

const SessionServices& sessionServices() {
    return AppContext::current("The session services").session();
}

void setSessionServices(SessionServices services) {
    AppContext::current("The session services").session() = std::move(services);
}

SpUtil& sessionStore() {
    AppContext& context = AppContext::current("The session services");
    auto* store = context.session().store;
    return store ? *store : context.preferences();
}

QVHttpManager& sessionHttp() {
    auto* http = sessionServices().http;
    return http ? *http : HttpManager::instance();
}

IdleTimeoutManager& sessionIdle() {
    auto* idle = sessionServices().idle;
    return idle ? *idle : IdleTimeoutManager::instance();
}

EventBus& sessionBus() {
    auto* bus = sessionServices().bus;
    return bus ? *bus : EventBusUtil::getInstance();
}

MidnightReload& sessionMidnight() {
    auto* midnight = sessionServices().midnight;
    return midnight ? *midnight : MidnightReload::instance();
}

AppDatabase& sessionDatabase() {
    auto* database = sessionServices().database;
    return database ? *database : AppDatabase::instance();
}

AccountSteps& sessionAccountSteps() {
    class SkippedAccountSteps : public AccountSteps {
    public:
        uint64_t sessionGeneration() override { return 0; }
        void resetSession(const QString&) override {}
        QCoro::Task<void> refreshUserProfile() override { co_return; }
        QCoro::Task<QString> getSocialUserId() override { co_return QString(); }
        QCoro::Task<void> logOut() override { co_return; }
    };
    static SkippedAccountSteps skipped;
    auto* steps = sessionServices().accountSteps;
    return steps ? *steps : skipped;
}

void sessionToast(const QString& message, int seconds) {
    if (const auto& toast = sessionServices().toast) {
        toast(message, seconds);
        return;
    }
    uiPresenter().toast(message, seconds);
}
