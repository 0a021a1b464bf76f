#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include "database/app_database.h"
#include "database/db_helper.h"
#include "database/entity_registry.h"
#include "entity/ai_paper.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/get_extension.h"
#include "framework/service_settings.h"
#include "framework/task_set.h"
#include "http/network_session.h"
#include "lib_base/base/history_route_observer.h"
#include "lib_base/dialog/dialog_util.h"
#include "lib_base/swiper/card_swiper.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "motion_wait.h"
#include "new/base/page_builders/proposition_speaking_routes.h"
#include "new/dialog/dialog_course_all_content.h"
#include "new/pages/exam/course/course_content/course_content_logic.h"
#include "new/pages/exam/course/course_content/course_content_widget.h"
#include "new/pages/exam/course/course_page.h"
#include "new/pages/exam/course/proposition_speaking_training/proposition_speaking_training_page.h"
#include "new/utils/session_services.h"
#include "standin_server.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/empty_tab_navigation.h"
#include "support/idle_tasks.h"
#include "support/provider_container.h"
#include "support/standin_learner.h"
#include "support/test_app_context.h"
#include "support/test_navigation.h"

namespace {

const QString kCoursePath = QStringLiteral("/nuvoPay/zelTestBaseCourse/v2/getBaseCourseDetail.do");
const QString kCourse = QStringLiteral("ps-base-1");

// The texts shown in `view`, top to bottom, joined by "|".
QString textsOf(const QWidget* view) {
    QStringList texts;
    // findChildren() follows the order of the child widgets and not their geometry, so the result
    // reads top to bottom as long as the widgets were added in that order.
    for (const TextView* text : view->findChildren<TextView*>()) {
        // Visibility is asked relative to the view, so the texts also count when the view itself
        // is not on screen. A hidden text drops out together with its separator.
        if (text->isVisibleTo(view)) {
            texts.append(text->displayedText());
        }
    }
    return texts.join(u'|');
}

// The base course page opened by its route name on a narrow, phone-like first tab, against the
// stand-in.
class CoursePageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.isRunning());
        useStandinRoot(context_, server_);
        signInLearner(context_, QStringLiteral("123"));
        // Papers left by an earlier test would change the averages, so each test begins with a
        // fresh database.
        ASSERT_TRUE(AppDatabase::instance().startFresh());

        ASSERT_TRUE(navigation_.show(QSize(480, 860)));
        // Cleared after the tab is shown, so a test starts with an empty record of opened routes.
        testNavigation().routeHistory().clearCustomRoutes();
    }

    void TearDown() override {
        navigation_.close();
        testNavigation().routeHistory().clearCustomRoutes();
        // Tasks still running use the context and the server, which are destroyed after this
        // method. Up to ten seconds are allowed for them to end.
        EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
    }

    Navigator& tab() const { return navigation_.tab(); }
    template <class Page>
    Page* topPage() const {
        return navigation_.topPage<Page>();
    }

    // Opens "/exam/Course" for the course and waits for its answer.
    CoursePage* open(const QString& courseId) {
        // The number of earlier requests is kept because a test may open the course more than
        // once. If one request is on record, the wait below needs a second and is not satisfied by
        // the old one.
        const qsizetype asked = server_.requests(kCoursePath).size();
        EXPECT_TRUE(GetExtension::toNamedAuto(QStringLiteral("/exam/Course"),
                                              QVariantMap{{QStringLiteral("courseId"), courseId}})
                        .has_value());
        auto* page = topPage<CoursePage>();
        EXPECT_NE(page, nullptr);
        // Both conditions are needed: no task may be running yet before the request goes out, and
        // a recorded request alone does not mean that its answer has been handled.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return server_.requests(kCoursePath).size() > asked &&
                   appContext().tasks().running() == 0;
        }));
        // Events posted while the tasks ended are handled before the caller reads the page.
        QCoreApplication::processEvents();
        return page;
    }

    void close() {
        tab().pop();
        EXPECT_TRUE(waitForStillApp());
        // Popping alone may leave the page waiting for its deferred delete. Sending those events
        // now destroys it before the test goes on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The lesson list of the chapter page shown.
    static CourseContentWidget* shownList(const CoursePage& page) {
        // Null while the page has no chapter pages or no current card, so this can be asked at any
        // time during loading.
        return page.chapterPages() && page.chapterPages()->currentCard()
                   ? page.chapterPages()->currentCard()->findChild<CourseContentWidget*>()
                   : nullptr;
    }
    static CourseContentWidget* waitForList(const CoursePage& page) {
        CourseContentWidget* list = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (list = shownList(page)) != nullptr; }));
        // The controller is ready after the first frame, and reads the scores then.
        EXPECT_TRUE(waitForIdleTasks());
        // The list is looked up again, since reading the scores may have replaced the one found by
        // the wait.
        return shownList(page);
    }
    // Reads chapter 0 of the given list. Each chapter page has a list of its own holding that
    // chapter, so the second chapter's rows are also found under 0. The count must not exceed the
    // number of lessons.
    static QStringList lessonTexts(const CourseContentWidget& list, int count) {
        QStringList rows;
        for (int i = 0; i < count; ++i) {
            rows.append(textsOf(list.lessonRowOf(0, i)));
        }
        return rows;
    }

    static void storePaper(const QString& id, const QString& contentId, double score) {
        AiPaper paper;
        paper.id = id;
        paper.score = score;
        // Every paper gets the same time, so a test cannot tell papers apart by their age.
        paper.timeStamp = 1797055200000;
        paper.contentId = contentId;
        DBHelper::insertAll(appContext().database(), std::vector<AiPaper>{paper});
    }

    static bool picturesLoaded(const QWidget& view) {
        for (const ImageItem* image : view.findChildren<ImageItem*>()) {
            // Only the loading state holds the wait up. An image in any other state counts as
            // finished, and so does a view without images.
            if (image->state() == ImageItem::State::loading) {
                return false;
            }
        }
        return true;
    }

    TestAppContext context_;
    StandinServer server_;
    ControlsTapper tapper_;
    EmptyTabNavigation navigation_;
};

TEST_F(CoursePageTest, TheCourseShowsItsHeaderAndItsChaptersAsSwipedPages) {
    CoursePage* page = open(kCourse);
    ASSERT_NE(page, nullptr);
    // The last request belongs to this opening. Its query shows that the signed-in learner's id is
    // sent along with the course id.
    const QUrlQuery query(
        server_.requests(kCoursePath).last().toObject().value("query").toString());
    EXPECT_EQ(query.queryItemValue("courseId"), kCourse);
    EXPECT_EQ(query.queryItemValue("userId"), QStringLiteral("123"));

    EXPECT_EQ(page->titleText()->displayedText(), QStringLiteral("命题说话·话题精练"));
    EXPECT_TRUE(page->descriptionText()->displayedText().startsWith(QStringLiteral("按话题")));
    EXPECT_FALSE(page->loadingIndicator()->isVisible());
    ASSERT_NE(page->chapterPages(), nullptr);
    EXPECT_EQ(page->chapterPages()->itemCount(), 2);

    CourseContentWidget* first = waitForList(*page);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isExpanded(0));
    EXPECT_EQ(textsOf(first->headerOf(0)), QStringLiteral("第一章 叙述类话题|共12课时"));
    const QStringList rows = lessonTexts(*first, 12);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        // A row starts with its position from 0 in two digits, followed by a name with a number
        // from 1: row 11 reads "11|12  学习普通话的体会".
        EXPECT_TRUE(rows[i].startsWith(QString::asprintf("%02d|", i))) << rows[i].toStdString();
        EXPECT_TRUE(rows[i].endsWith(QStringLiteral("|暂未评分"))) << rows[i].toStdString();
    }
    EXPECT_EQ(rows[0], QStringLiteral("00|1  我的愿望|暂未评分")) << "the point as two blanks";
    EXPECT_EQ(rows[11], QStringLiteral("11|12  学习普通话的体会|暂未评分"));

    // The picture saved below should show the loaded images and not their placeholders.
    ASSERT_TRUE(QTest::qWaitFor([&] { return picturesLoaded(*page); }));
    ASSERT_NE(page->proneCourseButton(), nullptr);
    EXPECT_TRUE(page->proneCourseButton()->isVisible());
    EXPECT_TRUE(saveControlGrab(*page, "course_page"));

    // The second chapter is the next page.
    page->state().pageController.move(1);
    EXPECT_TRUE(waitForStillApp());  // the slide ends
    CourseContentWidget* second = waitForList(*page);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(textsOf(second->headerOf(0)), QStringLiteral("第二章 议论类话题|共3课时"));
    // The position starts again at 00 on each page, but the number in the name runs on: twelve
    // lessons in the first chapter make this one 13.
    EXPECT_EQ(lessonTexts(*second, 3).front(), QStringLiteral("00|13  谈谈服饰|暂未评分"));
}

TEST_F(CoursePageTest, EveryChapterShowsItsAveragesAndTheLastLearnedLessonIsTagged) {
    // Two papers for one lesson give its average: (80 + 91) / 2 = 85.5, shown as 85.50.
    storePaper("p-80", "ps-t-1-2", 80);
    storePaper("p-91", "ps-t-1-2", 91);
    // This paper belongs to none of the rows checked. If it were counted with the two above, their
    // average would be 77.
    storePaper("p-other", "ps-t-9-9", 60);
    storePaper("p-second", "ps-t-2-1", 72.25);
    // The stored id names the lesson at position 3 of the first chapter, where the tag is
    // expected.
    testPreferences().putString(PreferenceKeys::lastTimeWeLearnedTheTopicSpeechId,
                                QStringLiteral("ps-t-1-3"));
    CoursePage* page = open(kCourse);
    ASSERT_NE(page, nullptr);
    CourseContentWidget* list = waitForList(*page);
    ASSERT_NE(list, nullptr);
    const QStringList rows = lessonTexts(*list, 5);
    EXPECT_EQ(rows[2], QStringLiteral("02|3  我喜爱的动物|平均分：85.50"));
    EXPECT_EQ(rows[3], QStringLiteral("03|4  童年生活|上次学习|暂未评分"));
    EXPECT_EQ(rows[4], QStringLiteral("04|5  我喜爱的职业|暂未评分"));
    // Among the rows read, the tag may stand on one only.
    EXPECT_EQ(rows.filter(QStringLiteral("上次学习")).size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picturesLoaded(*page); }));
    EXPECT_TRUE(saveControlGrab(*page, "course_chapter_page"));

    // The next chapter's lessons are scored as well when its page is built.
    page->state().pageController.move(1);
    EXPECT_TRUE(waitForStillApp());
    CourseContentWidget* second = waitForList(*page);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(lessonTexts(*second, 2).at(1),
              QStringLiteral("01|14  谈谈科技发展与社会生活|平均分：72.25"));

    // A list that does not show the mark, such as the training's sheet, has no tag.
    page->state().pageController.move(0);
    EXPECT_TRUE(waitForStillApp());
    // The course's controller is registered under the course id, which is how code away from the
    // page gets at its chapters.
    const auto course = ControllerRegistry::instance().find<CourseContentLogic>(kCourse);
    ASSERT_NE(course, nullptr);
    const std::vector<CourseListDataChapters> chapters = course->getAllChapter();
    ASSERT_EQ(chapters.size(), 1u);
    // The mark is set in the data handed to the sheet. A missing tag below therefore comes from
    // the list's own setting and not from a missing mark.
    ASSERT_TRUE(chapters.front().contents.at(3).lastTimeWeLearnedTheTopicSpeech);
    auto* sheet = new DialogCourseAllContent(chapters.front(), [](const auto&) {});
    (void)DialogUtil::showDialogBottom(sheet);
    ASSERT_TRUE(waitForShownStill(*sheet));
    const auto* sheetList = qobject_cast<const CourseContentWidget*>(sheet->contentList());
    ASSERT_NE(sheetList, nullptr);
    const QStringList sheetRows = lessonTexts(*sheetList, 4);
    EXPECT_EQ(sheetRows[3], QStringLiteral("03|4  童年生活|暂未评分"));
    EXPECT_EQ(sheetRows[2], QStringLiteral("02|3  我喜爱的动物|平均分：85.50"));
    // The pointer becomes null once the sheet is destroyed, whereas the plain pointer would be
    // left dangling. The wait below relies on that.
    const QPointer<DialogCourseAllContent> closing = sheet;
    DialogUtil::close();
    EXPECT_TRUE(QTest::qWaitFor([&closing] { return closing.isNull(); }, kMotionWaitMs));
}

// The scores are read when the page is opened, so a paper stored while it is open shows after it
// was closed and opened again.
TEST_F(CoursePageTest, PapersStoredLaterShowWhenTheCourseIsOpenedAgain) {
    CoursePage* page = open(kCourse);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(waitForList(*page), nullptr);
    EXPECT_EQ(lessonTexts(*waitForList(*page), 1).front(),
              QStringLiteral("00|1  我的愿望|暂未评分"));
    storePaper("p-later", "ps-t-1-0", 66);
    close();
    // The controller has to be gone with its page. If it stayed registered, the second opening
    // could find it with the scores read the first time.
    EXPECT_FALSE(ControllerRegistry::instance().isRegistered<CourseContentLogic>(kCourse));

    page = open(kCourse);
    ASSERT_NE(page, nullptr);
    CourseContentWidget* list = waitForList(*page);
    ASSERT_NE(list, nullptr);
    // One paper is its own average, and a whole number is shown with two decimals too.
    EXPECT_EQ(lessonTexts(*list, 1).front(), QStringLiteral("00|1  我的愿望|平均分：66.00"));
}

TEST_F(CoursePageTest, OnlyShowYCCourseOneOffersTheProneCourseWithTheCourseId) {
    const struct {
        const char* courseId;
        bool shown;
    } cases[] = {{"ps-base-plain", false}, {"ps-base-1", true}};
    // The order of the cases matters: the last one switches navigation to recording and leaves its
    // page open, so no further page could be opened after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.courseId);
        CoursePage* page = open(QString::fromLatin1(c.courseId));
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->chapterPages(), nullptr);
        EXPECT_EQ(page->proneCourseButton() != nullptr, c.shown);
        if (page->proneCourseButton()) {
            navigation_.onlyRecordNavigation();
            // Opening the course may have left a record. With an empty one, the comparison below
            // sees only what the button asked for.
            testNavigation().routeHistory().clearCustomRoutes();
            tapper_.tap(page->proneCourseButton());
            EXPECT_EQ(testNavigation().routeHistory().customRoutes(),
                      QStringList{"/tab0/exam/Courses/Prone"});
            // The button passes the bare course id as the argument and not a map.
            EXPECT_EQ(navigation_.host().tabArguments(), QVariant(QString::fromLatin1(c.courseId)));
            EXPECT_TRUE(page->isVisible()) << "only the request was made";
        } else {
            close();
        }
    }
}

// Three different answers must end the same way: no chapter pages, no prone course button, and the
// loading indicator still up.
TEST_F(CoursePageTest, AFailedOrEmptyAnswerKeepsTheLoadingIndicator) {
    // "data" is an array holding one course object, which is what the additional pair of braces
    // makes. The empty chapter list is written as json::array() because empty braces would not
    // give an array.
    const nlohmann::ordered_json noChapters = {{"success", true},
                                               {"code", 200},
                                               {"msg", "success"},
                                               {"data",
                                                {{{"courseId", "ps-none"},
                                                  {"title", "没有章节"},
                                                  {"chapters", nlohmann::json::array()}}}}};
    const struct {
        const char* name;
        const char* courseId;
        std::optional<nlohmann::ordered_json> reply;
    } cases[] = {
        {"a failed envelope", "ps-base-fail", std::nullopt},
        {"an empty course list", "ps-base-unknown", std::nullopt},
        {"a course without chapters", "ps-none", noChapters},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reply) {
            // The script has to be in place before the page is opened, as opening sends the
            // request at once.
            ASSERT_TRUE(server_.script(StandinServer::Script(kCoursePath)
                                           .body(QByteArray::fromStdString(c.reply->dump()))));
        }
        CoursePage* page = open(QString::fromLatin1(c.courseId));
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->state().contentWidget.empty());
        EXPECT_TRUE(page->loadingIndicator()->isVisible());
        EXPECT_EQ(page->chapterPages(), nullptr);
        EXPECT_EQ(page->proneCourseButton(), nullptr);
        close();
    }
}

// The positions handed over count from 0 for both chapter and lesson: row 1 of chapter 0 gives the
// lesson ps-t-1-1 with the indexes 0 and 1.
TEST_F(CoursePageTest, AChosenLessonOpensItsTrainingWithTheChapterAndLessonPositions) {
    CoursePage* page = open(kCourse);
    ASSERT_NE(page, nullptr);
    CourseContentWidget* list = waitForList(*page);
    ASSERT_NE(list, nullptr);
    tapper_.tap(list->lessonRowOf(0, 1));
    // The route's name carries the prefix of the tab it was opened on.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return tab().currentRoute()->name() ==
               QStringLiteral("/tab0") + PropositionSpeakingRoutes::kTraining;
    }));
    const QVariantMap arguments = tab().currentRoute()->arguments().toMap();
    EXPECT_EQ(arguments.value("content").value<CourseListDataChaptersContents>().contentId,
              QStringLiteral("ps-t-1-1"));
    EXPECT_EQ(arguments.value("primaryIndex"), QVariant(0));
    EXPECT_EQ(arguments.value("secondaryIndex"), QVariant(1));
    auto* training = topPage<PropositionSpeakingTrainingPage>();
    ASSERT_NE(training, nullptr);
    // The training page stands before its content is set, so the content is waited for and checked
    // for null on each pass.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return training->state().content &&
               training->state().content->contentId == QStringLiteral("ps-t-1-1");
    }));
    // The training finds the course's lessons under the lesson's course id.
    const auto course = ControllerRegistry::instance().find<CourseContentLogic>(
        training->state().content->courseId);
    ASSERT_NE(course, nullptr);
    EXPECT_EQ(course->getAllChapter().front().contents.size(), 12u);

    // Back on the course, the first lesson, selected from the start, can be chosen too.
    close();
    // The same page is on top again, which also means that the list pointer taken before the
    // training was opened can still be used below.
    ASSERT_EQ(topPage<CoursePage>(), page);
    // From here no page is opened, so the arguments are read from the tab host instead of from a
    // new route.
    navigation_.onlyRecordNavigation();
    tapper_.tap(list->lessonRowOf(0, 0));
    const QVariantMap first = navigation_.host().tabArguments().toMap();
    EXPECT_EQ(first.value("content").value<CourseListDataChaptersContents>().contentId,
              QStringLiteral("ps-t-1-0"));
    EXPECT_EQ(first.value("secondaryIndex"), QVariant(0));
}

}  // namespace
