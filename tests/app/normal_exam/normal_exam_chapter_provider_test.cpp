#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QCoroFuture>
#include <QCoroTask>
#include <QPromise>
#include <QTest>

#include <nlohmann/json.hpp>

#include "database/app_database.h"
#include "database/db_helper.h"
#include "database/entity_registry.h"
#include "entity/ai_paper.h"
#include "framework/app_context.h"
#include "framework/task_set.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"
#include "page/windows/practice/page/normal_exam/article_reading/article_reading_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/topic/topic_desktop_page.h"
#include "support/catalogue_tile_fixture.h"
#include "support/clog_tail.h"
#include "support/dialog_overlay_fixture.h"
#include "support/http_test_fixture.h"
#include "support/normal_exam_services.h"
#include "support/provider_container.h"
#include "support/sound_score_texts.h"
#include "support/standin_paths.h"
#include "support/test_app_context.h"

namespace {

using Json = nlohmann::ordered_json;
using testing::ElementsAre;
using testing::StartsWith;
using testing::UnorderedElementsAre;

// A path as the server sees it, for scripts and request counts; contentBase() gives the full
// address of the folder above it.
const QString kTopicFolder = QStringLiteral("/zeltest/normal_exam/topic/");

// The speaking time decides whether a school training counts the paper: 0 and no value count,
// while 45 marks a topic test and is left out.
AiPaper storedPaper(const char* id, const QString& contentId, double score,
                    std::optional<int64_t> topicSpeakSec = 0) {
    AiPaper paper;
    paper.id = QString::fromUtf8(id);
    paper.type = 1;
    paper.contentId = contentId;
    paper.score = score;
    paper.topicSpeakSec = topicSpeakSec;
    return paper;
}

std::vector<int64_t> txtTypesOf(const std::vector<NormalExamCourseDetailEntity>& details) {
    std::vector<int64_t> types;
    for (const auto& detail : details) {
        // A detail without a type shows up as -1, which differs from the types 0 to 3 of the
        // course fixture.
        types.push_back(detail.txtType.value_or(-1));
    }
    return types;
}

// Every content of a detail as "id=average", chapter by chapter.
std::vector<std::string> averagesOf(const NormalExamCourseDetailEntity& detail) {
    std::vector<std::string> averages;
    // A missing list reads like an empty one here, so tests that care about the difference check
    // has_value() themselves.
    for (const auto& chapter :
         detail.chapters.value_or(std::vector<NormalExamCourseChapterEntity>{})) {
        for (const auto& content :
             chapter.contents.value_or(std::vector<NormalExamCourseContentEntity>{})) {
            // QString::number drops trailing zeros, so averages read "85.5" or "80". The suffix "
            // last" marks the topic learned last.
            averages.push_back(content.contentId.value_or(QString()).toStdString() + '=' +
                               QString::number(content.averageScore).toStdString() +
                               (content.lastTimeWeLearnedTheTopicSpeech ? " last" : ""));
        }
    }
    return averages;
}

// The opening words of the stand-in's essays.
const char* const kWishEssay = "我的愿望是当一名老师";
const char* const kSeaEssay = "我有一个小小的愿望";
const char* const kSwimEssay = "我的愿望是学会游泳";
const char* const kGrandfatherEssay = "我最尊敬的人是我的爷爷";

// The reading or topic page on top of the stack, with the arguments it was opened with.
std::string openedPage(const CataloguePageStack& pages) {
    // top<T>() gives null when the top page is of another type, so the two page kinds are tried in
    // turn.
    if (const auto* reading = pages.top<ArticleReadingDeskTopPage>()) {
        const auto& args = reading->arguments();
        EXPECT_TRUE(args.learnType.isEmpty());
        // value() throws when an id is missing, so a page opened without its task or content fails
        // the test instead of giving a misleading text.
        return "reading " + args.content.contentId.value().toStdString() + ' ' +
               args.fileUrlPath2.toStdString() + " chapter=" + std::to_string(args.chapterIndex) +
               " index=" + std::to_string(args.contentIndex) +
               " type=" + std::to_string(args.textType) +
               " task=" + std::to_string(args.taskId.value()) +
               " taskChapter=" + std::to_string(args.taskChapterIndex.value());
    }
    if (const auto* topic = pages.top<TopicDesktopPage>()) {
        const auto& args = topic->arguments();
        return "topic " + args.content.contentId.value().toStdString() +
               " type=" + std::to_string(args.textType) +
               " task=" + std::to_string(args.taskId.value()) +
               " parent=" + args.parentTaskId.value().toStdString() +
               " index=" + std::to_string(args.contentIndex) + (args.byTask ? " byTask" : "");
    }
    return "an unknown page";
}

// The papers of each content, held back until the test opens the gate.
class GatedContentPapers : public NormalExamContentPapers {
public:
    // Starting the promise makes its future a running one, on which every query waits until open()
    // finishes it.
    GatedContentPapers() { gate_.start(); }

    // The id is taken by value because the coroutine still needs it after it has been suspended at
    // the gate.
    QCoro::Task<std::vector<AiPaper>> getNormalExamAiPaperByContentId(QString contentId) override {
        co_await gate_.future();
        // The map is read only after the gate has opened. A content without an entry gets an empty
        // list, which gives the average 0.
        co_return papers[contentId];
    }
    // The future stays finished, so queries made after this call no longer wait.
    void open() { gate_.finish(); }

    std::map<QString, std::vector<AiPaper>> papers;

private:
    QPromise<void> gate_;
};

// The chapter list against the stand-in's course fixtures, over a fresh database, with the
// loading indicator's window and a tab navigator to open pages on.
class NormalExamChapterProviderTest : public HttpStandinTest {
protected:
    void SetUp() override {
        HttpStandinTest::SetUp();
        installProviderContainer();
        initializeEntityRegistry();
        ASSERT_TRUE(AppDatabase::instance().startFresh());
    }

    void TearDown() override {
        // Tasks have to end before the base class takes its setup down, or they would go on
        // running without it.
        EXPECT_TRUE(settled());
        HttpStandinTest::TearDown();
    }

    static NormalExamChapterProvider& chapters() {
        return globalProvider().readNotifier(normalExamChapterProvider);
    }
    static bool settled() {
        // qWaitFor keeps the event loop turning, which is what lets the tasks progress. The result
        // is false if some are still running after 10 seconds.
        return QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000);
    }
    static void load(NormalExamChapterProvider& provider, const char* courseId,
                     bool school = false) {
        // This returns when the list is there; averages and essays may still be under way, hence
        // the second wait.
        QCoro::waitFor(provider.getChapterList(QString::fromUtf8(courseId), school));
        EXPECT_TRUE(settled());
    }
    static QString contentBase() { return base() + QStringLiteral("zeltest/normal_exam/"); }

    OverlayWindow overlay{QSize(1229, 768)};
};

TEST_F(NormalExamChapterProviderTest, EachAnswerEndsTheLoadWithItsDetailsOrItsError) {
    // An empty answer and an unknown course both end as an empty list without an error; only the
    // failing course sets loadError.
    const struct {
        const char* courseId;
        std::vector<int64_t> txtTypes;
        bool loadError;
    } cases[] = {
        {"ne-base-1", {0, 1, 2, 3}, false},
        {"ne-base-empty", {}, false},
        {"no-such-course", {}, false},
        {"ne-base-fail", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.courseId);
        ClogTail log;
        std::vector<NormalExamChapterModel> published;
        const int64_t listener = chapters().addListener(
            [&](const NormalExamChapterModel&, const NormalExamChapterModel& next) {
                published.push_back(next);
            });
        load(chapters(), c.courseId);
        // The listener holds a reference to the local vector, so it has to go before the vector
        // does.
        chapters().removeListener(listener);

        ASSERT_FALSE(published.empty());
        // The first state published is the loading one; the finished state is read from the
        // provider afterwards.
        EXPECT_TRUE(published.front().isLoading);
        EXPECT_FALSE(published.front().loadError);
        const NormalExamChapterModel& done = chapters().state();
        EXPECT_FALSE(done.isLoading);
        EXPECT_EQ(done.loadError, c.loadError);
        EXPECT_FALSE(overlay.overlay->isLoadingShown());
        EXPECT_EQ(txtTypesOf(done.courseDetailList), c.txtTypes);
        EXPECT_EQ(done.selectedCourseDetailIndex, 0);
        if (c.txtTypes.empty()) {
            // An empty detail: no chapters, and the texts a view shows empty.
            EXPECT_FALSE(done.courseDetailEntity.chapters.has_value());
            EXPECT_FALSE(done.courseDetailEntity.txtType.has_value());
        } else {
            // Entities are compared through their JSON: the detail on show is the first of the
            // list.
            EXPECT_EQ(done.courseDetailEntity.toJson(), done.courseDetailList.front().toJson());
        }
        // The log tail is opened anew for each case, so one line means that this load failed and
        // logged it once.
        EXPECT_EQ(log.linesWith(QStringLiteral("getNormalExamCourseChapter failed: ")).size(),
                  c.loadError ? 1 : 0);
        const QUrlQuery query = queryOf(lastRequest(kBaseCourseDetailPath));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("courseId")), QString::fromUtf8(c.courseId));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("userId")), QStringLiteral("123"));
    }
}

TEST_F(NormalExamChapterProviderTest, TheLoadingIndicatorShowsOnlyWhenAskedAndOnlyWhileWaiting) {
    for (const bool showLoading : {true, false}) {
        SCOPED_TRACE(showLoading);
        // Drops the requests of the round before; otherwise the wait below would be satisfied
        // before this load has asked.
        ASSERT_TRUE(server().reset());
        ASSERT_TRUE(server().script(StandinServer::Script(kBaseCourseDetailPath)
                                        .body(R"({"code":200,"data":[]})")
                                        .delayMs(3000)));
        // The answer comes late enough that the load is still waiting when it is looked at,
        // however busy the machine.
        appContext().tasks().start(
            chapters().getChapterList(QStringLiteral("ne-base-1"), false, showLoading));
        // Once the request has arrived the answer is still about 3 seconds away, so the state
        // looked at next is that of a waiting load.
        ASSERT_TRUE(
            QTest::qWaitFor([] { return !server().requests(kBaseCourseDetailPath).isEmpty(); }));
        EXPECT_TRUE(chapters().state().isLoading);
        EXPECT_EQ(overlay.overlay->isLoadingShown(), showLoading);
        // The answer's delay of 3000 ms fits well within the 10000 ms that settled() allows.
        ASSERT_TRUE(settled());
        EXPECT_FALSE(chapters().state().isLoading);
        EXPECT_FALSE(overlay.overlay->isLoadingShown());
    }
}

TEST_F(NormalExamChapterProviderTest, ASchoolTrainingNumbersItsChaptersByPositionAndLoadsNoEssays) {
    load(chapters(), "ne-school-1", true);
    const NormalExamChapterModel& state = chapters().state();
    EXPECT_FALSE(state.loadError);
    ASSERT_EQ(state.courseDetailList.size(), 1u);
    const NormalExamCourseDetailEntity& detail = state.courseDetailEntity;
    EXPECT_EQ(detail.learnType, QStringLiteral("1"));
    EXPECT_EQ(detail.contentNum, 3);
    ASSERT_TRUE(detail.chapters.has_value());
    ASSERT_EQ(detail.chapters->size(), 2u);
    std::vector<std::string> contents;
    for (const auto& chapter : *detail.chapters) {
        EXPECT_EQ(chapter.courseId, QStringLiteral("ne-school-1"));
        for (const auto& content : chapter.contents.value()) {
            // Written as chapter id/content's chapter id, content id#index and name. "1/1 2#2" is
            // the only content of the second chapter: content numbers run on across chapters
            // instead of starting again at 0.
            contents.push_back(std::to_string(chapter.chapterId.value()) + '/' +
                               std::to_string(content.chapterId.value()) + ' ' +
                               content.contentId.value().toStdString() + '#' +
                               std::to_string(content.contentIndex.value()) + ' ' +
                               content.contentName.value().toStdString());
            EXPECT_EQ(content.courseId, QStringLiteral("ne-school-1"));
            EXPECT_TRUE(content.contentText.startsWith(QStringLiteral("[00:00.00]")));
            EXPECT_EQ(content.audioUrl, contentBase() + QStringLiteral("chars/v1/essay_0_0.mp3"));
        }
    }
    EXPECT_THAT(contents, ElementsAre("0/0 0#0 单字一", "0/0 1#1 单字二", "1/1 2#2 单字三"));
    EXPECT_TRUE(state.allTopicArticles.empty());

    // A training without chapters gets an empty list, whereas an empty base course has no list at
    // all.
    load(chapters(), "ne-school-bare", true);
    EXPECT_FALSE(chapters().state().loadError);
    ASSERT_TRUE(chapters().state().courseDetailEntity.chapters.has_value());
    EXPECT_TRUE(chapters().state().courseDetailEntity.chapters->empty());
}

TEST_F(NormalExamChapterProviderTest, AveragesCountTheLearnersStoredPapersOfEachContent) {
    DBHelper::insertAll(
        appContext().database(),
        std::vector<AiPaper>{
            storedPaper("p1", QStringLiteral("ne-c-0"), 80), storedPaper("p2", "ne-c-0", 91),
            // A school training leaves its topic tests out; a base course counts them.
            storedPaper("s1", "0", 70), storedPaper("s2", "0", 90, std::nullopt),
            storedPaper("s3", "0", 20, 45)});
    // Stored before the load, because the mark for the last topic is set together with the
    // averages. Content ne-c-1 has no papers, so the mark doesn't depend on a score.
    testPreferences().putString(QString(PreferenceKeys::lastTimeWeLearnedTheTopicSpeechId),
                                QStringLiteral("ne-c-1"));

    // Content ne-c-0 has the scores 80 and 91, and 171 / 2 gives 85.5.
    load(chapters(), "ne-base-1");
    EXPECT_THAT(averagesOf(chapters().state().courseDetailEntity),
                ElementsAre("ne-c-0=85.5", "ne-c-1=0 last"));
    // The averages have to reach both copies of the detail, the one on show and the one in the
    // list.
    EXPECT_EQ(averagesOf(chapters().state().courseDetailList[0]),
              averagesOf(chapters().state().courseDetailEntity));

    // For content 0 the scores 70 and 90 count, which gives 160 / 2 = 80. With the 45-second talk
    // it would be 180 / 3 = 60.
    load(chapters(), "ne-school-1", true);
    EXPECT_THAT(averagesOf(chapters().state().courseDetailEntity),
                ElementsAre("0=80", "1=0", "2=0"));
}

TEST_F(NormalExamChapterProviderTest, AFailingPaperQueryKeepsTheChaptersWithoutAverages) {
    // With a paper stored, an average of 0 shows that the query failed and not that there was
    // nothing to read.
    DBHelper::insertAll(appContext().database(),
                        std::vector<AiPaper>{storedPaper("p1", "ne-c-0", 80)});
    // The table goes after the insert and before the load, so the averages are the first to miss
    // it.
    AppDatabase::instance().database()->execute("DROP TABLE ai_paper");
    ClogTail log;

    load(chapters(), "ne-base-1");
    const NormalExamChapterModel& state = chapters().state();
    EXPECT_FALSE(state.isLoading);
    EXPECT_FALSE(state.loadError);
    EXPECT_EQ(state.courseDetailList.size(), 4u);
    EXPECT_THAT(averagesOf(state.courseDetailEntity), ElementsAre("ne-c-0=0", "ne-c-1=0"));
    // The detail has two contents but the failure is logged once.
    EXPECT_EQ(log.linesWith(QStringLiteral("selectAverageScore failed: ")).size(), 1);
}

TEST_F(NormalExamChapterProviderTest, SwitchingTabsTakesOnlyAnotherDetailOfTheList) {
    DBHelper::insertAll(appContext().database(),
                        std::vector<AiPaper>{storedPaper("p1", "ne-w-1", 60)});
    load(chapters(), "ne-base-1");
    int published = 0;
    const int64_t listener = chapters().addListener(
        [&](const NormalExamChapterModel&, const NormalExamChapterModel&) { ++published; });
    // Index 0 is already selected, and -1 and 4 lie outside the four details with indexes 0 to 3.
    // None of them may publish a state.
    for (const int ignored : {0, -1, 4}) {
        chapters().switchCourseDetail(ignored);
    }
    EXPECT_EQ(published, 0);
    EXPECT_EQ(chapters().state().selectedCourseDetailIndex, 0);

    chapters().switchCourseDetail(1);
    // The switch itself returns at once; the averages of the new tab are read in a task.
    EXPECT_TRUE(settled());
    chapters().removeListener(listener);
    const NormalExamChapterModel& state = chapters().state();
    EXPECT_EQ(state.selectedCourseDetailIndex, 1);
    EXPECT_EQ(state.courseDetailEntity.txtType, 1);
    // The chapter without contents stays without them.
    ASSERT_EQ(state.courseDetailEntity.chapters->size(), 3u);
    EXPECT_FALSE((*state.courseDetailEntity.chapters)[1].contents.has_value());
    EXPECT_THAT(averagesOf(state.courseDetailEntity), ElementsAre("ne-w-0=0", "ne-w-1=60"));
    // The list entry is updated along with the detail on show, so the averages are still there
    // when the tab is chosen again.
    EXPECT_EQ(averagesOf(state.courseDetailList[1]), averagesOf(state.courseDetailEntity));
}

TEST_F(NormalExamChapterProviderTest, LateAveragesLandOnlyInTheirOwnLoadAndTab) {
    // Shared with the provider, so the test can open the gate while queries are waiting in it.
    auto papers = std::make_shared<GatedContentPapers>();
    papers->papers[QStringLiteral("ne-c-0")] = {storedPaper("p1", "ne-c-0", 80),
                                                storedPaper("p2", "ne-c-0", 91)};
    papers->papers[QStringLiteral("ne-w-0")] = {storedPaper("p3", "ne-w-0", 70)};
    // A provider of its own instead of the global one, because the gated papers are passed in
    // through the constructor.
    NormalExamChapterProvider provider(testNormalExamServices(), papers);
    QCoro::waitFor(provider.getChapterList(QStringLiteral("ne-base-1"), false, false));
    // The gate is still closed, so the averages of tab 0 and now of tab 1 are both pending when it
    // opens.
    provider.switchCourseDetail(1);
    papers->open();
    ASSERT_TRUE(settled());

    // The tab chosen while the first tab's averages were read stays chosen.
    EXPECT_EQ(provider.state().selectedCourseDetailIndex, 1);
    EXPECT_EQ(provider.state().courseDetailEntity.txtType, 1);
    EXPECT_THAT(averagesOf(provider.state().courseDetailEntity),
                ElementsAre("ne-w-0=70", "ne-w-1=0"));
    // The late averages of tab 0 go into its list entry although tab 1 is on show: (80 + 91) / 2 =
    // 85.5.
    EXPECT_THAT(averagesOf(provider.state().courseDetailList[0]),
                ElementsAre("ne-c-0=85.5", "ne-c-1=0"));

    auto later = std::make_shared<GatedContentPapers>();
    // The same papers as before, so if the averages stay away it is because of the newer load and
    // not for lack of scores.
    later->papers = papers->papers;
    NormalExamChapterProvider overtaken(testNormalExamServices(), later);
    QCoro::waitFor(overtaken.getChapterList(QStringLiteral("ne-base-1"), false, false));
    // The empty course replaces the first one while that one's averages still wait. When they
    // arrive they must not bring its details or chapters back.
    QCoro::waitFor(overtaken.getChapterList(QStringLiteral("ne-base-empty"), false, false));
    later->open();
    // The local provider may only go out of scope once no task is using it any more.
    ASSERT_TRUE(settled());
    EXPECT_TRUE(overtaken.state().courseDetailList.empty());
    EXPECT_FALSE(overtaken.state().courseDetailEntity.chapters.has_value());
}

TEST_F(NormalExamChapterProviderTest, TopicEssaysArriveInCompletionOrderAndAFailedOneIsEmpty) {
    load(chapters(), "ne-base-1");
    // Loading shows tab 0, and the essays are fetched only when the topic tab, index 3, is chosen.
    EXPECT_TRUE(chapters().getTopicArticle(QStringLiteral("我的愿望")).isEmpty());
    // The first essay of the first topic answers last.
    ASSERT_TRUE(
        server().script(StandinServer::Script(kTopicFolder + QStringLiteral("essay_0_0.txt"))
                            .body("较慢的范文")
                            .contentType(QStringLiteral("text/plain; charset=utf-8"))
                            .delayMs(300)));
    chapters().switchCourseDetail(3);
    ASSERT_TRUE(settled());
    // The two undelayed essays may finish in either order, so the order is left open here.
    EXPECT_THAT(texts(chapters().getTopicArticle(QStringLiteral("我的愿望"))),
                UnorderedElementsAre(StartsWith(kSeaEssay), StartsWith(kSwimEssay), "较慢的范文"));
    // The delayed essay is the first in the topic but the last in the result, which shows that
    // texts are added as they arrive.
    EXPECT_EQ(texts(chapters().getTopicArticle(QStringLiteral("我的愿望"))).back(), "较慢的范文");
    // The essay that could not be fetched keeps its place as an empty text; it is not dropped.
    EXPECT_THAT(texts(chapters().getTopicArticle(QStringLiteral("我尊敬的人"))),
                UnorderedElementsAre(StartsWith(kGrandfatherEssay), ""));
    EXPECT_TRUE(chapters().getTopicArticle(QStringLiteral("没有这个话题")).isEmpty());
}

TEST_F(NormalExamChapterProviderTest, AnEssayOfAnEarlierLoadOrOffTheWebAddsNothingLater) {
    load(chapters(), "ne-base-1");
    ASSERT_TRUE(
        server().script(StandinServer::Script(kTopicFolder + QStringLiteral("essay_0_0.txt"))
                            .body("上一次的范文")
                            .delayMs(500)));
    chapters().switchCourseDetail(3);
    // The earlier load takes the slow answer before the newer one asks.
    const QString slowEssay = kTopicFolder + QStringLiteral("essay_0_0.txt");
    // Without this wait the newer visit to the tab could be the one that gets the slow answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server().requests(slowEssay).size() == 1; }));
    // Choosing the selected tab again does nothing, so the way to a second load of the topics
    // leads over another tab.
    chapters().switchCourseDetail(0);
    chapters().switchCourseDetail(3);
    ASSERT_TRUE(settled());
    // The first essay has its usual text and the slow one is absent, so an answer to an earlier
    // visit is thrown away even though its topic is on show again.
    EXPECT_THAT(texts(chapters().getTopicArticle(QStringLiteral("我的愿望"))),
                UnorderedElementsAre(StartsWith(kWishEssay), StartsWith(kSeaEssay),
                                     StartsWith(kSwimEssay)));

    // Addresses that are no web addresses are not fetched and read as empty texts.
    const Json essays =
        Json::array({{{"textUrl", "file:///etc/hostname"}}, {{"textUrl", "ftp://x/y"}}});
    const Json content = {
        {"contentId", "x-0"}, {"dailyContentName", "别处的范文"}, {"essays", essays}};
    // The only detail is of type 3, so it is on show right after the load and its essays are
    // handled without a switch.
    const Json detail = {{"txtType", 3},
                         {"chapters", Json::array({{{"contents", Json::array({content})}}})}};
    const Json reply = {{"code", 200}, {"data", Json::array({detail})}};
    // Also empties the request log, which the count at the end relies on.
    ASSERT_TRUE(server().reset());
    ASSERT_TRUE(server().script(StandinServer::Script(kBaseCourseDetailPath)
                                    .body(QByteArray::fromStdString(reply.dump()))));
    load(chapters(), "scripted");
    EXPECT_THAT(texts(chapters().getTopicArticle(QStringLiteral("别处的范文"))),
                ElementsAre("", ""));
    // The one request is for the course detail; neither essay address led to another.
    EXPECT_EQ(server().requests().size(), 1);
}

TEST_F(NormalExamChapterProviderTest, OpeningAContentByIndexPushesItsPageOrNothing) {
    CataloguePageStack pages;
    const QString chars = contentBase() + QStringLiteral("chars/");
    // The text type picks the page: 3 opens the topic page and 0 the reading page, even for
    // contents of the same course. The word "nothing" stands for no page pushed and one toast.
    const struct {
        const char* courseId;
        int64_t index;
        int64_t textType;
        std::string opened;
    } cases[] = {
        {"ne-base-1", 1, 0,
         "reading ne-c-1 " + chars.toStdString() +
             " chapter=0 index=1 type=0 task=7 taskChapter=1"},
        {"ne-base-1", 0, 3, "topic ne-c-0 type=3 task=7 parent=task-9 index=0 byTask"},
        {"ne-base-1", 2, 0, "nothing"},
        {"ne-base-1", -1, 3, "nothing"},
        {"ne-base-empty", 0, 0, "nothing"},
        {"ne-base-fail", 0, 2, "nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.courseId + std::string(" ") + std::to_string(c.index));
        pages.toasts.clear();
        // Depths are compared because the page on top alone doesn't tell whether this call pushed
        // it.
        const int depth = pages.depth();
        // The same task numbers go into each call, and only type 3 is opened as part of a task,
        // which adds "byTask" to the expected text.
        QCoro::waitFor(chapters().goArticleByChapterIndex(QString::fromUtf8(c.courseId), c.index,
                                                          c.textType, 7, c.textType == 3,
                                                          QStringLiteral("task-9")));
        const std::string opened = pages.depth() > depth ? openedPage(pages) : "nothing";
        EXPECT_EQ(opened, c.opened);
        if (pages.depth() > depth) {
            ones().back();
            // The next case measures its depth from here, so the opened page has to be gone first.
            EXPECT_TRUE(QTest::qWaitFor([&] { return pages.depth() == depth; }));
        }
        // An index out of range, an empty course and a failed load all end in the same toast;
        // ne-base-1 has two contents, so index 2 is just past the end.
        EXPECT_EQ(pages.toasts, c.opened == "nothing"
                                    ? QStringList{QStringLiteral("课程内容加载失败")}
                                    : QStringList{});
        EXPECT_FALSE(overlay.overlay->isLoadingShown());
        ASSERT_TRUE(settled());
    }
}

}  // namespace
