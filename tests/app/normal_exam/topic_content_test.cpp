/*
 * Loads topics from a local HTTP server through TopicProvider and checks the model that results. A
 * load takes the tips and the essay texts, has them parsed and puts each text into the slot of its
 * essay; the tests start it as a task and wait until no task is running. Other tests cover
 * unusable tips, a clear() in the middle of a load, the link between tab controller and state, and
 * the last score from stored papers. Database, provider container and services are reached through
 * globals, so SetUp renews them before each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QTest>

#include <nlohmann/json.hpp>

#include "database/app_database.h"
#include "database/db_helper.h"
#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "entity/line_content_entity.h"
#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "framework/service_settings.h"
#include "framework/task_set.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "main/app_init.h"
#include "page/exam/normal_exam/topic_provider.h"
#include "standin_server.h"
#include "support/normal_exam_services.h"
#include "support/provider_container.h"
#include "support/test_app_context.h"
#include "utils/compute_manager.h"
#include "utils/file_utils.h"

namespace {

// An essay text the parser reads as one timed line.
QByteArray essayText(const char* line) {
    // The time mark is not part of the parsed words. The raw text may still carry it, which is why
    // the raw strings are compared by their ending and the parsed ones in full.
    return QByteArray("[00:00.00]") + line;
}

// An essay without a recording has an empty audio address, while the text address is a true
// optional.
NormalExamCourseTopicEssayEntity essay(const QString& title, const QString& tag,
                                       std::optional<QString> textUrl, const QString& audioUrl) {
    NormalExamCourseTopicEssayEntity entity;
    entity.title = title;
    entity.tag = tag;
    entity.textUrl = std::move(textUrl);
    entity.audioUrl = audioUrl;
    return entity;
}

// The topic state over the stand-in's files, the compute worker and a fresh database.
class TopicContentTest : public ::testing::Test {
protected:
    // The server must be running before its address goes into the settings, and the settings,
    // entity registry, database and compute worker must be ready before a test starts a load.
    void SetUp() override {
        ASSERT_TRUE(server.isRunning());
        globalProvider().setContainer(std::make_shared<ProviderContainer>());
        ServiceSettings settings = TestAppContext::loopbackSettings();
        settings.apiBase = server.baseUrl().toString();
        settings.contentBase = server.baseUrl().toString();
        context.useSettings(settings);
        FileUtils::initFileLocalPath();
        initializeEntityRegistry();
        setupServiceLocator(getIt());
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        QCoro::waitFor(appContext().compute().initialize());
    }

    QString url(const char* path) const { return server.url(QString::fromLatin1(path)).toString(); }

    // A topic of three essays whose texts arrive last, first and second.
    NormalExamCourseContentEntity threeEssays() {
        // EXPECT is used here because the helper returns a value; ASSERT would need a void
        // function.
        EXPECT_TRUE(server.script(StandinServer::Script(QStringLiteral("/tips.json"))
                                      .body(R"({"title":"我的愿望","tg":"提纲",)"
                                            R"("zyyd":["要点一"],"sltz":["思路一","思路二"]})")
                                      .contentType(QStringLiteral("application/json"))));
        // Asked for together, the texts arrive at 0 ms (third), 600 ms (first) and 1200 ms
        // (second). Appending them on arrival would give the order 第三篇, 第一篇, 第二篇 and fail the slot
        // checks.
        const struct {
            const char* path;
            const char* text;
            int delayMs;
        } texts[] = {{"/essay0.txt", "第一篇", 600},
                     {"/essay1.txt", "第二篇", 1200},
                     {"/essay2.txt", "第三篇", 0}};
        for (const auto& text : texts) {
            EXPECT_TRUE(server.script(StandinServer::Script(QString::fromLatin1(text.path))
                                          .body(essayText(text.text))
                                          .contentType(QStringLiteral("text/plain"))
                                          .delayMs(text.delayMs)));
        }
        NormalExamCourseContentEntity content;
        content.contentId = QStringLiteral("ne-t-0");
        content.contentName = QStringLiteral("我的愿望");
        content.secretBookUrl = url("/tips.json");
        content.essays = std::vector<NormalExamCourseTopicEssayEntity>{
            essay(QStringLiteral("范文一"), QStringLiteral("家庭"), url("/essay0.txt"),
                  QStringLiteral("a0.mp3")),
            essay(QStringLiteral("范文二"), QStringLiteral("学习"), url("/essay1.txt"), QString()),
            essay(QStringLiteral("范文三"), QStringLiteral("工作"), url("/essay2.txt"),
                  QStringLiteral("a2.mp3"))};
        return content;
    }

    // Returns when the task set has run empty, so the replies have been dealt with. A timeout ends
    // only this helper, not the calling test, whose own checks then run on a half loaded state.
    void load(std::optional<int64_t> taskId = std::nullopt,
              std::optional<int64_t> chapter = std::nullopt) {
        appContext().tasks().start(topic.loadData(taskId, chapter));
        ASSERT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 20000));
    }

    // Joins the words of all lines and paragraphs without a separator, and a mark without a word
    // adds nothing. The result therefore compares the text but says nothing about where lines or
    // paragraphs break.
    static QString lineText(const ArticleParagraphs& paragraphs) {
        QString text;
        for (const ArticleParagraph& paragraph : paragraphs) {
            for (const auto& line : paragraph) {
                for (const auto& mark : line.wordList) {
                    text += mark->word.value_or(QString());
                }
            }
        }
        return text;
    }

    StandinServer server;
    TestAppContext context;
    // Built after the server and the context and destroyed before them, so the provider does not
    // outlive what it works with.
    TopicProvider topic{testNormalExamServices()};
};

TEST_F(TopicContentTest, EssaysLandInTheirOwnSlotsWhateverOrderTheyArriveIn) {
    topic.setCurrentContent(threeEssays());
    QWidget page;
    // Set before the load, because the load creates the tab controller and makes this widget its
    // parent.
    topic.setTickerProvider(&page);
    load(9, 2);
    const TopicModel& model = topic.state();
    EXPECT_FALSE(model.isLoading);
    EXPECT_FALSE(model.loadError);
    EXPECT_EQ(model.title, QStringLiteral("我的愿望"));
    EXPECT_EQ(model.tg, QStringLiteral("提纲"));
    EXPECT_EQ(model.sltz, (QStringList{QStringLiteral("思路一"), QStringLiteral("思路二")}));
    EXPECT_EQ(model.taskId, 9);
    EXPECT_EQ(model.taskChapterIndex, 2);
    EXPECT_EQ(model.tabs, (QStringList{QStringLiteral("范文一"), QStringLiteral("范文二"),
                                       QStringLiteral("范文三")}));
    EXPECT_EQ(model.tags.size(), 3);
    // The essay without a recording keeps an empty entry. Were it dropped, a2.mp3 would move to
    // index 1 and play for the second essay.
    EXPECT_EQ(model.mp3Urls,
              (QStringList{QStringLiteral("a0.mp3"), QString(), QStringLiteral("a2.mp3")}));
    ASSERT_EQ(model.articleString.size(), 3);
    EXPECT_TRUE(model.articleString[0].endsWith(QStringLiteral("第一篇")));
    EXPECT_TRUE(model.articleString[1].endsWith(QStringLiteral("第二篇")));
    EXPECT_TRUE(model.articleString[2].endsWith(QStringLiteral("第三篇")));
    ASSERT_EQ(model.articles.size(), 3u);
    EXPECT_EQ(lineText(model.articles[0]), QStringLiteral("第一篇"));
    EXPECT_EQ(lineText(model.articles[1]), QStringLiteral("第二篇"));
    EXPECT_EQ(lineText(model.articles[2]), QStringLiteral("第三篇"));
    // No paper is stored for the content yet.
    EXPECT_EQ(model.lastScore, -1);
    ASSERT_NE(topic.tabController(), nullptr);
    EXPECT_EQ(topic.tabController()->parent(), &page);
    EXPECT_EQ(topic.tabController()->length(), 3);
    EXPECT_TRUE(model.isStudyMode);
}

TEST_F(TopicContentTest, TabsMoveTheEssayAndAJumpChangesItOnlyOnce) {
    topic.setCurrentContent(threeEssays());
    load();
    std::vector<int64_t> changes;
    // Records the essay index only when it differs from the previous state, so writes to other
    // fields do not count. The jump must leave exactly one entry: the controller it moves along
    // must not take the index through another value on the way.
    topic.addListener([&](const TopicModel& previous, const TopicModel& next) {
        if (previous.currentArticleIndex != next.currentArticleIndex) {
            changes.push_back(next.currentArticleIndex);
        }
    });
    topic.jumpToPage(2);
    EXPECT_EQ(topic.state().currentTabIndex, 2);
    EXPECT_EQ(topic.state().currentArticleIndex, 2);
    EXPECT_EQ(topic.tabController()->index(), 2);
    EXPECT_EQ(changes, std::vector<int64_t>{2});

    // A tap on a tab changes the essay even back to the tab the state last jumped to.
    topic.tabController()->setIndex(1);
    topic.tabController()->setIndex(2);
    EXPECT_EQ(changes, (std::vector<int64_t>{2, 1, 2}));
}

TEST_F(TopicContentTest, WithoutAUsableTipsAddressNothingButTheTitlesIsLoaded) {
    // An absent address is not an error, there is simply nothing to load. An address that is
    // present but gives no tips sets loadError.
    const struct {
        const char* name;
        std::optional<QString> tipsUrl;
        bool loadError;
    } cases[] = {
        {"no tips address", std::nullopt, false},
        {"a local file", QStringLiteral("file:///etc/passwd"), true},
        {"a missing file", QStringLiteral("http://127.0.0.1:1/none.json"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own provider, so nothing left by the case before can satisfy or spoil
        // the checks.
        TopicProvider fresh(testNormalExamServices());
        NormalExamCourseContentEntity content = threeEssays();
        content.secretBookUrl = c.tipsUrl;
        fresh.setCurrentContent(content);
        appContext().tasks().start(fresh.loadData());
        ASSERT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 20000));
        EXPECT_FALSE(fresh.state().isLoading);
        EXPECT_EQ(fresh.state().loadError, c.loadError);
        // The titles come from the content's own essays and need no tips; the tabs are filled only
        // by a load that succeeds.
        EXPECT_EQ(fresh.state().titles.size(), 3);
        EXPECT_TRUE(fresh.state().tabs.isEmpty());
        EXPECT_TRUE(fresh.state().articleString.isEmpty());
        EXPECT_TRUE(fresh.state().title.isEmpty());
    }
    // The local file was never read.
    EXPECT_TRUE(server.requests(QStringLiteral("/tips.json")).isEmpty());
}

TEST_F(TopicContentTest, ALoadOvertakenByClearWritesNothingLate) {
    topic.setCurrentContent(threeEssays());
    // The load is started but not waited for. The replies need the event loop, which first runs in
    // the wait below, so they come back to a topic that is already cleared.
    appContext().tasks().start(topic.loadData());
    topic.clear();
    // The load must have ended before the checks; made right after clear(), they would pass even
    // if a late reply wrote into the model.
    ASSERT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 20000));
    EXPECT_TRUE(topic.state().title.isEmpty());
    EXPECT_TRUE(topic.state().tabs.isEmpty());
    EXPECT_TRUE(topic.state().articleString.isEmpty());
    EXPECT_EQ(topic.tabController(), nullptr);
}

TEST_F(TopicContentTest, TheLastScoreIsThatOfTheNewestStoredPaper) {
    // Two papers with ids p1000 and p2000 belong to the content that threeEssays() names. The one
    // at time 2000 is the newer, so the load must report 78.5 and not 60.
    for (const auto& [time, score] : {std::pair<int64_t, double>{1000, 60.0}, {2000, 78.5}}) {
        AiPaper paper;
        paper.id = QStringLiteral("p") + QString::number(time);
        paper.type = 1;
        paper.contentId = QStringLiteral("ne-t-0");
        paper.timeStamp = time;
        paper.score = score;
        DBHelper::insertAll(appContext().database(), std::vector<AiPaper>{paper});
    }
    topic.setCurrentContent(threeEssays());
    load();
    EXPECT_EQ(topic.state().lastScore, 78.5);
}

TEST_F(TopicContentTest, ClearEmptiesTheTopicAndStartsANewPaper) {
    // The state is set directly, without a load, and the tab controller is created by hand so that
    // clear() has one to drop.
    TopicModel model;
    model.title = QStringLiteral("我的愿望");
    model.tabs = {QStringLiteral("范文一")};
    model.currentArticleIndex = 1;
    model.isStarTesting = true;
    topic.setState(model);
    topic.initTabController();
    // Marks the current paper, so that a different id after clear() proves that a new paper was
    // begun. The test subject must carry the topic's type and encoding again as well.
    topic.aiPaper()->id = QStringLiteral("old");
    topic.clear();
    EXPECT_TRUE(topic.state().title.isEmpty());
    EXPECT_TRUE(topic.state().tabs.isEmpty());
    EXPECT_EQ(topic.state().currentArticleIndex, 0);
    EXPECT_FALSE(topic.state().isStarTesting);
    EXPECT_EQ(topic.tabController(), nullptr);
    EXPECT_NE(topic.aiPaper()->id, QStringLiteral("old"));
    EXPECT_EQ(topic.testSubject()->type, TopicProvider::kTopicType);
    EXPECT_EQ(topic.testSubject()->encode, TopicProvider::kTopicEncode);
}

}  // namespace
