#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QFileInfo>
#include <QGraphicsEffect>
#include <QJsonObject>
#include <QTest>
#include <QUrlQuery>

#include "common/provider/app_providers.h"
#include "database/db_helper.h"
#include "database/dye_word_pin_dao.h"
#include "database/entity_registry.h"
#include "entity/dye_word_pin.h"
#include "entity/online_param_model.h"
#include "entity/train_ai_paper.h"
#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "http/network_session.h"
#include "lib_base/controls_services.h"
#include "main/app_init.h"
#include "page/exam/basic_train/basic_train_result_provider.h"
#include "page/exam/basic_train/widget/basic_train_result_review_words.h"
#include "page/exam/basic_train/widget/basic_train_result_word_sections.h"
#include "service/online_args/online_param_provider.h"
#include "support/audio_test_fakes.h"
#include "support/machine_exam_standin_fixture.h"
#include "utils/file_utils.h"
#include "utils/test/train_sub_type_process.h"
#include "widget/audio_player/mic_audio_player.h"

namespace {

// The tests count requests to this path, so any further call to it by the provider changes their
// expected numbers.
const QString kTrainCommentPath = QStringLiteral("/nuvoPay/zelTestDuxueScoreComment.do");
const QString kTrainResultFolder = QStringLiteral("/content/zeltest/train/result/");

// The cases fill this by position, as in {"shown", 1, 2000, 0, "a", ""}, so reordering the fields
// changes their meaning, in places without a compile error. An empty timeStamp stands for a paper
// whose time is not known.
struct StoredTrainPaper {
    QString id;
    int64_t trainType = 1;
    std::optional<int64_t> timeStamp;
    double score = 0;
    QString scoreSubType;
    QString ev;
};

// The score type is the same for all papers, which leaves train type, sub-type and time as the
// things that tell them apart. wordsUrl stays unset here; tests that need the uploaded words file
// set it afterwards.
TrainAiPaper trainResultPaper(const StoredTrainPaper& stored) {
    TrainAiPaper paper;
    paper.id = stored.id;
    paper.trainType = stored.trainType;
    paper.timeStamp = stored.timeStamp;
    paper.score = stored.score;
    paper.scoreType = QStringLiteral("1");
    paper.scoreSubType = stored.scoreSubType;
    paper.ev = stored.ev;
    return paper;
}

// The dye strings in these tests hold one digit per character of the word, such as "01" for a word
// of two. An empty sub is allowed and differs from 0 in the row, though grouping treats both
// alike.
DyeWordPin trainResultPin(const QString& paperId, std::optional<int64_t> sub, const QString& word,
                          const QString& pinyin, const QString& dye, int64_t correct = 0) {
    DyeWordPin pin;
    pin.paperId = paperId;
    pin.sub = sub;
    pin.word = word;
    pin.pinyin = pinyin;
    pin.dye = dye;
    pin.correct = correct;
    return pin;
}

// A pin without a word shows as "?", so it still takes its place in the list and a comparison
// fails visibly instead of coming out one entry short.
QStringList trainResultWords(const DyeWordPinList& pins) {
    QStringList words;
    for (const auto& pin : pins) {
        words << pin->word.value_or(QStringLiteral("?"));
    }
    return words;
}

// Each group as "sub:word,word".
QStringList trainResultGroups(const std::vector<ResultWordGroup>& groups) {
    QStringList shown;
    for (const ResultWordGroup& group : groups) {
        // Group 3 with two words becomes "3:你好,学习", so a single comparison covers the number, the
        // members and their order.
        shown << QString::number(group.sub) + u':' + trainResultWords(group.pins).join(u',');
    }
    return shown;
}

// Runs the event loop until no task is left and gives false after 20 seconds. With nothing started
// it returns true at once, so it has to be called after the load it is meant to wait for.
bool trainResultLoadsEnded() {
    return QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 20000);
}

class BasicTrainResultProviderTest : public MachineExamStandinTest {
protected:
    void SetUp() override {
        MachineExamStandinTest::SetUp();
        initializeEntityRegistry();
        setupServiceLocator(getIt());
        FileUtils::initFileLocalPath();

        // Training papers belong to the signed-in learner.
        auto session = std::make_shared<FixedNetworkSession>();
        session->setUserId(QStringLiteral("7"));
        TestAppContext::current().useNetworkSession(session);
    }

    // A load still running at the end fails the test that started it, instead of finishing during
    // the next one.
    void TearDown() override { EXPECT_TRUE(trainResultLoadsEnded()); }

    BasicTrainResultProvider& provider() {
        return globalProvider().readNotifier(basicTrainResultProvider);
    }
    // This refers to the provider's state as it is now. A value to be compared across a change has
    // to be copied out first, as the test of clear does with the player keys.
    const BasicTrainResultModel& model() { return provider().state(); }

    // The rows have to be stored before a paper is opened or its last score is asked for, since
    // that lookup reads them from the database.
    static void storePapers(const std::vector<StoredTrainPaper>& papers) {
        std::vector<TrainAiPaper> rows;
        for (const StoredTrainPaper& stored : papers) {
            rows.push_back(trainResultPaper(stored));
        }
        DBHelper::insertAll(appContext().database(), rows);
    }
};

// Three earlier papers are stored, but just the first shares both train type 1 and sub-type "a"
// with the paper opened at time 2000. The other two are newer, so picking by time alone would give
// 10 instead of 72.5.
TEST_F(BasicTrainResultProviderTest, AFinishedRunLoadsEveryFieldFromItsStoredMarks) {
    storePapers({{"earlier-same", 1, 1000, 72.5, "a", ""},
                 {"earlier-other-sub-type", 1, 1500, 40, "b", ""},
                 {"earlier-intensive", 2, 1800, 10, "", ""}});
    const QString id = QStringLiteral("train-commented");
    // The pins go in with their group numbers mixed (3, 0, 3, 1, -1, 1), so the sorted groups
    // expected below cannot come from the storing order.
    DBHelper::insertAll(
        appContext().database(),
        std::vector<DyeWordPin>{
            trainResultPin(id, 3, QStringLiteral("你好"), QStringLiteral("nǐ,hǎo"), "00"),
            trainResultPin(id, 0, QStringLiteral("朋友"), QStringLiteral("péng,yǒu"), "01", 1),
            trainResultPin(id, 3, QStringLiteral("学习"), QStringLiteral("xué,xí"), "20"),
            trainResultPin(id, 1, QStringLiteral("中国"), QStringLiteral("zhōng,guó"), "00", 1),
            trainResultPin(id, -1, QStringLiteral("绿"), QStringLiteral("lǜ"), "2", 1),
            trainResultPin(id, 1, QStringLiteral("一二三四五"), QStringLiteral("yī,èr,sān,sì,wǔ"),
                           "22222"),
        });
    // The scores come as a number and as a string, and "55.5" has to be read as 55.5. The third
    // entry must be dropped, since two sub-types are shown.
    const QString ev = QStringLiteral(
        R"([{"n":"平翘舌","sc":72},{"n":"z","sc":"55.5"},{"n":"前后鼻音","sc":90}])");

    // initData returns before its loads are done; reading the model without the wait below would
    // see a half-filled state.
    provider().initData(trainResultPaper({id, 1, 2000, 85, "a", ev}));
    ASSERT_TRUE(trainResultLoadsEnded());

    const BasicTrainResultModel& result = model();
    ASSERT_TRUE(result.paper);
    EXPECT_EQ(result.paper->id, id);
    EXPECT_EQ(result.lastTestScore, 72.5);
    // Groups come in the order of their numbers; the ungrouped word is in none.
    EXPECT_EQ(trainResultGroups(result.allWords),
              (QStringList{"0:朋友", "1:中国,一二三四五", "3:你好,学习"}));
    // Three pins are marked correct, yet 绿, with group -1 and dye "2", is not listed. 朋友 is listed
    // in spite of the 1 in its dye, so a word can be in this list and in the inaccurate one
    // together.
    EXPECT_EQ(trainResultWords(result.wrongOutWords), (QStringList{"朋友", "中国"}));
    // 绿 counts here although it belongs to no group, so this list is not built from the groups.
    // The five-character word is left out even though its dye is all 2s.
    EXPECT_EQ(trainResultWords(result.inaccurateWords), (QStringList{"朋友", "学习", "绿"}));

    ASSERT_EQ(result.evaluateItems.size(), 2u);
    EXPECT_EQ(result.evaluateItems[0].name, QStringLiteral("平翘舌"));
    EXPECT_EQ(result.evaluateItems[0].score, 72);
    EXPECT_EQ(result.evaluateItems[0].color.rgba(), TrainSubTypeProcess::getSubScoreColor(72));
    EXPECT_EQ(result.evaluateItems[1].name, QStringLiteral("z"));
    EXPECT_EQ(result.evaluateItems[1].score, 55.5);
    EXPECT_EQ(result.evaluateItems[1].color.rgba(), TrainSubTypeProcess::getSubScoreColor(55.5));
    EXPECT_TRUE(result.showEvaluate);
    // The score of 85 is above the default line of 80, so the evaluation is high and the matching
    // suggestion is chosen.
    EXPECT_TRUE(result.isHighEvaluate);
    EXPECT_EQ(result.bottomSuggestContent, BasicTrainResultProvider::kHighSuggestion);

    EXPECT_TRUE(result.hasComment);
    ASSERT_TRUE(result.comment);
    EXPECT_EQ(result.comment->commentTitle, QStringLiteral("字词训练点评"));
    const QJsonArray asked = server.requests(kTrainCommentPath);
    // One opening asks for the comment once, with the paper's id as the query value.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(QUrlQuery(asked[0].toObject().value("query").toString())
                  .queryItemValue(QStringLiteral("wordsScoreWid")),
              id);

    // One merged standard reading per group, named by the group's number.
    ASSERT_EQ(result.standardAudioPaths.size(), 3);
    EXPECT_TRUE(result.standardAudioPaths[0].endsWith(QStringLiteral("bzAudio0.mp3")))
        << result.standardAudioPaths[0].toStdString();
    EXPECT_TRUE(QFileInfo::exists(result.standardAudioPaths[0]));
    // The list follows the position of the groups while the file name carries their number: groups
    // 0, 1 and 3 give index 2 the file of group 3.
    EXPECT_TRUE(result.standardAudioPaths[2].endsWith(QStringLiteral("bzAudio3.mp3")))
        << result.standardAudioPaths[2].toStdString();
}

// The review widget exists before the paper is loaded, so its player has to pick up the merged
// reading from a later state change and not from its construction.
TEST_F(BasicTrainResultProviderTest, AnOpenReviewTurnsItsStandardPlayerOnOnceTheGroupIsMerged) {
    const QString id = QStringLiteral("train-review");
    DBHelper::insertAll(
        appContext().database(),
        std::vector<DyeWordPin>{
            trainResultPin(id, 0, QStringLiteral("朋友"), QStringLiteral("péng,yǒu"), "01"),
            trainResultPin(id, 0, QStringLiteral("你好"), QStringLiteral("nǐ,hǎo"), "00"),
        });
    FakeMediaSetup media;
    const TrainAiPaper paper = trainResultPaper({id, 1, 1000, 85, "", ""});
    BasicTrainResultReviewWords review(paper, false, appContext().controls().terms, nullptr,
                                       media.environment());
    provider().initData(paper);
    // This waits for the merged path alone, as the player needs it before its clock is moved; the
    // remaining loads are awaited afterwards.
    ASSERT_TRUE(QTest::qWaitFor([this] { return model().standardAudioPaths.size() == 1; }, 20000));
    // The player loads its new source on its own clock.
    media.scheduler.advance(2500);
    ASSERT_TRUE(trainResultLoadsEnded());

    MicAudioPlayer* standard = review.standardPlayer();
    ASSERT_TRUE(standard);
    ASSERT_EQ(model().standardAudioPaths.size(), 1);
    EXPECT_EQ(standard->audioUrl(), model().standardAudioPaths[0]);
    EXPECT_TRUE(QFileInfo::exists(model().standardAudioPaths[0]));
    // A player that still waits for its reading carries a graphics effect, so having none means it
    // has become active.
    EXPECT_FALSE(standard->graphicsEffect());
    provider().clear();
}

// The expected -1 means that a lookup found nothing comparable. It differs from the empty value
// the model holds after clear, when no lookup has been made.
TEST_F(BasicTrainResultProviderTest, TheLastScoreComesFromTheNewestComparableEarlierPaper) {
    // Each stored paper has a score of its own, so the number alone tells which one was picked.
    // For train type 2 the sub-type is empty and 66 has to be found by the train type.
    storePapers({{"basic-a", 1, 1000, 72.5, "a", ""},
                 {"basic-b", 1, 1500, 40, "b", ""},
                 {"intensive", 2, 1200, 66, "", ""}});
    struct Case {
        const char* name;
        StoredTrainPaper paper;
        double expected;
    };
    const Case cases[] = {
        {"no time stamp", {"shown", 1, std::nullopt, 0, "a", ""}, -1},
        {"same sub-type", {"shown", 1, 2000, 0, "a", ""}, 72.5},
        {"the other sub-type", {"shown", 1, 2000, 0, "b", ""}, 40},
        {"nothing earlier", {"shown", 1, 900, 0, "a", ""}, -1},
        {"no paper of the sub-type", {"shown", 1, 2000, 0, "c", ""}, -1},
        {"intensive by train type", {"shown", 2, 2000, 0, "", ""}, 66},
        {"intensive, nothing earlier", {"shown", 2, 1100, 0, "", ""}, -1},
    };
    // The state is not cleared between the cases, so a -1 has to be written over the score before
    // it: "nothing earlier" follows a case that left 40.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QCoro::waitFor(provider().getLastTestScore(trainResultPaper(c.paper)));
        EXPECT_EQ(model().lastTestScore, c.expected);
    }
}

// The line is 80 unless the online parameters bring one, and a score equal to the line already
// counts as high. With a remote line of 90, a score of 85 is low although it would pass the
// default.
TEST_F(BasicTrainResultProviderTest, TheEvaluationTakesTwoSubTypesAndJudgesTheScoreAgainstTheLine) {
    struct Case {
        const char* name;
        QString ev;
        double score;
        std::optional<int64_t> remoteLine;
        QStringList names;
        bool high;
    };
    // The second entry has no score and the third no name. Taking the first two gives j and q, and
    // q then has to count as 0.
    const QString three = QStringLiteral(R"([{"n":"j","sc":50},{"n":"q"},{"sc":61}])");
    const Case cases[] = {
        {"no sub-types, low", QString(), 50, std::nullopt, {}, false},
        {"at the default line", QString(), 80, std::nullopt, {}, true},
        {"just below it", QString(), 79.99, std::nullopt, {}, false},
        {"under a remote line", QString(), 85, 90, {}, false},
        {"at a remote line", QString(), 90, 90, {}, true},
        {"three sub-types", three, 70, std::nullopt, {"j", "q"}, false},
    };
    // The case with three sub-types has to stay last, as the checks after the loop work on the two
    // items and the low evaluation it leaves in the model.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineParamModel params = globalProvider().read(onlineParamProvider);
        // The whole config is dropped first, so that a remote line from the case before does not
        // carry over to one that expects the default.
        params.train_config_param.reset();
        if (c.remoteLine) {
            params.train_config_param = TrainConfigParamEntity{};
            params.train_config_param->scoreLine = c.remoteLine;
        }
        // The line must be in the parameters before evaluate runs, since the score is judged
        // against it there.
        globalProvider().readNotifier(onlineParamProvider).setState(params);
        StoredTrainPaper paper{"evaluated", 1, 1000, c.score, "", c.ev};
        QCoro::waitFor(provider().evaluate(trainResultPaper(paper)));
        QStringList names;
        for (const EvaluateItem& item : model().evaluateItems) {
            names << item.name;
        }
        EXPECT_EQ(names, c.names);
        // Whether the evaluation shows depends on the sub-types alone; a high score without
        // sub-types still leaves it hidden.
        EXPECT_EQ(model().showEvaluate, !c.names.isEmpty());
        EXPECT_EQ(model().isHighEvaluate, c.high);
        EXPECT_EQ(model().bottomSuggestContent, c.high ? BasicTrainResultProvider::kHighSuggestion
                                                       : BasicTrainResultProvider::kLowSuggestion);
    }
    // An entry without a score counts 0.
    EXPECT_EQ(model().evaluateItems[1].score, 0);

    // Unreadable sub-types leave the evaluation as it was.
    for (const QString& ev : {QStringLiteral("[{"), QStringLiteral(R"({"n":"j"})"),
                              QStringLiteral(R"([{"n":"j","sc":[1]}])")}) {
        SCOPED_TRACE(ev.toStdString());
        // The score of 99 is far above the line, so an evaluation that stays low shows that
        // nothing was published at all, neither the items nor the new judgement. The three inputs
        // are a cut-off text, an object in place of a list, and a list in place of a score.
        QCoro::waitFor(provider().evaluate(trainResultPaper({"broken", 1, 1000, 99, "", ev})));
        EXPECT_EQ(model().evaluateItems.size(), 2u);
        EXPECT_FALSE(model().isHighEvaluate);
    }
}

// Negative group numbers leave a pin out, whichever number it is, while a pin without a number
// joins group 0 together with those that name 0 themselves.
TEST_F(BasicTrainResultProviderTest, GroupsFollowTheirNumbersAndLeaveOutUngroupedPins) {
    struct Case {
        const char* name;
        std::vector<std::optional<int64_t>> subs;
        QStringList groups;
    };
    const Case cases[] = {
        {"out of order", {3, 0, 3, 1}, {"0:w1", "1:w3", "3:w0,w2"}},
        {"ungrouped", {-1, 2, -5}, {"2:w1"}},
        {"no number is group 0", {std::nullopt, 0}, {"0:w0,w1"}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DyeWordPinList pins;
        // The words are named by their index, so the result shows the order inside a group too:
        // {3, 0, 3, 1} gives "3:w0,w2", with w0 still ahead of w2.
        for (std::size_t i = 0; i < c.subs.size(); ++i) {
            pins.push_back(std::make_shared<DyeWordPin>(trainResultPin(
                "p", c.subs[i], QStringLiteral("w") + QString::number(i), QString(), "0")));
        }
        EXPECT_EQ(trainResultGroups(BasicTrainResultProvider::groupBySub(pins)), c.groups);
    }
}

// No marks are stored for these ids, so the provider falls back to the file behind wordsUrl. A
// file read to its end also stores its pins, while a broken one shows what was read but stores
// none.
TEST_F(BasicTrainResultProviderTest, WithoutStoredMarksTheGroupsComeFromTheUploadedWordsFile) {
    struct Case {
        const char* name;
        QString id;
        int64_t trainType;
        QString file;
        QStringList groups;
        std::size_t stored;
    };
    // The last case uses the file of the first one with train type 0. It gets no groups and no
    // rows, so the file's content alone does not decide; the train type has to be known.
    const Case cases[] = {
        {"basic: the group index replaces the pins' own",
         "train-online",
         1,
         "kt_85_train-online.json",
         {"0:你好,朋友", "1:学习"},
         3},
        {"intensive: entries that are no words are skipped",
         "intensive-online",
         2,
         "kt_70_intensive-online.json",
         {"0:中国,绿"},
         2},
        {"a broken file shows what was read and stores nothing",
         "broken-words",
         1,
         "kt_60_broken-words.json",
         {"0:你好"},
         0},
        {"a missing file", "missing-words", 1, "kt_1_missing-words.json", {}, 0},
        {"no kind of run", "placeholder-words", 0, "kt_85_train-online.json", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrainAiPaper paper = trainResultPaper({c.id, c.trainType, 1000, 85, "", ""});
        paper.wordsUrl = server.url(kTrainResultFolder + c.file).toString();
        provider().initData(paper);
        ASSERT_TRUE(trainResultLoadsEnded());
        EXPECT_EQ(trainResultGroups(model().allWords), c.groups);
        // The rows are read straight from the database, after the loads have ended, because
        // storing the pins is part of the load.
        const std::vector<DyeWordPin> stored =
            DyeWordPinDao(appContext().database()).getAllTrainWords(c.id);
        EXPECT_EQ(stored.size(), c.stored);
        for (const DyeWordPin& pin : stored) {
            // The pins have to be stored under the opened paper's id, as a later opening looks its
            // marks up by that id.
            EXPECT_EQ(pin.paperId, c.id);
        }
        // Without this the groups of one case could still be in the model when the next one
        // expects none.
        provider().clear();
    }
}

// Covers two ways in which a load outlives its opening: the page is cleared, or another paper is
// opened. In both, the late result must be dropped without touching the state.
TEST_F(BasicTrainResultProviderTest, LoadsEndingAfterClearOrANewerOpeningPublishNothing) {
    const QString slowWords = kTrainResultFolder + QStringLiteral("kt_1_slow.json");
    // Both scripted answers carry data that would show on the page, so a load that still published
    // would be noticed.
    const nlohmann::ordered_json comment = {
        {"success", true},
        {"code", 200},
        {"msg", "success"},
        {"data", {{"commentTitle", "迟到的点评"}, {"adminName", "王老师"}}}};
    const nlohmann::ordered_json words = {
        {"wordsList", {{{{"w", "你好"}, {"p", "nǐ,hǎo"}, {"d", "00"}}}}}};
    ASSERT_TRUE(server.script(
        StandinServer::Script(kTrainCommentPath).body(comment.dump().c_str()).delayMs(400)));
    ASSERT_TRUE(
        server.script(StandinServer::Script(slowWords).body(words.dump().c_str()).delayMs(400)));

    TrainAiPaper paper = trainResultPaper({"slow", 1, 1000, 85, "", ""});
    paper.wordsUrl = server.url(slowWords).toString();
    provider().initData(paper);
    // The clear comes right after the opening, while the scripted answers are held back for 400
    // ms.
    provider().clear();
    bool publishedAfterClear = false;
    // The listener is added after clear, so the state that clear itself publishes does not count;
    // whatever sets the flag from here on comes from a late load.
    const int64_t listener = provider().addListener(
        [&publishedAfterClear](const BasicTrainResultModel&, const BasicTrainResultModel&) {
            publishedAfterClear = true;
        });
    ASSERT_TRUE(trainResultLoadsEnded());
    provider().removeListener(listener);
    EXPECT_FALSE(publishedAfterClear);
    EXPECT_FALSE(model().hasComment);
    EXPECT_FALSE(model().comment);
    EXPECT_TRUE(model().allWords.empty());
    EXPECT_TRUE(model().standardAudioPaths.isEmpty());

    // The first opening's late comment does not reach the second one's page.
    const nlohmann::ordered_json none = {{"success", true}, {"code", 200}, {"msg", "success"}};
    // The test relies on the answers being given out in the order they are scripted: the slow
    // comment to the first opening, the quick answer without data to the second.
    ASSERT_TRUE(server.script(
        StandinServer::Script(kTrainCommentPath).body(comment.dump().c_str()).delayMs(400)));
    ASSERT_TRUE(server.script(StandinServer::Script(kTrainCommentPath).body(none.dump().c_str())));
    provider().initData(trainResultPaper({"first", 1, 1000, 85, "", ""}));
    // The first opening's request has to reach the server before the second paper is opened, or
    // the second could be handed the slow comment. The count is 2 because the opening that was
    // cleared above already sent one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests(kTrainCommentPath).size() == 2; }));
    provider().initData(trainResultPaper({"second", 1, 1000, 85, "", ""}));
    ASSERT_TRUE(trainResultLoadsEnded());
    // One request from the cleared opening, one from "first" and one from "second" make 3.
    EXPECT_EQ(server.requests(kTrainCommentPath).size(), 3);
    EXPECT_FALSE(model().hasComment);
    EXPECT_FALSE(model().comment);
    EXPECT_EQ(model().paper->id, QStringLiteral("second"));
}

TEST_F(BasicTrainResultProviderTest, ClearForgetsEveryFieldAndRenewsThePlayerKeys) {
    provider().initData(trainResultPaper(
        {"train-commented", 1, 2000, 50, "", QStringLiteral(R"([{"n":"j","sc":50}])")}));
    ASSERT_TRUE(trainResultLoadsEnded());
    // These two checks make sure the fields were filled before the clear; otherwise their being
    // empty afterwards would prove nothing.
    ASSERT_TRUE(model().hasComment);
    ASSERT_TRUE(model().showEvaluate);
    const ResultPlayerKeys before = model().playerKeys;

    provider().clear();

    const BasicTrainResultModel& cleared = model();
    EXPECT_TRUE(cleared.isCleared);
    EXPECT_FALSE(cleared.paper);
    // The field goes back to empty and not to -1, which would mean a lookup without a result.
    EXPECT_FALSE(cleared.lastTestScore);
    EXPECT_FALSE(cleared.hasComment);
    EXPECT_FALSE(cleared.comment);
    EXPECT_TRUE(cleared.evaluateItems.empty());
    EXPECT_FALSE(cleared.showEvaluate);
    // High is the starting value, although the paper just shown had a score of 50, below the line.
    EXPECT_TRUE(cleared.isHighEvaluate);
    EXPECT_TRUE(cleared.bottomSuggestContent.isEmpty());
    ASSERT_EQ(cleared.playerKeys.size(), 50u);
    // The key at each index has to be a new one, so a player tied to an old key is no longer
    // reached through the model.
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_NE(cleared.playerKeys[i], before[i]);
    }
}

// playControl starts the player at the given key and pauses the others. Keys 0, 3 and 5 get
// players here and the rest stay empty, which covers a key without a player as well.
TEST_F(BasicTrainResultProviderTest, PlayControlKeepsOnePlayerPlaying) {
    FakeMediaSetup media;
    std::vector<std::unique_ptr<MicAudioPlayer>> players;
    const ResultPlayerKeys& keys = model().playerKeys;
    for (int key : {0, 3, 5}) {
        MicAudioPlayer::Options options;
        options.url = QStringLiteral("https://content.example/") + QString::number(key) + ".mp3";
        // Nothing may start by itself, or the checks could not tell what playControl did.
        options.autoPlay = false;
        players.push_back(std::make_unique<MicAudioPlayer>(options, nullptr, media.environment()));
        // The keys are shared with the provider's state, so setting a player on one is seen by the
        // provider without publishing a new state.
        keys[static_cast<std::size_t>(key)]->player = players.back().get();
    }
    // The players load on the fake clock, so it has to move on before they are asked to play.
    media.scheduler.advance(2500);
    auto playing = [&players] {
        QList<bool> shown;
        for (const auto& player : players) {
            shown << player->isPlaying();
        }
        return shown;
    };
    struct Case {
        int index;
        QList<bool> playing;
    };
    const Case cases[] = {
        {3, {false, true, false}},   {0, {true, false, false}},
        {5, {false, false, true}},   {1, {false, false, false}},  // a key without a player
        {60, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Key 5 is started first so that each case has a running player to deal with. Index 1,
        // without a player, and index 60, beyond the 50 keys, start nothing but still stop it.
        provider().playControl(5);
        provider().playControl(c.index);
        EXPECT_EQ(playing(), c.playing);
    }
    // A key whose player went is passed over.
    players.erase(players.begin());
    provider().playControl(3);
    // Two players are left, those of keys 3 and 5, and the first of them is the one now playing.
    EXPECT_EQ(playing(), (QList<bool>{true, false}));
}

// Parts that are zero are left out, so 3601 reads "1h1''" without minutes, and 7325 = 2 * 3600 + 2
// * 60 + 5 reads "2h2'5''". Zero and negative values both give "0''", and hours are not turned
// into days: 90000 stays "25h".
TEST(BasicTrainResultDurationTest, DurationsReadAsHoursMinutesAndSeconds) {
    const std::pair<int64_t, const char*> cases[] = {
        {-5, "0''"},    {0, "0''"},        {1, "1''"},        {59, "59''"},
        {60, "1'"},     {61, "1'1''"},     {3600, "1h"},      {3601, "1h1''"},
        {3660, "1h1'"}, {3661, "1h1'1''"}, {7325, "2h2'5''"}, {90000, "25h"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(BasicTrainResultProvider::formatDurationHMS(seconds), QString::fromUtf8(text))
            << seconds;
    }
}

}  // namespace
