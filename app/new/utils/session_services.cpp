#include "new/utils/session_services.h"

#include "common/event_bus/event_bus_util.h"
#include "database/app_database.h"
#include "framework/app_context.h"
#include "http/http_manager.h"
#include "lib_base/utils/sp_util.h"
#include "manager/idle_timeout_manager.h"
#include "manager/midnight_reload.h"
#include "utils/toast_utils.h"

const SessionServices& sessionServices() {
    return AppContext::current("The session services").session();
}

void setSessionServices(SessionServices services) {
    AppContext::current("The session services").setSession(std::move(services));
}

SpUtil& sessionStore() {
    auto* store = sessionServices().store;
    return store ? *store : SpUtil::getInstance();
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

void sessionToast(const QString& message, int seconds) {
    if (const auto& toast = sessionServices().toast) {
        toast(message, seconds);
        return;
    }
    toastUtils().show(message, seconds);
}
