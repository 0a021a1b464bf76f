#include "connection.h"

#include <mutex>

namespace quillon {

Connection::Connection(std::string appId, std::string appSecret, Callbacks callbacks,
                       SessionParams params)
    : appId_(std::move(appId)),
      appSecret_(std::move(appSecret)),
      callbacks_(callbacks),
      params_(std::move(params)),
      mode_(modeOf(params_.paramsJson)) {}

void Connection::notifyStartSuccess() const {
    if (callbacks_.startSuccess != nullptr) {
        const std::string id = id_;
        callbacks_.startSuccess(id.c_str(), callbacks_.userData);
    }
}

void Connection::notifyResult(std::string text) const {
    if (callbacks_.result != nullptr) {
        const std::string id = id_;
        callbacks_.result(id.c_str(), callbacks_.userData, text.c_str());
    }
}

void Connection::notifyWarning(std::string code, std::string message) const {
    if (callbacks_.warning != nullptr) {
        const std::string id = id_;
        callbacks_.warning(id.c_str(), callbacks_.userData, code.c_str(), message.c_str());
    }
}

void Connection::notifyError(std::string code, std::string message) const {
    if (callbacks_.error != nullptr) {
        const std::string id = id_;
        callbacks_.error(id.c_str(), callbacks_.userData, code.c_str(), message.c_str());
    }
}

std::shared_ptr<Connection> RWMap::get(const std::string& id) const {
    std::shared_lock lock(mutex_);
    const auto found = connections_.find(id);
    return found == connections_.end() ? nullptr : found->second;
}

void RWMap::set(const std::string& id, std::shared_ptr<Connection> connection) {
    std::unique_lock lock(mutex_);
    connections_[id] = std::move(connection);
}

void RWMap::remove(const std::string& id) {
    std::unique_lock lock(mutex_);
    connections_.erase(id);
}

RWMap& connRegistry() {
    static RWMap registry;
    return registry;
}

}  // namespace quillon
