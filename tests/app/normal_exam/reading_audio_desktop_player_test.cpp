/*
 * Drives the two desktop bars that play reading audio, with fake engines and a hand-moved clock in
 * place of real media. The fixture builds a bar wired to a counting notifier and counting hooks; a
 * test then advances the scheduler until the audio plays, pushes positions or a completion into
 * the newest engine, and reads the bar and the counters. An engine belongs to the bar built last,
 * so the bar has to exist before the engine is fetched. A completion soon after creation is
 * dropped, so tests of a real ending call startPlaying() first.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "lib_base/widgets/tap_target.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/normal_exam_services.h"
#include "widget/audio_player/audio_seek_bar.h"
#include "widget/audio_player/desktop/article_audio_desktop_player.h"
#include "widget/audio_player/desktop/compare_course_practice_audio_desktop_player.h"

namespace {

const QString readingClip = QStringLiteral("https://content.example/lesson.mp3");

// The reading notifier, noting the positions reported and counting the moves to the next
// chapter.
class ReadingNotifierProbe : public ArticleReadingProvider {
public:
    ReadingNotifierProbe() : ArticleReadingProvider(testNormalExamServices()) {}

    // The base method is not called, so a report leaves the reading model as it was, and the value
    // stays empty until the first report arrives.
    void changedWithTime(std::chrono::milliseconds position) override {
        lastPositionMs = position.count();
    }
    // A QCoro task starts running at the call, so the count rises even if the caller does not
    // await it.
    QCoro::Task<void> nextChapter() override {
        ++moves;
        co_return;
    }
    void loop(bool words, bool articles) {
        ArticleReadingModel model = state();
        model.loopSingleWordWord = words;
        model.loopSingleArticle = articles;
        setState(model);
    }
    std::optional<qint64> lastPositionMs;
    int moves = 0;
};

class ReadingDesktopPlayerTest : public ::testing::Test {
protected:
    // The hooks capture the fixture, so a bar must not outlive it; the tests keep each bar in a
    // local pointer, which goes before the fixture does.
    std::unique_ptr<ArticleAudioDesktopPlayer> articleBar(
        int textType, bool isSingleItem = false, std::optional<qint64> limited = std::nullopt) {
        ReadingAudioDesktopPlayer::Fields fields;
        fields.url = readingClip;
        fields.textType = textType;
        fields.limitedDuration = limited;
        fields.onInitFinished = [this] { ++initsFinished; };
        ArticleAudioDesktopPlayer::Options options;
        options.isSingleItem = isSingleItem;
        options.onNextChapter = [this] { ++nextChapters; };
        auto bar = std::make_unique<ArticleAudioDesktopPlayer>(fields, options, &reading, nullptr,
                                                               setup.environment());
        bar->resize(420, 40);
        return bar;
    }

    std::unique_ptr<CompareCoursePracticeAudioDesktopPlayer> courseBar() {
        ReadingAudioDesktopPlayer::Fields fields;
        fields.url = QStringLiteral("https://content.example/course.mp3");
        fields.onInitFinished = [this] { ++initsFinished; };
        auto bar = std::make_unique<CompareCoursePracticeAudioDesktopPlayer>(
            fields, QStringLiteral("course"), 7, &reading, nullptr, setup.environment());
        bar->resize(420, 40);
        return bar;
    }

    // Loaded and playing, past the completion gap of its creation.
    void startPlaying() { setup.scheduler.advance(2500); }

    FakeMediaSetup setup;
    ReadingNotifierProbe reading;
    int initsFinished = 0;
    int nextChapters = 0;
};

TEST_F(ReadingDesktopPlayerTest, ThePositionIsShownAndFollowedOnlyBeforeTheEnd) {
    // The engine withholds the length on load, which leaves the bar playing without a total until
    // the test sends one by hand.
    setup.engines.script = [](FakeMediaEngine& engine) { engine.reportDurationOnLoad = false; };
    auto bar = articleBar(1);
    startPlaying();
    FakeMediaEngine& engine = *setup.engines.last();
    ASSERT_TRUE(bar->isPlaying());
    EXPECT_EQ(initsFinished, 1);

    engine.reachPosition(1500);  // the length is not known yet
    EXPECT_EQ(reading.lastPositionMs, std::nullopt);
    EXPECT_EQ(bar->seekBar()->progress(), 0);

    // With 10000 known, 2500 lies before the end and is both shown and passed on.
    emit engine.durationChanged(10000);
    engine.reachPosition(2500);
    EXPECT_EQ(reading.lastPositionMs, 2500);
    EXPECT_EQ(bar->seekBar()->progress(), 2500);
    EXPECT_EQ(bar->seekBar()->total(), 10000);
    EXPECT_TRUE(saveControlGrab(*bar, QStringLiteral("article_audio_desktop_playing")));

    // A position equal to the length counts as the end, not as progress: the notifier still holds
    // 2500 from the report before.
    engine.reachPosition(10000);
    EXPECT_EQ(reading.lastPositionMs, 2500);
}

TEST_F(ReadingDesktopPlayerTest, TheEndReplaysOrMovesTheReadingOn) {
    struct Case {
        const char* name;
        int textType;
        bool loopWords;
        bool loopArticles;
        bool isSingleItem;
        bool movesOn;
    };
    // Type 1 obeys the word flag, type 2 the article flag, and type 0 neither. The unlooped rows
    // for types 1 and 2 switch on the flag of the other type, so a bar that read the wrong flag
    // would replay and fail. The last row has both flags off, which leaves isSingleItem as the
    // sole cause of the replay.
    const Case cases[] = {
        {"a word list without looping", 1, false, true, false, true},
        {"a looped word list", 1, true, false, false, false},
        {"a passage without looping", 2, true, false, false, true},
        {"a looped passage", 2, false, true, false, false},
        {"single characters loop never", 0, true, true, false, true},
        {"a single item replays", 1, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reading.loop(c.loopWords, c.loopArticles);
        reading.moves = 0;
        nextChapters = 0;
        auto bar = articleBar(c.textType, c.isSingleItem);
        startPlaying();
        FakeMediaEngine& engine = *setup.engines.last();
        // Starting the audio has already logged a play call; without this clearing, the check
        // below would find that one and not the replay.
        engine.calls.clear();
        engine.complete();
        EXPECT_EQ(reading.moves, c.movesOn ? 1 : 0);
        EXPECT_EQ(nextChapters, c.movesOn ? 1 : 0);
        EXPECT_EQ(engine.calls.contains(QStringLiteral("play")), !c.movesOn);
        EXPECT_EQ(bar->isPlaying(), !c.movesOn);
    }
}

TEST_F(ReadingDesktopPlayerTest, TheCourseBarMovesOnWithoutASingleItemOrItsOwnHook) {
    // The text type is left at its default and the article flag stays off, so the word flag alone
    // decides between the two rows.
    const struct {
        bool loopWords;
        bool movesOn;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loopWords);
        reading.loop(c.loopWords, false);
        reading.moves = 0;
        auto bar = courseBar();
        startPlaying();
        setup.engines.last()->complete();
        EXPECT_EQ(reading.moves, c.movesOn ? 1 : 0);
        EXPECT_EQ(bar->isPlaying(), !c.movesOn);
        EXPECT_EQ(initsFinished, 1);
        // Set back by hand because the fixture lives through both rounds, and each new bar should
        // report exactly one finished start.
        initsFinished = 0;
    }
    auto bar = courseBar();
    startPlaying();
    EXPECT_TRUE(saveControlGrab(*bar, QStringLiteral("compare_course_practice_audio_desktop")));
}

TEST_F(ReadingDesktopPlayerTest, AnEndSoonAfterTheStartIsNoEnd) {
    auto bar = articleBar(1);
    setup.scheduler.advance(700);  // loaded and playing, 700 ms after its creation
    ASSERT_TRUE(bar->isPlaying());
    // 700 ms is still inside the gap that startPlaying() steps over with 2500 ms, so this
    // completion neither moves the reading on nor calls the hook.
    setup.engines.last()->complete();
    EXPECT_EQ(reading.moves, 0);
    EXPECT_EQ(nextChapters, 0);
}

TEST_F(ReadingDesktopPlayerTest, ALimitedPassageEndsAtItsLimit) {
    auto bar = articleBar(2, false, 4000);
    startPlaying();
    FakeMediaEngine& engine = *setup.engines.last();
    engine.reachPosition(3000);
    // The total is the limit of 4000, not the length of the audio.
    EXPECT_EQ(bar->seekBar()->total(), 4000);
    EXPECT_EQ(reading.moves, 0);
    // No completion is sent here: passing 4000 is enough to end the passage, so the move comes
    // from the position report itself.
    engine.reachPosition(4100);
    EXPECT_EQ(reading.moves, 1);
}

TEST_F(ReadingDesktopPlayerTest, OneBarPlaysAtATimeAndTheArticleBarStopsWhenItGoes) {
    auto article = articleBar(1);
    startPlaying();
    // Taken before the course bar exists, since last() would then return that bar's engine.
    FakeMediaEngine& articleEngine = *setup.engines.last();
    ASSERT_TRUE(article->isPlaying());

    auto course = courseBar();
    startPlaying();
    EXPECT_TRUE(course->isPlaying());
    EXPECT_FALSE(article->isPlaying());
    EXPECT_EQ(GlobalAudioController::current(), course.get());

    // Tapping play on the stopped bar takes playback over again, so the exclusion works in both
    // directions.
    article->playButton()->tap();
    QCoreApplication::processEvents();
    EXPECT_TRUE(article->isPlaying());
    EXPECT_FALSE(course->isPlaying());

    EXPECT_EQ(articleEngine.playbackState(), MediaPlaybackState::playing);
    // Destroying the playing bar clears the current player, and the bar it had stopped does not
    // resume by itself.
    article.reset();
    EXPECT_EQ(GlobalAudioController::current(), nullptr);
    EXPECT_FALSE(course->isPlaying());
}

}  // namespace
