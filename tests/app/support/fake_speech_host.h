#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QCoreApplication>
#include <QCoroTask>

#include "channel/engine_messenger.h"
#include "channel/method_channel.h"
#include "framework/app_context.h"
#include "framework/task_set.h"

class FakeMediaScheduler;

// The host side of the speech channel, scripted per method: a reply text, a held (never
// answered) call, or an error. Feeds are kept.
class FakeSpeechHost {
public:
    struct Reply {
        enum class Kind { text, none, hold, error } kind = Kind::none;
        std::string text;
    };
    static Reply text(std::string value) { return {Reply::Kind::text, std::move(value)}; }
    static Reply held() { return {Reply::Kind::hold, {}}; }
    static Reply error() { return {Reply::Kind::error, {}}; }

    FakeSpeechHost();

    runtime::EngineMessenger messenger;
    std::optional<bool> hasAudioInputDevice = true;
    std::map<std::string, Reply> replies;
    // Status replies in order; the last one repeats.
    std::vector<std::string> statuses{"processing"};
    std::vector<std::string> calls;
    QByteArray fed;

    int count(const std::string& method) const;
    // Answers every held call with "not implemented", so no caller is left waiting.
    void answerHeldCalls() { held_.clear(); }

private:
    runtime::MethodChannel channel_{messenger, "com.kavro.nerio"};
    std::vector<std::unique_ptr<runtime::MethodResult>> held_;
};

// Runs `task` as a task of the context, turning the event loop and the virtual clock by 50 ms
// steps until it ends or `limitMs` of virtual time passed.
template <class T>
std::optional<T> driveTask(QCoro::Task<T> task, FakeMediaScheduler& scheduler,
                           qint64 limitMs = 200000);

bool driveTask(QCoro::Task<> task, FakeMediaScheduler& scheduler, qint64 limitMs = 200000);

void turnClock(FakeMediaScheduler& scheduler, qint64 ms);

namespace fake_speech_host_detail {
template <class T>
QCoro::Task<> storeInto(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> result) {
    *result = co_await std::move(task);
}
bool driveUntil(const std::function<bool()>& done, FakeMediaScheduler& scheduler, qint64 limitMs);
}  // namespace fake_speech_host_detail

template <class T>
std::optional<T> driveTask(QCoro::Task<T> task, FakeMediaScheduler& scheduler, qint64 limitMs) {
    auto result = std::make_shared<std::optional<T>>();
    appContext().tasks().start(fake_speech_host_detail::storeInto<T>(std::move(task), result));
    fake_speech_host_detail::driveUntil([result] { return result->has_value(); }, scheduler,
                                        limitMs);
    return *result;
}
