/*
 * Runs an article with a teacher's video through loading, scoring and playback. The fixture
 * replaces the pinned engine with a follow reading one, and each test first loads the course into
 * the global reading state, from which it takes teacher, timestamps, paragraphs and video URL.
 * Scoring goes the other way, through the fixture's own test provider, so reading a line leaves
 * the loaded article in place. Playback needs real time while the app's scheduler is moved by
 * hand, so waitInRealTime keeps the two in step.
 */
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>

#include "normal_exam/follow_reading_engine_fixture.h"
#include "normal_exam/normal_exam_test/normal_exam_test_fixture.h"
#include "support/clog_tail.h"
#include "support/test_app_context.h"
#include "utils/fix_number.h"
#include "utils/scoring_context.h"
#include "widget/video_player/article_video_player.h"

namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

const QString kVideoCourse = QStringLiteral("ne-video-1");

// The stand-in's short article studied with a teacher's video: its course, text, teachers and
// video on the content host, and the engine stand-in pinned per sentence.
class NormalExamVideoContentTest : public NormalExamTestEngineTest {
protected:
    void SetUp() override {
        NormalExamTestEngineTest::SetUp();
        // The base SetUp creates the provider and gives it the pinned engine, so the swap has to
        // come after it. Attempts queued on the base's `engine`, as readItem does, no longer reach
        // this provider.
        provider->setEngine(followEngine);
    }

    void loadVideoContent() { loadFirstContent(kVideoCourse, 0, kPassageTextType, true); }

    // No separator is added after the base URL, so it has to end with a slash itself.
    static QString folder() { return server->baseUrl().toString() + "zeltest/normal_exam/video/"; }

    // The follow reading of one line: recorded, stopped and scored as the video page scores it.
    double followRead(const LineContentEntity& line) {
        // Each line starts from a newly initialised item, and the subject is fetched after
        // initData so that it belongs to this reading.
        provider->initData(kPassageTextType, QStringLiteral("作品2号"));
        const auto subject = provider->getTestSubject();
        provider->startRecording(StringUtils::getWordTestFormWordPin(line.wordList),
                                 kPassageTextType);
        StopOutcome outcome = stop(kPassageTextType);
        EXPECT_FALSE(outcome.failure) << outcome.failure.value_or(QString()).toStdString();
        subject->type = kPassageTextType;
        // Type, counts and marks are all set before overSub runs on the subject.
        subject->realReadCountSub = 0;
        subject->realReadTimeSub = 0.0;
        subject->dyeWordPins = line.wordList;
        const ScoringContext scoring = ScoringContext::current(testPreferences());
        // Unlike readItem, this passes no chapter index and skips getOrgUserReduce, so the result
        // is the item's own score before any reduction for the user.
        return FixNumber::fixNumber(
            subject->overSub(outcome.chars, scoring.inputs(), std::nullopt, scoring.switches()), 1);
    }

    // Waits for `done` with the hand-moved clock following the real one, as a player needs.
    bool waitInRealTime(const std::function<bool()>& done, int limitMs) {
        QElapsedTimer clock;
        clock.start();
        qint64 moved = 0;
        return QTest::qWaitFor(
            [&] {
                const qint64 now = clock.elapsed();
                // Only the time since the last poll is added: polls at 10 ms and 25 ms advance the
                // scheduler by 10 and then 15. The advance comes before the check, so `done` sees
                // the effect of timers that have just come due.
                scheduler->advance(milliseconds(now - moved));
                moved = now;
                return done();
            },
            limitMs);
    }

    std::shared_ptr<FollowReadingEngine> followEngine = std::make_shared<FollowReadingEngine>();
};

TEST_F(NormalExamVideoContentTest, TheVideoAndTheTextPagesEachGetTheirTeachersTimesAndMark) {
    const struct {
        const char* name;
        bool isVideo;
        const char* teacher;
        // Six stamps answer the 3 + 3 lines checked below, and in both cases the 400-character
        // mark falls on the last of them.
        SentenceTimestamps stamps;
        milliseconds word400;
        QString videoUrl;
    } cases[] = {
        {"video: the video teacher's own text",
         true,
         "v1",
         {0ms, 2190ms, 7240ms, 12610ms, 17620ms, 23700ms},
         23700ms,
         folder() + "teacher/v1.mp4"},
        {"text: the content's text, its first audio teacher",
         false,
         "a1",
         {0ms, 2020ms, 6740ms, 11740ms, 16410ms, 22060ms},
         22060ms,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reading state is shared by both passes. With the video case first, the empty URL
        // expected of the text case also shows that the earlier video does not linger.
        loadFirstContent(kVideoCourse, 0, kPassageTextType, c.isVideo);
        const ArticleReadingModel& state = reading().state();
        ASSERT_FALSE(state.loadError);
        ASSERT_TRUE(state.currentContent);
        EXPECT_EQ(state.currentContent->contentId, "ne-v-0");
        ASSERT_TRUE(state.currentTeacher);
        EXPECT_EQ(state.currentTeacher->teacherId, c.teacher);
        EXPECT_EQ(state.timeStamps, c.stamps);
        EXPECT_EQ(state.word400Timestamp, c.word400);
        EXPECT_EQ(state.videoUrl, c.videoUrl);
        EXPECT_EQ(state.mp3, folder() + "v1/essay_0_0.mp3");
        // A title and two sentences, then a paragraph of three sentences, the mark in its second.
        ASSERT_EQ(state.originalParagraphs->size(), 2u);
        EXPECT_EQ(state.originalParagraphs->at(0).size(), 3u);
        EXPECT_EQ(state.originalParagraphs->at(1).size(), 3u);
        EXPECT_EQ(state.rawString.count(QStringLiteral("//")), 1);
    }
}

TEST_F(NormalExamVideoContentTest, EachSentencesFollowReadingScoresInItsFeedbackBand) {
    loadVideoContent();
    const ArticleParagraphs& paragraphs = *reading().state().paragraph;
    followEngine->learnArticle(paragraphs);
    std::vector<const LineContentEntity*> lines;
    for (const ArticleParagraph& paragraph : paragraphs) {
        for (const LineContentEntity& line : paragraph) {
            // The pointers lead into the reading state's paragraphs, so nothing may reload the
            // article while they are in use.
            lines.push_back(&line);
        }
    }
    // Sentence 0 is the title, which holds no marks and so nothing to read.
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.front()->wordList.empty());
    std::set<int> bands;
    // Backwards: the band follows the sentence, not the order of reading.
    for (size_t i = lines.size(); i-- > 1;) {
        // The condition compares before it decrements: six lines give 5, 4, 3, 2, 1, and index 0,
        // the title, is left out.
        SCOPED_TRACE(i);
        const double score = followRead(*lines[i]);
        const int band = FollowReadingEngine::bandOfSentence(static_cast<int64_t>(i));
        EXPECT_EQ(FollowReadingEngine::bandOfScore(score), band) << "score " << score;
        bands.insert(band);
    }
    // Without this, an article whose sentences all fell into one band would still pass the loop
    // above.
    EXPECT_EQ(bands.size(), static_cast<size_t>(FollowReadingEngine::kBands));
}

TEST_F(NormalExamVideoContentTest, TheTeachersVideoPlaysFromTheContentHost) {
    loadVideoContent();
    const ArticleReadingModel& state = reading().state();
    ASSERT_FALSE(state.videoUrl.isEmpty());
    // The content host has the video, so a failed load below is the machine's.
    QNetworkAccessManager network;
    // The caller owns a reply from QNetworkAccessManager, and being declared after the manager it
    // is destroyed before it.
    const std::unique_ptr<QNetworkReply> head(network.head(QNetworkRequest(QUrl(state.videoUrl))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return head->isFinished(); }, 5000));
    EXPECT_EQ(head->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_EQ(head->header(QNetworkRequest::ContentTypeHeader).toString(), "video/mp4");
    // Opened before the player exists, so that a load failure can be looked up in the log
    // afterwards.
    ClogTail log;
    ArticleVideoPlayer player(testPreferences(), state.videoUrl, nullptr,
                              MediaEnvironment::system());
    player.resize(390, 844);
    player.show();
    const auto initialized = [&] { return player.hasInitialized(); };
    // The wait outlasts the player's own load limit by two seconds, leaving it time to give up and
    // log why.
    if (!waitInRealTime(initialized, BaseVideoPlayer::loadLimitMs + 2000)) {
        const QStringList failed = log.linesWith(QStringLiteral("initialize failed"));
        GTEST_SKIP() << "this machine cannot load the video: "
                     << (failed.isEmpty() ? "no answer from the backend"
                                          : failed.last().toStdString());
    }
    MiniController* video = player.controller();
    ASSERT_NE(video, nullptr);
    if (!waitInRealTime([&] { return video->positionMs() > 300; }, 5000)) {
        GTEST_SKIP() << "the backend loaded the video but playback never moved (no sink)";
    }
    // The sentences and the 400-character mark lie inside the video.
    EXPECT_TRUE(waitInRealTime([&] { return video->durationMs() > 0; }, 3000));
    // For this teacher the mark is at 23700 ms, so the video has to run longer than that.
    EXPECT_GT(video->durationMs(), state.word400Timestamp.count());
    EXPECT_GE(state.word400Timestamp, state.timeStamps.back());
}

}  // namespace
