/*
 * Carries messages to named handlers over the event loop of one thread. send() wraps the sender's
 * reply and queues deliver(), which looks up the handler when its turn comes; the answer is then
 * queued back to the same thread. Both directions post through a lifeline shared by the messenger
 * and its pending replies, so a reply that outlives the messenger finds a null pointer and is
 * dropped.
 */
#include "channel/engine_messenger.h"

#include <QMetaObject>
#include <QtGlobal>
#include <atomic>
#include <mutex>
#include <utility>

namespace runtime {

// Queues work on the messenger's thread while the messenger exists; the lock keeps the
// messenger from being destroyed between the check and the post.
struct EngineMessengerLifeline {
    std::mutex mutex;
    EngineMessenger* messenger = nullptr;

    template <class Task>
    void post(Task task) {
        std::lock_guard lock(mutex);
        if (messenger != nullptr) {
            // With the messenger as context object, Qt discards the task if the messenger is
            // destroyed first, which lets send() capture `this`. The connection is queued even on
            // the same thread, so a task never runs under the lock and may itself post again.
            QMetaObject::invokeMethod(messenger, std::move(task), Qt::QueuedConnection);
        }
    }

    void end() {
        std::lock_guard lock(mutex);
        messenger = nullptr;
    }
};

namespace {

// The sender's side of one message: the first reply is queued to the sender, later ones dropped.
class EngineMessengerPendingReply {
public:
    EngineMessengerPendingReply(std::shared_ptr<EngineMessengerLifeline> lifeline,
                                BinaryReply senderReply)
        : lifeline_(std::move(lifeline)), senderReply_(std::move(senderReply)) {}

    void answer(ByteBuffer reply) {
        // The exchange lets one caller through even when several threads answer at once, so
        // senderReply_ is moved from a single time.
        if (answered_.exchange(true)) {
            qWarning("EngineMessenger: a message was answered twice; the second reply is dropped");
            return;
        }
        lifeline_->post([senderReply = std::move(senderReply_),
                         reply = std::move(reply)]() mutable { senderReply(std::move(reply)); });
    }

private:
    std::shared_ptr<EngineMessengerLifeline> lifeline_;
    BinaryReply senderReply_;
    std::atomic<bool> answered_ = false;
};

}  // namespace

EngineMessenger::EngineMessenger(QObject* parent)
    : QObject(parent), lifeline_(std::make_shared<EngineMessengerLifeline>()) {
    lifeline_->messenger = this;
}

EngineMessenger::~EngineMessenger() {
    // Waits for a post in progress and stops later ones before the members and the QObject base
    // are torn down.
    lifeline_->end();
}

void EngineMessenger::send(const std::string& channel, ByteBuffer message, BinaryReply reply) {
    // The handler is looked up at delivery, so one installed after this call but before the queued
    // turn still receives the message.
    lifeline_->post([this, channel, message = std::move(message),
                     reply = routedReply(std::move(reply))]() mutable {
        deliver(channel, std::move(message), std::move(reply));
    });
}

void EngineMessenger::setMessageHandler(const std::string& channel, BinaryMessageHandler handler) {
    if (handler) {
        handlers_[channel] = std::make_shared<const BinaryMessageHandler>(std::move(handler));
    } else {
        handlers_.erase(channel);
    }
}

bool EngineMessenger::hasHandler(const std::string& channel) const {
    return handlers_.contains(channel);
}

void EngineMessenger::deliver(const std::string& channel, ByteBuffer message,
                              BinaryReply reply) const {
    const auto entry = handlers_.find(channel);
    if (entry == handlers_.end()) {
        reply({});
        return;
    }
    // Held by value: the handler may replace itself while it runs.
    const std::shared_ptr<const BinaryMessageHandler> handler = entry->second;
    (*handler)(std::move(message), std::move(reply));
}

BinaryReply EngineMessenger::routedReply(BinaryReply senderReply) const {
    if (!senderReply) {
        // A handler may call its reply unconditionally; calling an empty std::function would
        // throw.
        return [](ByteBuffer) {};
    }
    // Copies of the returned function share this one object, so the first answer wins across all
    // copies.
    auto pending = std::make_shared<EngineMessengerPendingReply>(lifeline_, std::move(senderReply));
    return [pending](ByteBuffer reply) { pending->answer(std::move(reply)); };
}

}  // namespace runtime
