/*
 * Drives the retest provider through scripted engine attempts and checks what reaches the model,
 * the stored row and the opened result page. Most session tests store or build a set, call begin()
 * to put a placeholder page on the navigator and initialise the provider, then call read(), which
 * queues an attempt, starts and stops the recording and waits for the work to settle. Failures
 * arrive through a listener and collect in one vector, so loops over several cases clear it and
 * pop the placeholder between rounds. The tests of durations, rights and display copies call the
 * provider's methods directly, without a recording.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include <QFileInfo>

#include "training/wrong_word_retest/wrong_word_retest_fixture.h"

#include "framework/app_context.h"
#include "service/online_args/online_param_provider.h"
#include "support/test_app_context.h"

namespace {

using Attempt = PinnedScoreTrainEngine::Attempt;

// Describes an attempt by its part scores and leaves the literal answer unset. The third member is
// false here; the case where the stop fails sets it to true.
Attempt scored(std::vector<PinnedScoreTrainEngine::PartScores> characters) {
    return {std::move(characters), std::nullopt, false, 1000};
}

// Gives the engine's answer as literal text with no part scores, which lets a test feed in error
// texts and malformed results.
Attempt answered(const QString& answer) {
    return {{}, answer, false, 1000};
}

// A null pointer leaves the mark's word unset, which differs from an empty word, so a case can
// include a mark that has no word at all.
DyeWordPinList marksOf(const std::vector<const char*>& words) {
    DyeWordPinList marks;
    for (const char* word : words) {
        auto mark = std::make_shared<DyeWordPin>();
        if (word) {
            mark->word = QString::fromUtf8(word);
        }
        marks.push_back(std::move(mark));
    }
    return marks;
}

// Each inner list becomes one paragraph with a single line that holds all its marks, hence the
// [0][0] when a test reaches for the first paragraph's words.
ArticleParagraphs paragraphsOf(const std::vector<std::vector<const char*>>& lines) {
    ArticleParagraphs paragraphs;
    for (const auto& words : lines) {
        paragraphs.push_back({LineContentEntity::wordPins(marksOf(words))});
    }
    return paragraphs;
}

// Keeps the arguments, the noted failures and the listener's owner for the whole test, because the
// provider's callback and the later recording steps use them after begin() has returned.
class WrongWordRetestSessionTest : public WrongWordRetestTest {
protected:
    // Changes two fields on a copy of the current parameters and sets the whole state again, so
    // the other remote parameters keep their values. It has to run before the durations are
    // calculated.
    void setRemote(const char* testTimes, const char* submitDurations) {
        OnlineParamProvider& params = globalProvider().readNotifier(onlineParamProvider);
        OnlineParamModel next = params.state();
        next.word_term_course_test_time_param = QString::fromLatin1(testTimes);
        next.machineFastExamSubmitDuration = QString::fromLatin1(submitDurations);
        params.setState(std::move(next));
    }

    // The retest of `set` over a page placeholder that the result replaces; failures noted.
    void begin(const WrongWord& set) {
        ones().to([] { return new QWidget(); });
        // Waits until the placeholder really is on the stack. The result page replaces the top
        // route, so without this page it would take the place of the base page.
        ASSERT_TRUE(QTest::qWaitFor([this] { return navigator()->canPop(); }, 5000));
        provider().setFailureListener(
            &listenerOwner,
            [this](const WrongWordRetestFailure& failure) { failures.push_back(failure); });
        // The arguments are kept in the fixture because the recording later needs the same
        // reference text that belongs to these paragraphs.
        args = retestArgsOf(set);
        provider().initData(args.textType, args.paragraphs, args.wrongWord, args.from);
    }

    // One reading of the words from the start of the recording to its evaluation.
    void read(Attempt attempt) {
        // The attempt is queued before the recording starts, so that it is there when the engine
        // is asked for its result.
        engine->attempts.push_back(std::move(attempt));
        provider().startRecording(args.refText, 1);
        // stopRecording() returns a task that does nothing for the test until it is started;
        // settle() then lets evaluation, storing and navigation finish before the checks run.
        appContext().tasks().start(provider().stopRecording());
        settle();
    }

    void TearDown() override {
        // The listener captures this fixture, so it is removed while the fixture's members still
        // exist and before the base class takes its own state down.
        provider().removeFailureListener(&listenerOwner);
        WrongWordRetestTest::TearDown();
    }

    WrongWordRetestPageArgs args;
    QObject listenerOwner;
    std::vector<WrongWordRetestFailure> failures;
};

// The first two numbers of the parameter are seconds per single word and per character of a longer
// word. With "2_1", three single words and two words of two characters give 3 * 2 + 4 * 1 = 10;
// with "3_2" they give 3 * 3 + 4 * 2 = 17. With "1.5_0.7" the sum is 1.5 + 2 * 0.7 = 2.9, which
// becomes 3.
TEST_F(WrongWordRetestSessionTest, TheTimeLimitCountsSingleWordsAndTheCharactersOfLongerOnes) {
    const struct {
        const char* name;
        const char* testTimes;
        std::vector<std::vector<const char*>> lines;
        int seconds;
    } cases[] = {
        {"three single and two two-character words",
         "2_1_5_0.2_30",
         {{"花", "草", "树", "朋友", "学习"}},
         10},
        {"punctuation, a separator and a mark without a word add nothing",
         "2_1_5_0.2_30",
         {{"花", "，", "草", nullptr, "树"}, {"朋友", "#", "学习", "。"}},
         10},
        {"the remote seconds per word and per character",
         "3_2_5_0.2_30",
         {{"花", "草", "树", "朋友", "学习"}},
         17},
        {"a part second is rounded up", "1.5_0.7", {{"花", "朋友"}}, 3},
        {"nothing to read", "2_1_5_0.2_30", {{"，"}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setRemote(c.testTimes, "10_12_15");
        provider().calTestDuration(paragraphsOf(c.lines));
        EXPECT_EQ(model().testDuration, c.seconds);
        // With "10_12_15" the article's submit duration takes the last number, while the general
        // one is 1 in all the cases.
        EXPECT_EQ(model().submitDuration, 1);
        EXPECT_EQ(model().articleSubmitDuration, 15);
    }
}

// With a threshold of 80, "85,80,,x" gives 1, 0, 0: 85 is above it, 80 only equals it, the empty
// piece is dropped and the text that is no number counts as wrong. Dropping empty pieces is also
// why ",," gives an empty list, like an unset or null string.
TEST_F(WrongWordRetestSessionTest, ScoresBecomeRightsStrictlyAboveTheThreshold) {
    const struct {
        std::optional<QString> scores;
        std::vector<int> rights;
    } cases[] = {
        {QStringLiteral("85,80,,x"), {1, 0, 0}},      {std::nullopt, {}},         {QString(), {}},
        {QStringLiteral("80.5,79.9,100"), {1, 0, 1}}, {QStringLiteral(",,"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scores.value_or(QStringLiteral("null")).toStdString());
        EXPECT_EQ(WrongWordRetestProvider::score2RightList(c.scores, 80), c.rights);
    }
}

// Each character gets three digits in the order consonant, rhyme, tone. For the dye "01" the
// second character scores 85, 90 and 70 against 80, which gives "110". The dye's length sets how
// many scores each part must have; if one part has fewer, the whole result is empty and not partly
// filled.
TEST_F(WrongWordRetestSessionTest, TheCharacterRightsNeedOnePartScorePerCharacterOfTheDye) {
    const struct {
        const char* name;
        std::optional<QString> dye;
        const char* consonants;
        const char* rhymes;
        const char* tones;
        const char* crt;
    } cases[] = {
        {"the second tone wrong", QStringLiteral("01"), "90,85", "85,90", "90,70", "111,110"},
        {"a score at the threshold is wrong", QStringLiteral("1"), "80", "81", "95", "011"},
        {"a tone score too short", QStringLiteral("02"), "90,85", "85,90", "90", ""},
        {"no part scores", QStringLiteral("2"), "", "", "", ""},
        {"no dye", std::nullopt, "90", "90", "90", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DyeWordPin mark;
        mark.dye = c.dye;
        mark.consonantScore = QString::fromLatin1(c.consonants);
        mark.rhymeScore = QString::fromLatin1(c.rhymes);
        mark.toneScore = QString::fromLatin1(c.tones);
        // An old value is set first, so the cases that expect an empty text prove that it is
        // cleared and not merely left alone.
        mark.crt = QStringLiteral("stale");
        std::vector<DyeWordPin> marks{mark};
        WrongWordRetestProvider::_resetCrt(marks, 80);
        EXPECT_EQ(marks[0].crt, QString::fromLatin1(c.crt));
    }
}

TEST_F(WrongWordRetestSessionTest,
       ANewTestHasTheUsersIdTheStoredTextSizeAndOneSeparatorPerParagraph) {
    // The stored size has to be written before initData(), which takes it over into the model.
    testPreferences().putInt(PreferenceKeys::testSelectedTextSize, 3);
    // Closing the banner first makes the later check meaningful: initData() has to show it again
    // for a new test.
    provider().closeTopTipBanner();
    const ArticleParagraphs paragraphs = paragraphsOf({{"朋友", "学习"}, {"花"}});
    provider().initData(1, paragraphs, retestSet(), kRetestFrom);

    EXPECT_EQ(model().aiPaperId, kRetestTestId);
    EXPECT_EQ(model().testSubject->id, kRetestTestId);
    EXPECT_EQ(model().selectedTextSize, ChangeTextSize::extraLarge);
    EXPECT_TRUE(model().isShowTopTipBanner);
    // Two words of two characters and one single word: 4 * 1 + 2 = 6 seconds.
    EXPECT_EQ(model().testDuration, 6);
    QStringList flat;
    // The flat list ends each paragraph with a "#" mark, the last one included, so two paragraphs
    // with three words give five entries.
    for (const auto& mark : provider().dyeWordPins()) {
        flat << mark->word.value_or(QString());
    }
    EXPECT_EQ(flat, (QStringList{"朋友", "学习", "#", "花", "#"}));
    // Compares addresses, not contents. Because the marks are shared, a change made through the
    // flat list shows in the paragraphs too.
    EXPECT_EQ(provider().dyeWordPins()[0].get(), paragraphs[0][0].wordList[0].get())
        << "the flat list holds the paragraphs' own marks";
    EXPECT_EQ(provider().pageFrom(), kRetestFrom);
}

// Follows one successful test from the recording to the result page. The set starts with 朋友, 学习,
// 中国 and 花 remaining and with 你好 and 再见 corrected before; the reading gets 朋友 and 中国 right.
TEST_F(WrongWordRetestSessionTest,
       OneReadingMovesTheCorrectedWordsOutStoresTheSetAndOpensItsResult) {
    const WrongWord set = storedSet();
    begin(set);
    read(scored(mixedReading()));

    ASSERT_TRUE(failures.empty()) << failures.front().message.toStdString();
    // The engine recorded the remaining words into the test's file.
    ASSERT_EQ(engine->references, QStringList{args.refText});
    const QString recording = FileUtils::localRootPath() + "ne/" + kRetestTestId + ".mp3";
    // The engine writes into the "ne/" folder under the test's id, and the copy checked below lies
    // directly in the root folder under the same name.
    EXPECT_EQ(engine->paths, QStringList{recording});
    EXPECT_EQ(engine->types, std::vector<int>{1});
    EXPECT_EQ(provider().saveAudioPath(), recording);
    EXPECT_TRUE(QFileInfo::exists(FileUtils::localRootPath() + kRetestTestId + ".mp3"))
        << "a copy of the recording named after the test";
    EXPECT_EQ(model().auFormat1, QStringLiteral("mp3"));

    // The item was scored on the words, rounded to one decimal.
    const TestSubject& subject = *model().testSubject;
    // A new item has type 0, as the clearing test shows, so 1 tells that this item was used for
    // the reading.
    EXPECT_EQ(subject.type, 1);
    EXPECT_EQ(subject.time, model().testDuration);
    EXPECT_GT(subject.score, 0);
    // Rounding to one decimal must change nothing: 83.3 stays 83.3, while an unrounded 83.33 would
    // fail here.
    EXPECT_DOUBLE_EQ(subject.score, std::round(subject.score * 10) / 10);
    EXPECT_EQ(subject.realReadCountSub, 0);

    // The row is read again through a DAO of its own, so these checks see what was stored and not
    // just the provider's copy in memory.
    const std::optional<WrongWord> stored =
        WrongWordDao(appContext().database()).getWrongWordById(*set.id);
    ASSERT_TRUE(stored.has_value());
    const std::vector<DyeWordPin> remaining = stored->getRemainingWordList();
    EXPECT_EQ(retestWords(remaining), (QStringList{"学习", "花"}));
    ASSERT_EQ(remaining.size(), 2u);
    // 学习 stays because one tone of its second character is wrong, and 花 because all three of its
    // parts are. A word needs every digit to be 1 before it moves out.
    EXPECT_EQ(remaining[0].crt, QStringLiteral("111,110"));
    EXPECT_EQ(remaining[1].crt, QStringLiteral("000"));
    EXPECT_EQ(remaining[0].paperId, kRetestTestId);
    EXPECT_EQ(remaining[0].sub, 1);
    // The last list names the same words as the remaining list but keeps their earlier marks,
    // which allows a comparison of before and after.
    EXPECT_EQ(retestWords(stored->getRemainingWordLastList()), (QStringList{"学习", "花"}));
    EXPECT_EQ(stored->getRemainingWordLastList()[0].dye, QStringLiteral("02"))
        << "the remaining words as they were before this test";
    // Words corrected in this test are appended after the earlier ones, so the order tells when
    // they were corrected.
    EXPECT_EQ(retestWords(stored->getCorrectWordList()),
              (QStringList{"你好", "再见", "朋友", "中国"}));
    // The counts have to agree: 6 words in all are 4 corrected plus 2 remaining, and 2 of the 4
    // were corrected in this test.
    EXPECT_EQ(stored->allCount, 6);
    EXPECT_EQ(stored->correctCount, 4);
    EXPECT_EQ(stored->remainingCount, 2);
    EXPECT_EQ(stored->currentCorrectCount, 2);
    EXPECT_EQ(stored->testCount, 2);
    EXPECT_EQ(stored->updateTime, kRetestNowMs);
    EXPECT_EQ(stored->auFormat1, QStringLiteral("mp3"));
    EXPECT_EQ(stored->toJson(), provider().wrongWord().toJson());

    // The result page took the retest's place with the words corrected now.
    ASSERT_EQ(results.size(), 1u);
    const WrongWordResultPageArgs& opened = results.front();
    EXPECT_EQ(opened.from, kRetestFrom);
    EXPECT_EQ(opened.wrongWord.toJson(), stored->toJson());
    ASSERT_TRUE(opened.currentCorrectWords.has_value());
    // The page gets just the words corrected in this test, not the set's full list, which also has
    // 你好 and 再见.
    EXPECT_EQ(retestWords(*opened.currentCorrectWords), (QStringList{"朋友", "中国"}));
    EXPECT_EQ(opened.currentCorrectWords->front().paperId, kRetestTestId);
    EXPECT_TRUE(topIsResult()) << "in place of the retest";
    // The base page and the result make two routes; a push on top of the retest would make three.
    EXPECT_EQ(navigator()->routes().size(), 2) << "replaced, not pushed";
}

// With 95 for every part, all four remaining words pass. The last list empties as well, since it
// keeps earlier marks just for words that still remain, and the corrected count reaches the count
// of all words.
TEST_F(WrongWordRetestSessionTest, EveryWordReadCorrectlyEmptiesTheRemainingLists) {
    const WrongWord set = storedSet();
    begin(set);
    read(PinnedScoreTrainEngine::uniform(95));

    const std::optional<WrongWord> stored =
        WrongWordDao(appContext().database()).getWrongWordById(*set.id);
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->getRemainingWordList().empty());
    EXPECT_TRUE(stored->getRemainingWordLastList().empty());
    EXPECT_EQ(stored->remainingCount, 0);
    EXPECT_EQ(stored->correctCount, stored->allCount);
    EXPECT_EQ(stored->currentCorrectCount, 4);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(retestWords(*results.front().currentCorrectWords),
              (QStringList{"朋友", "学习", "中国", "花"}));
}

// These failures happen before there is anything to score, so the user may read again: the failure
// allows a retry, no page opens and the stored row equals the set as it was stored.
TEST_F(WrongWordRetestSessionTest, NoUsableResultShowsARetryAndLeavesTheSetAsItWas) {
    const struct {
        const char* name;
        Attempt attempt;
    } cases[] = {
        {"an engine error", answered(QStringLiteral("Error: engine not ready"))},
        {"no result", answered(QString())},
        {"a result that is no JSON", answered(QStringLiteral("not json"))},
        {"the stop fails", {{}, std::nullopt, true, 1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a fresh database and an empty failure list, so the count of one
        // failure and the compared row belong to this case alone.
        AppDatabase::instance().startFresh();
        failures.clear();
        const WrongWord set = storedSet();
        begin(set);
        read(c.attempt);
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].message, WrongWordRetestProvider::kNoResultMessage);
        EXPECT_TRUE(failures[0].canRetry);
        EXPECT_TRUE(results.empty());
        EXPECT_EQ(WrongWordDao(appContext().database()).getWrongWordById(*set.id)->toJson(),
                  set.toJson());
        // Removes the placeholder that begin() pushed. If it stayed, the next begin() would find a
        // page to pop at once and would not wait for its own.
        navigator()->pop();
        settle();
    }
}

// Here the reading itself is good and the storing fails. Another reading could not help, so the
// failure does not offer a retry.
TEST_F(WrongWordRetestSessionTest, ASetThatCannotBeStoredEndsInAnErrorAndNoResultPage) {
    const struct {
        const char* name;
        bool withId;
    } cases[] = {{"a set without an id", false}, {"a set whose row is gone", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        failures.clear();
        WrongWord set = retestSet();
        if (c.withId) {
            // This test stores no set, so the id points at no row and the update has nothing to
            // change.
            set.id = 99;
        }
        begin(set);
        read(scored(mixedReading()));
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].message, WrongWordRetestProvider::kNotStoredMessage);
        EXPECT_FALSE(failures[0].canRetry);
        EXPECT_TRUE(results.empty());
        // The provider's copy in memory must not run ahead of the database: when storing fails,
        // the corrected words are not moved there either.
        EXPECT_EQ(provider().wrongWord().toJson(), set.toJson()) << "the set is unchanged";
        navigator()->pop();
        settle();
    }
}

TEST_F(WrongWordRetestSessionTest, ADatabaseErrorEndsInAShownError) {
    // The table is dropped after the set was stored and the retest begun, so the database error
    // comes at the point where the result is written. It has to reach the listener as a failure
    // and not escape from the task.
    const WrongWord set = storedSet();
    begin(set);
    // The table is gone under the retest.
    AppDatabase::instance().database()->execute("DROP TABLE wrong_word_retest");
    read(scored(mixedReading()));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].message, WrongWordRetestProvider::kNotStoredMessage);
    EXPECT_TRUE(results.empty());
}

// The user's id becomes part of the test's id, and that id names the recording file. Slashes and
// dots in it are refused when the recording starts, before the engine is given a path.
TEST_F(WrongWordRetestSessionTest, AnIdThatIsNoPlainFileNameRecordsNothing) {
    for (const char* user : {"../123", "12/3", "1.2", ""}) {
        SCOPED_TRACE(user);
        failures.clear();
        auto session = std::make_shared<FixedNetworkSession>();
        session->setUserId(QString::fromLatin1(user));
        // The session has to be in place before begin(), because initData() makes the test's id
        // from the user's id.
        context.useNetworkSession(session);
        begin(retestSet());
        provider().startRecording(args.refText, 1);
        if (QString::fromLatin1(user).isEmpty()) {
            // "_<ms>" is a plain name.
            EXPECT_TRUE(failures.empty());
            EXPECT_TRUE(provider().isRecording());
            // This is the one case in which a recording runs, so it is ended before its page is
            // popped.
            provider().clear();
        } else {
            ASSERT_EQ(failures.size(), 1u);
            EXPECT_EQ(failures[0].message, WrongWordRetestProvider::kNoRecordingMessage);
            EXPECT_FALSE(provider().isRecording());
        }
        settle();
        navigator()->pop();
        settle();
    }
    // The engine keeps its paths over the whole loop. One path for four users shows that the three
    // refused ids did not reach it.
    EXPECT_EQ(engine->paths.size(), 1);
}

// The queued attempt would change the set if it were evaluated, so the unchanged row proves that
// the reading was dropped. The second stop has to see that no recording is active, or the engine
// would be stopped twice.
TEST_F(WrongWordRetestSessionTest, ClearingWhileRecordingStopsTheEngineAndDropsTheReading) {
    const WrongWord set = storedSet();
    begin(set);
    engine->attempts.push_back(scored(mixedReading()));
    provider().startRecording(args.refText, 1);
    ASSERT_TRUE(provider().isRecording());
    provider().clear();
    settle();
    EXPECT_EQ(engine->stops, 1);
    EXPECT_FALSE(provider().isRecording());
    EXPECT_EQ(model().testSubject->type, 0) << "a new item";
    // The bar's end after the page went does nothing more.
    appContext().tasks().start(provider().stopRecording());
    settle();
    EXPECT_EQ(engine->stops, 1);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(WrongWordDao(appContext().database()).getWrongWordById(*set.id)->toJson(),
              set.toJson());
}

TEST_F(WrongWordRetestSessionTest, AnEvaluationThatEndsAfterTheRetestWasLeftIsDropped) {
    const WrongWord set = storedSet();
    begin(set);
    engine->attempts.push_back(scored(mixedReading()));
    // The gate holds the evaluation open until the test finishes the promise, which makes it
    // possible to leave the retest in exactly that gap.
    engine->gate = std::make_shared<QPromise<void>>();
    engine->gate->start();
    provider().startRecording(args.refText, 1);
    appContext().tasks().start(provider().stopRecording());
    // Lets the stop get as far as the closed gate. After clear() and finish() the evaluation
    // resumes with a result that no longer belongs to the current test, so it must not store,
    // navigate or report.
    QCoreApplication::processEvents();
    provider().clear();
    engine->gate->finish();
    settle();
    EXPECT_EQ(engine->stops, 1);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(WrongWordDao(appContext().database()).getWrongWordById(*set.id)->toJson(),
              set.toJson());
}

// A final 儿 is dropped and its "r" joins the syllable before it: "yī,kuài,r" becomes "yī,kuàir".
// The two-character 哪儿 stays whole, and so does 儿子, where 儿 comes first.
TEST_F(WrongWordRetestSessionTest, TheDisplayCopyMergesErhuaWordsAndLeavesTheMarksAlone) {
    const struct {
        const char* word;
        const char* pinyin;
        const char* shownWord;
        const char* shownPinyin;
    } cases[] = {
        {"一块儿", "yī,kuài,r", "一块", "yī,kuàir"},
        {"小脸儿", "xiǎo,liǎn,r", "小脸", "xiǎo,liǎnr"},
        {"哪儿", "nǎ,r", "哪儿", "nǎ,r"},
        {"儿子", "ér,zi", "儿子", "ér,zi"},
        {"朋友", "péng,yǒu", "朋友", "péng,yǒu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        auto mark = std::make_shared<DyeWordPin>();
        mark->word = QString::fromUtf8(c.word);
        mark->pinyin = QString::fromUtf8(c.pinyin);
        const ArticleParagraphs paragraphs{{LineContentEntity::wordPins({mark})}};
        const ArticleParagraphs shown = WrongWordRetestProvider::getProcessedParagraph(paragraphs);
        ASSERT_EQ(shown.size(), 1u);
        ASSERT_EQ(shown[0].size(), 1u);
        ASSERT_EQ(shown[0][0].wordList.size(), 1u);
        const DyeWordPin& copy = *shown[0][0].wordList[0];
        // The display needs marks of its own. The originals are shared with the list that is read
        // and scored, so shortening them in place would change the number of characters expected
        // from the engine.
        EXPECT_NE(&copy, mark.get());
        EXPECT_EQ(copy.word, QString::fromUtf8(c.shownWord));
        EXPECT_EQ(copy.pinyin, QString::fromUtf8(c.shownPinyin));
        EXPECT_EQ(mark->word, QString::fromUtf8(c.word)) << "the read marks stay as they are";
        EXPECT_EQ(mark->pinyin, QString::fromUtf8(c.pinyin));
    }
    EXPECT_FALSE(log.linesWith(QStringLiteral("getProcessedParagraph start ")).isEmpty());
}

}  // namespace
