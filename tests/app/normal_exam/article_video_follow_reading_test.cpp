/*
 * Drives the follow-reading cycle by calling the reading provider directly, with video positions
 * fed in as ticks and engine results scripted by the test. A cycle runs in a fixed order:
 * followSentence places the sentence and starts its demo, playTheDemo sends the tick that hands
 * over to the recording, and stop waits for the score. The state, the loop window, the list of
 * seeks and the engine's counters are shared by these steps, so the tests clear or reset what an
 * earlier step left before they compare.
 */
#include <cmath>
#include <vector>

#include <QPromise>
#include <QTest>

#include "normal_exam/article_video_fixture.h"
#include "support/clog_tail.h"
#include "utils/random_source.h"

namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

// Answers its draws in turn, the last one again once they are used up.
class ScriptedChance : public RandomSource {
public:
    // At least one draw is needed: with an empty list there is no last draw to repeat, and the
    // index would fall outside the vector.
    explicit ScriptedChance(std::vector<double> draws) : draws_(std::move(draws)) {}
    double nextDouble() const override {
        // The index stops at the last draw while the count goes on. With the draws {0.0} a second
        // call returns 0.0 again and leaves taken at 2, so an unexpected extra draw shows up in
        // the count.
        const double draw = draws_[std::min(taken, draws_.size() - 1)];
        ++taken;
        return draw;
    }
    // Mutable because the overridden nextDouble is const yet has to move on to the next draw.
    mutable std::size_t taken = 0;

private:
    std::vector<double> draws_;
};

class ArticleVideoFollowReadingTest : public ArticleVideoTest {
protected:
    // The provider was given the address of a ScriptedChance that is local to a test, so that
    // address must not stay behind after the test.
    void TearDown() override { reading().setFeedbackRandom(nullptr); }

    // The follow button's start of sentence `index` of the article.
    void followSentence(int64_t index) {
        // The index in the article and the pair of paragraph and sentence indices name the same
        // place and have to be set together. Index 2, for example, is sentence 0 of paragraph 1,
        // as the first paragraph holds two sentences.
        ArticleReadingModelChanges at;
        at.sentenceIndexInArticle = index;
        const ArticleSentenceModel place = reading().getParagraphAndSentenceIndex(index);
        at.paragraphIndex = place.paragraphIndex;
        at.sentenceIndex = place.sentenceIndex;
        given(at);
        // The place is set first because the demo's loop window is taken from the current
        // sentence. The frame afterwards lets the panel and the video follow the new state.
        reading().setPlayReadingState();
        nextFrame();
    }
    // The demo plays until the tick 1000 ms before the window's end hands over.
    void playTheDemo() { tickAt(reading().loopEndTime().count() - 1000); }
    // Gives true when the recording was scored, and false when it failed or was left before its
    // score came.
    bool stop() { return waitFor(reading().stopRecord()); }
    const LineContentEntity& line(std::size_t paragraph, std::size_t sentence) const {
        return state().paragraph->at(paragraph).at(sentence);
    }
    // A mark without a colour gives an empty string, so an uncoloured sentence still yields one
    // entry for each mark and can be compared by position.
    QStringList dyesOf(const LineContentEntity& line) const {
        QStringList dyes;
        for (const auto& mark : line.wordList) {
            dyes << mark->dye.value_or(QString());
        }
        return dyes;
    }
};

TEST_F(ArticleVideoFollowReadingTest, OneSentenceGoesFromTheDemoThroughTheRecordingToItsScore) {
    followSentence(1);
    EXPECT_EQ(state().panelPosition, PanelPosition::bottom);
    EXPECT_EQ(panel_->panelHeightFactor(), panelHeightFraction(PanelPosition::bottom));
    EXPECT_EQ(state().followReadingState, FollowReadingState::playReading);
    EXPECT_EQ(reading().loopStartTime(), 2000ms);
    EXPECT_EQ(reading().loopEndTime(), 4000ms);
    // Exactly one seek, to the start of the window, shows that the demo is not restarted while it
    // plays.
    EXPECT_EQ(video().seeks, std::vector<qint64>{2000});
    EXPECT_TRUE(reading().isPlaying());

    // The tick ends the demo and starts the recording; later ticks and the button start none.
    playTheDemo();
    // The window is 2000 to 4000 ms, so the demo was handed over by a tick at 4000 - 1000 = 3000
    // ms.
    EXPECT_EQ(state().followReadingState, FollowReadingState::followReading);
    EXPECT_FALSE(reading().isPlaying());
    EXPECT_TRUE(test().isRecording());
    // A later tick and a direct call both arrive while recording. The single reference text below
    // proves that neither began a second recording.
    tickAt(3100);
    reading().setFollowReadingState();
    nextFrame();
    EXPECT_FALSE(reading().isPlaying());
    EXPECT_EQ(engine_->references, QStringList{"花开了。"});
    EXPECT_EQ(engine_->types, std::vector<int>{2});

    // The result is queued before the stop, so that the stop finds it.
    engine_->attempts.push_back(PinnedScoreTrainEngine::uniform(95));
    ASSERT_TRUE(stop());
    EXPECT_FALSE(test().isRecording());
    const TestSubject& item = *test().getTestSubject();
    EXPECT_EQ(item.type, 2);
    EXPECT_EQ(item.time, 30);
    EXPECT_EQ(item.realReadCountSub, 0);
    EXPECT_GT(item.score, 80);
    // Rounding to a tenth has to leave the score unchanged: 87.4 passes, 87.43 would not.
    EXPECT_EQ(item.score, std::round(item.score * 10) / 10) << "one decimal";
    // The sentence's own marks are coloured and are the item's.
    EXPECT_EQ(item.dyeWordPins, line(0, 1).wordList);
    // The comparison takes the first three marks, the characters; the closing full stop is left
    // out.
    EXPECT_EQ(dyesOf(line(0, 1)).mid(0, 3), (QStringList{"0", "0", "0"}));
    // The address kept for playback and the path given to the engine both come from the paper's
    // id, so they have to agree.
    EXPECT_EQ(state().testVoiceOnlineUrl,
              ArticleReadingTestProvider::recordingPathOf(test().state().aiPaper->id));
    EXPECT_EQ(engine_->paths, QStringList{state().testVoiceOnlineUrl});

    reading().setFollowDoneState();
    EXPECT_TRUE(reading().isFollowReadingStateDone());

    // On to the next sentence, whose demo starts at once.
    video().seeks.clear();
    // Sentence 1 closes the first paragraph, so this step also has to move the paragraph index on
    // and put the sentence index back to 0.
    reading().readingNextSentence();
    nextFrame();
    EXPECT_EQ(state().sentenceIndexInArticle, 2);
    EXPECT_EQ(state().paragraphIndex, 1);
    EXPECT_EQ(state().sentenceIndex, 0);
    EXPECT_EQ(state().followReadingState, FollowReadingState::playReading);
    EXPECT_EQ(reading().loopStartTime(), 4000ms);
    EXPECT_EQ(reading().loopEndTime(), 6000ms);
    EXPECT_EQ(video().seeks, std::vector<qint64>{4000});

    // Leaving plays on from the sentence's start with the window kept.
    reading().exitFollowReading();
    nextFrame();
    EXPECT_EQ(state().followReadingState, FollowReadingState::none);
    EXPECT_EQ(state().panelPosition, PanelPosition::middle);
    EXPECT_EQ(panel_->panelHeightFactor(), panelHeightFraction(PanelPosition::middle));
    // Leaving keeps the loop window, unlike a content load, which sets both of its ends to 0.
    EXPECT_EQ(reading().loopEndTime(), 6000ms);
    EXPECT_TRUE(reading().isPlaying());
    // The one stop belongs to the scored recording; leaving with nothing being recorded adds none.
    EXPECT_EQ(engine_->stops, 1);
}

// Two calls and then the hand-over tick all ask for a recording. The first one wins, and the
// engine sees one reference text.
TEST_F(ArticleVideoFollowReadingTest, TheButtonStartsTheRecordingBeforeTheTickCould) {
    followSentence(0);
    reading().setFollowReadingState();
    reading().setFollowReadingState();
    playTheDemo();
    EXPECT_EQ(state().followReadingState, FollowReadingState::followReading);
    EXPECT_EQ(engine_->references, QStringList{"春天。"});
    EXPECT_FALSE(reading().isPlaying());
}

// An empty result and the text "null" both count as nothing heard and show the toast. An error
// text and a failed stop are logged and show none. All four end in the same state.
TEST_F(ArticleVideoFollowReadingTest, AFailedEvaluationOffersTheSentenceAgainWithNothingRecording) {
    const struct {
        const char* name;
        PinnedScoreTrainEngine::Attempt attempt;
        const char* toast;
        bool logged;
    } cases[] = {
        {"no speech", {{}, QString(), false, 1000}, "结果为空，请重试", false},
        {"a null result", {{}, QStringLiteral("null"), false, 1000}, "结果为空，请重试", false},
        {"an engine error", {{}, QStringLiteral("Error: timeout"), false, 1000}, "", true},
        {"a failed stop", {{}, std::nullopt, true, 1000}, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew in each round so that lines are counted per case: the last two cases both log,
        // and each expects exactly one line.
        const ClogTail log;
        // Blanks the toast of the round before, as the cases that only log expect an empty
        // message.
        toastUtils().show({});
        followSentence(0);
        playTheDemo();
        ASSERT_TRUE(test().isRecording());
        engine_->attempts.push_back(c.attempt);
        EXPECT_FALSE(stop());
        EXPECT_EQ(toast(), c.toast);
        EXPECT_EQ(log.linesWith("stopRecord stopRecord e:").size(), c.logged ? 1 : 0);
        EXPECT_FALSE(test().isRecording());
        EXPECT_EQ(state().followReadingState, FollowReadingState::none);
        EXPECT_TRUE(state().isShowFollowButton);
        EXPECT_EQ(dyesOf(line(0, 0)), (QStringList{"", "", ""})) << "nothing coloured";

        // The follow button tries the same sentence again.
        reading().setPlayReadingState();
        nextFrame();
        EXPECT_EQ(state().followReadingState, FollowReadingState::playReading);
        EXPECT_EQ(reading().loopStartTime(), 0ms);
        // Ends the demo just started, so that the next round begins outside follow reading.
        reading().exitFollowReading();
    }
}

// Two moments of leaving are covered: while a stop is waiting on the engine, and while the
// recording still runs. Neither may colour the sentence or bring the state back to done.
TEST_F(ArticleVideoFollowReadingTest, LeavingWhileRecordingDropsTheRecordingAndItsLateScore) {
    // Left while the engine still stops: the stop scores nothing.
    followSentence(0);
    playTheDemo();
    // The gate holds the engine's stop open until finish is called, which makes room to leave in
    // between.
    engine_->gate = std::make_shared<QPromise<void>>();
    engine_->gate->start();
    engine_->attempts.push_back(PinnedScoreTrainEngine::uniform(90));
    // Empty means the stop has not returned yet, so waiting for a value keeps "not finished" apart
    // from "finished without a score".
    std::optional<bool> scored;
    // Started as a task and not waited for: the gate is still closed, so waiting here would never
    // reach the line that opens it.
    appContext().tasks().start(storeTaskResult(reading().stopRecord(), &scored));
    reading().exitFollowReading();
    engine_->gate->finish();
    ASSERT_TRUE(QTest::qWaitFor([&scored] { return scored.has_value(); }, 5000));
    EXPECT_FALSE(*scored);
    EXPECT_EQ(state().followReadingState, FollowReadingState::none);
    EXPECT_EQ(engine_->stops, 1) << "the stop under way is not repeated";
    EXPECT_EQ(dyesOf(line(0, 0)), (QStringList{"", "", ""}));
    // The second half needs a stop that is not held back.
    engine_->gate.reset();

    // Left while recording: the recording ends without a score.
    followSentence(0);
    playTheDemo();
    ASSERT_TRUE(test().isRecording());
    reading().rePlayVideo();
    // The replay call does not hand back the stop it causes, so the end of the recording is polled
    // for.
    ASSERT_TRUE(QTest::qWaitFor([] { return !test().isRecording(); }, 5000));
    EXPECT_EQ(engine_->stops, 2);
    EXPECT_EQ(state().followReadingState, FollowReadingState::none);
}

TEST_F(ArticleVideoFollowReadingTest, AContentLoadEndsTheCycleAndItsLoopWindow) {
    followSentence(1);
    playTheDemo();
    ASSERT_TRUE(test().isRecording());
    // Both flags are given the opposite of what the load should leave, otherwise the checks on
    // them would pass without any reset.
    ArticleReadingModelChanges done;
    done.videoCompleted = true;
    done.isShowFollowButton = false;
    given(done);
    std::vector<FollowReadingState> published;
    // Added only after the set-up, so the list holds just the changes the load makes. Exactly one
    // entry means the state goes straight from recording to none, with no step between.
    reading().addListener(
        [&published](const ArticleReadingModel& before, const ArticleReadingModel& after) {
            if (before.followReadingState != after.followReadingState) {
                published.push_back(after.followReadingState);
            }
        });

    NormalExamCourseContentEntity content;
    content.contentId = QStringLiteral("next");
    content.contentText = QStringLiteral("[00:00.00]第(dì)二(èr)课(kè)");
    waitFor(reading().loadContent(content));
    EXPECT_EQ(published, std::vector<FollowReadingState>{FollowReadingState::none});
    EXPECT_EQ(reading().loopStartTime(), 0ms);
    EXPECT_EQ(reading().loopEndTime(), 0ms);
    EXPECT_TRUE(state().isShowFollowButton);
    EXPECT_FALSE(state().videoCompleted);
    // The load clears the article test, its recording included.
    EXPECT_FALSE(test().isRecording());
}

// The second parameter is the seconds for each character and the fifth the minimum. Nine
// characters at 1.5 give 13.5, rounded up to 14, which is above the minimum of 10. Four
// punctuation marks count as no characters and fall back to the minimum of 30. An unreadable
// second parameter leaves one second a character.
TEST_F(ArticleVideoFollowReadingTest, TheRecordingTimeIsOneSecondACharacterAndAtLeastTheMinimum) {
    // A mark with a reading is a character and one with an empty reading is punctuation, which
    // must not lengthen the time: 45 characters and 3 marks give 45 seconds.
    const auto marksOf = [](int characters, int punctuation) {
        std::vector<std::pair<const char*, const char*>> marks;
        for (int i = 0; i < characters; ++i) {
            marks.emplace_back("字", "zì");
        }
        for (int i = 0; i < punctuation; ++i) {
            marks.emplace_back(i % 2 ? "。" : "，", "");
        }
        return articleVideoLine(std::move(marks));
    };
    const struct {
        const char* name;
        LineContentEntity line;
        QStringList params;
        int seconds;
    } cases[] = {
        {"punctuation only", marksOf(0, 4), {"2", "1", "5", "0.2", "30"}, 30},
        {"45 characters", marksOf(45, 3), {"2", "1", "5", "0.2", "30"}, 45},
        {"a part of a second rounds up", marksOf(9, 1), {"2", "1.5", "5", "0.2", "10"}, 14},
        {"an unreadable parameter", marksOf(40, 0), {"2", "x"}, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ArticleReadingModelChanges one;
        one.paragraph = std::make_shared<ArticleParagraphs>(ArticleParagraphs{{c.line}});
        one.paragraphIndex = 0;
        one.sentenceIndex = 0;
        given(one);
        test().mutableState().testTimeParams = c.params;
        EXPECT_EQ(reading().testDuration(), std::chrono::seconds(c.seconds));
    }
    // A mark without a word counts as punctuation.
    auto blank = std::make_shared<DyeWordPin>();
    // Changes the sentence of the last case in place. Its 40 characters give way to one mark with
    // no word, so nothing is counted and the minimum applies.
    state().paragraph->at(0).at(0).wordList = {blank};
    test().mutableState().testTimeParams = {"2", "1", "5", "0.2", "30"};
    EXPECT_EQ(reading().testDuration(), 30s);
}

// The scores sit on both sides of each border: 59 and 60, 79 and 80, 89 and 90. Below 90 the
// phrase is put together from two draws, while from 90 on a single draw picks a whole phrase. A
// draw of 0.0 takes the first choice and 0.99 the last.
TEST_F(ArticleVideoFollowReadingTest, TheFeedbackDrawsTheFirstPartThenTheSecondByTheScoresBand) {
    const struct {
        int score;
        std::vector<double> draws;
        const char* phrase;
        std::size_t taken;
    } cases[] = {
        {59, {0.0, 0.99}, "读得不太准确，多学习调整发音位置~", 2},
        {59, {0.5, 0.0}, "方言音较重，再试一次吧~", 2},
        {60, {0.99, 0.5}, "发音缺陷较多，注意模仿老师口型", 2},
        {79, {0.0, 0.99}, "部分字词发音不准，循序渐进，逐个克服吧~", 2},
        {80, {0.99, 0.99}, "读的不错，继续保持", 2},
        {89, {0.4, 0.4}, "发音较准，继续加油~", 2},
        {90, {0.0}, "读得很好~", 1},
        {100, {0.99}, "发音很棒~", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        const ScriptedChance chance(c.draws);
        // The source is local to the round, so each round has to hand over its own before asking
        // for a phrase.
        reading().setFeedbackRandom(&chance);
        EXPECT_EQ(reading().generateFeedback(c.score), QString::fromUtf8(c.phrase));
        EXPECT_EQ(chance.taken, c.taken);
    }
}

TEST_F(ArticleVideoFollowReadingTest, TheTeachersDemoStartsAndStopsInTurnAndEndsByItself) {
    followSentence(2);
    // Sets the done state directly, since the teacher's demo is replayed there and needs no real
    // recording.
    ArticleReadingModelChanges evaluated;
    evaluated.followReadingState = FollowReadingState::followDone;
    given(evaluated);
    reading().pauseVideo();
    nextFrame();
    video().seeks.clear();

    // The same call starts and stops the demo in turn. Starting goes back to the window's start at
    // 4000 ms and not to where the video was paused.
    reading().playStandard();
    nextFrame();
    EXPECT_TRUE(state().isPlayingStandard);
    EXPECT_TRUE(reading().isPlaying());
    EXPECT_EQ(video().seeks, std::vector<qint64>{4000});
    reading().playStandard();
    nextFrame();
    EXPECT_FALSE(state().isPlayingStandard);
    EXPECT_FALSE(reading().isPlaying());

    // Near the window's end the demo stops by itself.
    reading().playStandard();
    nextFrame();
    // The window ends at 6000 ms, so 5200 lies within its last 1000 ms. In the first demo such a
    // tick starts a recording; here the state has to stay done.
    tickAt(5200);
    nextFrame();
    EXPECT_FALSE(state().isPlayingStandard);
    EXPECT_FALSE(reading().isPlaying());
    EXPECT_EQ(state().followReadingState, FollowReadingState::followDone);
}

TEST_F(ArticleVideoFollowReadingTest, TheNextSentenceCrossesParagraphsAndStopsAtTheLastShown) {
    const struct {
        const char* name;
        int64_t from;
        bool cut;
        bool loop;
        int64_t to;  // -1: the toast, nothing moves
        std::vector<qint64> seeks;
        milliseconds loopEnd;
    } cases[] = {
        {"within the paragraph", 0, false, false, 1, {2000}, 0ms},
        {"to the next paragraph", 1, false, false, 2, {4000}, 0ms},
        {"with the loop the window moves along", 1, false, true, 2, {4000}, 6000ms},
        {"the article's last", 3, false, false, -1, {}, 0ms},
        {"the last shown of a cut article", 1, true, false, -1, {}, 0ms},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reading().setState(articleVideoState());
        // Switching the loop twice puts its flag back and leaves no window from the round before:
        // the third case ends at 6000 ms, while the next one expects 0.
        reading().toggleLoopSingleSentence();
        reading().toggleLoopSingleSentence();
        toastUtils().show({});
        ArticleReadingModelChanges at;
        at.sentenceIndexInArticle = c.from;
        const ArticleSentenceModel place = reading().getParagraphAndSentenceIndex(c.from);
        at.paragraphIndex = place.paragraphIndex;
        at.sentenceIndex = place.sentenceIndex;
        // The flag is set without a window, so the end at 6000 ms can only come from the move to
        // the next sentence.
        at.loopSingleSentence = c.loop;
        // The cut article keeps its first paragraph of two sentences, which makes index 1 the last
        // one shown although the full article goes on to index 3.
        if (c.cut) {
            at.is400More = true;
            at.paragraph =
                std::make_shared<ArticleParagraphs>(ArticleParagraphs{state().paragraph->at(0)});
        }
        given(at);
        EXPECT_EQ(reading().isLastSentence(), c.to < 0);
        video().seeks.clear();
        reading().readingNextSentence();
        nextFrame();
        EXPECT_EQ(video().seeks, c.seeks);
        EXPECT_EQ(reading().loopEndTime(), c.loopEnd);
        // Outside follow reading the step only moves the video; it starts no demo.
        EXPECT_EQ(state().followReadingState, FollowReadingState::none);
        if (c.to < 0) {
            EXPECT_EQ(toast(), "已经是最后一句啦！");
            EXPECT_EQ(state().sentenceIndexInArticle, c.from);
            continue;
        }
        const ArticleSentenceModel next = reading().getParagraphAndSentenceIndex(c.to);
        EXPECT_EQ(state().sentenceIndexInArticle, c.to);
        EXPECT_EQ(state().paragraphIndex, next.paragraphIndex);
        EXPECT_EQ(state().sentenceIndex, next.sentenceIndex);
    }
}

TEST_F(ArticleVideoFollowReadingTest, ClosingTheFullTextPlaysTheDemoAgain) {
    followSentence(1);
    // Raising the full text leaves the cycle in its demo state, which is what allows the demo to
    // start again on closing.
    reading().readMore2PanelTop();
    nextFrame();
    EXPECT_EQ(state().followReadingState, FollowReadingState::playReading);
    // 3500 ms is past the hand-over point at 3000, yet no recording may start while the panel is
    // at the top.
    tickAt(3500);
    EXPECT_FALSE(reading().isPlaying()) << "held at the top";
    EXPECT_EQ(state().followReadingState, FollowReadingState::playReading);

    video().seeks.clear();
    // The demo starts from 2000 ms again and not from the 3500 it had reached, so the learner
    // hears the whole sentence before recording.
    reading().close2PanelBottom();
    nextFrame();
    EXPECT_EQ(state().panelPosition, PanelPosition::bottom);
    EXPECT_EQ(state().followReadingState, FollowReadingState::playReading);
    EXPECT_EQ(video().seeks, std::vector<qint64>{2000});
    EXPECT_TRUE(reading().isPlaying());
}

}  // namespace
