#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <QCoroTask>

#include "entity/ai_paper.h"
#include "framework/service_settings.h"
#include "page/exam/machine_exam/chapter_practise/chapter_practise_provider.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "support/machine_exam_standin_fixture.h"
#include "utils/xml_utils.h"

namespace {

using Json = nlohmann::ordered_json;

const QString kPracticeDefaultPath =
    QStringLiteral("/content/zeltest/test_machine/pc/v3/test_machine.xml");
const QString kPracticeHunanPath =
    QStringLiteral("/content/regionMachineTest/new251209/hunan/v2/xml/hunan.xml");

// A paper file of `papers` papers; paper i's passage and topic name their number.
QByteArray practicePaperFile(int papers, int passages, const QString& topicOfPaper0 = {}) {
    QString file = QStringLiteral("<resources><string-array name=\"test_machine_words\">");
    for (int i = 0; i < papers; ++i) {
        // Papers alternate between 北 at even indexes and 南 at odd ones, so the character shows
        // whether a neighbouring paper was loaded by mistake.
        file += i % 2 ? QStringLiteral("<item>南{1}(nán)</item>")
                      : QStringLiteral("<item>北{1}(běi)</item>");
    }
    file += QStringLiteral("</string-array><string-array name=\"test_machine_articles\">");
    for (int i = 0; i < passages; ++i) {
        // arg replaces both places at once. Passage 30 becomes 《第30篇》#*第(dì)30(shí)篇(piān)。 and
        // reads 第30篇。 once the title and notes are removed. There may be fewer passages than
        // papers.
        file += QStringLiteral("<item>《第%1篇》#*第(dì)%1(shí)篇(piān)。</item>").arg(i + 1);
    }
    file += QStringLiteral("</string-array><string-array name=\"test_machine_topic\">");
    for (int i = 0; i < papers; ++i) {
        file += QStringLiteral("<item>%1</item>")
                    .arg(i == 0 && !topicOfPaper0.isEmpty() ? topicOfPaper0
                                                            : QStringLiteral("话题%1").arg(i + 1));
    }
    file += QStringLiteral("</string-array></resources>");
    return file.toUtf8();
}

AiPaper practiceRecord(int64_t testIndex, int64_t type1, QString label, double score) {
    // Default papers are told apart by testIndex, regional ones by the label, which stays empty
    // for a default record.
    AiPaper record;
    record.testIndex = testIndex;
    record.type1 = type1;
    record.regionTestIndex = std::move(label);
    record.score = score;
    return record;
}

// The text of every mark of the paragraph's lines.
QString practiceParagraphText(const ArticleParagraphs& paragraphs) {
    QString text;
    for (const ArticleParagraph& paragraph : paragraphs) {
        for (const LineContentEntity& line : paragraph) {
            for (const auto& pin : line.wordList) {
                // A mark without a word adds nothing to the text.
                text += pin->word.value_or(QString());
            }
        }
    }
    return text;
}

// Notes in ASCII parentheses, titles in 《》 and a lone @ are removed, so 一(yī@yí)个(gè)人 becomes
// 一个人. An opening sign without its closing one stays, as removing to the end would swallow the
// passage. A backslash followed by n also stays as two characters.
TEST(ChapterPracticeCleanTextTest, NotesAndTitlesGoFullWidthParenthesesStay) {
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {"我的朋友(节选)《课文》@", "我的朋友"},
        {"我的朋友（节选）", "我的朋友（节选）"},
        {"一(yī@yí)个(gè)人", "一个人"},
        {"半个(括号", "半个(括号"},
        {"《没有结尾", "《没有结尾"},
        {"甲\\n乙", "甲\\n乙"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChapterPractiseProvider::cleanText(c.text), c.expected) << c.text.toStdString();
    }
}

class ChapterPracticeTest : public MachineExamStandinTest {
protected:
    void SetUp() override {
        MachineExamStandinTest::SetUp();
        provider.setRandomSource(&chance);
    }

    void initChapter(std::optional<int> index, std::optional<QString> region = std::nullopt,
                     std::optional<int> version = std::nullopt) {
        // Blocks until the load has ended, so the tests can look at the state straight away.
        QCoro::waitFor(provider.initChapter(index, std::move(region), version));
    }

    QString content(const QString& path) const {
        return serviceSettings().contentBase + path.mid(QStringLiteral("/content/").size());
    }

    // The provider keeps the address of this object, so assigning a new value to it later changes
    // the provider's next draw. Declared before the provider so that it outlives it.
    FixedRandomSource chance{0.0};
    ChapterPractiseProvider provider;
};

TEST_F(ChapterPracticeTest, AGivenDefaultPaperLoadsWhole) {
    initChapter(1);
    const ChapterPracticeModel& state = provider.state();
    EXPECT_FALSE(state.loadError);
    EXPECT_EQ(state.chapterCount, 3);
    EXPECT_EQ(state.currentChapterIndex, 1);
    EXPECT_TRUE(state.region.isEmpty());
    EXPECT_EQ(state.version, 0);
    EXPECT_TRUE(state.currentRegionXmlUrl.isEmpty());
    EXPECT_FALSE(state.isChapterLocked);
    EXPECT_EQ(state.dyeWordPins.size(), 100u);
    ASSERT_EQ(state.wordLine.size(), 1u);
    // The single line has to carry the same pins as the list kept for colouring; the terms follow
    // the same rule below.
    EXPECT_EQ(state.wordLine[0].wordList, state.dyeWordPins);
    EXPECT_EQ(state.dyeTermPins.size(), 50u);
    ASSERT_EQ(state.termLine.size(), 1u);
    EXPECT_EQ(state.termLine[0].wordList, state.dyeTermPins);
    EXPECT_EQ(state.article24Items.size(), 3);
    EXPECT_TRUE(practiceParagraphText(state.paragraph).startsWith(QStringLiteral("爷爷")));
    EXPECT_EQ(state.topic, QStringList({"我的朋友", "童年的记忆"}));
}

// Of 250 default papers, 200 are offered unless the user's data names a maximum: "30" gives 30,
// while "3.5" is not a whole number and falls back to 200. A shorter set of 12 stays at 12, and a
// regional set of 260 is not cut.
TEST_F(ChapterPracticeTest, DefaultSetsAreCappedByTheOrganisationsMaximumRegionalSetsNever) {
    ASSERT_TRUE(
        server.script(StandinServer::Script(kPracticeDefaultPath).body(practicePaperFile(250, 1))));
    const struct {
        Json user;
        int expected;
    } cases[] = {
        {{{"userId", "u42"}}, 200},
        {{{"userId", "u42"}, {"duxueParam", {{"test_machine_max_count", "30"}}}}, 30},
        {{{"userId", "u42"}, {"duxueParam", {{"test_machine_max_count", "3.5"}}}}, 200},
    };
    for (const auto& c : cases) {
        signIn(c.user);
        initChapter(0);
        EXPECT_EQ(provider.state().chapterCount, c.expected) << c.user.dump();
    }

    signIn({{"userId", "u42"}});
    // The file is cached by its address, so without this the set of 250 papers would be used again
    // and the new file never requested.
    XmlUtils::clearCache(content(kPracticeDefaultPath));
    ASSERT_TRUE(
        server.script(StandinServer::Script(kPracticeDefaultPath).body(practicePaperFile(12, 1))));
    initChapter(0);
    EXPECT_EQ(provider.state().chapterCount, 12);

    ASSERT_TRUE(
        server.script(StandinServer::Script(kPracticeHunanPath).body(practicePaperFile(260, 1))));
    initChapter(0, QStringLiteral("hunan"), 2);
    EXPECT_EQ(provider.state().chapterCount, 260);
}

TEST_F(ChapterPracticeTest, AnIndexPastTheOfferedPapersShowsTheLastOfferedPaperWhole) {
    ASSERT_TRUE(server.script(StandinServer::Script(kPracticeDefaultPath)
                                  .body(practicePaperFile(40, 40, QStringLiteral("甲\\n乙\n丙")))));
    signIn({{"userId", "u42"}, {"duxueParam", {{"test_machine_max_count", "30"}}}});
    // With 40 papers in the file and 30 offered, index 35 falls back to 29. That is paper 30: an
    // odd index, so the word is 南, and the topic is 话题30. The passage list is cut to 30 as well.
    initChapter(35);
    const ChapterPracticeModel& state = provider.state();
    EXPECT_EQ(state.chapterCount, 30);
    EXPECT_EQ(state.currentChapterIndex, 29);
    EXPECT_EQ(state.article24Items.size(), 30);
    EXPECT_EQ(practiceParagraphText(state.paragraph), QStringLiteral("第30篇。"));
    ASSERT_EQ(state.dyeWordPins.size(), 1u);
    EXPECT_EQ(state.dyeWordPins[0]->word, QStringLiteral("南"));
    EXPECT_EQ(state.topic, QStringList({"话题30"}));
    // No terms in the file: no term marks.
    EXPECT_TRUE(state.dyeTermPins.empty());

    // A literal backslash and n splits the topics, a real line break does not.
    QCoro::waitFor(provider._loadChapter(0));
    EXPECT_EQ(provider.state().topic, QStringList({"甲", "乙\n丙"}));
}

TEST_F(ChapterPracticeTest, ASetWithoutPapersEndsInTheErrorState) {
    // Scripted for more than one request because the test loads twice.
    ASSERT_TRUE(server.script(
        StandinServer::Script(kPracticeDefaultPath).body("<resources></resources>").times(3)));
    initChapter(std::nullopt);
    EXPECT_TRUE(provider.state().loadError);
    EXPECT_EQ(provider.state().chapterCount, 0);
    EXPECT_TRUE(provider.state().topic.isEmpty());
    // With no papers there is no last one to fall back to, so a given index must end in the error
    // state as well.
    initChapter(4);
    EXPECT_TRUE(provider.state().loadError);
}

TEST_F(ChapterPracticeTest, ARegionalPaperIsScoredByItsLabelAndClearForgetsTheSetQuietly) {
    *globalProvider().read(machineExamResultRecordProvider).machineResultList = {
        practiceRecord(2000, 0, "hunan-2", 70), practiceRecord(2000, 0, "hunan-2", 75),
        practiceRecord(2000, 0, "hunan-1", 99), practiceRecord(101, 0, {}, 60)};
    // With no index given the paper is drawn at random; 0.5 leads to index 1 here, whose label is
    // hunan-2. Its two records average (70 + 75) / 2 = 72.5, and the records of hunan-1 and of the
    // default paper do not count.
    chance = FixedRandomSource(0.5);
    initChapter(std::nullopt, QStringLiteral("hunan"), 2);
    const ChapterPracticeModel& state = provider.state();
    EXPECT_EQ(state.region, QStringLiteral("hunan"));
    EXPECT_EQ(state.version, 2);
    EXPECT_EQ(state.currentRegionXmlUrl, content(kPracticeHunanPath));
    EXPECT_EQ(state.currentChapterIndex, 1);
    EXPECT_EQ(state.topic, QStringList({"湖南话题三", "湖南话题四"}));
    EXPECT_EQ(state.testCount, 2);
    EXPECT_DOUBLE_EQ(state.avgScore, 72.5);
    EXPECT_EQ(state.currentWrongTabIndex, WrongTabIndex::mine);

    int published = 0;
    // Added after the load, so the counter covers clear() alone. It has to forget the set without
    // telling listeners, and it leaves the paper's content, such as the topic, in place.
    provider.addListener(
        [&](const ChapterPracticeModel&, const ChapterPracticeModel&) { ++published; });
    provider.clear();
    EXPECT_EQ(published, 0);
    EXPECT_TRUE(provider.state().region.isEmpty());
    EXPECT_TRUE(provider.state().currentRegionXmlUrl.isEmpty());
    EXPECT_EQ(provider.state().version, 0);
    EXPECT_EQ(provider.state().topic, QStringList({"湖南话题三", "湖南话题四"}));
}

// Default paper 1 is matched by test index 101, giving (80 + 91) / 2 = 85.5; the two records with
// index 1 are left out. No index means paper 0, stored as 100. The tab follows the count: one's
// own errors when there are records, those of others when there are none.
TEST_F(ChapterPracticeTest, ScoresCountTheDefaultPapersRecordsOnly) {
    *globalProvider().read(machineExamResultRecordProvider).machineResultList = {
        practiceRecord(101, 0, {}, 80), practiceRecord(101, 0, {}, 91),
        practiceRecord(1, 2, {}, 50),   practiceRecord(1, 0, {}, 40),
        practiceRecord(100, 0, {}, 66),
    };
    const struct {
        const char* name;
        std::optional<int> index;
        QString region;
        double average;
        int count;
        WrongTabIndex tab;
    } cases[] = {
        {"default paper 1", 1, {}, 85.5, 2, WrongTabIndex::mine},
        {"no index is paper 0", std::nullopt, {}, 66, 1, WrongTabIndex::mine},
        {"no records", 2, {}, 0, 0, WrongTabIndex::others},
        {"a region without records", 0, "hunan", 0, 0, WrongTabIndex::others},
    };
    for (const auto& c : cases) {
        provider.getPaperScoreAndCount(c.index, c.region);
        EXPECT_DOUBLE_EQ(provider.state().avgScore, c.average) << c.name;
        EXPECT_EQ(provider.state().testCount, c.count) << c.name;
        EXPECT_EQ(provider.state().currentWrongTabIndex, c.tab) << c.name;
    }
    provider.changeTabIndex(WrongTabIndex::others);
    EXPECT_EQ(provider.state().currentWrongTabIndex, WrongTabIndex::others);
}

TEST_F(ChapterPracticeTest, TwoQuickPaperSwitchesEndWithTheLaterPaperWhole) {
    initChapter(0);
    std::vector<QStringList> publishedTopics;
    provider.addListener(
        [&](const ChapterPracticeModel& previous, const ChapterPracticeModel& next) {
            // Other fields are published too, so notifications that leave the topic as it was are
            // not counted.
            if (previous.topic != next.topic) {
                publishedTopics.push_back(next.topic);
            }
        });
    auto first = provider._loadChapter(1);
    // Started before the first load is awaited, so the two overlap. The overtaken load returns
    // false and must not publish its paper, which is why a single change of topic is expected.
    auto second = provider._loadChapter(2);
    EXPECT_FALSE(QCoro::waitFor(std::move(first)));
    EXPECT_TRUE(QCoro::waitFor(std::move(second)));
    EXPECT_EQ(provider.state().currentChapterIndex, 2);
    EXPECT_EQ(provider.state().topic, QStringList({"我的朋友", "难忘的旅行"}));
    EXPECT_TRUE(
        practiceParagraphText(provider.state().paragraph).startsWith(QStringLiteral("我的家乡")));
    ASSERT_EQ(publishedTopics.size(), 1u);
}

TEST_F(ChapterPracticeTest, ChangingThePaperHasTheExamHomeLoadTheSamePaper) {
    // Held by reference, so the checks after each change see the exam's present state without
    // reading it again.
    const MachineExamModel& exam = globalProvider().read(machineExamProvider);
    initChapter(0);
    QCoro::waitFor(provider.changeChapter(2));
    EXPECT_EQ(provider.state().currentChapterIndex, 2);
    EXPECT_FALSE(exam.loadError);
    EXPECT_EQ(exam.paperType, 0);
    EXPECT_EQ(exam.currentChapterIndex, 2);
    EXPECT_EQ(exam.topic, provider.state().topic);

    initChapter(0, QStringLiteral("hunan"), 2);
    QCoro::waitFor(provider.changeChapter(1));
    EXPECT_FALSE(exam.loadError);
    EXPECT_EQ(exam.paperType, 1);
    // Index 1 in the hunan set gives the label hunan-2; the exam keeps the short region name, not
    // the key.
    EXPECT_EQ(exam.regionTestIndex, QStringLiteral("hunan-2"));
    EXPECT_EQ(exam.cachedRegion, QStringLiteral("湖南"));
    EXPECT_EQ(exam.topic, QStringList({"湖南话题三", "湖南话题四"}));
}

}  // namespace
