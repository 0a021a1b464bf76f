/*
 * Exercises the audio players for recordings and references against a fake engine and a scheduler
 * moved by hand. A test builds a player through loaded(), which also lets time pass, then feeds
 * positions or completions to the newest engine and checks the bar, the play calls and the reading
 * state. Two time limits run through the tests: the bar follows reports at most once in 100 ms,
 * and completions closer than 2000 ms together are dropped. This is why the clock is advanced
 * before many of the reports.
 */
#include <gtest/gtest.h>

#include <chrono>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include "lib_base/widgets/tap_target.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "support/audio_test_fakes.h"
#include "support/clog_tail.h"
#include "support/controls_grab.h"
#include "support/provider_container.h"
#include "widget/audio_player/article_audio_player.h"
#include "widget/audio_player/audio_seek_bar.h"
#include "widget/audio_player/basic_train_audio_player.h"
#include "widget/audio_player/exam_practise_audio_player.h"
#include "widget/audio_player/machine_result_audio_player.h"
#include "widget/audio_player/speech_record_audio_player.h"
#include "widget/progress_bar/custom_progress_bar.h"

namespace {

using namespace std::chrono_literals;

const QString kReference = QStringLiteral("https://content.example/reference.mp3");

class ReferencePlayersTest : public ::testing::Test {
protected:
    // The file has to exist on disk for a local path to be played. The engines are fakes, so three
    // bytes are enough content.
    ReferencePlayersTest() {
        QFile clip(recording);
        clip.open(QIODevice::WriteOnly);
        clip.write("ID3");
    }

    // A member whose audio is loaded and followed, `settleMs` after its creation.
    template <class Player, class... Arguments>
    std::unique_ptr<Player> loaded(qint64 settleMs, Arguments&&... arguments) {
        // Every player built here takes its parent and the environment as its last two arguments,
        // so callers pass just what comes before them.
        auto player = std::make_unique<Player>(std::forward<Arguments>(arguments)..., nullptr,
                                               setup.environment());
        player->resize(400, 60);
        setup.scheduler.advance(settleMs);
        return player;
    }
    // Returns the engine created last; a test with a second player must keep a reference to the
    // first engine.
    FakeMediaEngine& engine() { return *setup.engines.last(); }
    // Counts over the engine's whole life, so callers compare a value taken before an event with
    // one taken after it.
    qsizetype plays() const { return setup.engines.last()->calls.count(QStringLiteral("play")); }

    // Declared ahead of the path below because members are initialised in this order and the path
    // is built from the folder.
    QTemporaryDir folder;
    // The learner's recording or a downloaded reference, on disk.
    const QString recording = folder.filePath(QStringLiteral("recording.mp3"));
    FakeMediaSetup setup;
};

TEST_F(ReferencePlayersTest, PositionReportsMoveTheBarAtMostOncePer100Ms) {
    auto player = loaded<MachineResultAudioPlayer>(2000, recording, std::nullopt);
    // This player loads its audio without starting it, so the test has to start it.
    player->togglePlay();

    ASSERT_TRUE(player->isPlaying());

    struct Report {
        qint64 afterMs;  // since the previous report
        qint64 positionMs;
        qint64 shownMs;  // the bar afterwards
    };
    // The 100 ms run from the last report shown, not from the last one received. After 1000 is
    // shown, 1050 comes at 0 ms and 1100 at 99 ms, and both are dropped; 1200 comes at 100 ms and
    // is shown. Then 1240 at 40 ms is dropped, and 1300 at 40 + 60 = 100 ms is shown.
    const Report reports[] = {{0, 1000, 1000}, {0, 1050, 1000},  {99, 1100, 1000},
                              {1, 1200, 1200}, {40, 1240, 1200}, {60, 1300, 1300}};
    for (const Report& report : reports) {
        SCOPED_TRACE(report.positionMs);
        setup.scheduler.advance(report.afterMs);
        engine().reachPosition(report.positionMs);
        EXPECT_EQ(player->seekBar()->progress(), report.shownMs);
    }
    EXPECT_EQ(player->position(), 1300);
    EXPECT_TRUE(saveControlGrab(*player, QStringLiteral("machine_result_audio_player_playing")));
}

TEST_F(ReferencePlayersTest, AResultRecordingMissingOnDiskPlaysTheOnlineCopy) {
    const QString online = QStringLiteral("https://content.example/part2.mp3");
    auto player =
        loaded<MachineResultAudioPlayer>(2000, QStringLiteral("/no/such/part2.mp3"), online);
    ASSERT_FALSE(engine().loads.empty());
    // The last load counts: it must be the online address, and loading alone does not start
    // playback.
    EXPECT_EQ(engine().loads.back(), (MediaSource{MediaSource::Kind::url, online}));
    EXPECT_FALSE(engine().isPlaying());
}

TEST_F(ReferencePlayersTest, ABasicTrainingReferenceRepeatsOnlyAfterTheCompletionGap) {
    // Created at 0: completions are counted from then on, one per 2000 ms at most.
    auto player = loaded<BasicTrainAudioPlayer>(0, recording, true);
    setup.scheduler.advance(600);
    ASSERT_TRUE(player->isPlaying());

    struct Completion {
        qint64 atMs;  // since the player's creation
        bool repeats;
    };
    qint64 now = 600;
    // The gap runs from the last completion accepted. 1500 is under 2000 from creation and is
    // dropped; 2100 is accepted; 4000 is 1900 after that and is dropped; 4200 is 2100 after it and
    // is accepted. Had the dropped one at 1500 restarted the gap, 2100 would have been dropped
    // too.
    for (const Completion& c : {Completion{1500, false}, Completion{2100, true},
                                Completion{4000, false}, Completion{4200, true}}) {
        SCOPED_TRACE(c.atMs);
        setup.scheduler.advance(c.atMs - now);
        now = c.atMs;
        // Puts the engine back into play after the previous completion. It comes before the count
        // is taken, so it is not mistaken for a repeat.
        engine().play();
        engine().reachPosition(5000);
        const qsizetype before = plays();
        engine().complete();
        // Advancing by zero runs work that is already due without moving the clock.
        setup.scheduler.advance(0);
        EXPECT_EQ(plays() > before, c.repeats);
        if (c.repeats) {
            EXPECT_EQ(player->position(), 0);
            EXPECT_EQ(player->seekBar()->progress(), 0);
        }
    }
}

TEST_F(ReferencePlayersTest, AReportAtTheEndRewindsAndPausesTheLoopingReferences) {
    auto basic = loaded<BasicTrainAudioPlayer>(2000, recording, true);
    FakeMediaEngine& basicEngine = engine();
    ASSERT_TRUE(basic->isPlaying());
    // Steps past the 100 ms limit so that the report of 4000 reaches the bar.
    setup.scheduler.advance(200);
    basicEngine.reachPosition(4000);
    ASSERT_EQ(basic->seekBar()->progress(), 4000);
    EXPECT_TRUE(saveControlGrab(*basic, QStringLiteral("basic_train_audio_player_playing")));

    // No time passes after the report of 4000, so the return to 0 also shows that the rewind is
    // not held back by the 100 ms limit.
    basicEngine.reachPosition(10000);

    EXPECT_EQ(basic->seekBar()->progress(), 0);
    EXPECT_EQ(basicEngine.seeks.back(), 0);
    EXPECT_FALSE(basic->isPlaying());
    // The picture shown while stopped is the one with pause in its file name.
    EXPECT_EQ(basic->stateImage(),
              QStringLiteral("assets/image/train/test/basicstrain_ic_pause.png"));
}

TEST_F(ReferencePlayersTest, AChapterReadingLoadsAndPlaysOnItsFirstTapOnly) {
    // No length is reported, so the loaded state checked below cannot depend on one.
    setup.engines.script = [](FakeMediaEngine& e) { e.reportDurationOnLoad = false; };
    auto chapter = loaded<ExamPractiseAudioPlayer>(2000, kReference);
    EXPECT_FALSE(chapter->isPlaying());
    EXPECT_EQ(chapter->progressBar()->findChildren<QLabel*>().size(), 2u);
    EXPECT_TRUE(saveControlGrab(*chapter, QStringLiteral("exam_practise_audio_player_idle")));

    // Creation left the player idle; this tap starts both the load and the playback, and the next
    // one pauses.
    chapter->tap();
    setup.scheduler.advance(2000);
    EXPECT_TRUE(chapter->loaded());
    EXPECT_FALSE(chapter->loading());
    EXPECT_TRUE(chapter->isPlaying());

    chapter->tap();
    EXPECT_FALSE(chapter->isPlaying());
    EXPECT_EQ(chapter->controlImage(),
              QStringLiteral("assets/image/areaPaper/train_ic_pause@2x.png"));
}

TEST_F(ReferencePlayersTest, ArticleAudioFollowsTheTextAndEndsByItsTextType) {
    installProviderContainer();
    ArticleReadingProvider& reading = globalProvider().readNotifier(articleReadingProvider);
    struct Case {
        int textType;
        bool loopWords;
        bool loopArticle;
        bool replays;
    };
    // Single characters move on even with both flags set. For the other types each pair of rows
    // swaps the two flags, so following the wrong one would reverse the expected outcome.
    for (const Case& c : {Case{ArticleAudioPlayer::singleCharacters, true, true, false},
                          Case{ArticleAudioPlayer::wordList, true, false, true},
                          Case{ArticleAudioPlayer::wordList, false, true, false},
                          Case{ArticleAudioPlayer::shortArticle, false, true, true},
                          Case{ArticleAudioPlayer::shortArticle, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.textType << c.loopWords << c.loopArticle);
        // Three sentences starting at 0, 2 and 5 seconds.
        ArticleReadingModel model;
        model.loopSingleWordWord = c.loopWords;
        model.loopSingleArticle = c.loopArticle;
        model.paragraph =
            std::make_shared<ArticleParagraphs>(ArticleParagraphs{ArticleParagraph(3)});
        model.timeStamps = {0ms, 2000ms, 5000ms};
        reading.setState(model);
        // This test uses the real notifier, so a move to the next chapter is recognised by its log
        // line. A tail made per case keeps the counts apart.
        ClogTail log;
        int inits = 0;
        auto article = loaded<ArticleAudioPlayer>(2500, QStringLiteral("c1"), kReference,
                                                  c.textType, [&inits] { ++inits; });
        ASSERT_TRUE(article->isPlaying());
        EXPECT_GE(inits, 1);

        engine().reachPosition(3000);
        // 3000 lies between the starts at 2000 and 5000, which is the second sentence, index 1.
        EXPECT_EQ(reading.state().sentenceIndexInArticle, 1);
        // Clears the 100 ms limit, so the bar staying at 3000 is due to the report being at the
        // end and not to its arriving too early.
        setup.scheduler.advance(200);
        engine().reachPosition(10000);  // at the end: neither the bar nor the text moves
        EXPECT_EQ(reading.state().sentenceIndexInArticle, 1);
        EXPECT_EQ(article->seekBar()->progress(), 3000);

        const qsizetype before = plays();
        engine().complete();
        setup.scheduler.advance(0);
        EXPECT_EQ(plays() > before, c.replays);
        EXPECT_EQ(log.linesWith(QStringLiteral("nextChapter")).size(), c.replays ? 0 : 1);
    }
}

TEST_F(ReferencePlayersTest, ASpeakingRecordPlaysAndPausesFromItsRoundButton) {
    auto record = loaded<SpeechRecordAudioPlayer>(2000, recording);
    record->resize(400, 160);
    ASSERT_EQ(record->playButton()->objectName(), QStringLiteral("play_button"));
    record->playButton()->tap();
    QCoreApplication::processEvents();
    EXPECT_TRUE(record->isPlaying());
    // The same step past the 100 ms limit, so that 2500 is shown.
    setup.scheduler.advance(200);
    engine().reachPosition(2500);
    EXPECT_EQ(record->seekBar()->progress(), 2500);
    EXPECT_TRUE(saveControlGrab(*record, QStringLiteral("speech_record_audio_player_playing")));
    record->playButton()->tap();
    QCoreApplication::processEvents();
    EXPECT_FALSE(record->isPlaying());
}

}  // namespace
