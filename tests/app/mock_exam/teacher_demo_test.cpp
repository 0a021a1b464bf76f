/*
 * Checks the list of six audio rows that sets the teacher's readings beside the learner's, alone
 * and inside the desktop dialog and the mobile sheet. The rows take their addresses from the paper
 * in the machine result provider, so a paper is published before a list is built. Fake engines
 * stand in for the audio: `setup.engines.script` decides how an engine loads, `setup.scheduler`
 * runs the delayed work, and `reachPosition` moves the playback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include <QLabel>
#include <QTest>

#include "framework/service_settings.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/sheet/base_bottom_modal_sheet.h"
#include "page/exam/machine_exam/machine_result/bottom_teacher_demo_sheet.h"
#include "page/exam/machine_exam/machine_result/desktop/teacher_demo_dialog.h"
#include "page/exam/machine_exam/machine_result/machine_result_provider.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/dialog_overlay_fixture.h"
#include "support/modal_sheet_test_fixture.h"
#include "support/provider_container.h"
#include "support/test_app_context.h"

namespace {

const QString resultFolder = QStringLiteral("https://content.example/zeltest/result/");

// Puts the paper where the rows look for it. A list that is already open reacts to it too and
// rebuilds its rows.
void showResultOf(const AiPaper& paper) {
    MachineResultModel result;
    result.aiPaper = std::make_shared<AiPaper>(paper);
    globalProvider().readNotifier(machineResultProvider).setState(std::move(result));
}

void setDemoPaper() {
    AiPaper paper;
    paper.id = QStringLiteral("demo_paper");
    paper.urlPath = resultFolder;
    paper.auFormat = QStringLiteral("mp3");
    showResultOf(paper);
}

class TeacherDemoTest : public ::testing::Test {
protected:
    // Runs after the members are built, so `context_` is already in place when the provider
    // container is installed.
    TeacherDemoTest() {
        installProviderContainer();
        setDemoPaper();
    }

    // The cast is unchecked and holds only because the players get their engines from `setup`. Ask
    // again after a failed load, since the player may have a new engine by then.
    static FakeMediaEngine& engineOf(TeacherDemoAudioPlayer* player) {
        return static_cast<FakeMediaEngine&>(player->selectedAudioPlayer());
    }
    static bool playing(TeacherDemoAudioPlayer* player) {
        return player->selectedAudioPlayer().playbackState() == MediaPlaybackState::playing;
    }
    // A list whose players have loaded their audio.
    std::unique_ptr<TeacherDemoList> loadedList(qint64 lengthMs = 10000) {
        // The length is captured by value because the script stays in `setup` after this function
        // has returned. It goes on applying to engines made later.
        setup.engines.script = [lengthMs](FakeMediaEngine& engine) {
            engine.durationOnLoad = lengthMs;
        };
        auto list = std::make_unique<TeacherDemoList>(setup.environment());
        // Moves the scheduler's clock on so that the loads are through before the list is handed
        // out.
        setup.scheduler.advance(2000);
        return list;
    }
    void tap(TeacherDemoAudioPlayer* player) {
        tapper_.tap(player);
        // Lets the play or pause take effect. It does not move the playback: after a tap on a 10
        // second recording the label still says 10'.
        setup.scheduler.advance(1000);
    }

    TestAppContext context_;
    FakeMediaSetup setup;
    ControlsTapper tapper_;
};

// Row n is the teacher's and row n + 3 the learner's reading of the same part. The teacher's
// address is built from the service settings alone; the learner's joins folder, paper id, part and
// format, as in "demo_paper" + "_word" + ".mp3".
TEST_F(TeacherDemoTest, SixRowsPairTheTeachersFilesWithThePapersRecordings) {
    auto list = loadedList();
    const QString demo = serviceSettings().contentBase + "zeltest/demonstration/";
    const struct {
        int index;
        const char* label;
        QString url;
    } rows[] = {
        {0, "单音节: 老师示范", demo + "word.mp3"},
        {3, "我的读音", resultFolder + "demo_paper_word.mp3"},
        {1, "多音节: 老师示范", demo + "term.mp3"},
        {4, "我的读音", resultFolder + "demo_paper_term.mp3"},
        {2, "短文: 老师示范", demo + "article.mp3"},
        {5, "我的读音", resultFolder + "demo_paper_article.mp3"},
    };
    for (const auto& row : rows) {
        TeacherDemoAudioPlayer* player = list->row(row.index);
        ASSERT_NE(player, nullptr) << row.index;
        EXPECT_EQ(player->index(), row.index);
        // Each row also registers itself in the provider's key list, at the place given by its
        // index.
        EXPECT_EQ(machineResultTeacherDemoAudioKey()[std::size_t(row.index)], player);
        EXPECT_EQ(player->label(), row.label) << row.index;
        ASSERT_FALSE(engineOf(player).loads.empty()) << row.index;
        EXPECT_EQ(engineOf(player).loads.back().location, row.url) << row.index;
        // Nothing plays until a row is tapped.
        EXPECT_FALSE(playing(player)) << row.index;
    }
}

// A row shows what is left, so 3 of 10 seconds played give 7'. How it was paused matters: a row
// stopped by another row keeps its seconds, while a tap on the row itself hides them.
TEST_F(TeacherDemoTest, OneRowPlaysAtATimeAndAPausedRowKeepsItsSeconds) {
    auto list = loadedList();
    TeacherDemoAudioPlayer* teacher = list->row(0);
    TeacherDemoAudioPlayer* mine = list->row(3);
    tap(teacher);
    EXPECT_TRUE(playing(teacher));
    EXPECT_TRUE(teacher->showsSeconds());
    engineOf(teacher).reachPosition(3000);
    EXPECT_EQ(teacher->label(), "单音节: 老师示范 7'");

    tap(mine);
    EXPECT_FALSE(playing(teacher));
    EXPECT_TRUE(playing(mine));
    EXPECT_EQ(teacher->label(), "单音节: 老师示范 7'");
    EXPECT_TRUE(mine->showsSeconds());
    for (int other : {1, 2, 4, 5}) {
        EXPECT_FALSE(playing(list->row(other))) << other;
    }

    // A tap on the playing row pauses it and hides its seconds; the next resumes it.
    engineOf(mine).reachPosition(2000);
    tap(mine);
    EXPECT_FALSE(playing(mine));
    EXPECT_EQ(mine->label(), "我的读音");
    tap(mine);
    EXPECT_TRUE(playing(mine));
    // The position is still 2000, so the second tap went on from there instead of starting over.
    EXPECT_EQ(engineOf(mine).positionMs(), 2000);
    EXPECT_EQ(mine->label(), "我的读音 8'");
}

TEST_F(TeacherDemoTest, ALongRecordingPlaysItsFirstTenSecondsOnly) {
    auto list = loadedList(25000);
    TeacherDemoAudioPlayer* mine = list->row(3);
    TeacherDemoAudioPlayer* teacher = list->row(0);
    // Only the learner's row is limited to the play window; the teacher's row has the same 25
    // second audio and shows all of it.
    EXPECT_EQ(mine->duration(), MyAudioPlayer::kPlayWindowMs);
    EXPECT_EQ(mine->secondsText(), "10");
    EXPECT_EQ(teacher->secondsText(), "25");
    tap(mine);
    EXPECT_EQ(mine->label(), "我的读音 10'");
    // The fake audio is 25 seconds long, so the stop at 10 seconds comes from the window and not
    // from the end of the file.
    engineOf(mine).reachPosition(10000);
    setup.scheduler.advance(1000);
    EXPECT_FALSE(playing(mine));
}

// Seconds are rounded down, so 9999 ms start at 9' and the 8999 ms left after one second show 8'.
// There is no change to minutes: 600000 ms show as 600'.
TEST_F(TeacherDemoTest, TheSecondsCountDownTheTeachersWholeFileAndTheLearnersFirstTenSeconds) {
    // A learner's 56 s recording plays its first 10 s, so one second in it shows 9'.
    const struct {
        qint64 lengthMs;
        const char* teacherAtStart;
        const char* teacherOneSecondIn;
        const char* mineAtStart;
        const char* mineOneSecondIn;
    } cases[] = {
        {9000, "单音节: 老师示范 9'", "单音节: 老师示范 8'", "我的读音 9'", "我的读音 8'"},
        {9999, "单音节: 老师示范 9'", "单音节: 老师示范 8'", "我的读音 9'", "我的读音 8'"},
        {10000, "单音节: 老师示范 10'", "单音节: 老师示范 9'", "我的读音 10'", "我的读音 9'"},
        {56000, "单音节: 老师示范 56'", "单音节: 老师示范 55'", "我的读音 10'", "我的读音 9'"},
        {61000, "单音节: 老师示范 61'", "单音节: 老师示范 60'", "我的读音 10'", "我的读音 9'"},
        {600000, "单音节: 老师示范 600'", "单音节: 老师示范 599'", "我的读音 10'", "我的读音 9'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lengthMs);
        // Each length gets its own list, because the length is given to an engine when it loads.
        auto list = loadedList(c.lengthMs);
        TeacherDemoAudioPlayer* teacher = list->row(0);
        TeacherDemoAudioPlayer* mine = list->row(3);
        tap(teacher);
        EXPECT_EQ(teacher->label(), QString::fromUtf8(c.teacherAtStart));
        engineOf(teacher).reachPosition(1000);
        EXPECT_EQ(teacher->label(), QString::fromUtf8(c.teacherOneSecondIn));
        tap(mine);
        EXPECT_EQ(mine->label(), QString::fromUtf8(c.mineAtStart));
        engineOf(mine).reachPosition(1000);
        EXPECT_EQ(mine->label(), QString::fromUtf8(c.mineOneSecondIn));
    }
}

// A failed load is tried again on the next tap, so the script in force at that moment decides the
// outcome.
TEST_F(TeacherDemoTest, RecordingsNeverUploadedDoNotPlayWhileTheTeachersDo) {
    setup.engines.script = [](FakeMediaEngine& engine) {
        engine.loadMode = FakeMediaEngine::LoadMode::fail;
    };
    auto list = std::make_unique<TeacherDemoList>(setup.environment());
    setup.scheduler.advance(2000);
    // An empty script leaves new engines at their default, which loads. The ones that failed above
    // stay failed until they are replaced.
    setup.engines.script = {};
    // The teacher's engine is rebuilt on its next play and then loads.
    tap(list->row(0));
    EXPECT_TRUE(playing(list->row(0)));

    // The script is set back to failing before the learner's row is tapped, so its second try
    // fails too and the row reports it.
    setup.engines.script = [](FakeMediaEngine& engine) {
        engine.loadMode = FakeMediaEngine::LoadMode::fail;
    };
    tap(list->row(3));
    EXPECT_FALSE(playing(list->row(3)));
    EXPECT_TRUE(list->row(3)->loadFailed());
}

// The row is fetched after the new result is in, because a row pointer taken before belongs to the
// old set. Id and format both change, so the address proves that neither was kept.
TEST_F(TeacherDemoTest, ANewResultRebuildsTheRowsForItsPaper) {
    auto list = loadedList();
    AiPaper other;
    other.id = QStringLiteral("second");
    other.urlPath = resultFolder;
    other.auFormat = QStringLiteral("wav");
    showResultOf(other);
    setup.scheduler.advance(2000);
    EXPECT_EQ(engineOf(list->row(5)).loads.back().location, resultFolder + "second_article.wav");
    ASSERT_TRUE(saveControlGrab(*list, "teacher_demo_list"));
}

TEST_F(TeacherDemoTest, TheDesktopDialogShowsTheRowsWithoutTheAdviserButton) {
    OverlayWindow w{QSize(1000, 768)};
    showTeacherDemoDialog(setup.environment());
    w.settle();
    auto* frame = w.window.findChild<BaseDialogDesktopBuilder*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->options().title, "老师示范");
    EXPECT_NE(frame->findChild<TeacherDemoList*>(), nullptr);
    EXPECT_EQ(w.window.findChild<QLabel*>("teacherDemoConsult"), nullptr);
    // A click beside the dialog must not close it.
    EXPECT_FALSE(w.overlay->dialogs().back().clickMaskDismiss);
    // The rows load on the scheduler's clock, so the picture is taken only after it has moved on.
    setup.scheduler.advance(2000);
    ASSERT_TRUE(saveControlGrab(w.window, "teacher_demo_dialog"));
}

// The sheet needs a window with a navigator to open on, hence the other base class; container and
// paper are set up as in the fixture above.
class TeacherDemoSheetTest : public RootNavigatorWindowTest {
protected:
    TeacherDemoSheetTest() {
        installProviderContainer();
        setDemoPaper();
    }
    TestAppContext context_;
    FakeMediaSetup setup;
};

TEST_F(TeacherDemoSheetTest, TheMobileSheetAddsTheAdviserButtonUnderTheRows) {
    open({600, 900});
    showBottomTeacherDemoSheet(basePage(), setup.environment());
    // Runs the opening animation to its end, so that the height below is the final one.
    animations_.advance(300);
    auto* sheet = qobject_cast<BottomModalSheet*>(topPage());
    ASSERT_NE(sheet, nullptr);
    // 630 is seven tenths of the window's height of 900.
    EXPECT_EQ(sheet->height(), 630);
    EXPECT_NE(sheet->findChild<TeacherDemoList*>(), nullptr);
    auto* button = sheet->findChild<QLabel*>("teacherDemoConsult");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "自己学？不如跟老师学！");
    setup.scheduler.advance(2000);
    ASSERT_TRUE(saveControlGrab(*window_, "teacher_demo_sheet"));
}

}  // namespace
