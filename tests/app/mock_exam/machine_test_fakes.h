/*
 * Replaces the screens and later run steps around a `MachineTestProvider` with recorders, so a
 * test can drive the provider and inspect what it asked for. The fixture builds the provider over
 * a recording shell and scripted steps, which it shares through `shared_ptr` so that the test
 * reads the same objects the provider calls. Tests set `nowMs` or the scripted answers, call the
 * provider, use `advance` to release waits, then read the recorded lists or invoke a stored
 * callback.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QCoreApplication>
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include "framework/global_providers.h"
#include "http/network_session.h"
#include "page/exam/machine_exam/machine_test/machine_test_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "support/manual_delay_scheduler.h"
#include "support/test_app_context.h"
#include "utils/file_utils.h"

// The screens around a mock test: records what opens and lets the test press the buttons.
class RecordingMachineTestShell : public MachineTestShell {
public:
    struct Shown {
        MachineTestDialog dialog;
        std::function<void()> onNegative;
        std::function<void()> onPositive;
    };

    void showDialog(MachineTestDialog dialog, std::function<void()> onNegative,
                    std::function<void()> onPositive) override {
        // Callbacks are stored, not run, so a dialog stays unanswered until the test invokes one.
        shown.push_back({dialog, std::move(onNegative), std::move(onPositive)});
        events.append(QStringLiteral("show"));
    }
    void dismissTop() override { events.append(QStringLiteral("dismissTop")); }
    void dismiss(MachineTestDialog) override { events.append(QStringLiteral("dismiss")); }
    void showLoading() override { events.append(QStringLiteral("loading")); }
    void showFinishLoading() override { events.append(QStringLiteral("finishLoading")); }
    void dismissFinishLoading() override { events.append(QStringLiteral("dismissFinishLoading")); }
    void setExamHomeTestStarted(bool started) override {
        events.append(started ? QStringLiteral("started") : QStringLiteral("notStarted"));
    }
    void showDesktopTabBar() override { events.append(QStringLiteral("tabBar")); }
    void leaveTestPage() override { events.append(QStringLiteral("leave")); }
    void openMachineResult(MachineResultPageArgs args) override {
        results.push_back(std::move(args));
        events.append(QStringLiteral("result"));
    }
    void openPartResult(MachinePartResultArgs args) override {
        partResults.push_back(std::move(args));
        events.append(QStringLiteral("partResult"));
    }
    // Adds nothing to `events`. The text and its callback go in at the same index, so `retries[0]`
    // belongs to `retryToasts[0]`.
    void showRetryToast(const QString& text, std::function<void()> retry) override {
        retryToasts.append(text);
        retries.push_back(std::move(retry));
    }

    // Counts every showing so far, since dismissals never remove entries from `shown`: a dialog
    // shown, dismissed and shown again counts as 2.
    int count(MachineTestDialog dialog) const {
        int n = 0;
        for (const Shown& s : shown) {
            n += s.dialog == dialog ? 1 : 0;
        }
        return n;
    }
    // The reference points into `shown`, and a later `showDialog` may reallocate that vector. Copy
    // a callback out before invoking it if it can open another dialog.
    Shown& last() {
        if (shown.empty()) {
            throw std::logic_error("no dialog was shown");
        }
        return shown.back();
    }

    std::vector<Shown> shown;
    // One sequence across the shell calls that log here, for checking order, such as a loading
    // screen before a result.
    QStringList events;
    std::vector<MachineResultPageArgs> results;
    std::vector<MachinePartResultArgs> partResults;
    QStringList retryToasts;
    std::vector<std::function<void()>> retries;
};

// The later steps of a run, answering as the test sets them and recording their calls.
class ScriptedMachineTestRunSteps : public MachineTestRunSteps {
public:
    // Like the other steps here, it awaits nothing, so once started it runs to completion without
    // suspending.
    QCoro::Task<std::vector<TestChar>> stopRecording(MachineTestStopOptions options) override {
        stops.push_back(options);
        co_return std::vector<TestChar>{};
    }
    QCoro::Task<bool> checkReadOk() override {
        ++checks;
        // Read at call time, so a test can change `readOk` between two checks.
        co_return readOk;
    }
    QCoro::Task<QStringList> updateSubject(std::vector<DyeWordPinList> marks,
                                           int chapterIndex) override {
        // Keeps just the number of marks, not their content: three marks for chapter 1 are
        // recorded as {3, 1}.
        subjects.push_back({marks.size(), chapterIndex});
        co_return tips;
    }
    QCoro::Task<void> next(std::optional<int64_t> taskId, MachineTestNextOptions options) override {
        nexts.push_back({taskId, options});
        co_return;
    }

    struct NextCall {
        std::optional<int64_t> taskId;
        MachineTestNextOptions options;
    };

    bool readOk = true;
    QStringList tips{QStringLiteral("语速偏慢")};
    std::vector<MachineTestStopOptions> stops;
    int checks = 0;
    std::vector<std::pair<size_t, int>> subjects;
    std::vector<NextCall> nexts;
};

// A context of its own with hand-driven timers, a signed-in user, the local folders and a test
// provider over the recording shell and the scripted run steps, on a clock the test sets.
class MachineTestFixture {
public:
    static constexpr const char* kUserId = "u100";

    MachineTestFixture() : context(makeScheduler()) {
        globalProvider().setContainer(std::make_shared<ProviderContainer>());
        auto session = std::make_shared<FixedNetworkSession>();
        session->setUserId(QString::fromLatin1(kUserId));
        context.useNetworkSession(session);
        FileUtils::initFileLocalPath();
        provider =
            std::make_unique<MachineTestProvider>(MachineTestModel{}, installedMockExamServices());
        provider->setShell(shell);
        provider->setRunSteps(steps);
        // Captures `this` and reads `nowMs` on each call, so later changes take effect at once.
        // The fixture must stay at the same address while the provider is in use.
        provider->setClock([this] { return nowMs; });
    }

    // Runs the provider's waits that are due within `ms`.
    void advance(int ms) {
        scheduler->advance(std::chrono::milliseconds(ms));
        // Awaited futures resume through the event loop.
        for (int round = 0; round < 5; ++round) {
            QCoreApplication::processEvents();
        }
    }

    // Must stay declared before `context`: `makeScheduler` fills it during `context`'s
    // initialization, and a later declaration would reset it to null afterwards.
    ManualDelayScheduler* scheduler = nullptr;
    TestAppContext context;
    // Independent of the scheduler: `advance(500)` releases waits but leaves this value unchanged,
    // so a test that needs both moves both.
    int64_t nowMs = 1'700'000'000'000;
    std::shared_ptr<RecordingMachineTestShell> shell =
        std::make_shared<RecordingMachineTestShell>();
    std::shared_ptr<ScriptedMachineTestRunSteps> steps =
        std::make_shared<ScriptedMachineTestRunSteps>();
    // Declared last, so it is destroyed first, while the context, shell and steps still exist.
    std::unique_ptr<MachineTestProvider> provider;

private:
    std::unique_ptr<DelayScheduler> makeScheduler() {
        auto made = std::make_unique<ManualDelayScheduler>();
        // Keeps a non-owning pointer before ownership passes to the context; moving the
        // `unique_ptr` does not change the object's address.
        scheduler = made.get();
        return made;
    }
};
