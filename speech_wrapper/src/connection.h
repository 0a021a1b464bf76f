#pragma once

#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>

#include "audio_framing.h"
#include "quillon.h"
#include "session_params.h"

namespace quillon {

using Error = std::optional<std::string>;

struct Callbacks {
    void* userData = nullptr;
    onStartSuccess startSuccess = nullptr;
    onResult result = nullptr;
    onWarning warning = nullptr;
    onError error = nullptr;
};

// One evaluation: the caller's callbacks and parameters plus the state of its engine or
// service path. feed and stop of one connection never overlap (the caller serialises them).
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(std::string appId, std::string appSecret, Callbacks callbacks, SessionParams params);
    virtual ~Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the engine session or the socket and registers the connection under its id.
    virtual Error initSession() = 0;
    virtual Error sendSession() = 0;
    virtual void runEvaluate() = 0;
    virtual Error feed(Bytes piece) = 0;
    virtual Error stop() = 0;

    const std::string& id() const { return id_; }
    const SessionParams& params() const { return params_; }
    const std::string& mode() const { return mode_; }

protected:
    // Each text is a fresh copy that lives for the one call.
    void notifyStartSuccess() const;
    void notifyResult(std::string text) const;
    void notifyWarning(std::string code, std::string message) const;
    void notifyError(std::string code, std::string message) const;

    const std::string appId_;
    const std::string appSecret_;
    const Callbacks callbacks_;
    const SessionParams params_;
    const std::string mode_;
    std::string id_;
};

// The process-wide map from connection id to connection, under a reader-writer lock.
class RWMap {
public:
    std::shared_ptr<Connection> get(const std::string& id) const;
    void set(const std::string& id, std::shared_ptr<Connection> connection);
    void remove(const std::string& id);

private:
    mutable std::shared_mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<Connection>> connections_;
};

RWMap& connRegistry();

}  // namespace quillon
