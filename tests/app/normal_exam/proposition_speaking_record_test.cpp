#include <gtest/gtest.h>

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include "database/ai_paper_dao.h"
#include "database/app_database.h"
#include "database/db_helper.h"
#include "database/entity_registry.h"
#include "database/train_ai_paper_dao.h"
#include "entity/ai_paper.h"
#include "entity/train_ai_paper.h"
#include "framework/app_context.h"
#include "framework/get_extension.h"
#include "framework/task_set.h"
#include "lib_base/route/navigator.h"
#include "lib_base/slidable/slidable.h"
#include "lib_base/slidable/slidable_action.h"
#include "lib_base/widgets/empty_widget.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/text_view.h"
#include "lib_easy_refresh/refresher_component.h"
#include "new/base/page_builders/normal_exam_result_page_builder.h"
#include "new/base/page_builders/proposition_speaking_routes.h"
#include "new/pages/exam/proposition_speaking/proposition_speaking_record2_page.h"
#include "new/pages/exam/proposition_speaking/proposition_speaking_record_page.h"
#include "new/pages/main/main_shell_hooks.h"
#include "page/exam/basic_train/basic_train_result_page.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/main_shell_fixture.h"
#include "support/route_test_pages.h"
#include "support/standin_paths.h"

namespace {

using Json = nlohmann::ordered_json;

const QString kTopic = QStringLiteral("ne-t-0");
// The exam tab, where the main window starts.
const QString kTabRoute = QStringLiteral("/tab1");

QCoro::Task<void> recordNoLoad() {
    co_return;
}

QString shownTime(int64_t ms) {
    return QDateTime::fromMSecsSinceEpoch(ms).toString("yyyy-MM-dd HH:mm");
}

// A server record of task detail 17 with the given scores (kind → paper id and score) and, when
// `newComment` is set, a teacher comment with that many unread.
Json taskRecord(std::initializer_list<std::tuple<const char*, const char*, double>> scores,
                std::optional<int> newComment = std::nullopt) {
    Json record = {
        {"id", 5101}, {"createTime", 1797228000}, {"taskId", "t-301"}, {"studentTaskDetailId", 17}};
    for (const auto& [kind, id, score] : scores) {
        record[kind] = {{"id", id}, {"score", score}, {"scoreTime", "2026-12-14 20:00:00"}};
    }
    if (newComment) {
        record["comment"] = {{"newComment", *newComment}, {"commentTitle", "点评"}};
    }
    return record;
}

// The record lists opened by their route names on the main window's tab, with the stand-in
// answering the task records as each test scripts them.
class PropositionSpeakingRecordTest : public MainShellTest {
protected:
    void SetUp() override {
        MainShellTest::SetUp();
        initializeEntityRegistry();
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        scriptProfile(signedInUser(), 20);
        MainShellHooks& hooks = mainShellHooks();
        hooks.getExamScore = [] { return recordNoLoad(); };
        hooks.getMachineListOnline = [] { return recordNoLoad(); };
        hooks.updateFrequentWordData = [] {};
        NormalExamResultPageBuilder::set([this](const NormalExamResultPageArgs& args) {
            normalResults_.push_back(args);
            return new QWidget;
        });
        window_ = openMainWindow();
        ASSERT_NE(mainLogic(), nullptr);
    }

    void TearDown() override {
        delete window_;
        releaseClosedRoutes();
        NormalExamResultPageBuilder::set({});
        ASSERT_TRUE(settled());
        MainShellTest::TearDown();
    }

    static bool settled() {
        return QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000);
    }

    static Navigator& tab() { return *mainLogic()->getNavigatorKey()->currentState(); }

    static QString currentRoute() { return tab().currentRoute()->name(); }

    // The tab puts the pages it opens by name in a box of their own.
    template <class Page>
    static Page* currentPage() {
        QWidget* shown = tab().currentRoute()->page();
        if (auto* page = qobject_cast<Page*>(shown)) {
            return page;
        }
        return shown ? shown->findChild<Page*>() : nullptr;
    }

    // Opens the route and gives its page once its list is filled.
    template <class Page>
    Page* open(const QString& route, const QVariantMap& arguments) {
        EXPECT_TRUE(GetExtension::toNamedAuto(route, arguments).has_value());
        // The page is built with its route; its list is filled after its first frame.
        Page* page = currentPage<Page>();
        EXPECT_NE(page, nullptr);
        if (!page) {
            return nullptr;
        }
        QSignalSpy filled(&page->logic(), &QVBaseRefreshControllerBase::updated);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !filled.isEmpty(); }));
        EXPECT_TRUE(settled());
        return page;
    }

    static void scriptRecords(Json records) {
        const Json reply = {{"code", 200}, {"msg", "ok"}, {"success", true}, {"data", records}};
        server().script(StandinServer::Script(kTaskDetailRecordsPath)
                            .body(QByteArray::fromStdString(reply.dump())));
    }

    static void storePaper(const QString& id, double score, int64_t timeStamp,
                           const QString& contentId = kTopic) {
        AiPaper paper;
        paper.id = id;
        paper.score = score;
        paper.timeStamp = timeStamp;
        paper.contentId = contentId;
        DBHelper::insertAll(appContext().database(), std::vector<AiPaper>{paper});
    }

    static void storeTraining(const QString& id, double score) {
        TrainAiPaper::Args args;
        args.id = id;
        args.trainType = 1;
        args.timeStamp = 1797055200000;
        TrainAiPaper paper(args);
        paper.score = score;
        DBHelper::insertAll(appContext().database(), std::vector<TrainAiPaper>{paper});
    }

    // The list's rows, first to last.
    static std::vector<Slidable*> rows(QWidget* page) {
        auto* refresher = page->findChild<RefresherComponent*>();
        if (!refresher || !refresher->child()) {
            return {};
        }
        std::vector<Slidable*> shown;
        for (Slidable* row : refresher->child()->findChildren<Slidable*>()) {
            shown.push_back(row);
        }
        return shown;
    }

    // The texts of a row's face, the delete action's left out.
    static QString rowTexts(const Slidable* row) {
        return textsOf(row->findChild<TapTarget*>(QStringLiteral("recordRow")));
    }

    static QString textsOf(const QWidget* view) {
        QStringList texts;
        for (const TextView* text : view->findChildren<TextView*>()) {
            texts.append(text->displayedText());
        }
        return texts.join(u'|');
    }

    static QString badgeOf(const QWidget* row) {
        auto* badge = row->findChild<ImageItem*>(QStringLiteral("recordBadge"));
        return badge ? badge->source() : QString();
    }

    static bool hasTag(const QWidget* row) {
        return row->findChild<QWidget*>(QStringLiteral("recordCommentTag")) != nullptr;
    }
    static bool hasDot(const QWidget* row) {
        return row->findChild<QWidget*>(QStringLiteral("recordUnreadDot")) != nullptr;
    }

    static void tapRow(QWidget* page, std::size_t index) {
        std::vector<Slidable*> shown = rows(page);
        ASSERT_LT(index, shown.size());
        shown[index]->findChild<TapTarget*>(QStringLiteral("recordRow"))->tap();
        QCoreApplication::processEvents();
    }

    static void pressDelete(QWidget* page, std::size_t index) {
        std::vector<Slidable*> shown = rows(page);
        ASSERT_LT(index, shown.size());
        Slidable* row = shown[index];
        (void)row->controller()->openEndActionPane();
        ASSERT_TRUE(QTest::qWaitFor([row] { return row->controller()->ratio() < -0.15; }));
        auto* remove = row->findChild<SlidableAction*>();
        ASSERT_NE(remove, nullptr);
        QTest::mouseClick(remove, Qt::LeftButton, {}, remove->rect().center());
        QCoreApplication::processEvents();
    }

    static QStringList pageClasses() { return shownPageClasses(tab()); }

    MainWinPage* window_ = nullptr;
    std::vector<NormalExamResultPageArgs> normalResults_;
};

TEST_F(PropositionSpeakingRecordTest, ATopicsPapersShowNewestFirstWithTheBadgeOfTheirGrade) {
    storePaper("p-919", 91.9, 1797055200000);
    storePaper("p-920", 92.0, 1797141600000);
    storePaper("p-595", 59.5, 1797228000000);
    storePaper("p-other", 80, 1797300000000, QStringLiteral("ne-t-1"));
    auto* page = open<PropositionSpeakingRecordPage>(PropositionSpeakingRoutes::kRecord,
                                                     {{"contentId", kTopic}});
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(server().requests(kTaskDetailRecordsPath).isEmpty());
    const struct {
        QString texts;
        const char* badge;
    } expected[] = {
        {"不入级 59.5分|" + shownTime(1797228000000), "machine_exam/result/examgrade_img_3yi"},
        {"一级乙等 92.0分|" + shownTime(1797141600000), "machine_exam/result/examgrade_img_1yi"},
        {"二级甲等 91.9分|" + shownTime(1797055200000), "machine_exam/result/examgrade_img_2jia"},
    };
    const std::vector<Slidable*> shown = rows(page);
    ASSERT_EQ(shown.size(), std::size(expected));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rowTexts(shown[i]), expected[i].texts);
        EXPECT_TRUE(badgeOf(shown[i]).contains(expected[i].badge))
            << badgeOf(shown[i]).toStdString();
        EXPECT_FALSE(hasTag(shown[i]));
    }
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown.front()->isVisible() && shown.front()->height() > 0; }));
    EXPECT_TRUE(saveControlGrab(*page, "proposition_speaking_record_list"));
}

TEST_F(PropositionSpeakingRecordTest, EachGradeHasItsBadgeAndAnUnknownGradeTheNoGradeOne) {
    const auto badges = propositionSpeakingRecordBadges();
    const struct {
        double score;
        const char* badge;
    } cases[] = {
        {0, "machine_exam/result/examgrade_img_3yi"},
        {59.9, "machine_exam/result/examgrade_img_3yi"},
        {69.9, "machine_exam/result/examgrade_img_3yi"},
        {70, "machine_exam/result/examgrade_img_3jia"},
        {86.9, "machine_exam/result/examgrade_img_2yi"},
        {91.9, "machine_exam/result/examgrade_img_2jia"},
        {92, "machine_exam/result/examgrade_img_1yi"},
        {97, "machine_exam/result/examgrade_img_1jia"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(propositionSpeakingRecordBadge(badges, c.score), c.badge) << c.score;
    }
    EXPECT_EQ(propositionSpeakingRecordBadge({}, 92), "machine_exam/result/badge_text_no");
}

TEST_F(PropositionSpeakingRecordTest, ATopicsRowOpensTheResultRouteWithoutATask) {
    storePaper("p-1", 88, 1797228000000);
    auto* page = open<PropositionSpeakingRecordPage>(PropositionSpeakingRoutes::kRecord,
                                                     {{"contentId", kTopic}});
    ASSERT_NE(page, nullptr);
    tapRow(page, 0);
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return currentRoute() == kTabRoute + PropositionSpeakingRoutes::kResult; }));
    const QVariantMap arguments = tab().currentRoute()->arguments().toMap();
    EXPECT_EQ(arguments.keys(), QStringList({"aiPaper", "parentTaskId", "taskId"}));
    EXPECT_EQ(arguments.value("aiPaper").value<AiPaper>().id, "p-1");
    EXPECT_EQ(arguments.value("taskId").toLongLong(), 0);
    EXPECT_EQ(arguments.value("parentTaskId").toString(), "");
    EXPECT_TRUE(normalResults_.empty());
}

TEST_F(PropositionSpeakingRecordTest, TheTaskRecordsAreAskedForWithTheTranslatedType) {
    const struct {
        std::optional<int> type;
        const char* sent;
    } cases[] = {{4, "3"}, {3, "2"}, {2, "2"}, {5, "5"}, {std::nullopt, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        QVariantMap arguments{{"taskId", 17}};
        if (c.type) {
            arguments.insert("type", *c.type);
        }
        ASSERT_NE(
            open<PropositionSpeakingRecordPage>(PropositionSpeakingRoutes::kRecord, arguments),
            nullptr);
        const QUrlQuery query = queryOf(lastRequest(kTaskDetailRecordsPath));
        EXPECT_EQ(query.queryItemValue("type"), c.sent);
        EXPECT_EQ(query.queryItemValue("studentTaskDetailId"), "17");
        EXPECT_EQ(query.queryItemValue("userId"), "123");
        EXPECT_FALSE(query.hasQueryItem("page"));
        GetExtension::backAuto();
        releaseClosedRoutes();
    }
    // The training list always asks for type 2.
    ASSERT_NE(open<PropositionSpeakingRecord2Page>(PropositionSpeakingRoutes::kRecord2,
                                                   {{"taskId", 17}, {"type", 4}}),
              nullptr);
    EXPECT_EQ(queryOf(lastRequest(kTaskDetailRecordsPath)).queryItemValue("type"), "2");
}

TEST_F(PropositionSpeakingRecordTest, ARecordWithTwoScoresIsOneRowInTheRecordListAndTwoInTheOther) {
    storePaper("p-machine", 80.5, 1797228000000);
    storePaper("p-course", 91, 1797228000000);
    storeTraining("p-machine", 80.5);
    storeTraining("p-course", 91);
    const Json records = {taskRecord({{"score", "p-machine", 80.5}, {"bcscore", "p-course", 91}})};
    scriptRecords(records);
    auto* list =
        open<PropositionSpeakingRecordPage>(PropositionSpeakingRoutes::kRecord, {{"taskId", 17}});
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->logic().dataList().size(), 1u);
    EXPECT_EQ(list->logic().dataList()[0].paper.id, "p-machine");
    EXPECT_EQ(rows(list).size(), 1u);

    scriptRecords(records);
    auto* training =
        open<PropositionSpeakingRecord2Page>(PropositionSpeakingRoutes::kRecord2, {{"taskId", 17}});
    ASSERT_NE(training, nullptr);
    ASSERT_EQ(training->logic().dataList().size(), 2u);
    EXPECT_EQ(training->logic().dataList()[0].paper.id, "p-machine");
    EXPECT_EQ(training->logic().dataList()[1].paper.id, "p-course");
    EXPECT_EQ(rows(training).size(), 2u);
}

TEST_F(PropositionSpeakingRecordTest,
       TheRedDotShowsWhileACommentIsUnreadAndGoesWhenOpenedOrDeleted) {
    storePaper("p-read", 80, 1797228000000);
    storePaper("p-new", 85, 1797228000000);
    storePaper("p-new2", 90, 1797228000000);
    storePaper("p-none", 70, 1797228000000);
    scriptRecords(
        {taskRecord({{"score", "p-read", 80}}, 0), taskRecord({{"score", "p-new", 85}}, 2),
         taskRecord({{"score", "p-new2", 90}}, 2), taskRecord({{"score", "p-none", 70}})});
    // A task of no result kind: opening a row leaves the list in view.
    auto* page =
        open<PropositionSpeakingRecordPage>(PropositionSpeakingRoutes::kRecord, {{"taskId", 17}});
    ASSERT_NE(page, nullptr);
    const struct {
        bool tag;
        bool dot;
    } expected[] = {{true, false}, {true, true}, {true, true}, {false, false}};
    std::vector<Slidable*> shown = rows(page);
    ASSERT_EQ(shown.size(), std::size(expected));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hasTag(shown[i]), expected[i].tag);
        EXPECT_EQ(hasDot(shown[i]), expected[i].dot);
    }
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown.front()->isVisible() && shown.front()->height() > 0; }));
    EXPECT_TRUE(saveControlGrab(*page, "proposition_speaking_record_list_comments"));

    tapRow(page, 0);  // a read comment stays as it was
    EXPECT_TRUE(hasTag(rows(page)[0]));
    EXPECT_FALSE(hasDot(rows(page)[0]));
    tapRow(page, 1);
    EXPECT_TRUE(hasTag(rows(page)[1]));
    EXPECT_FALSE(hasDot(rows(page)[1]));
    EXPECT_TRUE(hasDot(rows(page)[2]));

    pressDelete(page, 2);
    EXPECT_FALSE(page->logic().state().showNew.value("p-new2", true));
    shown = rows(page);
    ASSERT_EQ(shown.size(), 3u);
    for (const Slidable* row : shown) {
        EXPECT_FALSE(hasDot(row));
    }
    EXPECT_EQ(pageClasses().last(), "PropositionSpeakingRecordPage");
}

TEST_F(PropositionSpeakingRecordTest, DeletingARowTakesItOutWithTheToastUnlessTheDeletionFails) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        toasts_.clear();
        storePaper("p-only", 75, 1797228000000);
        auto* page = open<PropositionSpeakingRecordPage>(PropositionSpeakingRoutes::kRecord,
                                                         {{"contentId", kTopic}});
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(rows(page).size(), 1u);
        if (fails) {
            AppDatabase::instance().database()->execute("DROP TABLE ai_paper");
        }
        pressDelete(page, 0);
        if (fails) {
            EXPECT_EQ(rows(page).size(), 1u);
            EXPECT_TRUE(toasts_.isEmpty());
        } else {
            EXPECT_TRUE(rows(page).empty());
            EXPECT_TRUE(page->logic().dataList().empty());
            EXPECT_EQ(toasts_, QStringList{"删除成功"});
            EXPECT_TRUE(AiPaperDao(appContext().database()).getAiPaperById("p-only").empty());
        }
        GetExtension::backAuto();
        releaseClosedRoutes();
    }
}

TEST_F(PropositionSpeakingRecordTest,
       ARecordWhosePaperIsNotStoredIsListedFromTheReplyAndOpensNothing) {
    storePaper("p-stored", 88, 1797228000000);
    const Json records = {taskRecord({{"score", "p-gone", 80.5}}, 1),
                          taskRecord({{"bcscore", "p-stored", 88}})};
    scriptRecords(records);
    auto* page = open<PropositionSpeakingRecordPage>(
        PropositionSpeakingRoutes::kRecord,
        {{"taskId", 17}, {"parentTaskId", "t-301"}, {"subType", 44}});
    ASSERT_NE(page, nullptr);
    std::vector<Slidable*> shown = rows(page);
    ASSERT_EQ(shown.size(), 2u);
    const int64_t made =
        QDateTime::fromString("2026-12-14 20:00:00", "yyyy-MM-dd HH:mm:ss").toMSecsSinceEpoch();
    EXPECT_EQ(rowTexts(shown[0]), "二级乙等 80.5分|" + shownTime(made));
    EXPECT_TRUE(hasDot(shown[0]));

    tapRow(page, 0);
    EXPECT_FALSE(hasDot(rows(page)[0]));
    EXPECT_EQ(pageClasses().last(), "PropositionSpeakingRecordPage");
    EXPECT_TRUE(toasts_.isEmpty());

    tapRow(page, 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return currentRoute() == kTabRoute + PropositionSpeakingRoutes::kResult; }));
    const QVariantMap arguments = tab().currentRoute()->arguments().toMap();
    EXPECT_EQ(arguments.value("aiPaper").value<AiPaper>().id, "p-stored");
    EXPECT_EQ(arguments.value("taskId").toLongLong(), 17);
    EXPECT_EQ(arguments.value("parentTaskId").toString(), "t-301");
    EXPECT_TRUE(arguments.value("byTask").toBool());
    GetExtension::backAuto();
    releaseClosedRoutes();

    // The training list treats a training paper it does not hold the same way.
    scriptRecords(records);
    auto* training =
        open<PropositionSpeakingRecord2Page>(PropositionSpeakingRoutes::kRecord2, {{"taskId", 17}});
    ASSERT_NE(training, nullptr);
    ASSERT_EQ(rows(training).size(), 2u);
    tapRow(training, 1);
    EXPECT_EQ(pageClasses().last(), "PropositionSpeakingRecord2Page");
    EXPECT_TRUE(toasts_.isEmpty());
}

TEST_F(PropositionSpeakingRecordTest, TheOtherKindsOfTaskOpenTheirResultPages) {
    storePaper("p-course", 91, 1797228000000);
    scriptRecords({taskRecord({{"bcscore", "p-course", 91}})});
    auto* page = open<PropositionSpeakingRecordPage>(PropositionSpeakingRoutes::kRecord,
                                                     {{"taskId", 17}, {"subType", 42}});
    ASSERT_NE(page, nullptr);
    tapRow(page, 0);
    ASSERT_EQ(normalResults_.size(), 1u);
    EXPECT_EQ(normalResults_[0].aiPaper->id, "p-course");
    EXPECT_NE(normalResults_[0].testSubject, nullptr);
    EXPECT_TRUE(normalResults_[0].byTask);
}

TEST_F(PropositionSpeakingRecordTest, ATrainingRowReplacesTheListByItsResultAndDeletesItsPaper) {
    storeTraining("w-1", 76);
    storeTraining("w-2", 82);
    scriptRecords({taskRecord({{"wordsScore", "w-1", 76}}), taskRecord({{"score", "w-2", 82}})});
    auto* page =
        open<PropositionSpeakingRecord2Page>(PropositionSpeakingRoutes::kRecord2, {{"taskId", 17}});
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(rows(page).size(), 2u);
    pressDelete(page, 1);
    EXPECT_EQ(toasts_, QStringList{"删除成功"});
    EXPECT_TRUE(TrainAiPaperDao(appContext().database()).getTrainAiPaperById("w-2").empty());
    ASSERT_EQ(rows(page).size(), 1u);

    const QStringList before = pageClasses();
    tapRow(page, 0);
    ASSERT_TRUE(QTest::qWaitFor([] { return pageClasses().last() == "BasicTrainResultPage"; }));
    auto* result = currentPage<BasicTrainResultPage>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->args().trainAiPaper.id, "w-1");
    EXPECT_EQ(pageClasses().size(), before.size());
    EXPECT_FALSE(pageClasses().contains("PropositionSpeakingRecord2Page"));
}

TEST_F(PropositionSpeakingRecordTest, AListWithNothingToReadShowsTheEmptyViewThatGoesBack) {
    const struct {
        const char* name;
        QVariantMap arguments;
        bool breakDatabase;
        bool failRequest;
        EmptyStatus status;
        const char* text;
    } cases[] = {
        {"neither topic nor task", {}, false, false, EmptyStatus::empty, "空空如也，快去训练吧"},
        {"a database that cannot be read",
         {{"contentId", kTopic}},
         true,
         false,
         EmptyStatus::empty,
         "空空如也，快去训练吧"},
        {"a failed request",
         {{"taskId", 17}},
         false,
         true,
         EmptyStatus::error,
         "网络链接失败，请检查网络设置"},
    };
    ControlsTapper tapper;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        if (c.breakDatabase) {
            storePaper("p-1", 80, 1797228000000);
            AppDatabase::instance().database()->execute("DROP TABLE ai_paper");
        }
        if (c.failRequest) {
            scriptCode(kTaskDetailRecordsPath, 500);
        }
        const QStringList before = pageClasses();
        auto* page =
            open<PropositionSpeakingRecordPage>(PropositionSpeakingRoutes::kRecord, c.arguments);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->status(), c.status);
        auto* empty = page->findChild<EmptyWidget*>();
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->shownText(), c.text);
        auto* trainNow = empty->findChild<QWidget*>(QStringLiteral("recordTrainNow"));
        ASSERT_NE(trainNow, nullptr);
        EXPECT_EQ(textsOf(trainNow), "立即训练");
        tapper.tap(trainNow);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pageClasses() == before; }));
        releaseClosedRoutes();
    }
}

}  // namespace
