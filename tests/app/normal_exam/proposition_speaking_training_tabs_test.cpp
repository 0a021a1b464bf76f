/*
 * Tests the two tabs of the training page one at a time, outside the page: the detail tab with its
 * last score and study guide, and a single essay widget. The data comes from the local database
 * through storePaper() and from bodies the server is told to answer through scripted(). Both are
 * prepared before the widget is built, because it loads its content once shown. The checks
 * therefore wait for idle tasks and then let the event loop draw the result.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "database/db_helper.h"
#include "entity/ai_paper.h"
#include "framework/app_context.h"
#include "lib_base/widgets/text_view.h"
#include "new/pages/exam/course/proposition_speaking_training/detail/proposition_speaking_training_detail_logic.h"
#include "new/pages/exam/course/proposition_speaking_training/detail/proposition_speaking_training_detail_page.h"
#include "new/pages/exam/course/proposition_speaking_training/fan_wen/fan_wen_item_logic.h"
#include "new/pages/exam/course/proposition_speaking_training/fan_wen/fan_wen_item_widget.h"
#include "normal_exam/proposition_speaking_training_fixture.h"
#include "support/idle_tasks.h"
#include "support/normal_exam_services.h"
#include "support/test_app_context.h"

namespace {

// Visibility is relative to the given root, so the texts of a row can be read on their own as well
// as those of a whole tab.
QStringList visibleTexts(const QWidget& root) {
    QStringList texts;
    for (const TextView* view : root.findChildren<TextView*>()) {
        if (view->isVisibleTo(&root)) {
            texts << view->span().text;
        }
    }
    return texts;
}

class PropositionSpeakingTrainingTabsTest : public PropositionSpeakingTrainingTest {
protected:
    // The tab in a window of its own, shown, once its study guide has arrived or not.
    std::unique_ptr<PropositionSpeakingTrainingDetailPage> showDetail(
        const CourseListDataChaptersContents& content) {
        // The tab gets its own copy of the topic, so nothing it loads into the record reaches the
        // fixture's chapter or the next case.
        auto page = std::make_unique<PropositionSpeakingTrainingDetailPage>(
            std::make_shared<CourseListDataChaptersContents>(content), testNormalExamServices());
        page->resize(600, 900);
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        // The controller is ready after the first frame, and loads the guide then.
        EXPECT_TRUE(waitForIdleTasks());
        // The tasks have ended by now, but widgets rebuilt from their results may still wait in
        // the event queue.
        QCoreApplication::processEvents();
        return page;
    }

    static void storePaper(const QString& contentId, double score) {
        AiPaper paper;
        // The id joins the signed-in learner and the topic, for example 123_ne-t-0. It must match
        // the learner of SetUp for the score to be found.
        paper.id = QStringLiteral("123_") + contentId;
        paper.contentId = contentId;
        paper.type = 1;
        paper.score = score;
        paper.timeStamp = 1797228000000;
        DBHelper::insertAll(appContext().database(), std::vector<AiPaper>{paper});
    }

    // Makes the server answer this path with the body, up to five times, and returns the full
    // address. The limit leaves room for an essay that is built and fetched twice.
    QString scripted(const QString& path, const QByteArray& body) {
        EXPECT_TRUE(server_.script(StandinServer::Script(path).body(body).times(5)));
        return server_.baseUrl().toString() + path;
    }
};

TEST_F(PropositionSpeakingTrainingTabsTest,
       TheLastTrainingRowShowsTheNewestScoreAndOpensTheRecords) {
    // No value stores no paper at all, while 0.0 stores one with that score. Both must end without
    // a row, so a score of 0 counts as never practised.
    const struct {
        const char* name;
        std::optional<double> stored;
        QString shown;  // empty: no row
    } cases[] = {
        {"never practised", std::nullopt, QString()},
        {"a score of 0", 0.0, QString()},
        {"a practised topic", 86.5, QStringLiteral("二级乙等 86.5分")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what an earlier case stored, as all of them use the same topic.
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        if (c.stored) {
            storePaper(topic(0).contentId, *c.stored);
        }
        auto page = showDetail(topic(0));
        // The guide has arrived, so a missing row below means there is no score and not that the
        // tab is still loading.
        ASSERT_TRUE(page->state().secretBook.has_value());
        if (c.shown.isEmpty()) {
            EXPECT_EQ(page->lastTrainingRow(), nullptr);
            EXPECT_FALSE(visibleTexts(*page).contains(QStringLiteral("上次训练")));
            continue;
        }
        ASSERT_NE(page->lastTrainingRow(), nullptr);
        EXPECT_EQ(visibleTexts(*page->lastTrainingRow()),
                  (QStringList{QStringLiteral("上次训练"), c.shown}));
        tapper.tap(page->lastTrainingRow());
        // The tab stands in a window of its own, yet its tap opens the records on the shared tab
        // navigator.
        const Route* opened = tabNavigator().currentRoute();
        EXPECT_EQ(opened->name(),
                  RouteTables::tabRouteName(0) + PropositionSpeakingRoutes::kRecord);
        EXPECT_EQ(opened->arguments().toMap().value(QStringLiteral("contentId")).toString(),
                  QStringLiteral("ne-t-0"));

        // A topic never practised drops the row.
        page->logic().upContent(std::make_shared<CourseListDataChaptersContents>(topic(1)));
        // The row is dropped when the tab is rebuilt, which happens in the event loop and not
        // inside upContent().
        QCoreApplication::processEvents();
        EXPECT_EQ(page->lastTrainingRow(), nullptr);
    }
}

TEST_F(PropositionSpeakingTrainingTabsTest, TheGuideShowsItsHeadingsAndOnlyWhatTheServerGave) {
    // An object always brings both headings, even with empty lists or without the tg entry. A body
    // that is an array, or an address that is not on the web, leaves the tab blank, headings
    // included.
    const struct {
        const char* name;
        QString address;
        QStringList shown;  // empty: nothing shown
    } cases[] = {
        {"empty lists",
         scripted("/guides/empty.json", R"({"tg": "", "zyyd": [], "sltz": []})"),
         {QStringLiteral("注意要点"), QStringLiteral("思路拓展")}},
        {"lines of both",
         scripted("/guides/lines.json", R"({"zyyd": ["不要跑题"], "sltz": ["先说愿望"]})"),
         {QStringLiteral("注意要点"), QStringLiteral("不要跑题"), QStringLiteral("思路拓展"),
          QStringLiteral("先说愿望")}},
        {"a body that is no object", scripted("/guides/list.json", R"(["不要跑题"])"), {}},
        {"no web address", QStringLiteral("file:///etc/hostname"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, so that clearing the id and changing the address leave the fixture's topic as it
        // was.
        CourseListDataChaptersContents content = topic(0);
        content.contentId.clear();  // no last score
        content.secretBookUrl = c.address;
        auto page = showDetail(content);
        EXPECT_EQ(visibleTexts(*page), c.shown);
    }
}

TEST_F(PropositionSpeakingTrainingTabsTest,
       AnEssayIsSplitAtBlankLinesAndFetchedOncePerTopicRecord) {
    const struct {
        const char* name;
        QByteArray body;
        std::vector<QString> paragraphs;
    } cases[] = {
        {"two paragraphs two blank lines apart",
         "我的愿望。\n\n\n\n  是当老师。 \n",
         {QStringLiteral("我的愿望。"), QStringLiteral("是当老师。")}},
        {"blank lines only", "\n\n \n\n", {}},
    };
    // Gives each case a path of its own, so the requests counted at the end belong to that case
    // alone.
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QStringLiteral("/essays/e%1.txt").arg(index++);
        auto content = std::make_shared<CourseListDataChaptersContents>(topic(0));
        // Points into the vector of essays, which must not grow or shrink while the reference is
        // in use.
        CourseListDataChaptersContentsEssays& essay = content->essays.front();
        essay.textUrl = scripted(path, c.body);
        // Points at the essay but shares ownership of the whole topic. Texts the widget stores
        // thus land in the topic's record and live as long as it does.
        std::shared_ptr<CourseListDataChaptersContentsEssays> shared(content, &essay);

        // The second widget is built on the same record, to see whether it uses the texts the
        // first one stored.
        for (int built = 0; built < 2; ++built) {
            FanWenItemWidget item(shared, testNormalExamServices().tasks, testPreferences());
            item.resize(400, 600);
            item.show();
            ASSERT_TRUE(waitForIdleTasks());
            QCoreApplication::processEvents();
            // The stored paragraphs are trimmed and the empty ones dropped: four line breaks
            // between two sentences give two entries, and blank lines alone give none.
            EXPECT_EQ(essay.texts, c.paragraphs);
            QStringList shown;
            for (const QString& paragraph : c.paragraphs) {
                // The indent belongs to the display only; the stored text has none.
                shown << QStringLiteral("       ") + paragraph;
            }
            EXPECT_EQ(visibleTexts(item), shown);
        }
        // Empty texts look the same as texts not yet fetched, so the blank essay is asked for by
        // both widgets, 2 requests, and the filled one by the first only.
        EXPECT_EQ(server_.requests(path).size(), c.paragraphs.empty() ? 2 : 1)
            << "a filled essay is not fetched again";
    }
}

}  // namespace
