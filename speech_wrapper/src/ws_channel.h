#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio_framing.h"
#include "connection.h"
#include "settings.h"

namespace quillon {

// What a failed handshake left behind: the error text and whether the service answered it.
struct WsOpenResult {
    Error error;
    int httpStatus = 0;
};

// One WebSocket to the online service, plain or over TLS. Opening and the first sends run on
// the caller's thread; once the reader runs, every operation runs on the reader's thread and
// senders wait for their message to be written.
class WsChannel {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;
    using MessageHandler = std::function<void(const std::string&)>;

    virtual ~WsChannel() = default;

    virtual WsOpenResult open(const UrlParts& url, const Headers& headers,
                              std::chrono::seconds handshakeLimit) = 0;
    // host:port of this end, IPv6 hosts in brackets.
    virtual std::string localAddress() const = 0;
    virtual Error sendText(std::string text) = 0;
    virtual Error sendBinary(Bytes data) = 0;
    // The service owes an answer: unless a message arrives within `wait`, the reader closes the
    // socket and ends as timed out. Any message settles it.
    virtual void expectReply(std::chrono::milliseconds wait) = 0;
    // Reads on a thread of its own until the socket fails, closes or an expected answer is
    // overdue, then calls `closed` with whether it was overdue. The thread holds `keepAlive`
    // (the channel's owner) until it ends.
    virtual void startReader(MessageHandler onMessage, std::function<void(bool timedOut)> closed,
                             std::shared_ptr<void> keepAlive) = 0;

    static std::unique_ptr<WsChannel> create(bool secure);
};

}  // namespace quillon
