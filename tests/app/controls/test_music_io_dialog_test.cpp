/*
 * Runs the sound check dialog through its steps with a fake recorder, a fixed clock, a fixed
 * random source and virtual time. The fixture bundles these into a TestMusicIoEnvironment; tests
 * change volume or failStop and then call pass to let the view's timers run. Step 2 records and
 * step 3 shows the verdict. The results are read from the view's step, from the texts it shows and
 * from what the recorder noted.
 */
#include <memory>
#include <stdexcept>

#include <QDateTime>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include "lib_base/dialog/base_dialog.h"
#include "lib_base/widgets/text_view.h"
#include "new/model/real_mode_exam_model.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/dialog_overlay_fixture.h"
#include "support/utils_fixed_clock.h"
#include "utils/file_utils.h"
#include "utils/random_source.h"
#include "widget/dialog/test_music_io_dialog.h"

namespace {

// Stands in for the recording engine: it notes the paths it is asked to record to and counts the
// stops, without touching audio hardware.
class FakeSoundCheckRecorder final : public SoundCheckRecorder {
public:
    void start(const QString& pcmPath) override { started.append(pcmPath); }
    QCoro::Task<> stop() override {
        // Counted before the throw, so a failing stop still shows up as one attempt.
        ++stops;
        if (failStop) {
            // The co_return below makes this function a coroutine, so the exception is kept in the
            // task and reaches the view where it awaits the task, not at the call.
            throw std::runtime_error("engine gone");
        }
        co_return;
    }

    QStringList started;
    int stops = 0;
    bool failStop = false;
};

class SoundCheckChance final : public RandomSource {
public:
    double nextDouble() const override { return 0.5; }
};

class TestMusicIoTest : public ::testing::Test {
protected:
    void SetUp() override { FileUtils::initFileLocalPath(); }

    // The environment points into the fixture and its lambdas capture this, so a view made from it
    // must not outlive the fixture. All views of one test share the same recorder, which lets its
    // counts run on across a reopened dialog.
    TestMusicIoEnvironment environment() {
        TestMusicIoEnvironment env;
        env.recorder = recorder;
        env.media = setup.environment();
        env.playCue = [this] { ++cues; };
        env.clock = &clock;
        env.random = &chance;
        // Reads volume anew at each call, so a test can change the input level in the middle of a
        // recording.
        env.recordingVolume = [this]() -> QCoro::Task<double> { co_return volume; };
        return env;
    }

    // Walks through step 1 to step 2 as a user would, then lets queued events run so that the
    // recording step's widgets are in place.
    std::unique_ptr<TestMusicIoView> openAtRecording() {
        auto view = std::make_unique<TestMusicIoView>(environment());
        view->show();
        (void)QTest::qWaitForWindowExposed(view.get());
        view->setStep(1);
        view->setStep(2);
        QCoreApplication::processEvents();
        return view;
    }

    // Moves the virtual clock on a second at a time, letting the views catch up.
    void pass(int seconds) {
        // A second is cut into 20 slices of 50 ms, so pass(5) makes 100 advances. Events run after
        // each slice; one big jump would give the view no chance to react between timer ticks.
        for (int i = 0; i < seconds * 20; ++i) {
            setup.scheduler.advance(50);
            QCoreApplication::processEvents();
        }
    }

    static QStringList textsOf(const QWidget& view) {
        QCoreApplication::processEvents();  // a new step view is shown on the next turn
        QStringList texts;
        for (const TextView* text : view.findChildren<TextView*>()) {
            // Visibility is judged relative to the given view, so texts of hidden step views are
            // left out even while they still exist as children.
            if (text->isVisibleTo(&view)) {
                texts.append(text->span().text);
            }
        }
        return texts;
    }

    FakeMediaSetup setup;
    std::shared_ptr<FakeSoundCheckRecorder> recorder = std::make_shared<FakeSoundCheckRecorder>();
    FixedClock clock{FixedClock::at(QDateTime(QDate(2026, 3, 8), QTime(9, 0)))};
    SoundCheckChance chance;
    double volume = 0;
    int cues = 0;
};

TEST(TestMusicIoRules, TheCheckPassesOnlyAboveTheMark) {
    // The limit is strict: 0.3 itself fails and 0.3000001 passes.
    const std::pair<double, bool> cases[] = {{0.0, false},      {0.055, false}, {0.3, false},
                                             {0.3000001, true}, {0.31, true},   {0.98, true}};
    for (const auto& [level, passed] : cases) {
        SCOPED_TRACE(level);
        EXPECT_EQ(TestMusicIoView::passes(level), passed);
    }
}

TEST(TestMusicIoRules, TheTicketNumberIsFifteenDigitsOfYearMonthAndChance) {
    const FixedClock clock(FixedClock::at(QDateTime(QDate(2026, 3, 8), QTime(9, 0))));
    SoundCheckChance chance;
    // The number reads 34001, then 2026 and 03 from the clock, then 0050 for the fixed draw of
    // 0.5.
    EXPECT_EQ(RealModeExamModel::generateCustomString(clock, chance),
              QStringLiteral("340012026030050"));
}

TEST_F(TestMusicIoTest, SubmittingWaitsTenSecondsOfRecordingThenEndsItAtOnce) {
    auto view = openAtRecording();
    EXPECT_TRUE(
        textsOf(*view).contains(QStringLiteral("我的名字叫，我的准考证号是\n340012026030050")));
    // Recording starts by itself once the preparation time has run out; the extra second carries
    // the clock past that edge.
    pass(TestMusicIoView::kPrepareSeconds + 1);
    ASSERT_EQ(recorder->started.size(), 1);
    EXPECT_EQ(recorder->started.first(),
              FileUtils::buildAudioFilePath(QStringLiteral("sound_check.pcm")));

    volume = 40;  // a level of 0.44
    pass(5);
    EXPECT_FALSE(view->ableToSubmit());
    // About six seconds are recorded at this point, so the submit must be ignored: no stop reaches
    // the recorder and the step stays 2.
    view->submit();
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder->stops, 0);
    EXPECT_EQ(view->step(), 2);
    EXPECT_TRUE(saveControlGrab(*view, "test_music_io_recording"));
    // "提交" is shown whole: no parent up to the dialog cuts it.
    const auto shownWhole = [&view](const QWidget* widget) {
        // Climbs from the label towards the view and demands that each parent's area contains its
        // child's geometry. A null widget, or a chain that ends before the view, counts as not
        // shown.
        for (; widget && widget != view.get(); widget = widget->parentWidget()) {
            if (!widget->parentWidget() ||
                !widget->parentWidget()->rect().contains(widget->geometry())) {
                return false;
            }
        }
        return widget != nullptr;
    };
    int submitLabels = 0;
    for (const TextView* text : view->findChildren<TextView*>()) {
        if (text->span().text == QStringLiteral("提交") && text->isVisibleTo(view.get())) {
            ++submitLabels;
            EXPECT_TRUE(shownWhole(text));
        }
    }
    // Without this count the loop above would also pass when no label was found.
    EXPECT_EQ(submitLabels, 1);

    pass(5);
    ASSERT_TRUE(view->ableToSubmit());
    view->submit();
    // Stopping is asynchronous, so the verdict step is awaited rather than expected straight after
    // submit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->step() == 3; }, 2000));
    EXPECT_EQ(recorder->stops, 1);
    EXPECT_FALSE(view->ableToSubmit());
    EXPECT_TRUE(view->progressBar() == nullptr || view->progressBar()->stopped());
    EXPECT_TRUE(textsOf(*view).contains(QStringLiteral("音频输入输出检测成功，可正式开始考试！")));
    EXPECT_TRUE(saveControlGrab(*view, "test_music_io_pass"));
}

// With no input device the meter stays at silence: the test time runs out, the check fails and
// can be run again from a fresh level.
TEST_F(TestMusicIoTest, WithoutInputTheTimeRunsOutToTheFailVerdictAndARetry) {
    auto view = openAtRecording();
    // Nobody submits here: the view itself must end the recording when the test time is over. The
    // two extra seconds take the clock past both limits.
    pass(TestMusicIoView::kPrepareSeconds + TestMusicIoView::kTestSeconds + 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->step() == 3; }, 2000));
    EXPECT_EQ(recorder->stops, 1);
    EXPECT_LE(view->maxVolumeLevel(), 0.3);
    EXPECT_TRUE(
        textsOf(*view).contains(QStringLiteral("音频输入输出检测失败，点击按钮再次进行检测！")));
    EXPECT_TRUE(saveControlGrab(*view, "test_music_io_fail"));

    // Going back to step 2 is the retry. It clears the highest level and starts the preparation
    // again, so the recorder sees a second start.
    view->setStep(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->maxVolumeLevel(), 0.0);
    pass(TestMusicIoView::kPrepareSeconds + 1);
    EXPECT_EQ(recorder->started.size(), 2);
}

TEST_F(TestMusicIoTest, AFailingStopStaysOnTheRecordingStep) {
    recorder->failStop = true;
    auto view = openAtRecording();
    // Waits until submitting is allowed; an earlier submit would be ignored and the failing stop
    // would not be reached.
    pass(TestMusicIoView::kPrepareSeconds + TestMusicIoView::kShowSubmitSeconds + 1);
    view->submit();
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder->stops, 1);
    EXPECT_EQ(view->step(), 2);
    EXPECT_FALSE(view->ableToSubmit());
}

TEST_F(TestMusicIoTest, ClosingTheDialogStopsTheRecordingAndReopeningStartsAtStepZero) {
    OverlayWindow window(QSize(1000, 700));
    showDesktopTestMusicIo(environment());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.openTags().size() == 1; }));
    window.settle();
    auto* view = window.window.findChild<TestMusicIoView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->step(), 0);
    EXPECT_TRUE(saveControlGrab(window.window, "test_music_io_dialog"));
    view->setStep(1);
    QCoreApplication::processEvents();
    window.settle();
    EXPECT_TRUE(saveControlGrab(window.window, "test_music_io_volume"));
    view->setStep(2);
    pass(TestMusicIoView::kPrepareSeconds + 1);
    ASSERT_EQ(recorder->started.size(), 1);

    // A QPointer turns null when its view is deleted. A raw pointer could by chance equal the
    // address of the new view and hide it from the search below.
    const QPointer<TestMusicIoView> first(view);
    dismissDialog();
    window.settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder->stops == 1; }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.openTags().isEmpty(); }));

    showDesktopTestMusicIo(environment());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.openTags().size() == 1; }));
    window.settle();
    TestMusicIoView* again = nullptr;
    for (TestMusicIoView* shown : window.window.findChildren<TestMusicIoView*>()) {
        // The closed view may still be among the children, so the search takes one that is not it.
        // If the first is already gone, first.data() is null and excludes nothing.
        again = shown != first.data() ? shown : again;
    }
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->step(), 0);
    EXPECT_FALSE(again->ableToSubmit());
    dismissDialog();
    window.settle();
}

}  // namespace
