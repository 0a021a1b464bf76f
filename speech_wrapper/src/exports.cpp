// The C exports of quillon. start, feed and stop run behind a fault barrier: nothing thrown
// below them crosses into the host.
#include <execinfo.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "offline_connection.h"
#include "online_connection.h"
#include "quillon.h"
#include "settings.h"
#include "wrapper_log.h"

namespace {

using namespace quillon;

std::string stackTrace() {
    void* frames[32];
    const int count = ::backtrace(frames, 32);
    char** names = ::backtrace_symbols(frames, count);
    std::string trace;
    for (int i = 0; names != nullptr && i < count; ++i) {
        trace += (i == 0 ? "" : " | ");
        trace += names[i];
    }
    std::free(names);
    return trace;
}

void logPanic(const char* function, const std::string& fault, const char* connId) {
    if (connId == nullptr) {
        logFile({"SDK Panic", std::string("function=") + function, "panic=" + fault,
                 "stack=" + stackTrace()});
    } else {
        logFile({"SDK Panic", std::string("function=") + function, "panic=" + fault,
                 "stack=" + stackTrace(), "connId=" + textOrEmpty(connId)});
    }
}

template <typename Work>
auto withFaultBarrier(const char* function, const char* connId, Work work) -> decltype(work()) {
    try {
        return work();
    } catch (const std::exception& e) {
        logPanic(function, e.what(), connId);
    } catch (...) {
        logPanic(function, "unknown fault", connId);
    }
    return decltype(work())();
}

char* copyForCaller(const std::string& id) {
    char* copy = static_cast<char*>(std::malloc(id.size() + 1));
    if (copy == nullptr) {
        throw std::bad_alloc();
    }
    std::memcpy(copy, id.c_str(), id.size() + 1);
    return copy;
}

char* startConnection(const char* appId, const char* appSecret, const EvaluationParams* params,
                      const Callbacks& callbacks) {
    if (params == nullptr) {
        logFile({"Offline Start", "status=error", "err=nilParams"});
        return nullptr;
    }
    SessionParams session = SessionParams::from(*params);
    const bool offline = session.isOffline();
    std::unique_lock<std::recursive_mutex> engineTurn;
    std::shared_ptr<Connection> connection;
    if (offline) {
        engineTurn = std::unique_lock(EngineState::instance().startTurn);
        logFile({"Offline Start", "status=begin", "params=" + startLogInfo(session)});
        connection = std::make_shared<OfflineConnection>(textOrEmpty(appId), textOrEmpty(appSecret),
                                                         callbacks, std::move(session));
    } else {
        connection = std::make_shared<OnlineConnection>(textOrEmpty(appId), textOrEmpty(appSecret),
                                                        callbacks, std::move(session));
    }
    if (Error error = connection->initSession()) {
        if (offline) {
            logFile({"Offline InitSession", "status=error", "err=" + *error});
        }
        return nullptr;
    }
    const std::string id = connection->id();
    if (offline) {
        logFile({"Offline InitSession", "status=ok", "connId=" + id});
    }
    if (Error error = connection->sendSession()) {
        if (offline) {
            logFile({"Offline ResetSession", "status=error", "connId=" + id, "err=" + *error});
        }
        // The caller never learns this id: nothing could feed or stop it.
        connRegistry().remove(id);
        return nullptr;
    }
    if (offline) {
        logFile({"Offline Start", "status=ready", "connId=" + id});
        engineTurn.unlock();
    }
    connection->runEvaluate();
    return copyForCaller(id);
}

std::shared_ptr<Connection> registered(const char* connId) {
    if (connId == nullptr) {
        return nullptr;
    }
    auto connection = connRegistry().get(connId);
    if (!connection) {
        console(std::string("conn no exist, id:") + connId);
    }
    return connection;
}

}  // namespace

extern "C" {

QUILLON_EXPORT void setStoragePath(const char* path) {
    Settings::instance().setStoragePath(textOrEmpty(path));
}

QUILLON_EXPORT void setModelPath(const char* path) {
    Settings::instance().setModelPath(textOrEmpty(path));
}

QUILLON_EXPORT void setServerAPI(const char* url) {
    Settings::instance().setServerAPI(textOrEmpty(url));
}

QUILLON_EXPORT void setI18n(const char* language) {
    Settings::instance().setI18n(textOrEmpty(language));
}

QUILLON_EXPORT void setLogEnabled(bool enabled) {
    setLogSwitch(enabled);
}

QUILLON_EXPORT char* start(const char* appId, const char* appSecret, const EvaluationParams* params,
                           void* userData, onStartSuccess startSuccess, onResult result,
                           onWarning warning, onError error) {
    const Callbacks callbacks{userData, startSuccess, result, warning, error};
    return withFaultBarrier("start", nullptr, [&]() -> char* {
        return startConnection(appId, appSecret, params, callbacks);
    });
}

QUILLON_EXPORT void feed(const char* connId, const void* data, int32_t length) {
    withFaultBarrier("feed", connId, [&] {
        if (length < 0) {
            throw std::length_error("negative audio length " + std::to_string(length));
        }
        if (data == nullptr && length > 0) {
            throw std::invalid_argument("no audio bytes behind a length of " +
                                        std::to_string(length));
        }
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        Bytes piece(bytes, bytes + length);
        if (auto connection = registered(connId)) {
            connection->feed(std::move(piece));
        }
    });
}

QUILLON_EXPORT void stop(const char* connId) {
    withFaultBarrier("stop", connId, [&] {
        if (auto connection = registered(connId)) {
            connection->stop();
        }
    });
}

}  // extern "C"
