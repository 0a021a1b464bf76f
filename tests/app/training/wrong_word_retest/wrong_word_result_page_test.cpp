#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QTest>

#include <nlohmann/json.hpp>

#include "common/provider/app_providers.h"
#include "database/test_word_dao.h"
#include "database/wrong_word_dao.h"
#include "entity/line_content_entity.h"
#include "framework/app_context.h"
#include "framework/service_settings.h"
#include "page/exam/basic_train/training_services.h"
#include "page/exam/wrong_word_retest/wrong_word_result_page.h"
#include "service/online_args/online_args_service.h"
#include "service/online_args/online_param_provider.h"
#include "service/online_args/online_param_util.h"
#include "training/basic_train_result/basic_train_result_pages_fixture.h"
#include "training/wrong_word_retest/wrong_word_result_fixture.h"
#include "utils/string_utils.h"
#include "widget/progress_bar/custom_arc_progress.h"
#include "widget/text/chart_word.h"

namespace {

// Stands in for the pages the result page opens, keeping what it was opened with.
class WrongWordOpenedTestPage : public QWidget {
    Q_OBJECT
};
// Named as the collection page, so that the navigation helper records it under its name.
class WrongWordCollectPage : public QWidget {
    Q_OBJECT
};

// The list and the counts are separate fields, so both are changed together here: an empty
// remaining list goes with remainingCount 0, and two corrected words go with currentCorrectCount
// 2. The fixture's correctCount is already 2 and can stay. One test taken keeps the set clear of
// the rule that starts at the third test.
WrongWord wwrAllCorrectedSet() {
    WrongWord set = wwrRetestedSet(1);
    set.setRemainingWordList({});
    set.setCorrectWordList({wwrMark("吃饭", "chī,fàn", "00", kWwrTestId, 0),
                            wwrMark("上山", "shàng,shān", "00", kWwrTestId, 2)});
    set.remainingCount = 0;
    set.currentCorrectCount = 2;
    return set;
}

// A pin without a word gives an empty string and not a gap, so the list stays as long as the grid
// and a comparison still shows the position.
QStringList wwrWordsOf(const ChartWord& grid) {
    QStringList words;
    for (const auto& pin : grid.shownPins()) {
        words.append(pin->word.value_or(QString()));
    }
    return words;
}

// The result page on the exam tab, against the stand-in, with the pages it opens stood in.
class WrongWordResultPageTest : public BasicTrainResultPagesTest {
protected:
    void SetUp() override {
        BasicTrainResultPagesTest::SetUp();
        // The remote parameters come from the stand-in too.
        ServiceSettings settings = serviceSettings();
        settings.otherApiBase = server.baseUrl().toString();
        TestAppContext::current().useSettings(settings);
        ASSERT_TRUE(wwrUseStandinStorage(server));
        WrongWordResultPageBuilder::set([](const WrongWordResultPageArgs& args) {
            return new WrongWordResultPage(trainingServices(), args);
        });
        WrongWordRetestPageBuilder::set([this](const WrongWordRetestPageArgs& args) {
            retests.push_back(args);
            return new WrongWordOpenedTestPage;
        });
        WrongWordCollectPageBuilder::set([this](const WrongWordCollectPageArgs& args) {
            collections.push_back(args);
            return new WrongWordOpenedTestPage;
        });
        useSwitches(kStandinSwitches);
    }

    // The builders are set through static calls and two of the lambdas hold `this`, so they are
    // emptied before the fixture goes away. Left in place, a later page opening would write into a
    // destroyed `retests` or `collections`.
    void TearDown() override {
        WrongWordResultPageBuilder::set({});
        WrongWordRetestPageBuilder::set({});
        WrongWordCollectPageBuilder::set({});
        BasicTrainResultPagesTest::TearDown();
    }

    // The remote retest switches as the stand-in serves them: its own, none, or the given JSON.
    static constexpr const char* kStandinSwitches = "standin";
    // With "standin" no reply is scripted and the server answers by itself. With nullopt the reply
    // has an empty `params` object, so the retest entry is absent and not merely off. The reply
    // must be scripted before initOnlineArgs() asks for it.
    void useSwitches(std::optional<std::string> switches) {
        const QString path = QStringLiteral("/apps/") + onlineArgsAppId();
        if (!switches || *switches != kStandinSwitches) {
            nlohmann::json params = nlohmann::json::object();
            if (switches) {
                // The switches travel as a string that itself holds JSON, not as a nested object,
                // so the text is assigned without being parsed.
                params["wrong_word_retest"] = *switches;
            }
            const nlohmann::json reply{{"state", "successful"}, {"params", params}};
            ASSERT_TRUE(server.script(
                StandinServer::Script(path).body(QByteArray::fromStdString(reply.dump()))));
        }
        OnlineParamTargets targets;
        // The fetched model is handed to the global provider, which is where code outside this
        // helper can read it. Without this target the fetch would leave that provider as it was.
        targets.publishModel = [](const OnlineParamModel& model) {
            globalProvider().readNotifier(onlineParamProvider).setState(model);
        };
        OnlineParamUtil util(OnlineParamHosts{}, targets);
        ASSERT_TRUE(QCoro::waitFor(util.initOnlineArgs()));
    }

    // Opens the page as a test opens it (with the corrected words) or straight from a result
    // page; the page on top once it is shown.
    WrongWordResultPage* open(const WrongWord& set,
                              std::optional<std::vector<DyeWordPin>> corrected) {
        // `corrected` tells the page how it was reached. A vector, even an empty one, means a test
        // has just ended, and nullopt means that the page was opened from an existing result.
        WrongWordResultPageArgs args;
        args.wrongWord = set;
        args.from = QStringLiteral("1.机考");
        args.currentCorrectWords = std::move(corrected);
        ones().to(WrongWordResultPageBuilder::pageOf(args, QStringLiteral("WrongWordResultPage")));
        WrongWordResultPage* page = waitForTop<WrongWordResultPage>();
        settlePage();
        return page;
    }
    // The correct list runs from older to newer, so the words of the latest test are its last
    // currentCorrectCount entries. For the fixture's list 朋友, 知道 and a count of 1, the erase runs
    // from begin to end - 1 and leaves 知道. A missing count is taken as 0 and leaves an empty
    // vector, and std::min keeps the iterator inside the list when the count is larger than it.
    WrongWordResultPage* openAfterTest(const WrongWord& set) {
        std::vector<DyeWordPin> corrected = set.getCorrectWordList();
        const auto count = size_t(set.currentCorrectCount.value_or(0));
        corrected.erase(corrected.begin(), corrected.end() - std::min(count, corrected.size()));
        return open(set, corrected);
    }

    // The fixture gives its sets id 1. Clearing it lets the insert assign one, so several cases
    // can be stored in one test, and the returned copy carries the id needed to read the row back.
    static WrongWord stored(WrongWord set) {
        set.id.reset();
        set.id = WrongWordDao(appContext().database()).insertWrongWord(set);
        return set;
    }

    QStringList dialogTags() const { return window.openTags(); }
    int posts() const { return server.requests(kWwrRetestPath).size(); }

    std::vector<WrongWordRetestPageArgs> retests;
    std::vector<WrongWordCollectPageArgs> collections;
};

// The sets have one test behind them, so the finish button depends on the remaining words alone:
// it shows when none are left, and the retest button shows when some are. From the third test on,
// both can appear, which the next test covers.
TEST_F(WrongWordResultPageTest, TheHeadingsGridsAndButtonsFollowWhatTheTestCorrected) {
    // The two words in the correct list stay and just the count becomes 0. openAfterTest() then
    // drops both and passes an empty vector, so the page still counts as opened by a test.
    const auto noneCorrected = [] {
        WrongWord set = wwrRetestedSet(1);
        set.currentCorrectCount = 0;
        return set;
    };
    struct Case {
        const char* png;
        WrongWord set;
        QString heading;
        QStringList texts;
        // The corrected words of this test over those plus the remaining ones: 2 / (2 + 0) = 1, 0
        // / (0 + 2) = 0 and 1 / (1 + 2) = 1/3. The word corrected by an earlier test, 朋友, is not
        // counted.
        double share;
        QStringList correctedWords, remainingWords;
        bool finish, retest;
    } cases[] = {
        {"wrong_word_result_all_corrected",
         wwrAllCorrectedSet(),
         "恭喜你，错字全部被消灭！",
         {"消灭错字词数  2个", "剩余错字  0个", "恭喜你，错字已全部被消灭"},
         1.0,
         {"吃饭", "上山"},
         {},
         true,
         false},
        {"wrong_word_result_none_corrected",
         noneCorrected(),
         "很遗憾，本次训练未能消灭错字",
         {"消灭错字词数  0个", "很遗憾，本次训练没有消灭字词", "剩余错字  2个"},
         0.0,
         {},
         {"吃饭", "上山"},
         false,
         true},
        {"wrong_word_result_partly_corrected",
         wwrRetestedSet(1),
         "恭喜你，本次消灭错字1个",
         {"消灭错字词数  1个", "剩余错字  2个"},
         1.0 / 3,
         {"知道"},
         {"吃饭", "上山"},
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.png);
        popToRoot();
        WrongWordResultPage* page = openAfterTest(c.set);
        ASSERT_TRUE(page);
        const QStringList texts = examHomeTexts(page);
        EXPECT_TRUE(texts.contains("错字重测"));
        EXPECT_TRUE(texts.contains(c.heading));
        for (const QString& text : c.texts) {
            EXPECT_TRUE(texts.contains(text)) << text.toStdString();
        }
        EXPECT_TRUE(texts.contains("-再接再厉，持之以恒-"));
        auto* arc = page->findChild<AnimatedCustomArcProgress*>();
        ASSERT_TRUE(arc);
        // The target is fixed as soon as the page is shown, so it can be compared exactly here.
        // The drawn progress is animated and has to be waited for before the screenshot.
        EXPECT_DOUBLE_EQ(arc->target(), c.share);
        QStringList gridWords;
        for (const ChartWord* grid : page->findChildren<ChartWord*>()) {
            gridWords.append(wwrWordsOf(*grid));
        }
        // Comparing the joined lists also checks the order, with the corrected grid ahead of the
        // remaining one.
        EXPECT_EQ(gridWords, c.correctedWords + c.remainingWords);
        EXPECT_EQ(page->finishButton() != nullptr, c.finish);
        EXPECT_EQ(page->retestButton() != nullptr, c.retest);
        EXPECT_TRUE(dialogTags().isEmpty());
        // The gauge has grown to its share.
        EXPECT_TRUE(
            QTest::qWaitFor([arc, &c] { return qAbs(arc->progress() - c.share) < 1e-9; }, 3000));
        grab(QString::fromLatin1(c.png));
    }
}

// From the third test on, finish is offered next to retest although words remain. The dialog also
// needs the stored flag to be 0: a set without a flag gets the button but no dialog, and a second
// test gets neither.
TEST_F(WrongWordResultPageTest, TheNoMoreRetestRuleOffersFinishAndTellsItOncePerSet) {
    const auto afterTests = [](int64_t tests, std::optional<int64_t> flag) {
        WrongWord set = wwrRetestedSet(tests);
        set.hasShowedNoMoreTest = flag;
        return set;
    };
    struct Case {
        const char* name;
        WrongWord set;
        bool finish;
        bool dialog;
    } cases[] = {
        {"third test, flag 0", afterTests(3, 0), true, true},
        {"third test, no flag", afterTests(3, std::nullopt), true, false},
        {"second test, flag 0", afterTests(2, 0), false, false},
    };
    const QString tag = QString::fromLatin1(WrongWordResultPage::kNoMoreTestDialogTag);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeDialogs();
        popToRoot();
        // The set needs a real row, because the page records in the database that the dialog was
        // shown and the test reads that row by its id.
        const WrongWord set = stored(c.set);
        WrongWordResultPage* page = openAfterTest(set);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->finishButton() != nullptr, c.finish);
        EXPECT_TRUE(page->retestButton());
        EXPECT_EQ(dialogTags().contains(tag), c.dialog);
        const std::optional<WrongWord> row =
            WrongWordDao(appContext().database()).getWrongWordById(*set.id);
        ASSERT_TRUE(row);
        // The flag goes from 0 to 1 only in the case that shows the dialog. The other two rows
        // keep what they had, nullopt and 0.
        EXPECT_EQ(row->hasShowedNoMoreTest,
                  c.dialog ? std::optional<int64_t>(1) : c.set.hasShowedNoMoreTest);
        if (!c.dialog) {
            continue;
        }
        const QStringList texts = examHomeTexts(newestDialog());
        EXPECT_TRUE(texts.contains("剩余字词存在轻微发音偏差"));
        EXPECT_TRUE(texts.contains("不需要进行重复测试"));
        EXPECT_TRUE(texts.contains("知道了"));
        grab(QStringLiteral("wrong_word_result_no_more_test_dialog"));

        // The same set opened again, as stored, says nothing more.
        closeDialogs();
        popToRoot();
        ASSERT_TRUE(open(*row, std::nullopt));
        EXPECT_FALSE(dialogTags().contains(tag));
    }
}

// The set has five tests, its words have paper ids and the recording exists, so none of these can
// be the reason that nothing is sent. The one difference between the two halves is whether
// corrected words are passed to the page.
TEST_F(WrongWordResultPageTest, APageOpenedStraightFromAResultRecordsAndUploadsNothing) {
    WrongWord set = wwrRetestedSet(5);
    wwrWriteRecording(kWwrTestId);
    ASSERT_TRUE(open(set, std::nullopt));
    EXPECT_TRUE(TestWordDao(appContext().database())
                    .getTestWords(QStringLiteral("zhī,dào"), QStringLiteral("知道"))
                    .empty());
    EXPECT_EQ(posts(), 0);
    EXPECT_TRUE(wwrUploadedPaths(server).isEmpty());

    // Opened by the test, the corrected word is practised and the set goes up.
    popToRoot();
    ASSERT_TRUE(openAfterTest(set));
    EXPECT_EQ(TestWordDao(appContext().database())
                  .getTestWords(QStringLiteral("zhī,dào"), QStringLiteral("知道"))
                  .size(),
              1u);
    EXPECT_EQ(posts(), 1);
}

// The number of tests has to exceed tryTimes, not just reach it: with tryTimes 3 the third test
// posts nothing and the fourth posts once. The set must also have a first remaining word with a
// paper id, since the upload takes its id from there.
TEST_F(WrongWordResultPageTest, TheUploadAfterATestWaitsForTheSwitchesAndEnoughTests) {
    const std::string on = R"({"switchStr": "on", "upload": "on", "tryTimes": 3})";
    const std::string off = R"({"switchStr": "on", "upload": "off", "tryTimes": 3})";
    WrongWord noRemaining = wwrRetestedSet(4);
    noRemaining.setRemainingWordList({});
    noRemaining.remainingCount = 0;
    WrongWord noPaper = wwrRetestedSet(4);
    DyeWordPin withoutPaper = wwrMark("吃饭", "chī,fàn", "20", kWwrTestId, 0);
    withoutPaper.paperId.reset();
    noPaper.setRemainingWordList({withoutPaper});
    struct Case {
        const char* name;
        std::optional<std::string> switches;
        WrongWord set;
        bool posted;
    } cases[] = {
        {"the stand-in's switches, fourth test", kStandinSwitches, wwrRetestedSet(4), true},
        {"no switches", std::nullopt, wwrRetestedSet(4), false},
        {"upload off", off, wwrRetestedSet(4), false},
        {"third test", on, wwrRetestedSet(3), false},
        {"fourth test", on, wwrRetestedSet(4), true},
        {"no words remaining", on, noRemaining, false},
        {"a first remaining word without paper", on, noPaper, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeDialogs();
        popToRoot();
        // The reset comes before the page opens so that posts() counts this case alone and not the
        // post of an earlier one.
        ASSERT_TRUE(server.reset());
        useSwitches(c.switches);
        ASSERT_TRUE(openAfterTest(c.set));
        EXPECT_EQ(posts(), c.posted ? 1 : 0);
    }
}

// The retest gets the remaining words as one paragraph with one line, and a reference text built
// from those same pins. The test count is handed on unchanged at 1.
TEST_F(WrongWordResultPageTest, RetestReplacesThePageWithARetestOfTheRemainingWords) {
    WrongWordResultPage* page = openAfterTest(wwrRetestedSet(1));
    ASSERT_TRUE(page && page->retestButton());
    // Taken before the tap, so that an equal number afterwards shows that the new page took the
    // old one's place. A push would give one more.
    const qsizetype routes = navigator()->routes().size();
    tapper.tap(page->retestButton());
    ASSERT_TRUE(waitForTop<WrongWordOpenedTestPage>());
    ASSERT_EQ(retests.size(), 1u);
    const WrongWordRetestPageArgs& args = retests.front();
    EXPECT_EQ(args.from, "1.机考");
    EXPECT_EQ(args.textType, 1);
    EXPECT_EQ(args.wrongWord.testCount, 1);
    ASSERT_EQ(args.paragraphs.size(), 1u);
    ASSERT_EQ(args.paragraphs.front().size(), 1u);
    QStringList words;
    DyeWordPinList marks;
    for (const auto& pin : args.paragraphs.front().front().wordList) {
        words.append(pin->word.value_or(QString()));
        marks.push_back(pin);
    }
    EXPECT_EQ(words, (QStringList{"吃饭", "上山"}));
    EXPECT_FALSE(args.refText.isEmpty());
    EXPECT_EQ(args.refText, StringUtils::processSubtitleByDwpList(marks));
    // Replaced, not pushed over.
    EXPECT_EQ(navigator()->routes().size(), routes);
}

TEST_F(WrongWordResultPageTest, FinishGoesBackToAnOpenCollectionPageOrOpensOne) {
    // None below: the collection page takes the result page's place.
    WrongWordResultPage* page = openAfterTest(wwrAllCorrectedSet());
    ASSERT_TRUE(page && page->finishButton());
    const qsizetype routes = navigator()->routes().size();
    tapper.tap(page->finishButton());
    ASSERT_TRUE(waitForTop<WrongWordOpenedTestPage>());
    EXPECT_EQ(navigator()->routes().size(), routes);
    ASSERT_EQ(collections.size(), 1u);
    EXPECT_EQ(collections.front().from, "1.机考");
    EXPECT_EQ(collections.front().wrongWord.remainingCount, 0);

    // One below: back to it.
    popToRoot();
    // This page is pushed directly and not through the collection builder, so `collections` stays
    // at one entry unless finish opens another page.
    ones().to([] { return new WrongWordCollectPage; });
    ASSERT_TRUE(waitForTop<WrongWordCollectPage>());
    // Finish can return to this page only if it is recorded under this name, so a wrong name is
    // reported here and not as a failed navigation later.
    ASSERT_TRUE(ones().pageNames().contains("WrongWordCollectPage"))
        << ones().pageNames().join(',').toStdString();
    page = openAfterTest(wwrAllCorrectedSet());
    ASSERT_TRUE(page && page->finishButton());
    tapper.tap(page->finishButton());
    EXPECT_TRUE(waitForTop<WrongWordCollectPage>());
    EXPECT_EQ(collections.size(), 1u);
}

}  // namespace

#include "wrong_word_result_page_test.moc"
