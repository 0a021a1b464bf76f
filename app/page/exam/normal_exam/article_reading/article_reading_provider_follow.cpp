/*
 * Runs the cycle of reading one sentence aloud: the teacher's demo, the recording, the scoring
 * with its feedback and the step to the next sentence. The state drives it: publishing
 * followReading starts a recording through followReadingStateChanged, and leaving that state while
 * a recording runs drops it unless stopRecord has taken over. The line is not passed along but
 * looked up from paragraphIndex and sentenceIndex whenever it is needed, so scoring works on the
 * line these point at by then. The demo plays in the loop window, so setLoopTime has to come
 * before playDemo.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <stdexcept>

#include "entity/dye_word_pin.h"
#include "entity/test_char.h"
#include "entity/test_subject.h"
#include "framework/task_set.h"
#include "lib_webview/web_engine_controller.h"
#include "page/exam/normal_exam/article_reading/article_reading_follow_reading_steps.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "utils/clog.h"
#include "utils/fix_number.h"
#include "utils/permission_utils.h"
#include "utils/random_source.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/scoring_context.h"
#include "utils/string_utils.h"
#include "utils/test/evaluation_run.h"
#include "utils/toast_utils.h"

namespace {

constexpr int kArticleTestType = 2;
// The recording time parameter "word_term_course_test_time_param" split at "_": seconds per
// character and the least seconds, as in its built-in "2_1_5_0.2_30".
constexpr qsizetype kSecondsPerCharacterField = 1;
// Fields count from zero: in "2_1_5_0.2_30" field 1 is "1" and field 4 is "30".
constexpr qsizetype kLeastSecondsField = 4;
constexpr int kBuiltInSecondsPerCharacter = 1;
constexpr int kBuiltInLeastSeconds = 30;

using Phrases = std::array<const char16_t*, 3>;

struct FeedbackBand {
    // The lowest score of the band, itself included.
    int from;
    Phrases first;
    // Empty in the top band, which says one phrase.
    std::array<const char16_t*, 3> second;
};

// Highest band first.
constexpr std::array<FeedbackBand, 4> kFeedbackBands{{
    {90, {u"读得很好~", u"真的很棒~", u"发音很棒~"}, {}},
    {80, {u"发音不错，", u"发音较准，", u"读的不错，"}, {u"再接再厉~", u"继续加油~", u"继续保持"}},
    {60,
     {u"部分字词发音不准，", u"仍有方言音，", u"发音缺陷较多，"},
     {u"再试一次吧~", u"注意模仿老师口型", u"循序渐进，逐个克服吧~"}},
    {std::numeric_limits<int>::min(),
     {u"读得不太准确，", u"方言音较重，", u"错误较多，"},
     {u"再试一次吧~", u"注意模仿老师口型。", u"多学习调整发音位置~"}},
}};

QString drawn(const Phrases& phrases, const RandomSource& random) {
    // The draw is cut down to an index: 0.5 times 3 is 1.5 and picks phrase 1. The limit keeps a
    // product of 3 or more on the last phrase instead of past the array.
    const auto at = std::min<std::size_t>(
        phrases.size() - 1, static_cast<std::size_t>(random.nextDouble() * phrases.size()));
    return QString::fromUtf16(phrases[at]);
}

}  // namespace

// --- the cycle

void ArticleReadingProvider::followReadingStateChanged(FollowReadingState before,
                                                       FollowReadingState after) {
    if (after == FollowReadingState::followReading) {
        ++followReadingRun_;
        startRecord();
    } else if (before == FollowReadingState::followReading && testProvider().isRecording() &&
               !recordStopping_) {
        // stopRecord raises recordStopping_ before it begins, so a state change made during an
        // evaluation does not come here and take away the recording being scored.
        services_.tasks.start(dropRecording());
    }
}

// Stops the recording and lets the result go. It runs as a task that no caller waits for, so a
// failure ends in the log.
QCoro::Task<void> ArticleReadingProvider::dropRecording() {
    clog(QStringLiteral("follow reading left while recording: the recording is dropped"));
    try {
        auto stopping = testProvider().stopRecordingResult();
        co_await std::move(stopping);
    } catch (const std::exception& error) {
        clog(QStringLiteral("dropRecording error: ") + QString::fromUtf8(error.what()));
    }
}

bool ArticleReadingProvider::checkRecordPermission() {
    return PermissionUtils::initAudioRecorderPermission();
}

// The order matters: a demo still playing from the last evaluation is cancelled, then the loop
// window is set for the current sentence, and only then does playDemo start, since it plays from
// that window.
void ArticleReadingProvider::setPlayReadingState() {
    if (!checkRecordPermission()) {
        return;
    }
    checkIsPlayingStandard();
    setLoopTime(state().sentenceIndexInArticle);
    movePanelTo(PanelPosition::bottom);
    playDemo();
}

// There is no call to startRecord here because publish makes it through the state hook. Called
// again while the state is already followReading, it starts no second recording, as the hook runs
// only on a change.
void ArticleReadingProvider::setFollowReadingState() {
    ArticleReadingModelChanges changes;
    changes.followReadingState = FollowReadingState::followReading;
    publish(changes);
    pauseVideo();
}

// The pointer leads into the state's own list, so a write through it changes the article without
// telling the listeners. It is good only until the list is changed or replaced.
LineContentEntity* ArticleReadingProvider::currentLine() {
    const ArticleReadingModel& current = state();
    ArticleParagraphs& paragraphs = *current.paragraph;
    if (current.paragraphIndex < 0 ||
        current.paragraphIndex >= static_cast<int64_t>(paragraphs.size())) {
        return nullptr;
    }
    ArticleParagraph& lines = paragraphs[static_cast<std::size_t>(current.paragraphIndex)];
    if (current.sentenceIndex < 0 || current.sentenceIndex >= static_cast<int64_t>(lines.size())) {
        return nullptr;
    }
    return &lines[static_cast<std::size_t>(current.sentenceIndex)];
}

void ArticleReadingProvider::startRecord() {
    const LineContentEntity* line = currentLine();
    if (!line) {
        clog(QStringLiteral("startRecord no current line"));
        return;
    }
    const QString text = StringUtils::getWordTestFormWordPin(line->wordList);
    clog(QStringLiteral("startRecord ") + text);
    testProvider().startRecording(text, kArticleTestType);
}

// Seconds are the marks other than punctuation times the rate, rounded up, but not below the
// least. With a rate of 1 and a least of 30, 40 characters give 40 and 12 give 30; with a rate of
// 0.5 and the same least, 61 give 30.5 and so 31. Without a current line the count is zero and the
// least applies.
int ArticleReadingProvider::calTestDuration() {
    int characters = 0;
    if (const LineContentEntity* line = currentLine()) {
        const QStringList& punctuations = PhonemeUtils::punctuations();
        characters = static_cast<int>(
            std::count_if(line->wordList.begin(), line->wordList.end(), [&](const auto& mark) {
                // A mark without a word is looked up as a comma, so it is treated the way that
                // punctuation is.
                return !punctuations.contains(mark->word.value_or(QStringLiteral("，")));
            }));
    }
    const QStringList& fields = testProvider().state().testTimeParams;
    bool perCharacterRead = false;
    bool leastRead = false;
    // value() gives an empty string for a field that is not there, which does not parse, so a list
    // that is too short falls back to the built-in numbers just as an unreadable one does.
    const double perCharacter = fields.value(kSecondsPerCharacterField).toDouble(&perCharacterRead);
    const int least = fields.value(kLeastSecondsField).toInt(&leastRead);
    if (!perCharacterRead || !leastRead) {
        clog(QStringLiteral("testDuration unreadable time parameter ") + fields.join(u'_') +
             QStringLiteral(", the built-in one is used"));
        return std::max(characters * kBuiltInSecondsPerCharacter, kBuiltInLeastSeconds);
    }
    return std::max(static_cast<int>(std::ceil(characters * perCharacter)), least);
}

std::chrono::seconds ArticleReadingProvider::testDuration() {
    const int seconds = calTestDuration();
    clog(QStringLiteral(" testDuration ") + QString::number(seconds));
    return std::chrono::seconds(seconds);
}

// --- the end of the recording and its score

QString ArticleReadingProvider::testVoiceAddress() {
    const QString engineAddress = testProvider().audioOnlineUrl();
    if (isHttpWebAddress(engineAddress)) {
        return engineAddress;
    }
    return ArticleReadingTestProvider::recordingPathOf(testProvider().state().aiPaper->id);
}

QCoro::Task<bool> ArticleReadingProvider::stopRecord() {
    clog(QStringLiteral("stopRecord start -----"));
    recordStopping_ = true;
    // Ownership is shared with the evaluation run, so the outcome can still be read here after the
    // run has finished with the steps.
    auto steps = std::make_shared<FollowReadingSteps>(*this);
    auto finishing = services_.evaluationRun().finish(steps);
    co_await std::move(finishing);
    co_return steps->scored();
}

// A missing line is an exception here, where startRecord merely logs it, so the evaluation cannot
// pass for a scored one.
void ArticleReadingProvider::scoreCurrentLine(std::vector<TestChar> chars) {
    LineContentEntity* line = currentLine();
    if (!line) {
        throw std::out_of_range("no sentence at the current indexes");
    }
    const std::shared_ptr<TestSubject> subject = testProvider().getTestSubject();
    subject->type = kArticleTestType;
    subject->time = calTestDuration();
    subject->realReadCountSub = 0;
    subject->realReadTimeSub = 0.0;
    // The marks go to the subject before scoring and are taken back from it afterwards, so the
    // line ends up with whatever list overSub leaves there.
    subject->dyeWordPins = line->wordList;
    const ScoringContext scoring = ScoringContext::current(services_.preferences);
    const double score =
        subject->overSub(chars, scoring.inputs(), std::nullopt, scoring.switches());
    subject->score = FixNumber::fixNumber(score, 1);
    line->wordList = subject->dyeWordPins;
    clog(QStringLiteral("score ") + QString::number(subject->score, 'f', 1));
    // The pointer is the one the state already holds. Publishing it again is what tells the
    // listeners, because the line was changed in place.
    setWordList(state().paragraph);
    testProvider().updateTestSubject(subject);
}

// Both fields go out in one publish, so listeners see the state fall back and the button appear
// together.
void ArticleReadingProvider::offerFollowReadingAgain() {
    ArticleReadingModelChanges changes;
    changes.followReadingState = FollowReadingState::none;
    changes.isShowFollowButton = true;
    publish(changes);
}

void ArticleReadingProvider::setTestVoiceOnlineUrl(QString url) {
    ArticleReadingModelChanges changes;
    changes.testVoiceOnlineUrl = std::move(url);
    publish(changes);
}

void ArticleReadingProvider::setWordList(std::shared_ptr<ArticleParagraphs> paragraphs) {
    ArticleReadingModelChanges changes;
    changes.paragraph = std::move(paragraphs);
    publish(changes);
}

void ArticleReadingProvider::setFollowDoneState() {
    ArticleReadingModelChanges changes;
    changes.followReadingState = FollowReadingState::followDone;
    publish(changes);
}

// The bands are tried from the top and the first one reached wins: 95 gets a single phrase, while
// 85 misses 90, reaches 80 and joins one phrase from each of its two lists. The lowest band starts
// at the smallest int, so every score finds a band. The random source is drawn from once in the
// top band and twice in the others.
QString ArticleReadingProvider::generateFeedback(int score) const {
    for (const FeedbackBand& band : kFeedbackBands) {
        if (score < band.from) {
            continue;
        }
        QString phrase = drawn(band.first, *feedbackRandom_);
        if (band.second[0]) {
            phrase += drawn(band.second, *feedbackRandom_);
        }
        return phrase;
    }
    return {};
}

// The source is not owned, so it has to live for as long as it is set here.
void ArticleReadingProvider::setFeedbackRandom(const RandomSource* random) {
    feedbackRandom_ = random ? random : &RandomSource::system();
}

// --- the teacher's demo after an evaluation

bool ArticleReadingProvider::checkIsPlayingStandard() {
    // More than a check: a demo playing after an evaluation is stopped, and true means that this
    // happened. playStandard uses the answer to act as a toggle; the callers that just need the
    // demo to end ignore it.
    if (state().followReadingState != FollowReadingState::followDone ||
        !state().isPlayingStandard) {
        return false;
    }
    cancelPlayingStandard();
    return true;
}

void ArticleReadingProvider::playStandard() {
    if (checkIsPlayingStandard()) {
        return;
    }
    setPlayingStandard(true);
    seekVideoPositionTo(loopStartTime_);
}

void ArticleReadingProvider::cancelPlayingStandard() {
    pauseVideo();
    setPlayingStandard(false);
}

void ArticleReadingProvider::setPlayingStandard(bool value) {
    publishFlag(&ArticleReadingModelChanges::isPlayingStandard, value);
}

bool ArticleReadingProvider::isFollowReadingStateDone() const {
    return state().followReadingState == FollowReadingState::followDone;
}

// --- moving on and leaving

bool ArticleReadingProvider::isLastSentence() const {
    const ArticleReadingModel& current = state();
    // With is400More set the shown paragraphs may be cut while timeStamps still cover the whole
    // text, so the end is taken from the paragraphs. Otherwise the stamps decide: of 20 sentences
    // index 19 is the last. With no stamps the limit is -1, and index 0 already counts as the
    // last.
    if (current.is400More) {
        const ArticleParagraphs& paragraphs = *current.paragraph;
        if (paragraphs.empty()) {
            return true;
        }
        const auto lastParagraph = static_cast<int64_t>(paragraphs.size()) - 1;
        const auto lastSentence = static_cast<int64_t>(paragraphs.back().size()) - 1;
        return current.paragraphIndex >= lastParagraph && current.sentenceIndex >= lastSentence;
    }
    return current.sentenceIndexInArticle >= static_cast<int64_t>(current.timeStamps.size()) - 1;
}

void ArticleReadingProvider::readingNextSentence() {
    clog(QStringLiteral("readingNextSentence ") + toString(state().followReadingState));
    if (isLastSentence()) {
        clog(QStringLiteral("readingNextSentence isLastSentence"));
        toastUtils().show(QStringLiteral("已经是最后一句啦！"));
        return;
    }
    checkIsPlayingStandard();
    // The new position is worked out completely before publish, because this reference is to the
    // state that publish replaces; afterwards state() is asked again.
    const ArticleReadingModel& current = state();
    const ArticleParagraphs& paragraphs = *current.paragraph;
    const int64_t next = current.sentenceIndexInArticle + 1;
    int64_t paragraphIndex = current.paragraphIndex;
    int64_t sentenceIndex = current.sentenceIndex;
    if (paragraphIndex >= 0 && paragraphIndex < static_cast<int64_t>(paragraphs.size())) {
        const auto lastSentence =
            static_cast<int64_t>(paragraphs[static_cast<std::size_t>(paragraphIndex)].size()) - 1;
        // From the last sentence of a paragraph the place moves to the start of the next: in a
        // first paragraph of three sentences, paragraph 0 sentence 2 becomes paragraph 1 sentence
        // 0. The whole-article index simply grows by one.
        if (sentenceIndex < lastSentence) {
            ++sentenceIndex;
        } else if (paragraphIndex < static_cast<int64_t>(paragraphs.size()) - 1) {
            sentenceIndex = 0;
            ++paragraphIndex;
        }
    }
    ArticleReadingModelChanges changes;
    changes.sentenceIndexInArticle = next;
    changes.paragraphIndex = paragraphIndex;
    changes.sentenceIndex = sentenceIndex;
    publish(changes);
    // Outside the follow cycle the video jumps to the sentence's timestamp, and the loop window
    // moves along only while a single sentence is looped. Inside the cycle the window is set every
    // time, as the demo depends on it.
    if (state().followReadingState == FollowReadingState::none) {
        if (state().loopSingleSentence) {
            setLoopTime(next);
        }
        const SentenceTimestamps& stamps = state().timeStamps;
        if (next < static_cast<int64_t>(stamps.size())) {
            seekVideoPositionTo(stamps[static_cast<std::size_t>(next)]);
        }
        return;
    }
    setLoopTime(next);
    playDemo();
}

void ArticleReadingProvider::close2PanelBottom() {
    movePanelTo(PanelPosition::bottom);
    // An evaluated sentence keeps its result on show, so the panel just moves; in the other states
    // the demo starts.
    if (state().followReadingState == FollowReadingState::followDone) {
        return;
    }
    playDemo();
}

void ArticleReadingProvider::exitFollowReading() {
    movePanelTo(PanelPosition::middle);
    ArticleReadingModelChanges leaving;
    leaving.followReadingState = FollowReadingState::none;
    // Leaving followReading this way also drops a recording that is still running, through the
    // state hook. The video then returns to the start of the loop window.
    publish(leaving);
    seekVideoPositionTo(loopStartTime_);
    autoScrollSentence();
}
