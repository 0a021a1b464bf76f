#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <QCoroTask>
#include <QFile>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "database/app_database.h"
#include "database/entity_registry.h"
#include "database/wrong_word_dao.h"
#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "entity/wrong_word.h"
#include "framework/app_context.h"
#include "page/exam/wrong_word_retest/wwr_utils.h"
#include "support/clog_tail.h"
#include "support/machine_exam_standin_fixture.h"

namespace {

const QString kArticleListPath = QStringLiteral("/nuvoPay/scores/getArticleParams.do");
const QString kSegmentationPath = QStringLiteral("/content/zeltest/segmentation/baodao_taiwan.txt");

// The marks of a short mock exam: characters (one twice, one only lost), words (one without
// colours) and the article of the stand-in's segmentation file, with a "..." and a "//" mark.
struct ExamMarks {
    DyeWordPinList characters;
    DyeWordPinList words;
    DyeWordPinList article;
};

// Reads the file again on each call, so a test that changes or extends its pins does not affect
// another's.
ExamMarks loadExamMarks() {
    QFile file(QString::fromUtf8(SONARA_TEST_SOURCE_DIR
                                 "/fixtures/wrong_word_retest/baodao_exam_result.json"));
    // An ASSERT cannot be used here, because it returns without a value and this function has to
    // return the marks.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const auto json = nlohmann::ordered_json::parse(file.readAll().toStdString());
    const auto part = [&json](const char* key) {
        DyeWordPinList pins;
        for (const auto& item : json.at(key)) {
            pins.push_back(std::make_shared<DyeWordPin>(DyeWordPin::fromJson(item)));
        }
        return pins;
    };
    return {part("wordResult"), part("termResult"), part("articleResult")};
}

// Leaves the part index and the type unset, which is enough for a mock exam; tests of a single
// part set the index themselves.
AiPaper examPaper(const QString& id, const QString& title) {
    AiPaper paper;
    paper.id = id;
    paper.articleTitle = title;
    paper.urlPath = QStringLiteral("https://content.example/zeltest/machine/result/u42/");
    return paper;
}

// The range adds up 1 for characters, 2 for words and 4 for the article, so 7 covers all three.
// The cases further down agree: 6 leaves out the characters, 5 the words and 3 the article.
WrongWordRetestModel switchedOn(int64_t type = 3, int64_t range = 7, int64_t maxWords = 100) {
    WrongWordRetestModel switches;
    switches.switchStr = QStringLiteral("on");
    switches.type = type;
    switches.range = range;
    switches.maxWords = maxWords;
    return switches;
}

// No set and a set without words both give an empty list, so tests that need the difference check
// has_value() as well.
QStringList setWords(const std::optional<WrongWord>& set) {
    QStringList words;
    if (set) {
        for (const DyeWordPin& pin : set->getAllWordList()) {
            words.append(pin.word.value_or(QStringLiteral("?")));
        }
    }
    return words;
}

class WwrSetBuildingTest : public MachineExamStandinTest {
protected:
    void SetUp() override {
        MachineExamStandinTest::SetUp();
        initializeEntityRegistry();
    }

    std::optional<WrongWord> mockExamSet(const AiPaper& paper,
                                         const WrongWordRetestModel& switches) {
        return QCoro::waitFor(
            WwrUtils::getWrongWord3(paper, marks.characters, marks.words, marks.article, switches));
    }

    qsizetype requestsTo(const QString& path) const { return server.requests(path).size(); }

    // A new fixture object is made for each test, so every test starts with freshly read marks.
    ExamMarks marks = loadExamMarks();
};

// The words chosen with type 3 and range 7, in exam order: two characters, two words, then seven
// terms of the article.
const QStringList kWholeExamSet = {"南",   "东",   "朋友",   "学校", "宝岛",  "台湾",
                                   "我们", "捡到", "一块儿", "石头", "有点儿"};

TEST_F(WwrSetBuildingTest, AMockExamSetHoldsTheWrongCharactersWordsAndArticleTerms) {
    // The paper writes the title without the dash the server's list has.
    const AiPaper paper = examPaper(QStringLiteral("u42_1"), QStringLiteral("中国的宝岛台湾"));
    const std::optional<WrongWord> set = mockExamSet(paper, switchedOn());
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(setWords(set), kWholeExamSet);
    EXPECT_TRUE(set->id.has_value());
    EXPECT_EQ(set->aiPaperId, paper.id);
    EXPECT_EQ(set->urlPath, paper.urlPath);
    EXPECT_EQ(set->auFormat, u"mp3");
    EXPECT_EQ(set->auFormat1, u"");
    EXPECT_EQ(set->courseId, u"");
    EXPECT_EQ(set->type, 1);
    EXPECT_EQ(set->range, 7);
    // 2 characters + 2 words + 7 terms = 11. At the start all of them remain, and none is
    // corrected or tested yet.
    EXPECT_EQ(set->allCount, 11);
    EXPECT_EQ(set->remainingCount, 11);
    EXPECT_EQ(set->correctCount, 0);
    EXPECT_EQ(set->testCount, 0);
    EXPECT_EQ(set->getRemainingWordList().size(), 11u);
    EXPECT_TRUE(set->getCorrectWordList().empty());
    EXPECT_GT(set->createTime.value_or(0), 0);

    // The merged terms carry their parts: the erhua term shows one syllable less.
    const std::vector<DyeWordPin> words = set->getAllWordList();
    // 一块儿 is the ninth word. Its three pins are joined into one term, so the dye has one digit for
    // each and the score is (90 + 72 + 80) / 3, about 80.67. For display the 儿 goes and its "r"
    // joins the syllable before it, on a copy.
    const DyeWordPin& erhua = words[8];
    EXPECT_EQ(erhua.pinyin, u"yí,kuài,r");
    EXPECT_EQ(erhua.dye, u"010");
    EXPECT_NEAR(erhua.score.value_or(0), (90.0 + 72.0 + 80.0) / 3, 1e-9);
    const std::vector<DyeWordPin> shown = WwrUtils::getParsedErDwpList({erhua});
    EXPECT_EQ(shown[0].word, u"一块");
    EXPECT_EQ(shown[0].pinyin, u"yí,kuàir");

    // One request finds the article's address and one fetches its divided text; the characters and
    // words need none.
    EXPECT_EQ(requestsTo(kArticleListPath), 1);
    EXPECT_EQ(requestsTo(kSegmentationPath), 1);
}

// The article's pins are shared with the exam result. Splitting, numbering and merging have to
// work on copies, or the ids set here would be replaced and term numbers would appear in the
// caller's list.
TEST_F(WwrSetBuildingTest, TheCallersPinsKeepTheirIdsAndNumbers) {
    for (size_t i = 0; i < marks.article.size(); ++i) {
        marks.article[i]->id = 500 + static_cast<int64_t>(i);
    }
    const size_t count = marks.article.size();
    mockExamSet(examPaper(QStringLiteral("u42_ids"), QStringLiteral("中国的宝岛—台湾")),
                switchedOn());
    ASSERT_EQ(marks.article.size(), count);
    for (size_t i = 0; i < marks.article.size(); ++i) {
        EXPECT_EQ(marks.article[i]->id, 500 + static_cast<int64_t>(i));
        EXPECT_FALSE(marks.article[i]->termIndex.has_value());
    }
    EXPECT_EQ(marks.article[17]->word, u"...") << "the run of marks is split in a copy only";
}

TEST_F(WwrSetBuildingTest, TheSetIsReusedForTheSameRangeAndMadeAgainForAnother) {
    const AiPaper paper = examPaper(QStringLiteral("u42_2"), QStringLiteral("中国的宝岛台湾"));
    const std::optional<WrongWord> first = mockExamSet(paper, switchedOn());
    ASSERT_TRUE(first.has_value());

    // Type and cap are not compared: the stored set stays.
    ClogTail tail;
    // A new set with a cap of 1 could hold one word at most, so the count of 11 shows that the
    // stored one was returned.
    const std::optional<WrongWord> same = mockExamSet(paper, switchedOn(2, 7, 1));
    ASSERT_TRUE(same.has_value());
    EXPECT_EQ(same->id, first->id);
    EXPECT_EQ(same->allCount, 11);
    EXPECT_EQ(tail.linesWith(QStringLiteral("直接使用数据库的数据")),
              QStringList{"_collWrongWordsRetest 数据库中已存在,且range不变,直接使用数据库的数据 "
                          ",allCount 11"});

    // Characters and words only: the article is not looked at.
    const std::optional<WrongWord> narrower = mockExamSet(paper, switchedOn(3, 3));
    ASSERT_TRUE(narrower.has_value());
    // Another range adds a new row with a higher id and does not overwrite the old one. The
    // look-up by paper id then gives the newest row first.
    EXPECT_GT(narrower->id.value_or(0), first->id.value_or(0));
    EXPECT_EQ(setWords(narrower), (QStringList{"南", "东", "朋友", "学校"}));
    EXPECT_EQ(WrongWordDao(appContext().database()).getWrongWordByAiPaperId(paper.id).front().id,
              narrower->id);
    // Still the one request of the first set: the reused set needed no article, and range 3 does
    // not include it.
    EXPECT_EQ(requestsTo(kSegmentationPath), 1);
    EXPECT_EQ(tail.linesWith(QStringLiteral("_collWrongWordsRetest WrongWord ")),
              QStringList{"_collWrongWordsRetest WrongWord 4 4"});

    // A stored set without a range is never reused.
    WrongWord unranged;
    unranged.aiPaperId = paper.id;
    const int64_t unrangedId = WrongWordDao(appContext().database()).insertWrongWord(unranged);
    // A set with range 3 is already stored, but the unranged row is newer and is the one compared.
    // A new set is therefore made instead of going back to the older match.
    const std::optional<WrongWord> remade = mockExamSet(paper, switchedOn(3, 3));
    ASSERT_TRUE(remade.has_value());
    EXPECT_GT(remade->id.value_or(0), unrangedId);
    EXPECT_EQ(setWords(remade), setWords(narrower));
}

// Type adds up too: 1 and 2 each choose a group of words, 3 takes both, and 7 also brings in 中.
// Under a cap the group of type 2 goes first: a cap of 6 takes its four words and then fills up
// with 东 and 石头 from type 1, while a cap of 3 leaves out 宝岛. When the cap is not reached, the
// words stay in exam order.
TEST_F(WwrSetBuildingTest, TypeAndCapChooseFromTheWholeExam) {
    struct Case {
        int64_t type;
        int64_t maxWords;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {3, 100, kWholeExamSet},
        {3, 4, {"南", "学校", "宝岛", "捡到"}},
        {3, 3, {"南", "学校", "捡到"}},
        {3, 6, {"南", "学校", "宝岛", "捡到", "东", "石头"}},
        {1, 2, {"东", "石头"}},
        {2, 100, {"南", "学校", "宝岛", "捡到"}},
        {7,
         100,
         {"南", "东", "中", "朋友", "学校", "宝岛", "台湾", "我们", "捡到", "一块儿", "石头",
          "有点儿"}},
    };
    int paperNumber = 0;
    for (const Case& c : cases) {
        // Each case has its own paper id. With the same id the first set would be reused, because
        // the range is 7 in all of them.
        const AiPaper paper = examPaper(QStringLiteral("u42_cap_%1").arg(++paperNumber),
                                        QStringLiteral("中国的宝岛台湾"));
        EXPECT_EQ(setWords(mockExamSet(paper, switchedOn(c.type, 7, c.maxWords))), c.expected)
            << "type " << c.type << " max " << c.maxWords;
    }
    EXPECT_EQ(requestsTo(kArticleListPath), 1) << "a full list is asked once";
}

// A missing title costs just the article's terms; the characters and words still make a set. The
// last case shows that a title in the server's list is not enough if it comes without a divided
// text.
TEST_F(WwrSetBuildingTest, AnArticleWithoutItsTitleFindsItInTheMarksOrGivesNoTerms) {
    struct Case {
        const char* name;
        std::optional<QString> title;
        bool titleInMarks;
        QStringList expected;
    };
    const QStringList charactersAndWords = {"南", "东", "朋友", "学校"};
    const std::vector<Case> cases = {
        {"title in the marks", std::nullopt, true, kWholeExamSet},
        {"no title anywhere", QString(), false, charactersAndWords},
        {"a title the server does not list", QStringLiteral("作品9号"), false, charactersAndWords},
        {"a listed title without segmentation", QStringLiteral("作品1号"), false,
         charactersAndWords},
    };
    int paperNumber = 0;
    for (const Case& c : cases) {
        // Loaded anew in each round, because the title's pins are appended to the article and
        // would otherwise carry over to the cases without a title.
        ExamMarks exam = loadExamMarks();
        if (c.titleInMarks) {
            DyeWordPinList titled;
            // The title between the book marks is spelt as in the server's list. Its pins add no
            // terms of their own, so the expected words are those of the whole exam.
            for (const char* word : {"《", "中", "国", "的", "宝", "岛", "—", "台", "湾", "》"}) {
                titled.push_back(std::make_shared<DyeWordPin>(DyeWordPin::fromWord(word)));
            }
            exam.article.insert(exam.article.end(), titled.begin(), titled.end());
        }
        AiPaper paper = examPaper(QStringLiteral("u42_title_%1").arg(++paperNumber), QString());
        // Set apart from the helper, which takes a plain string and so cannot leave the title
        // unset.
        paper.articleTitle = c.title;
        const std::optional<WrongWord> set = QCoro::waitFor(WwrUtils::getWrongWord3(
            paper, exam.characters, exam.words, exam.article, switchedOn()));
        EXPECT_EQ(setWords(set), c.expected) << c.name;
    }
}

// Empty marks and a failing database look the same to the caller: no set. The log tells them
// apart, with one error line from each of the two entry points once the table is gone.
TEST_F(WwrSetBuildingTest, NoMarksGiveNoSetAndADatabaseFailureGivesNone) {
    EXPECT_FALSE(QCoro::waitFor(
                     WwrUtils::getWrongWord3(examPaper("u42_none", "x"), {}, {}, {}, switchedOn()))
                     .has_value());

    AppDatabase::instance().database()->execute("DROP TABLE wrong_word_retest");
    ClogTail tail;
    EXPECT_FALSE(mockExamSet(examPaper("u42_broken", "中国的宝岛台湾"), switchedOn()).has_value());
    const AiPaper normal = [] {
        AiPaper paper = examPaper("u42_broken_1", "");
        paper.subIndex = 0;
        return paper;
    }();
    EXPECT_FALSE(QCoro::waitFor(WwrUtils::getWrongWord1(normal, marks.characters, switchedOn(), 2))
                     .has_value());
    EXPECT_EQ(tail.linesWith(QStringLiteral("_collWrongWordsRetest error: ")).size(), 2);
}

// Three results have to be told apart: a set with words, a set without words and no set. A title
// that is just the prefix still makes an empty set, while an empty title makes none. The part's
// bit must be in the range: 6 has no 1, so the characters are refused.
TEST_F(WwrSetBuildingTest, AOnePartSetCoversItsPartOnlyWhenSwitchedOnAndInRange) {
    struct Case {
        const char* name;
        int64_t subIndex;
        QString title;
        WrongWordRetestModel switches;
        std::optional<QStringList> expected;  // none: no set
    };
    WrongWordRetestModel off = switchedOn();
    off.switchStr = QStringLiteral("off");
    const std::vector<Case> cases = {
        {"characters", 0, "", switchedOn(), QStringList{"南", "东"}},
        {"words", 1, "", switchedOn(), QStringList{"朋友", "学校"}},
        {"article", 2, "短文朗读:中国的宝岛台湾", switchedOn(),
         QStringList{"宝岛", "台湾", "我们", "捡到", "一块儿", "石头", "有点儿"}},
        {"article title of the prefix alone", 2, "短文朗读:", switchedOn(), QStringList{}},
        {"switched off: characters", 0, "", off, std::nullopt},
        {"switched off: words", 1, "", off, std::nullopt},
        {"switched off: article", 2, "中国的宝岛台湾", off, std::nullopt},
        {"characters out of range", 0, "", switchedOn(3, 6), std::nullopt},
        {"words out of range", 1, "", switchedOn(3, 5), std::nullopt},
        {"article out of range", 2, "中国的宝岛台湾", switchedOn(3, 3), std::nullopt},
        {"article without title", 2, "", switchedOn(), std::nullopt},
        {"no such part", 3, "", switchedOn(), std::nullopt},
    };
    int paperNumber = 0;
    for (const Case& c : cases) {
        AiPaper paper = examPaper(QStringLiteral("u42_one_%1").arg(++paperNumber), c.title);
        paper.subIndex = c.subIndex;
        paper.type = 3;  // a chapter practised alone: its marks' runs are split
        // An index without a part of its own gets the article's marks, so the last case fails
        // because of the index and not for lack of marks.
        const DyeWordPinList& pins = c.subIndex == 0   ? marks.characters
                                     : c.subIndex == 1 ? marks.words
                                                       : marks.article;
        const std::optional<WrongWord> set =
            QCoro::waitFor(WwrUtils::getWrongWord1(paper, pins, c.switches, 2));
        // Stops the test if the two differ, so the expected list can be read below without a check
        // of its own.
        ASSERT_EQ(set.has_value(), c.expected.has_value()) << c.name;
        if (set) {
            EXPECT_EQ(setWords(set), *c.expected) << c.name;
            // The type of the set is the last argument given to getWrongWord1(), whereas a mock
            // exam's set has 1.
            EXPECT_EQ(set->type, 2) << c.name;
        }
        // No set also means no row, while the set without words is stored like the others.
        EXPECT_EQ(WrongWordDao(appContext().database()).getWrongWordByAiPaperId(paper.id).size(),
                  c.expected ? 1u : 0u)
            << c.name;
    }

    ClogTail tail;
    AiPaper article = examPaper(QStringLiteral("u42_one_log"), "短文朗读:中国的宝岛台湾");
    article.subIndex = 2;
    QCoro::waitFor(WwrUtils::getWrongWord1(article, marks.article, switchedOn(), 3));
    // The logged title no longer has the prefix, which shows that it is removed before the article
    // is looked up.
    EXPECT_EQ(tail.linesWith(QStringLiteral("_collWrongWordsRetest start")),
              QStringList{"_collWrongWordsRetest start subIndex 2 ,range 7 ,hasWrongWord true "
                          ",articleTitle 中国的宝岛台湾"});
}

// Each case in a context of its own, so the article list is asked afresh.
TEST_F(WwrSetBuildingTest, TheDividedArticleIsFetchedOnlyFromAWebAddressThatAnswers) {
    struct Case {
        const char* name;
        QString address;
        int status;
        QByteArray body;
        QString expected;
    };
    const QString fixture =
        server.url(QStringLiteral("/content/zeltest/segmentation/x.txt")).toString();
    const std::vector<Case> cases = {
        {"served", fixture, 200, "一块/石头", "一块儿/石头"},
        {"empty", fixture, 200, "", ""},
        {"not found", fixture, 404, "一块", ""},
        {"not UTF-8", fixture, 200, QByteArray("\xff\xfe\x00", 3), ""},
        {"a local file", QStringLiteral("file:///etc/hostname"), 200, "一块", ""},
        {"only begins with http", QStringLiteral("httpx://127.0.0.1/x.txt"), 200, "一块", ""},
        {"no host", QStringLiteral("http:///x.txt"), 200, "一块", ""},
        {"no address", QString(), 200, "一块", ""},
    };
    for (const Case& c : cases) {
        TestAppContext context;
        useStandinServices(server);
        const nlohmann::ordered_json list = {{"success", true},
                                             {"code", 200},
                                             {"msg", "success"},
                                             {"data",
                                              {{{"id", 7},
                                                {"param1", 0.5},
                                                {"param2", 30},
                                                {"segmentationUrl", c.address.toStdString()},
                                                {"title", "短文"}}}}};
        ASSERT_TRUE(server.script(
            StandinServer::Script(kArticleListPath).body(QByteArray::fromStdString(list.dump()))));
        ASSERT_TRUE(server.script(
            StandinServer::Script(QStringLiteral("/content/zeltest/segmentation/x.txt"))
                .status(c.status)
                .contentType(QStringLiteral("text/plain"))
                .body(c.body)));
        // The served text comes back with 儿 added to the listed words, so 一块 becomes 一块儿. A status
        // of 404 gives an empty text even though the answer has a body.
        EXPECT_EQ(QCoro::waitFor(WwrUtils::getDividedArticle(QStringLiteral("短文"))), c.expected)
            << c.name;
        // An address that is refused leaves its scripted answer unused; the reset clears it, so
        // the next case cannot receive it.
        ASSERT_TRUE(server.reset());
    }
}

// The scripted empty answer serves one request, and the server's own list of two follows. The
// third call is answered from the kept list, so three calls make two requests. An empty list is
// not kept, because one bad answer would otherwise leave the articles without terms for as long as
// the app runs.
TEST_F(WwrSetBuildingTest, TheArticleListIsAskedAgainAfterAnEmptyAnswerOnly) {
    ASSERT_TRUE(
        server.script(StandinServer::Script(kArticleListPath)
                          .body(R"({"success":true,"code":200,"msg":"success","data":[]})")));
    EXPECT_TRUE(QCoro::waitFor(WwrUtils::getArticleList()).empty());
    EXPECT_EQ(QCoro::waitFor(WwrUtils::getArticleList()).size(), 2u);
    const std::vector<ArticlePauseModelData> kept = QCoro::waitFor(WwrUtils::getArticleList());
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(*kept[1].title, u"中国的宝岛—台湾");
    EXPECT_EQ(requestsTo(kArticleListPath), 2);

    // A refused request leaves the list empty too.
    TestAppContext context;
    useStandinServices(server);
    ASSERT_TRUE(
        server.script(StandinServer::Script(kArticleListPath).status(500).body(R"({"code":500})")));
    EXPECT_TRUE(QCoro::waitFor(WwrUtils::getArticleList()).empty());
    EXPECT_EQ(QCoro::waitFor(WwrUtils::getArticleList()).size(), 2u);
}

}  // namespace
