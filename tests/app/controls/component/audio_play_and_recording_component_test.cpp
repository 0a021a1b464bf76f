/*
 * Drives a row with three buttons, for the standard audio, recording and the own recording,
 * through its phases. The fixture supplies a fake player, a clock that moves when advance() is
 * called, and page callbacks that count calls or return scripted answers. Taps start coroutine
 * tasks, so settle() has to run before their outcome is read. Stopping a recording hangs on the
 * promise in `stopping`, which keeps the row in its loading phase until the test finishes it.
 */
#include <gtest/gtest.h>

#include <qcorofuture.h>
#include <QCoreApplication>
#include <QPromise>

#include "controls/component/microphone_answers.h"
#include "framework/controller_registry.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_permission/permission_util.h"
#include "new/component/audio_play_and_recording/audio_play_and_recording_component.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"

namespace {

using RowPhase = AudioPlayAndRecordingType;

// Completes without suspending; the value is taken over when the callback is invoked, so later
// changes to the fixture do not alter an answer already given.
QCoro::Task<bool> playAndRecordAnswer(bool value) {
    co_return value;
}

QCoro::Task<std::optional<double>> playAndRecordLevel(std::optional<double> level) {
    co_return level;
}

// The future is taken by value, so the suspended coroutine holds its own handle to it. The task
// stays pending until the promise behind it finishes.
QCoro::Task<> playAndRecordWaitFor(QFuture<void> done) {
    co_await done;
}

// A row on a scripted player and a hand-driven clock; the page's side is recorded.
class PlayAndRecordTest : public ::testing::Test {
protected:
    // The microphone request is static and outlives the fixture. Without this reset a refusal set
    // by one test would still apply in the next.
    void TearDown() override { PermissionUtil::setMicrophoneRequest({}); }

    AudioPlayAndRecordingCallbacks callbacks() {
        AudioPlayAndRecordingCallbacks made;
        // This flag is read while the callbacks are being built, so a test has to change it before
        // makeRow(). startAnswer and level are read when the row calls back and may change at any
        // time before that.
        if (withPlayAudio) {
            made.onPlayAudio = [this](AudioPlayAndRecordingController&) { ++playAudioCalls; };
        }
        made.onStartRecording = [this](AudioPlayAndRecordingController&) {
            ++startCalls;
            return playAndRecordAnswer(startAnswer);
        };
        made.onStopRecording = [this](AudioPlayAndRecordingController&) {
            // Each stop gets a fresh promise, already started so that it can be finished later.
            // `stopping` is null until the row has asked the page to stop, so a test may call
            // finish() on it only after the second tap on the record button has settled.
            stopping = std::make_unique<QPromise<void>>();
            stopping->start();
            return playAndRecordWaitFor(stopping->future());
        };
        made.onRestore = [this](AudioPlayAndRecordingController&) { ++restores; };
        made.getVolume = [this](AudioPlayAndRecordingController&) {
            return playAndRecordLevel(level);
        };
        return made;
    }

    std::unique_ptr<AudioPlayAndRecordingComponent> makeRow() {
        auto engine = std::make_unique<FakeMediaEngine>();
        // Keeps a plain pointer before ownership moves into the player controller. It refers to
        // the engine of the row made last and must not be used once that row is gone.
        player = engine.get();
        auto logic = std::make_shared<AudioPlayAndRecordingLogic>(
            scheduler, std::make_unique<AudioPlayerController>(std::move(engine)),
            [this](const QString& message) { toasts << message; });
        auto row = std::make_unique<AudioPlayAndRecordingComponent>(controller, callbacks(),
                                                                    std::move(logic));
        row->resize(432, 140);
        return row;
    }

    // Lets the tasks a tap starts run out.
    static void settle() {
        // The second pass delivers what tasks resumed in the first one may have posted in turn.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    static RowPhase phase(const AudioPlayAndRecordingComponent& row) {
        return row.logic().state().state.value();
    }

    // Rows are locals of the tests and so are destroyed before these members, which their logic
    // and callbacks refer to.
    FakeMediaScheduler scheduler;
    AudioPlayAndRecordingController controller;
    FakeMediaEngine* player = nullptr;
    bool withPlayAudio = true;
    bool startAnswer = true;
    std::optional<double> level = 0.7;
    int playAudioCalls = 0;
    int startCalls = 0;
    int restores = 0;
    std::unique_ptr<QPromise<void>> stopping;
    QStringList toasts;
};

TEST_F(PlayAndRecordTest, CallsBeforeALogicAttachesDoNothing) {
    controller.playAudioPath(2000, QStringLiteral("/tmp/none.mp3"), 0);
    controller.setRecordPath(QStringLiteral("/tmp/none.wav"));
    controller.restore();
    auto row = makeRow();
    EXPECT_EQ(controller.logic, &row->logic());
    // The early calls were dropped, not queued: the logic that attaches later starts with no
    // recording path and without a load.
    EXPECT_TRUE(row->logic().state().recordPath.value().isEmpty());
    EXPECT_TRUE(player->loads.empty());
    row.reset();
    // The controller holds a plain pointer to the logic, so the row has to clear it on its way
    // out; otherwise the restore() below would reach a destroyed object.
    EXPECT_EQ(controller.logic, nullptr);
    EXPECT_FALSE(ControllerRegistry::instance().isRegistered<AudioPlayAndRecordingLogic>());
    controller.restore();  // the row is gone: nothing happens
}

TEST_F(PlayAndRecordTest, RecordingRunsUntilThePageHasStoppedAndEvaluated) {
    auto row = makeRow();
    row->recordButton()->tap();
    settle();
    ASSERT_EQ(phase(*row), RowPhase::recording);
    // 50 on the fake clock is enough for a level reading to be requested, and settle() lets the
    // task that carries the answer run out.
    scheduler.advance(50);
    settle();
    EXPECT_DOUBLE_EQ(row->logic().state().volume.value(), 0.7);
    level.reset();  // no answer: the smallest wave
    scheduler.advance(50);
    settle();
    EXPECT_DOUBLE_EQ(row->logic().state().volume.value(), 0.0);

    // No own recording exists yet, so in the idle phase the second of these taps would show a
    // hint. The empty toast list therefore proves that the buttons are blocked while recording,
    // not merely without effect.
    row->standardButton()->tap();
    row->myAudioButton()->tap();
    settle();
    EXPECT_EQ(playAudioCalls, 0);
    EXPECT_TRUE(toasts.isEmpty());

    row->recordButton()->tap();
    settle();
    ASSERT_EQ(phase(*row), RowPhase::loading);
    row->recordButton()->tap();  // blocked while the page evaluates
    row->myAudioButton()->tap();
    settle();
    EXPECT_EQ(startCalls, 1);
    EXPECT_TRUE(toasts.isEmpty());
    // The page hands over the path while the row is still loading. It has to survive the return to
    // the idle phase, which follows when the promise finishes.
    controller.setRecordPath(QStringLiteral("/tmp/mine.wav"));
    stopping->finish();
    settle();
    EXPECT_EQ(phase(*row), RowPhase::none);
    EXPECT_DOUBLE_EQ(row->logic().state().volume.value(), 0.0);
    EXPECT_EQ(row->logic().state().recordPath.value(), QStringLiteral("/tmp/mine.wav"));
}

TEST_F(PlayAndRecordTest, ARecordingThatDoesNotStartOrIsNotAllowedLeavesTheRowIdle) {
    struct Case {
        const char* name;
        PermissionUtil::MicrophoneRequest permission;
        bool startAnswer;
        QStringList toasts;
        int startCalls;
    };
    // With an empty request the tap gets as far as the page's start callback, which answers false,
    // so startCalls is 1. A refused microphone ends the attempt earlier, with a message and no
    // call to the page.
    const std::vector<Case> cases = {
        {"the recorder does not start", {}, false, {}, 1},
        {"the microphone is refused",
         &microphoneRefused,
         true,
         {QStringLiteral("请先授权录音权限")},
         0},
        {"the microphone is refused for good",
         &microphoneRefusedForGood,
         true,
         {QStringLiteral("请在设置中授权录音权限")},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PermissionUtil::setMicrophoneRequest(c.permission);
        startAnswer = c.startAnswer;
        // The counter and the toasts belong to the fixture and not to the row, so they are cleared
        // for each case.
        startCalls = 0;
        toasts.clear();
        auto row = makeRow();
        row->recordButton()->tap();
        settle();
        EXPECT_EQ(phase(*row), RowPhase::none);
        EXPECT_EQ(toasts, c.toasts);
        EXPECT_EQ(startCalls, c.startCalls);
    }
}

TEST_F(PlayAndRecordTest, TheStandardSegmentPlaysFromItsStartToItsEnd) {
    auto row = makeRow();
    row->standardButton()->tap();
    settle();
    EXPECT_EQ(playAudioCalls, 1);  // the page answers with its segment
    // The first number is the end of the segment and the last one its start: playback begins at
    // 1200 and ends at 3000.
    controller.playAudioPath(3000, QStringLiteral("/tmp/course.mp3"), 1200);
    settle();
    ASSERT_EQ(phase(*row), RowPhase::audioPlaying);
    ASSERT_EQ(player->loads.size(), 1u);
    EXPECT_EQ(player->loads[0].location, QStringLiteral("/tmp/course.mp3"));
    EXPECT_EQ(player->positionMs(), 1200);
    scheduler.advance(900);
    // Also the reference for the last check of the test: the same 900 on the clock after the end
    // must leave the value at 3.
    EXPECT_EQ(row->logic().state().timeValue.value(), 3);

    row->recordButton()->tap();  // does nothing while the standard audio plays
    settle();
    EXPECT_EQ(startCalls, 0);
    // The end is inclusive: at 2999 the row still plays, at 3000 it stops. The position is set by
    // hand, independently of the scheduler's clock.
    player->reachPosition(2999);
    EXPECT_EQ(phase(*row), RowPhase::audioPlaying);
    player->reachPosition(3000);
    settle();
    EXPECT_EQ(phase(*row), RowPhase::none);
    scheduler.advance(900);
    EXPECT_EQ(row->logic().state().timeValue.value(), 3);  // the tick stopped
}

TEST_F(PlayAndRecordTest, ASecondPressStopsWhatTheButtonPlays) {
    // With no page callback, the button has to manage with the address the row already holds.
    withPlayAudio = false;
    auto row = makeRow();
    row->standardButton()->tap();  // no address yet: only logged
    settle();
    EXPECT_TRUE(player->loads.empty());
    controller.playAudioPath(5000, QStringLiteral("/tmp/course.mp3"), 0);
    settle();
    ASSERT_EQ(phase(*row), RowPhase::audioPlaying);
    row->standardButton()->tap();
    settle();
    EXPECT_EQ(phase(*row), RowPhase::none);
    EXPECT_EQ(player->calls.back(), QStringLiteral("stop"));

    row->standardButton()->tap();  // plays the last address again from its beginning
    settle();
    EXPECT_EQ(phase(*row), RowPhase::audioPlaying);
    EXPECT_EQ(player->positionMs(), 0);
}

TEST_F(PlayAndRecordTest, TheOwnRecordingPlaysOnlyOnceThereIsOneAndKeepsTheSegmentEnd) {
    auto row = makeRow();
    row->myAudioButton()->tap();
    settle();
    EXPECT_EQ(toasts, QStringList{QStringLiteral("请先进行朗读~")});

    controller.playAudioPath(2000, QStringLiteral("/tmp/course.mp3"), 0);
    settle();
    // Ends the playback by completion rather than by reaching 2000, which leaves the segment's end
    // in place for the next playback.
    player->complete();
    ASSERT_EQ(phase(*row), RowPhase::none);
    controller.setRecordPath(QStringLiteral("/tmp/mine.wav"));
    row->myAudioButton()->tap();
    settle();
    ASSERT_EQ(phase(*row), RowPhase::playRecording);
    EXPECT_EQ(player->loads.back().location, QStringLiteral("/tmp/mine.wav"));
    // No end was given for the own recording, so the 2000 from the earlier playAudioPath still
    // applies and stops it there.
    player->reachPosition(2000);
    settle();
    EXPECT_EQ(phase(*row), RowPhase::none);
}

TEST_F(PlayAndRecordTest, RestoreDuringTheEvaluationReturnsToIdleAtOnce) {
    auto row = makeRow();
    row->recordButton()->tap();
    settle();
    row->recordButton()->tap();
    settle();
    ASSERT_EQ(phase(*row), RowPhase::loading);
    // There is no settle() before the next check on purpose of the rule tested here: the phase has
    // to change within the call, without waiting for the page.
    controller.restore();
    EXPECT_EQ(phase(*row), RowPhase::none);
    EXPECT_EQ(restores, 1);
    // The page's answer arrives after the restore. The task that was waiting for it resumes now
    // and must leave the idle row alone.
    stopping->finish();
    settle();
    EXPECT_EQ(phase(*row), RowPhase::none);
}

TEST_F(PlayAndRecordTest, TheRowIsGrabbedIdleRecordingAndPlayingTheOwnRecording) {
    auto row = makeRow();
    EXPECT_TRUE(saveControlGrab(*row, QStringLiteral("play_and_record_idle")));
    row->recordButton()->tap();
    settle();
    scheduler.advance(50);
    settle();
    EXPECT_TRUE(saveControlGrab(*row, QStringLiteral("play_and_record_recording")));
    row->recordButton()->tap();
    settle();
    EXPECT_TRUE(saveControlGrab(*row, QStringLiteral("play_and_record_loading")));
    // Without a recording path the tap on the own button below would show a hint instead of
    // playing, and the last grab would show an idle row.
    controller.setRecordPath(QStringLiteral("/tmp/mine.wav"));
    stopping->finish();
    settle();
    row->myAudioButton()->tap();
    settle();
    EXPECT_TRUE(saveControlGrab(*row, QStringLiteral("play_and_record_playing_own")));
}

}  // namespace
