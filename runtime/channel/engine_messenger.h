#pragma once

#include <QObject>
#include <map>
#include <memory>
#include <string>

#include "channel/binary_messenger.h"

namespace runtime {

struct EngineMessengerLifeline;

// The in-process messenger of one engine. Handlers run on the messenger's thread, each message
// on a later turn of its event loop; replies, from whatever thread, reach their sender there
// too. Nothing queued runs once the messenger is gone. `send` may be called from any thread,
// the handler table is used on the messenger's thread only.
class EngineMessenger : public QObject, public BinaryMessenger {
    Q_OBJECT
public:
    explicit EngineMessenger(QObject* parent = nullptr);
    ~EngineMessenger() override;

    void send(const std::string& channel, ByteBuffer message, BinaryReply reply) override;
    void setMessageHandler(const std::string& channel, BinaryMessageHandler handler) override;
    bool hasHandler(const std::string& channel) const override;

private:
    void deliver(const std::string& channel, ByteBuffer message, BinaryReply reply) const;
    BinaryReply routedReply(BinaryReply senderReply) const;

    std::map<std::string, std::shared_ptr<const BinaryMessageHandler>> handlers_;
    std::shared_ptr<EngineMessengerLifeline> lifeline_;
};

}  // namespace runtime
