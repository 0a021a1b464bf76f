/*
 * Answers the speech channel's calls from a script the test sets, and drives coroutine tasks
 * against a virtual clock. The handler logs each call first, then replies from the matching field
 * or from `replies`. The drive functions share one loop that alternates a short real wait with a
 * 50 ms virtual step.
 */
#include "support/fake_speech_host.h"

#include <algorithm>

#include <QTest>

#include "support/audio_test_fakes.h"

FakeSpeechHost::FakeSpeechHost() {
    channel_.setMethodCallHandler(
        [this](const runtime::MethodCall& call, std::unique_ptr<runtime::MethodResult> result) {
            calls.push_back(call.method);
            if (call.method == "hasAudioInputDevice") {
                // An empty optional still succeeds, but with no value.
                if (hasAudioInputDevice) {
                    result->success(*hasAudioInputDevice);
                } else {
                    result->success();
                }
                return;
            }
            if (call.method == "feed") {
                const auto* data = call.arguments.find("data");
                if (const auto* bytes = data ? data->getIf<std::vector<uint8_t>>() : nullptr) {
                    fed.append(reinterpret_cast<const char*>(bytes->data()),
                               static_cast<qsizetype>(bytes->size()));
                }
                result->success();
                return;
            }
            // A method without a script keeps the default kind, none, and gets an empty success.
            Reply reply;
            if (call.method == "getEvaluationStatus" && !replies.count(call.method)) {
                // The current call is already in `calls`, hence the minus one. With two statuses,
                // the third ask gives min(2, 1) = 1, the last one again. `statuses` must not be
                // empty.
                const auto asked = static_cast<size_t>(count(call.method)) - 1;
                reply = text(statuses[std::min(asked, statuses.size() - 1)]);
            } else if (const auto found = replies.find(call.method); found != replies.end()) {
                reply = found->second;
            }
            switch (reply.kind) {
                case Reply::Kind::text:
                    result->success(reply.text);
                    break;
                case Reply::Kind::none:
                    result->success();
                    break;
                case Reply::Kind::hold:
                    // Keeping the result object leaves the caller waiting until answerHeldCalls()
                    // drops it.
                    held_.push_back(std::move(result));
                    break;
                case Reply::Kind::error:
                    result->error("ENGINE_NOT_READY", "scripted failure");
                    break;
            }
        });
}

int FakeSpeechHost::count(const std::string& method) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), method));
}

void turnClock(FakeMediaScheduler& scheduler, qint64 ms) {
    fake_speech_host_detail::driveUntil([] { return false; }, scheduler, ms);
}

bool driveTask(QCoro::Task<> task, FakeMediaScheduler& scheduler, qint64 limitMs) {
    // Wrapped to yield true, so an empty optional means the limit came first.
    return driveTask(
               [](QCoro::Task<> inner) -> QCoro::Task<bool> {
                   co_await std::move(inner);
                   co_return true;
               }(std::move(task)),
               scheduler, limitMs)
        .has_value();
}

bool fake_speech_host_detail::driveUntil(const std::function<bool()>& done,
                                         FakeMediaScheduler& scheduler, qint64 limitMs) {
    // The limit is inclusive: 100 gives steps at 0, 50 and 100, advancing 150 ms unless done
    // earlier.
    for (qint64 waited = 0; waited <= limitMs; waited += 50) {
        // A millisecond of real time per step lets child processes and replies arrive.
        QTest::qWait(1);
        if (done()) {
            return true;
        }
        scheduler.advance(50);
    }
    // Counts work that the last advance itself completed.
    return done();
}
