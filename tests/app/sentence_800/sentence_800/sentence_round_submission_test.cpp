/*
 * Exercises the path of a finished sentence round from its per-sentence results to the server's
 * answer. The step tests call the static helpers of the submission directly: results are built
 * from a round, a summary is computed from those results, and the result page receives both as
 * display text. The run tests drive the whole chain against a local HTTP server: recordings are
 * copied and merged, audio and then summary uploaded, and the round reported last. Both fixtures
 * fix the clock and write the learner's settings to the session store before a round is built,
 * since the mastery threshold is read from there. Later steps depend on earlier ones, so the
 * failure test breaks them one by one and checks how far the round got.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTime>

#include <nlohmann/json.hpp>

#include "common/manager/oss_manager.h"
#include "framework/app_context.h"
#include "http/http_manager.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/utils/session_services.h"
#include "page/sentence_800/sentence_learning/sentence_round_pending_uploads.h"
#include "page/sentence_800/sentence_learning/sentence_round_submission.h"
#include "service/unsaved_results.h"
#include "support/http_test_fixture.h"
#include "support/oss_standin_suite.h"
#include "support/scoped_environment.h"
#include "support/utils_fixed_clock.h"
#include "utils/ffmpeg_utils.h"

namespace {

using sentence800::SentenceItem;
using sentence800::SentencePracticeCharResult;
using sentence800::SentencePracticeSentenceResult;
using sentence800::SentencePracticeType;
using Submission = SentenceRoundSubmission;

// Built in local time, so its epoch value depends on the machine's time zone. Expectations
// therefore compare with kSubmitNow.toMSecsSinceEpoch() and not with a literal; only at UTC+8 does
// it equal the session start 1714962600000.
const QDateTime kSubmitNow(QDate(2024, 5, 6), QTime(10, 30));

SentenceItem sentenceOf(const QString& number, const QString& text, const QString& withPinyin) {
    SentenceItem item;
    item.sentenceNumber = number;
    item.sentence = text;
    item.sentenceWithPinyin = withPinyin;
    return item;
}

// The dye is derived from the score by the production function, so a fixture character cannot
// carry a colour that contradicts its score. For instance, 61 gives "1", which the result page
// test relies on.
SentencePracticeCharResult charScored(const QString& word, double score, int64_t startMs = 0,
                                      int64_t endMs = 0) {
    SentencePracticeCharResult character;
    character.word = word;
    character.score = score;
    character.dye = sentence800::sentenceScoreDye(score);
    character.startMs = startMs;
    character.endMs = endMs;
    return character;
}

// An evaluated reading of `number` with one character per score.
SentencePracticeSentenceResult readResult(const QString& number, double average,
                                          std::vector<double> charScores, int64_t readTimes = 1,
                                          const QString& finishTime = QStringLiteral("1000")) {
    // Leaves totalIncorrect, favorited and mastered at their defaults. A test that expects an
    // incorrect count from such a result is thus checking a count made from the character scores.
    SentencePracticeSentenceResult result;
    result.sentenceNumber = number;
    result.score = average;
    result.averageScore = average;
    result.readTimes = readTimes;
    result.finishTime = finishTime;
    for (double score : charScores) {
        result.chars.push_back(charScored(QStringLiteral("字"), score));
    }
    result.totalChars = static_cast<int64_t>(charScores.size());
    return result;
}

// Replaces the stored user. With no value the setting is left out altogether, which makes the code
// under test fall back to its default threshold, 90 in the expectations below.
void storeThreshold(std::optional<int> threshold) {
    nlohmann::ordered_json user = {{"userId", "123"}};
    if (threshold) {
        user["duxueParam"] = {{"sentence_setting", {{"mastery_score_threshold", *threshold}}}};
    }
    sessionStore().putObject(PreferenceKeys::userInfo, user);
}

// Three sentences of the stand-in's set, the learner logged in with the default threshold.
class SentenceRoundStepsTest : public testing::Test {
protected:
    void SetUp() override {
        // The session store is shared by the whole process, so a threshold left by an earlier test
        // would change the scores expected here.
        storeThreshold(std::nullopt);
        round.practiceId = QStringLiteral("sentence_123_1714962600000");
        round.sessionStartTime = 1714962600000;
        round.sentences = {
            sentenceOf("1", "你好，很高兴认识你。",
                       "你好(nǐ hǎo)，很高兴(hěn gāo xìng)认识(rèn shi)你(nǐ)。"),
            sentenceOf("2", "谢谢你。", "谢谢(xiè xie)你(nǐ)。"),
            sentenceOf("3", "不客气。", "不客气(bù kè qi)。"),
        };
    }

    FixedClock clock{FixedClock::at(kSubmitNow)};
    SentenceRound round;
};

// In a daily round each sentence yields a result, whatever happened to it: sentence 1 was read,
// sentence 2 marked on this page, and sentence 3 was already mastered when the round began.
TEST_F(SentenceRoundStepsTest, DailyRoundFinalisesEverySentence) {
    round.sentences[0].favorited = true;
    round.sentences[2].mastered = true;  // arrived mastered
    // The average 85 stays under the default threshold of 90, so sentence 1 is not mastered. Of
    // its characters 90 and 80 count as correct and 70 as incorrect, the only incorrect one in the
    // round.
    round.results.insert("1", readResult("1", 85, {90, 80, 70}));
    round.readTimes.insert("1", 1);
    round.averageScores.insert("1", 85);
    round.manualMasteredNumbers.insert("2");

    const auto results = Submission::_buildFinalizeResults(round, clock);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].sentenceNumber, "1");
    // readResult leaves the flag unset in the stored result, so true can only have come from the
    // sentence itself.
    EXPECT_TRUE(results[0].favorited);  // the sentence's current flag
    EXPECT_FALSE(results[0].mastered);
    EXPECT_EQ(results[0].chars.size(), 3u);
    // Marked on this page, never read: the threshold score on every character.
    EXPECT_TRUE(results[1].mastered);
    EXPECT_DOUBLE_EQ(results[1].averageScore, 90);
    EXPECT_EQ(results[1].finishTime, QString::number(kSubmitNow.toMSecsSinceEpoch()));
    EXPECT_TRUE(results[2].mastered);
    EXPECT_DOUBLE_EQ(results[2].score, 90);
    ASSERT_EQ(results[2].chars.size(), 3u);
    EXPECT_EQ(results[2].chars[0].pinyin, "bú");  // the spoken tone of 不 before a fourth tone
    EXPECT_EQ(results[2].chars[0].word, "不");
    EXPECT_EQ(results[2].chars[0].dye, "0");
    EXPECT_EQ(results[2].totalChars, 3);
    EXPECT_EQ(results[2].totalIncorrect, 0);
    EXPECT_EQ(results[2].readTimes, 0);

    const _SentencePracticeSummary summary = Submission::_buildSummary(results, round, clock);
    // The arrival-mastered sentence scores and counts all its characters as correct, but is not
    // a mastered one of this round.
    EXPECT_EQ(summary.masteredCount, 1);
    EXPECT_DOUBLE_EQ(summary.score, (85.0 + 90 + 90) / 3);
    EXPECT_EQ(summary.totalChars, 3 + 3 + 3);
    EXPECT_EQ(summary.totalIncorrect, 1);
    // Sentence 1 gives 2 correct characters of 3, the other two sentences 3 of 3 each: 8 of 9,
    // about 88.9 percent.
    EXPECT_DOUBLE_EQ(summary.masteryRate, 8.0 / 9 * 100);
    EXPECT_EQ(summary.finishTime, QString::number(kSubmitNow.toMSecsSinceEpoch()));
}

// Outside a daily round an untouched sentence is left out, even one that is mastered already. The
// results keep the order of the round's sentences, so the marked sentence 1 comes before the read
// sentence 3.
TEST_F(SentenceRoundStepsTest, FreePracticeFinalisesOnlyReadOrMarkedSentences) {
    round.practiceType = SentencePracticeType::all;
    round.sentences[1].mastered = true;  // mastered elsewhere: not part of this round
    round.results.insert("3", readResult("3", 70, {70, 70, 70}));
    round.manualMasteredNumbers.insert("1");

    const auto results = Submission::_buildFinalizeResults(round, clock);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].sentenceNumber, "1");
    EXPECT_TRUE(results[0].mastered);
    EXPECT_EQ(results[0].totalChars, 8);  // the Chinese characters of its text
    EXPECT_EQ(results[1].sentenceNumber, "3");
    EXPECT_FALSE(results[1].mastered);  // unchanged
}

TEST_F(SentenceRoundStepsTest, ExitResultsAreTheReadOrMarkedOnesOldestFirst) {
    round.practiceType = SentencePracticeType::favorite;
    // Insertion order and finish time disagree on purpose: sentence 1 ends at 3000 and sentence 3
    // at 2000, so sorting by finish time has to put 3 first.
    round.results.insert("1", readResult("1", 80, {80}, 1, "3000"));
    round.results.insert("2", readResult("2", 0, {}, 0, "1000"));  // neither read nor marked
    round.results.insert("3", readResult("3", 90, {}, 0, "2000"));
    round.manualMasteredNumbers.insert("3");

    const auto results = Submission::_exitUploadResults(round);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].sentenceNumber, "3");
    EXPECT_EQ(results[1].sentenceNumber, "1");

    round.results.clear();
    round.manualMasteredNumbers.clear();
    EXPECT_TRUE(Submission::_exitUploadResults(round).empty());
    // With no results and no marks a free practice round also finalises to nothing, unlike a daily
    // round.
    EXPECT_TRUE(Submission::_buildFinalizeResults(round, clock).empty());
}

// A sentence that has been read keeps the learner's average of 76.5; the threshold of 90 is filled
// in only for one without a reading.
TEST_F(SentenceRoundStepsTest, ManualResultOfAReadSentenceKeepsItsAverage) {
    round.readTimes.insert("2", 2);
    round.averageScores.insert("2", 76.5);
    // The text has three Chinese characters. The differing count of 5 shows that a total already
    // held by the sentence wins over counting the text.
    round.sentences[1].totalChars = 5;

    const auto result =
        Submission::_buildManualMasteredResult(round, round.sentences[1], {}, clock);
    EXPECT_DOUBLE_EQ(result.averageScore, 76.5);
    // The third argument asks for generated characters. Left at its empty value it yields none,
    // while the next test passes true and gets one per Chinese character.
    EXPECT_TRUE(result.chars.empty());
    EXPECT_EQ(result.totalChars, 5);
    EXPECT_EQ(result.totalIncorrect, 0);
    EXPECT_EQ(result.readTimes, 2);
    EXPECT_FALSE(result.mastered);  // not marked on this page
    EXPECT_EQ(result.pinyin, round.sentences[1].pinyin());
}

// Each generated character takes the threshold as its score, so a low setting makes a marked
// sentence look wrong. At 80 all four characters are correct; at 79 all four are incorrect with
// dye "1", and at 59 the dye becomes "2".
TEST_F(SentenceRoundStepsTest, ManualCharactersFollowTheThresholdOfTheSetting) {
    const struct {
        int threshold;
        const char* dye;
        int64_t incorrect;
    } cases[] = {{90, "0", 0}, {80, "0", 0}, {79, "1", 4}, {59, "2", 4}};
    // The text now has four characters but the pinyin still has three syllables. The last
    // character must survive with empty pinyin, not be dropped or shift the others.
    round.sentences[1].sentence = QStringLiteral("谢谢你吗。");  // one syllable short
    for (const auto& c : cases) {
        // Stored before the result is built, because the builder takes the threshold from the
        // session store and not from an argument.
        storeThreshold(c.threshold);
        const auto result = Submission::_buildManualMasteredResult(round, round.sentences[1], true);
        ASSERT_EQ(result.chars.size(), 4u) << c.threshold;
        EXPECT_DOUBLE_EQ(result.averageScore, c.threshold);
        EXPECT_EQ(result.chars[0].dye, c.dye) << c.threshold;
        EXPECT_EQ(result.totalIncorrect, c.incorrect) << c.threshold;
        EXPECT_EQ(result.chars[3].word, "吗");
        EXPECT_TRUE(result.chars[3].pinyin.isEmpty());
    }
}

TEST_F(SentenceRoundStepsTest, SummaryCountsAndClamps) {
    // Captures the fixture and not a copy of the round, so marks added later in the test affect
    // the calls that follow.
    const auto summaryOf = [this](std::vector<SentencePracticeSentenceResult> results) {
        return Submission::_buildSummary(results, round, clock);
    };
    // 80 is correct, 79.99 is not; a score that is not a number is neither.
    const auto edges = summaryOf({readResult("1", 80, {80, 79.99, std::nan("")})});
    EXPECT_EQ(edges.totalChars, 3);
    EXPECT_EQ(edges.totalIncorrect, 1);
    // The character without a numeric score still belongs to the total: one correct of three, not
    // one of two.
    EXPECT_DOUBLE_EQ(edges.masteryRate, 100.0 / 3);
    EXPECT_EQ(edges.masteredCount, 0);  // 80 is under the threshold of 90

    // Nothing counted: rate 0, score 0.
    SentencePracticeSentenceResult unread = readResult("2", 0, {}, 0);
    const auto empty = summaryOf({unread});
    EXPECT_DOUBLE_EQ(empty.masteryRate, 0);
    EXPECT_DOUBLE_EQ(empty.score, 0);

    // Counted characters come from the server's totals, which can be off: the rate stays in
    // 0 .. 100 all the same.
    SentencePracticeSentenceResult mastered = readResult("3", 95, {}, 0);
    mastered.mastered = true;
    mastered.totalChars = 4;
    const auto full = summaryOf({mastered});
    EXPECT_DOUBLE_EQ(full.masteryRate, 100);
    EXPECT_DOUBLE_EQ(full.score, 95);  // mastered with a score counts as scored
    SentencePracticeSentenceResult negative = unread;
    negative.totalChars = -1;
    // Plain sums would give 2 correct characters of 2 - 1 = 1, which is 200 percent; the rate is
    // held at 100.
    EXPECT_DOUBLE_EQ(summaryOf({readResult("1", 90, {95, 95}), negative}).masteryRate, 100);
    mastered.totalChars = -3;
    unread.totalChars = 2;
    // Plain sums would give -3 correct of -3 + 2 + 2 = 1, which is -300 percent; the rate is held
    // at 0.
    EXPECT_DOUBLE_EQ(summaryOf({mastered, readResult("1", 0, {10, 10}), unread}).masteryRate, 0);

    // Reaching the threshold or a mark on this page counts, each result once.
    round.manualMasteredNumbers = {"1", "2"};
    // Result 1 is both marked and above the threshold but counts once, result 2 counts by its mark
    // without a reading, and result 3 by reaching exactly 90.
    const auto marked = summaryOf({readResult("1", 92, {92}), unread, readResult("3", 90, {90})});
    EXPECT_EQ(marked.masteredCount, 3);
}

// Case is ignored, and the query and fragment are cut off before the ending is looked at, so a
// signature ending in ".mp3" does not win over "1.wav". An unknown or absent ending falls back to
// "mp3".
TEST(SentenceRoundExtension, ByTheEndingOfThePath) {
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/a.WAV", "wav"},
        {"/tmp/a.pcm", "pcm"},
        {"/tmp/a.m4a", "m4a"},
        {"/tmp/a.mp3", "mp3"},
        {"https://host/x/1.wav?sig=abc.mp3", "wav"},
        {"https://host/x/1.mp3#t.pcm", "mp3"},
        {"a.b", "mp3"},
        {"", "mp3"},
    };
    for (const auto& [path, extension] : cases) {
        EXPECT_EQ(Submission::_guessFileExtension(path), extension) << path;
    }
}

// The page gets display text for the scores but raw numbers for times and characters. Scores are
// rounded to one decimal, and the mastery rate also gets a percent sign.
TEST_F(SentenceRoundStepsTest, ResultPageArgumentsOfASubmittedRound) {
    round.roundId = QStringLiteral("r-7");
    SentenceRoundSubmissionOutcome outcome;
    outcome.kind = SentenceRoundSubmissionOutcome::Kind::submitted;
    // The values fill the struct in declaration order, so reordering its members would move them.
    // The expectations below confirm the first three as score, mastery rate and mastered count.
    outcome.summary = {86.25, 66.666, 3, 12, 2, "9"};
    outcome.response.lastScore = 70.04;
    outcome.audioUrl = QStringLiteral("https://content/zeltest/test_org/p.mp3");
    SentencePracticeSentenceResult result = readResult("2", 88.75, {95, 61});
    result.chars[1].pinyin = QStringLiteral("xie");
    result.audioStartMs = 1200;
    result.audioEndMs = 2400;
    result.favorited = true;
    outcome.finalResults = {result};

    const PracticeResultArgs args = Submission::resultPageArgs(outcome, round);
    EXPECT_EQ(args.score, "86.3");  // 86.25 is a binary tie, rounded away from zero
    EXPECT_EQ(args.lastScore, "70.0");
    EXPECT_EQ(args.masteryRate, "66.7%");
    EXPECT_EQ(args.masteredCount, "3");
    ASSERT_EQ(args.sentences.size(), 1u);
    const ResultSentenceItem& item = args.sentences[0];
    // 88.75 is also exact in binary, and so another tie: it rounds away from zero to 88.8.
    EXPECT_EQ(item.score, "88.8");
    // The result's own mergedAudioUrl was never set, so the address comes from the outcome. All
    // sentences share one recording and differ only in their start and end times.
    EXPECT_EQ(item.audioUrl, outcome.audioUrl);
    EXPECT_EQ(item.audioStartMs, 1200);
    EXPECT_EQ(item.audioEndMs, 2400);
    EXPECT_TRUE(item.favorited);
    ASSERT_EQ(item.chars.size(), 2u);
    EXPECT_EQ(item.chars[1].pinyin, "xie");
    EXPECT_EQ(item.chars[1].dye, "1");
    EXPECT_DOUBLE_EQ(item.chars[1].score, 61);
    EXPECT_EQ(args.retrySentences.size(), 3u);
    // round.results is empty in this test, so the one result offered for a retry comes from the
    // outcome's finalResults, while the three sentences come from the round.
    EXPECT_EQ(args.retryResults.size(), 1u);
    EXPECT_EQ(args.practiceType, SentencePracticeType::daily);
    EXPECT_EQ(args.roundId, "r-7");
    EXPECT_FALSE(args.record);
}

// Fakes of the steps a submission waits for, so that each can fail.
QCoro::Task<std::optional<QString>> refusedUpload(QString, QString, QString) {
    // An empty optional is how an upload reports failure. The parameters are taken by value
    // because a coroutine may outlive the expression that called it, which would leave references
    // dangling.
    co_return std::nullopt;
}

QCoro::Task<QString> failedMerge(QStringList, QString) {
    // For a merge, failure is an empty path and not an empty optional; success returns the output
    // path, as writtenMerge does.
    co_return QString();
}

QCoro::Task<QString> writtenMerge(QString outputPath) {
    QFile output(outputPath);
    co_return output.open(QIODevice::WriteOnly) && output.write("merged") > 0 ? outputPath
                                                                              : QString();
}

// A short tone as an MP3 made by the real FFmpeg.
bool makeToneMp3(const QString& path, int milliseconds) {
    // The milliseconds are divided by 1000.0 to keep the fraction, so 500 becomes 0.5 seconds;
    // integer division would give 0. QProcess::execute returns a negative value when the program
    // cannot start or crashes, so that also yields false.
    return QProcess::execute(
               FfmpegUtils::program(),
               {"-v", "error", "-f", "lavfi", "-i",
                QStringLiteral("sine=frequency=440:duration=%1").arg(milliseconds / 1000.0), "-ar",
                "16000", "-ac", "1", "-y", path}) == 0;
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A fatal assertion returns from this helper only. The calling test is marked as failed but
    // goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Used both to look up the recorded request and to script a refusal, so the two always concern the
// same endpoint.
const QString kFinishRoundPath = QStringLiteral("/zelTestDuxue/commonSentence/finishRound");

// A daily round of the stand-in's learner "123", uploaded to the stand-in's storage, with the
// temporary folder and HOME inside the test's own folder.
class SentenceRoundRunTest : public HttpStandinTest {
protected:
    void SetUp() override {
        // The base fixture goes first, since the upload client set up below talks to its server.
        HttpStandinTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        storeThreshold(std::nullopt);
        QCoro::waitFor(manager_.initClient());
        round.practiceId = QStringLiteral("sentence_123_1714962600000");
        round.sessionStartTime = 1714962600000;
        round.roundId = QStringLiteral("round-1");
        round.sentences = {
            sentenceOf("1", "你好。", "你好(nǐ hǎo)。"),
            sentenceOf("2", "谢谢你。", "谢谢(xiè xie)你(nǐ)。"),
            sentenceOf("3", "不客气。", "不客气(bù kè qi)。"),
        };
        // Only upload and clock are set, so merge keeps its default and the full run really joins
        // the files. The lambda holds a pointer to manager_, which is a fixture member and
        // outlives each submission made by the test.
        services.upload = [manager = &manager_](QString path, QString name, QString folder) {
            return manager->uploadFile(std::move(path), std::move(name), std::move(folder));
        };
        services.clock = &clock;
    }

    // Resolved on each call through TMPDIR, which the fixture points at its own folder.
    QString temp() const { return QDir::tempPath(); }

    // Sentence `number` read once from `audioPath`, its characters 200 ms apart.
    void read(const QString& number, double score, const QString& audioPath,
              const QString& finishTime) {
        // The second character always scores 60, so each sentence read this way adds at least one
        // incorrect character and has a total of 2.
        SentencePracticeSentenceResult result =
            readResult(number, score, {score, 60}, 1, finishTime);
        result.chars[0].startMs = 0;
        result.chars[0].endMs = 200;
        result.chars[1].startMs = 200;
        result.chars[1].endMs = 400;
        result.audioPath = audioPath;
        // The three maps must agree on the number: the result holds the characters and the
        // recording, while readTimes and averageScores are what the round keeps for the sentence.
        round.results.insert(number, result);
        round.readTimes.insert(number, 1);
        round.averageScores.insert(number, score);
    }

    SentenceRoundSubmissionOutcome submit() {
        // Finalised results are built from the round as it stands now, so marks and readings have
        // to be in place before the call. waitFor runs an event loop until the coroutine ends.
        const SentenceRoundSubmission submission(services);
        return QCoro::waitFor(
            submission.run(round, SentenceRoundSubmission::_buildFinalizeResults(round, clock)));
    }

    QJsonArray storedSummary(const QString& jsonUrl) const {
        const PublicObject stored = fetchPublicObject(jsonUrl);
        // A non-fatal check, because a fatal one cannot be used in a function that returns a
        // value. If the body is no JSON array, the result is an empty array and the caller's size
        // check fails.
        EXPECT_EQ(stored.status, 200) << jsonUrl.toStdString();
        return QJsonDocument::fromJson(stored.body).array();
    }

    QJsonObject finishRoundBody() const {
        // The server records a request as JSON with the body as a string inside it, so the body
        // has to be parsed a second time.
        return QJsonDocument::fromJson(
                   lastRequest(kFinishRoundPath).value("body").toString().toUtf8())
            .object();
    }

    qsizetype storagePuts() const {
        // Uploads are the PUT requests among all recorded ones, which tells how many files reached
        // storage before a submission stopped.
        qsizetype puts = 0;
        for (const QJsonValue& request : server().requests()) {
            puts += request.toObject().value("method").toString() == "PUT" ? 1 : 0;
        }
        return puts;
    }

    SentenceRound round;
    SentenceRoundSubmission::Services services;
    FixedClock clock{FixedClock::at(kSubmitNow)};

private:
    // Members are built in this order and destroyed in reverse. The folder must exist before
    // TMPDIR and HOME are pointed at it, and it is deleted only after both of those objects are
    // gone.
    QTemporaryDir folder_;
    ScopedEnvironment temporary_{"TMPDIR", folder_.path().toUtf8()};
    ScopedEnvironment home_{"HOME", folder_.path().toUtf8()};
    OSSManager manager_{{server().baseUrl(), "zeltest", "cn-hangzhou"},
                        OSSManager::fetchWith(HttpManager::instance()),
                        OssClient::instance()};
};

// Covers the full chain with the real merge: a read sentence, a marked one without a recording and
// another read one, so the merged audio has to skip the middle result.
TEST_F(SentenceRoundRunTest, ARoundIsMergedUploadedReportedAndCleanedUp) {
    const QString first = temp() + "/first.mp3";
    const QString second = temp() + "/second.mp3";
    ASSERT_TRUE(makeToneMp3(first, 500));
    ASSERT_TRUE(makeToneMp3(second, 1000));
    read("1", 92, first, "2000");
    round.manualMasteredNumbers.insert("2");  // marked, never read: no recording
    // The path is wrapped in spaces on purpose; the round must still find the recording, so the
    // path has to be trimmed before it is opened.
    read("3", 70, " " + second + " ", "3000");

    const SentenceRoundSubmissionOutcome outcome = submit();
    ASSERT_EQ(outcome.kind, SentenceRoundSubmissionOutcome::Kind::submitted);
    EXPECT_TRUE(toasts_.isEmpty()) << toasts_.join(", ").toStdString();
    const QString objects = serviceSettings().contentBase + "zeltest/test_org/" + round.practiceId;
    EXPECT_EQ(outcome.audioUrl, objects + ".mp3");
    const PublicObject merged = fetchPublicObject(outcome.audioUrl);
    EXPECT_EQ(merged.status, 200);
    // Larger than the longer of the two inputs, so the merged file cannot be just one of them.
    EXPECT_GT(merged.body.size(), QFileInfo(second).size());

    // The spans follow the results and skip the one without a recording.
    ASSERT_EQ(outcome.finalResults.size(), 3u);
    const auto& spanOf = outcome.finalResults;
    EXPECT_EQ(spanOf[0].audioStartMs, 0);
    // The tolerance is needed because MP3 stores whole frames, 36 ms each at 16 kHz, so a tone of
    // 500 ms does not come out at exactly that length.
    EXPECT_NEAR(spanOf[0].audioEndMs, 500, 100);
    EXPECT_EQ(spanOf[1].audioStartMs, 0);
    EXPECT_EQ(spanOf[1].audioEndMs, 0);
    // Exact, unlike the lengths: the next recorded span starts where the previous one ended, and
    // the sentence without audio adds nothing between them.
    EXPECT_EQ(spanOf[2].audioStartMs, spanOf[0].audioEndMs);
    EXPECT_NEAR(spanOf[2].audioEndMs - spanOf[2].audioStartMs, 1000, 100);
    for (const SentencePracticeSentenceResult& result : outcome.finalResults) {
        EXPECT_EQ(result.mergedAudioUrl, outcome.audioUrl);
    }

    // The summary file: character times moved into the merged recording.
    const QJsonArray summary = storedSummary(objects + ".json");
    ASSERT_EQ(summary.size(), 3);
    const QJsonObject third = summary[2].toObject();
    EXPECT_EQ(third.value("n").toString(), "3");
    EXPECT_EQ(third.value("s").toInteger(), spanOf[2].audioStartMs);
    // The second character starts 200 ms into its own recording. With the sentence starting near
    // 500 ms, its time in the merged file is near 700 ms.
    EXPECT_EQ(third.value("l").toArray()[1].toObject().value("s").toInteger(),
              spanOf[2].audioStartMs + 200);
    EXPECT_EQ(summary[1].toObject().value("m").toBool(), true);

    const QJsonObject body = finishRoundBody();
    EXPECT_EQ(body.value("userId").toString(), "123");
    EXPECT_EQ(body.value("roundId").toString(), "round-1");
    EXPECT_EQ(body.value("practiceId").toString(), round.practiceId);
    EXPECT_EQ(body.value("practiceType").toString(), "daily");
    EXPECT_EQ(body.value("audioUrl").toString(), outcome.audioUrl);
    EXPECT_EQ(body.value("jsonUrl").toString(), objects + ".json");
    EXPECT_EQ(body.value("startTime").toString(), "1714962600000");
    EXPECT_EQ(body.value("finishTime").toString(), QString::number(kSubmitNow.toMSecsSinceEpoch()));
    EXPECT_DOUBLE_EQ(body.value("score").toDouble(), (92.0 + 90 + 70) / 3);
    // Sentence 1 passes the threshold with 92 and sentence 2 counts by its mark; sentence 3 with
    // 70 does not.
    EXPECT_EQ(body.value("masteredCount").toInteger(), 2);
    EXPECT_EQ(body.value("totalChars").toInteger(), 2 + 3 + 2);
    // Sentence 1 adds its 60, sentence 3 both its 70 and its 60, and the marked sentence none: 3
    // in total.
    EXPECT_EQ(body.value("totalIncorrect").toInteger(), 3);
    const QJsonArray sentences = body.value("sentences").toArray();
    ASSERT_EQ(sentences.size(), 3);
    EXPECT_EQ(sentences[2].toObject().value("sentenceNumber").toString(), "3");
    EXPECT_DOUBLE_EQ(sentences[2].toObject().value("score").toDouble(), 70);
    EXPECT_DOUBLE_EQ(outcome.response.lastScore, 86.5);  // the seeded learner's last round

    // Nothing of the round stays behind; the learner's own recordings do.
    EXPECT_FALSE(QFileInfo::exists(SentenceRoundSubmission::_workFolder(round.practiceId)));
    EXPECT_FALSE(QFileInfo::exists(SentenceRoundSubmission::_summaryFile(round.practiceId)));
    EXPECT_TRUE(QFileInfo::exists(first));
}

// With nothing to merge, the audio steps are skipped and the round is still reported. Sentence 2
// is neither read nor marked, so it is left out in free practice.
TEST_F(SentenceRoundRunTest, ARoundOfMarksOnlySendsNoRecording) {
    round.practiceType = SentencePracticeType::all;
    round.manualMasteredNumbers = {"1", "3"};

    const SentenceRoundSubmissionOutcome outcome = submit();
    ASSERT_EQ(outcome.kind, SentenceRoundSubmissionOutcome::Kind::submitted);
    EXPECT_TRUE(outcome.audioUrl.isEmpty());
    EXPECT_EQ(storagePuts(), 1);  // the summary only
    const QJsonObject body = finishRoundBody();
    EXPECT_EQ(body.value("audioUrl").toString(), "");
    // SetUp gave the round the id "round-1", so null shows that the practice type decides this,
    // not an empty id.
    EXPECT_TRUE(body.value("roundId").isNull());  // free practice has no round
    EXPECT_EQ(body.value("masteredCount").toInteger(), 2);
    EXPECT_DOUBLE_EQ(body.value("masteryRate").toDouble(), 100);
    for (const QJsonValue& entry : storedSummary(body.value("jsonUrl").toString())) {
        EXPECT_EQ(entry.toObject().value("s").toInteger(), 0);
        EXPECT_EQ(entry.toObject().value("e").toInteger(), 0);
    }
}

// Checks the preparation step alone, with a fake merge that records what it was given.
TEST_F(SentenceRoundRunTest, RecordingsAreCopiedUnderTheirExtensionIntoAFreshWorkFolder) {
    const QString folder = SentenceRoundSubmission::_workFolder(round.practiceId);
    ASSERT_TRUE(QDir().mkpath(folder));
    // Left over from an earlier attempt under the same practice id. It must be gone by the time of
    // the merge, or old audio could mix with the new.
    writeBytes(folder + "/stale.mp3", "old");
    // 3200 bytes for 100 ms is 32 bytes per millisecond, which is 16000 samples a second of two
    // bytes each.
    writeBytes(temp() + "/a.pcm", QByteArray(3200, '\0'));  // 100 ms
    writeBytes(temp() + "/b.WAV", "RIFF");
    // The finish times fix the order of the results, and the position in that order becomes the
    // file name: a.pcm turns into 0.pcm and b.WAV into 1.wav.
    read("1", 90, temp() + "/a.pcm", "1");
    read("2", 90, temp() + "/b.WAV", "2");
    QStringList merged;
    QStringList present;
    // The folder is listed before the output is written, so it shows just the inputs. The lambda
    // is no coroutine itself: it reads its captures at once and hands on the task of writtenMerge.
    services.merge = [&merged, &present](QStringList paths, QString output) {
        merged = paths;
        present = QDir(QFileInfo(output).path()).entryList(QDir::Files, QDir::Name);
        return writtenMerge(output);
    };

    const auto upload = QCoro::waitFor(SentenceRoundSubmission::_prepareUploadAssets(
        services, round.practiceId, SentenceRoundSubmission::_exitUploadResults(round)));
    ASSERT_TRUE(upload);
    EXPECT_EQ(merged, QStringList({folder + "/0.pcm", folder + "/1.wav"}));
    EXPECT_EQ(present, QStringList({"0.pcm", "1.wav"}));
    EXPECT_EQ(upload->mergedAudioPath, SentenceRoundSubmission::_mergedFile(round.practiceId));
    EXPECT_EQ(upload->sentences[0].audioEndMs, 100);
    // The learner's readings are copied into the program's own folder, never a shared one.
    EXPECT_FALSE(folder.startsWith(temp()));
    // The mask removes Qt's bits for the current user, which repeat the owner's rights when the
    // owner runs the test. What remains must be read, write and enter for the owner and nothing
    // for group or others.
    EXPECT_EQ(QFileInfo(folder).permissions() & ~QFileDevice::Permissions(0x0700),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Listed in the order in which a submission meets them, from the check of the id to the final
// report.
enum class SubmissionFault {
    unsafePracticeId,
    missingRecording,
    failedDownload,
    failedMerge,
    audioRefused,
    summaryRefused,
    finishRefused,
};

TEST_F(SentenceRoundRunTest, EveryFailureIsToldAndKeepsTheRoundForAnotherTry) {
    using Kind = SentenceRoundSubmissionOutcome::Kind;
    // Failures before the first upload end as preparationFailed with no PUT; those from the first
    // upload on leave the round queued. The PUT counts show the order: 0 if the audio is refused,
    // 1 if the summary is, 2 if only the report fails.
    const struct {
        SubmissionFault fault;
        const char* toast;
        Kind kind;
        qsizetype puts;
        bool held;  // in memory, the learner asked before leaving; a queued round is not
    } cases[] = {
        {SubmissionFault::unsafePracticeId, "练习结果整理失败，请稍后重试", Kind::preparationFailed,
         0, false},
        {SubmissionFault::missingRecording, "练习结果整理失败，请稍后重试", Kind::preparationFailed,
         0, true},
        {SubmissionFault::failedDownload, "练习结果整理失败，请稍后重试", Kind::preparationFailed,
         0, true},
        {SubmissionFault::failedMerge, "练习结果整理失败，请稍后重试", Kind::preparationFailed, 0,
         true},
        {SubmissionFault::audioRefused, "已保存，待上传", Kind::queued, 0, false},
        {SubmissionFault::summaryRefused, "已保存，待上传", Kind::queued, 1, false},
        {SubmissionFault::finishRefused, "已保存，待上传", Kind::queued, 2, false},
    };
    const QString recording = temp() + "/one.mp3";
    ASSERT_TRUE(makeToneMp3(recording, 300));
    // Keeps the working steps, so that a fake put in for one case can be taken out before the
    // next.
    const SentenceRoundSubmission::Services working = services;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast + std::string(" ") + std::to_string(static_cast<int>(c.fault)));
        // Clears the recorded requests, since the PUT and report counts below are meant per case.
        ASSERT_TRUE(server().reset());
        toasts_.clear();
        services = working;
        round.results.clear();
        round.practiceId = QStringLiteral("sentence_123_1714962600000");
        read("1", 95, recording, "1");
        read("2", 95, recording, "2");
        read("3", 95, recording, "3");
        switch (c.fault) {
            case SubmissionFault::unsafePracticeId:
                // The id becomes part of file paths, where "../" would lead out of the intended
                // folder. The round is refused before any upload and, unlike the other preparation
                // failures, is not held in memory.
                round.practiceId = QStringLiteral("../sentence_123");
                break;
            case SubmissionFault::missingRecording:
                round.results["2"].audioPath = temp() + "/gone.mp3";
                break;
            case SubmissionFault::failedDownload:
                // A recording may also be a web address, which is fetched first; this one names a
                // file the server does not have.
                round.results["2"].audioPath = base() + "no-such-recording.mp3";
                break;
            case SubmissionFault::failedMerge:
                services.merge = &failedMerge;
                break;
            case SubmissionFault::audioRefused:
                services.upload = &refusedUpload;
                break;
            case SubmissionFault::summaryRefused:
                // Only the summary ends in ".json", so the audio still goes through and accounts
                // for the single PUT. The lambda owns a copy of the working upload, because
                // services.upload itself is being replaced.
                services.upload = [upload = working.upload](QString path, QString name,
                                                            QString folder) {
                    return path.endsWith(".json") ? refusedUpload(path, name, folder)
                                                  : upload(path, name, folder);
                };
                break;
            case SubmissionFault::finishRefused:
                // The refusal is in the body, with success set to false. Both files are stored by
                // then, hence two PUTs and one report request.
                ASSERT_TRUE(
                    server().script(StandinServer::Script(kFinishRoundPath)
                                        .body(R"({"success":false,"code":500,"msg":"busy"})")));
                break;
        }

        const SentenceRoundSubmissionOutcome outcome = submit();
        EXPECT_EQ(outcome.kind, c.kind);
        // Comparing the whole list also proves that each failure is told once and not repeated by
        // a later step.
        EXPECT_EQ(toasts_, QStringList{QString::fromUtf8(c.toast)});
        EXPECT_EQ(storagePuts(), c.puts);
        EXPECT_EQ(server().requests(kFinishRoundPath).size(),
                  c.fault == SubmissionFault::finishRefused ? 1 : 0);
        EXPECT_EQ(appContext().unsavedResults().hasPending(), c.held);
        EXPECT_EQ(SentenceRoundPendingUploads::uploads().size(), c.kind == Kind::queued ? 1u : 0u);
        // The held round and the upload queue belong to the application, not to the fixture.
        // Without this clean-up one case would show up in the counts of the next.
        appContext().unsavedResults().giveUp();
        SentenceRoundPendingUploads::queue().remove(round.practiceId);
    }
    // The refusal was scripted once: the same round goes through on the next try.
    EXPECT_EQ(submit().kind, Kind::submitted);
}

}  // namespace
