/*
 * Checks that StartLogic runs its start steps in order, opens the main route once and stops
 * waiting after thirteen seconds. StartFixture hands it callbacks that record what was called, and
 * a ManualDelayScheduler, so its delays run out when a test advances them. A test sets the
 * failure, gate or device callback first, then calls build(), which runs the start, and then
 * compares the recorded steps and routes with the state of the logic. The last two tests cover
 * recordStartDeviceFacts, alone and then as a step of a whole start, against a real preference
 * file.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCoroFuture>
#include <QFile>
#include <QPointer>
#include <QPromise>
#include <QTemporaryDir>
#include <stdexcept>
#include <vector>

#include "framework/app_context.h"
#include "framework/app_info_util.h"
#include "lib_base/utils/sp_util.h"
#include "new/pages/start/start_device_facts.h"
#include "new/pages/start/start_logic.h"
#include "support/manual_delay_scheduler.h"

namespace {

using std::chrono::milliseconds;

// The future is taken by value, so the coroutine keeps its own handle while it is suspended. The
// service lambdas that return this task are not coroutines themselves: their record() runs at the
// call, and a throw leaves the call itself, not the awaited task.
QCoro::Task<void> awaitStartGate(QFuture<void> gate) {
    co_await gate;
}

// A start controller whose steps record themselves; `failAt` names a step that throws and
// `gate` holds back the structured-parameter fetch until it is finished.
struct StartFixture {
    // Declared before `logic`, so it is destroyed after it: the logic holds a pointer to the
    // scheduler and callbacks into these lists.
    ManualDelayScheduler scheduler;
    QStringList steps;
    QStringList routes;
    int refreshes = 0;
    QString failAt;
    std::optional<QFuture<void>> gate;
    std::function<void()> deviceFacts;  // the real recording, when a test gives one
    std::unique_ptr<StartLogic> logic;

    // Chooses the exception thrown at `failAt`: StartStopped when true, a plain runtime_error when
    // false.
    bool failureStopsTheStart = false;

    void record(const QString& step) {
        // Recorded before the throw, so a failing step is itself the last entry of `steps`.
        steps << step;
        if (step == failAt && failureStopsTheStart) {
            throw StartStopped(("stopped at " + step).toStdString());
        }
        if (step == failAt) {
            throw std::runtime_error(("failed " + step).toStdString());
        }
    }

    // The steps run inside this call, so `failAt`, `gate` and `deviceFacts` have to be set before
    // it. The callbacks capture `this`, so the fixture must stay where it is afterwards.
    void build() {
        logic = std::make_unique<StartLogic>(StartLogicServices{
            .replaceAllRoutes = [this](const QString& route) { routes << route; },
            .triggerStartupFrameRefresh = [this] { ++refreshes; },
            .recordDeviceFacts =
                [this] {
                    record("deviceFacts");
                    if (deviceFacts) {
                        deviceFacts();
                    }
                },
            .backgroundInit =
                {
                    .initDataBase = [this] { record("database"); },
                    .initStorageClient = [this]() -> QCoro::Task<void> {
                        record("storage");
                        return awaitStartGate(QtFuture::makeReadyFuture());
                    },
                    .initApp = [this] { record("initApp"); },
                    .uploadSavedLogs = [this] { record("savedLogs"); },
                    .initOnlineParams = [this]() -> QCoro::Task<void> {
                        record("onlineParams");
                        // Without a gate the future is already finished, and the start does not
                        // wait here.
                        return awaitStartGate(gate ? *gate : QtFuture::makeReadyFuture());
                    },
                },
            .scheduler = &scheduler,
        });
        logic->onReady();
        QCoreApplication::processEvents();
    }
};

TEST(StartupLogicTest, ANormalStartRunsTheStepsInOrderAndOpensMainOnce) {
    StartFixture start;
    start.build();
    EXPECT_EQ(start.steps,
              QStringList({"deviceFacts", "database", "storage", "initApp", "onlineParams"}));
    EXPECT_EQ(start.routes, QStringList{"/main"});
    EXPECT_TRUE(start.logic->state().initDone.value());

    // Advances add up: this is 200 ms after the start, the next makes 5.2 s, when the saved logs
    // have been uploaded, and the last 25.2 s, well past the time limit, which must not open main
    // again.
    start.scheduler.advance(milliseconds(200));
    EXPECT_EQ(start.refreshes, 2);
    start.scheduler.advance(milliseconds(5000));
    EXPECT_EQ(start.steps.last(), "savedLogs");
    start.scheduler.advance(std::chrono::seconds(20));
    EXPECT_EQ(start.routes, QStringList{"/main"});
    EXPECT_FALSE(start.logic->state().error.value());
}

TEST(StartupLogicTest, ASlowInitialisationIsCutAtThirteenSecondsAndOpensMainOnlyOnce) {
    StartFixture start;
    QPromise<void> slow;
    slow.start();
    start.gate = slow.future();
    start.build();
    // One millisecond short of the limit nothing has opened; 12999 + 1 = 13000 opens main and sets
    // the error.
    start.scheduler.advance(milliseconds(12999));
    EXPECT_TRUE(start.routes.isEmpty());
    start.scheduler.advance(milliseconds(1));
    EXPECT_EQ(start.routes, QStringList{"/main"});
    EXPECT_TRUE(start.logic->state().error.value());

    // The fetch ends after main was opened: the start still completes and sets initDone, but adds
    // no second route.
    slow.finish();
    // Several rounds, since an event handled in one may post work for the next.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(start.logic->state().initDone.value());
    EXPECT_EQ(start.routes, QStringList{"/main"});
}

// `ran` lists the steps expected in the record, up to and including the failing one.
struct FailingStep {
    const char* step;
    QStringList ran;
};

class StartupFailureTest : public ::testing::TestWithParam<FailingStep> {};

TEST_P(StartupFailureTest, AFailedStepStopsTheRestAndTheTimeLimitStillLeaves) {
    StartFixture start;
    start.failAt = GetParam().step;
    start.build();
    EXPECT_EQ(start.steps, GetParam().ran);
    EXPECT_TRUE(start.routes.isEmpty());
    EXPECT_FALSE(start.logic->state().initDone.value());
    // With a plain failure the time limit stays armed, so main opens when it runs out, though
    // initDone was never set.
    start.scheduler.advance(StartLogic::initTimeLimit);
    EXPECT_EQ(start.routes, QStringList{"/main"});
    EXPECT_TRUE(start.logic->state().error.value());
    if (start.failAt != "deviceFacts") {
        EXPECT_EQ(start.logic->state().errorText.value(), "failed " + start.failAt);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, StartupFailureTest,
                         ::testing::Values(FailingStep{"deviceFacts", {"deviceFacts"}},
                                           FailingStep{"database", {"deviceFacts", "database"}},
                                           FailingStep{"storage",
                                                       {"deviceFacts", "database", "storage"}},
                                           FailingStep{"onlineParams",
                                                       {"deviceFacts", "database", "storage",
                                                        "initApp", "onlineParams"}}));

// The learner was told the program cannot start (its database): nothing opens behind that.
TEST(StartupLogicTest, AStepThatStopsTheStartKeepsTheTimeLimitFromLeaving) {
    StartFixture start;
    start.failAt = QStringLiteral("database");
    start.failureStopsTheStart = true;
    start.build();
    EXPECT_EQ(start.steps, (QStringList{"deviceFacts", "database"}));
    // Far beyond the thirteen seconds, so a limit still armed would have opened main by now.
    start.scheduler.advance(std::chrono::seconds(60));
    EXPECT_TRUE(start.routes.isEmpty());
    EXPECT_FALSE(start.logic->hasLeft());
    EXPECT_EQ(start.logic->state().errorText.value(), "stopped at database");
}

TEST(StartupLogicTest, ALogicGoneBeforeTheLimitNavigatesNowhere) {
    StartFixture start;
    QPromise<void> slow;
    slow.start();
    start.gate = slow.future();
    start.build();
    // Destroyed while the start is suspended on the gate. Neither the limit passing nor the gate
    // finishing afterwards may reach the deleted logic.
    start.logic.reset();
    start.scheduler.advance(std::chrono::seconds(14));
    EXPECT_TRUE(start.routes.isEmpty());
    slow.finish();
    QCoreApplication::processEvents();
}

TEST(StartupDeviceFactsTest, KeepsTheFirstIdentifierAndRewritesTheUserAgent) {
    QTemporaryDir dir;
    SpUtil preferences(dir.filePath("prefs.json"), appContext().localRecordDamageNotice());
    recordStartDeviceFacts(preferences, DeviceInfo{"desk-7", "{ab-12}"});
    // The braces around the identifier are dropped: "{ab-12}" is stored as "ab-12".
    EXPECT_EQ(preferences.getString("uuId"), "ab-12");
    EXPECT_EQ(preferences.getString("udId"), "");
    // The default is true, so false can only come from a stored value.
    EXPECT_FALSE(preferences.getBool("isPad", true));
    EXPECT_EQ(preferences.getString("userAgent"), "ZELTest/pc/desk-7/desk-7");

    // A second start with other facts: the stored identifier wins over "{cd-34}", while the user
    // agent follows the new device name.
    recordStartDeviceFacts(preferences, DeviceInfo{"renamed", "{cd-34}"});
    EXPECT_EQ(preferences.getString("uuId"), "ab-12");
    EXPECT_EQ(preferences.getString("userAgent"), "ZELTest/pc/renamed/renamed");
}

TEST(StartupDeviceFactsTest, AFactOfAnotherKindInThePreferenceFileIsReplacedAndTheStartGoesOn) {
    struct Case {
        const char* name;
        QByteArray file;
        QString key;
        QString recorded;
    };
    // Each file holds a value that is not a string under a key read as one. The last case shows
    // that the bad udId does not cost the good uuId beside it, which stays "kept" and does not
    // become "ab-12".
    const std::vector<Case> cases{
        {"number identifier", R"({"uuId":12345})", "uuId", "ab-12"},
        {"list identifier", R"({"uuId":["x"]})", "uuId", "ab-12"},
        {"truth value device id", R"({"udId":true})", "udId", ""},
        {"real beside a good one", R"({"uuId":"kept","udId":2.5})", "uuId", "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        QFile file(dir.filePath("prefs.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.file);
        // Closed before SpUtil opens the same path, so the content is flushed to disk.
        file.close();
        SpUtil preferences(file.fileName(), appContext().localRecordDamageNotice());

        StartFixture start;
        start.deviceFacts = [&preferences] {
            recordStartDeviceFacts(preferences, DeviceInfo{"desk-7", "{ab-12}"});
        };
        start.build();
        EXPECT_EQ(start.steps,
                  QStringList({"deviceFacts", "database", "storage", "initApp", "onlineParams"}));
        EXPECT_EQ(start.routes, QStringList{"/main"});
        EXPECT_EQ(preferences.getString(c.key), c.recorded);
        // A second SpUtil on the same path shows that the value reached the file, not just the
        // first object's memory.
        EXPECT_EQ(SpUtil(file.fileName(), appContext().localRecordDamageNotice()).getString(c.key),
                  c.recorded);
    }
}

}  // namespace
