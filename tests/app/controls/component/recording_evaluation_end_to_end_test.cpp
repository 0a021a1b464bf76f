/*
 * Runs the evaluation bar from a synthesised spoken answer to a displayed score, through the
 * speech channel of the CompareStandinSpeech fixture. Two kinds of time are at work: the bar's
 * ticks follow a fake clock that the test advances, while the reading of the audio and the
 * evaluation take real time and are waited for. The fake clock stands still during those waits, so
 * the recording ends after the input has been read in full.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QCoreApplication>
#include <QPromise>
#include <QTest>

#include "channel/engine_messenger.h"
#include "controls/component/compare_standin_speech.h"
#include "lib_base/lib_base.h"
#include "new/component/recording_evaluation/recording_evaluation_component.h"
#include "plugins/screen_wake_lock.h"
#include "support/audio_test_fakes.h"
#include "utils/test/test_engine_utils.h"

namespace {

// The application's engine facade over the fixture's speech channel.
class ChannelTrainEngine : public TrainEngine {
public:
    // Each override hands its call on unchanged to the facade built here on the channel, which
    // must therefore be ready when the engine is made.
    explicit ChannelTrainEngine(NerioEnginePlatformChannel& channel) : engine_(channel) {}

    void startRecord(const QString& refText, const QString& savePath, int type) override {
        engine_.startRecord(refText, savePath, type);
    }
    QCoro::Task<EngineReply> stopRecord() override { return engine_.stopRecord(); }
    QString getAudioOnlineUrl() const override { return engine_.getAudioOnlineUrl(); }

private:
    TestEngineUtils engine_;
};

// A timed answer read from a spoken WAV, evaluated by the wrapper and the engine stand-in of
// the run tree; the bar's own ticks run on a hand-driven clock.
using RecordingEvaluationEndToEnd = CompareStandinSpeech;

TEST_F(RecordingEvaluationEndToEnd, ASpokenAnswerShowsItsTotal) {
    // Writes the answer to a WAV from pinyin syllables with tone numbers. A false result means the
    // speech tools failed, and nothing after it could work.
    ASSERT_TRUE(prepare(QStringLiteral("wo3 xi3 ai4 de5 zhi2 wu4"), QStringLiteral("answer.wav")))
        << "espeak-ng or sox failed";
    const EvaluationRun run(std::make_shared<ChannelTrainEngine>(*channel),
                            [] { return std::make_shared<const KtOnlineParamModel>(); });
    FakeMediaScheduler clock;
    ScreenWakeLock wakeLock;
    runtime::EngineMessenger messenger;
    MethodChannelLibBase libBase{messenger};
    RecordingEvaluationServices services;
    services.scheduler = &clock;
    services.tasks = &appContext().tasks();
    services.wakeLock = &wakeLock;
    // The services refer to locals of this test. The bar is declared after all of them, so it is
    // destroyed first.
    services.evaluationRun = [&run]() -> const EvaluationRun& { return run; };
    // The future is already finished when returned, so code waiting for the dialog to close goes
    // on at once.
    services.showTip = [](DialogTipOptions) {
        QPromise<void> closed;
        closed.start();
        closed.finish();
        return closed.future();
    };
    services.closeTip = [] {};
    services.leavePage = [] {};

    RecordingEvaluationComponent bar({}, libBase, services);
    ASSERT_TRUE(QTest::qWaitFor([&clock, &bar] {
        // Each poll moves the bar on by one second, and polling stops at the first sight of the
        // recording phase. A larger step could run into the recording time before any audio was
        // read.
        clock.advance(1000);
        return bar.state().type == RecordingEvaluationType::recording;
    }));
    ASSERT_TRUE(QTest::qWaitFor([this] { return channelInput->delivered(); }, inputDeadlineMs()))
        << "the input was not read to its end";
    // Uses up the whole recording time in one step, which makes the bar stop the engine.
    clock.advance(10000);
    ASSERT_EQ(bar.state().type, RecordingEvaluationType::evaluating);
    // Waits in real time with the fake clock at rest, so the bar's own limit on the answer cannot
    // run out here.
    ASSERT_TRUE(QTest::qWaitFor(
        [&bar] { return bar.state().type != RecordingEvaluationType::evaluating; }, 40000));

    ASSERT_EQ(bar.state().type, RecordingEvaluationType::showScore);
    // A missing score counts as 0 and fails the check.
    EXPECT_GT(bar.state().score.value_or(0), 0);
    EXPECT_FALSE(wakeLock.isHeld());
}

}  // namespace
