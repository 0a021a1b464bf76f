#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "connection.h"
#include "ws_channel.h"

namespace quillon {

// The start and stop messages of the online service.
std::string getStartJson(const SessionParams& params);
std::string getStopJson();
std::string getWsUrl(const std::string& lang, const std::string& mode);

// A connection evaluated by the online service over one WebSocket; the service's messages
// become callbacks on the connection's reader thread.
class OnlineConnection final : public Connection {
public:
    using Connection::Connection;

    Error initSession() override;
    Error sendSession() override;
    void runEvaluate() override;
    Error feed(Bytes piece) override;
    Error stop() override;

private:
    void dispatch(const std::string& message) const;
    std::chrono::seconds responseWait() const;
    void notifyConnectionLost() const;
    Error sendFrames();

    std::unique_ptr<WsChannel> channel_;
    std::unique_ptr<OpusFrameEncoder> encoder_;
    Bytes saveBuf_;
};

}  // namespace quillon
