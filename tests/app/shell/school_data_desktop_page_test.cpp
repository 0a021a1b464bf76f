#include <gtest/gtest.h>

#include <optional>

#include "new/pages/study/course/course_detail/course_detail_win_page_builder.h"
#include "page/windows/practice/normal_exam_chapter_desk_top_page_builder.h"
#include "page/windows/school_data/school_data_desktop_page.h"
#include "support/course_pages_fixture.h"
#include "widget/desktop/desktop_load_state_view.h"

namespace {

// Stands for the pages the school data page opens.
QWidget* schoolDataOpenedPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("schoolDataOpened"));
    return page;
}

class SchoolDataDesktopPageTest : public CoursePagesTest {
protected:
    void SetUp() override {
        CoursePagesTest::SetUp();
        CourseDetailWinPageBuilder::set([this](const CourseDetailWinPageArgs& args) -> QWidget* {
            openedCourse = args;
            return schoolDataOpenedPage();
        });
        NormalExamChapterDeskTopPageBuilder::set(
            [this](const NormalExamChapterDeskTopPageArgs& args) -> QWidget* {
                openedTraining = args;
                return schoolDataOpenedPage();
            });
    }
    void TearDown() override {
        CourseDetailWinPageBuilder::set({});
        NormalExamChapterDeskTopPageBuilder::set({});
        CoursePagesTest::TearDown();
    }

    SchoolDataDesktopPage* openPage() {
        SchoolDataDesktopPage* page = openByRoute<SchoolDataDesktopPage>("/tab6/schoolData");
        EXPECT_TRUE(settled());
        settle();
        return page;
    }

    static QList<QWidget*> named(const QWidget* root, const char* name) {
        return root->findChildren<QWidget*>(QString::fromLatin1(name));
    }

    std::optional<CourseDetailWinPageArgs> openedCourse;
    std::optional<NormalExamChapterDeskTopPageArgs> openedTraining;
};

TEST_F(SchoolDataDesktopPageTest, TheRouteShowsTheSchoolsCoursesAndTrainings) {
    SchoolDataDesktopPage* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->courseLoadView(), nullptr);
    EXPECT_EQ(page->courseLoadView()->status(), DesktopLoadStatus::success);
    const QList<QWidget*> wraps = named(page, "desktopCourseWrap");
    ASSERT_EQ(wraps.size(), 1);
    const QStringList courseTexts = textsUnder(wraps.front());
    for (const char* title :
         {"校本普通话入门", "朗读训练营", "说话专题", "测试前冲刺", "方言辨正"}) {
        EXPECT_TRUE(courseTexts.contains(QString::fromUtf8(title))) << title;
    }
    // The first card starts at the top left of the wrap.
    const QList<QWidget*> cards =
        wraps.front()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(cards.isEmpty());
    EXPECT_EQ(cards.front()->pos(), QPoint(0, 0));

    const QList<QWidget*> trainings = named(page, "schoolTrainingItem");
    ASSERT_EQ(trainings.size(), 4);
    const struct {
        int index;
        QStringList shown;
    } cases[] = {
        {0, {"单音节字词训练", "读准一百个常用字", "12课时", "去训练"}},
        {1, {"多音节词语训练", "轻声、儿化与变调", "8课时", "去训练"}},  // no subtitle
        {3, {"命题说话训练", "尚未开放", "0课时", "去训练"}},
    };
    for (const auto& c : cases) {
        const QStringList texts = textsUnder(trainings[c.index]);
        for (const QString& text : c.shown) {
            EXPECT_TRUE(texts.contains(text)) << c.index << " " << text.toStdString();
        }
    }
    grab(QStringLiteral("school_data_loaded"));
}

TEST_F(SchoolDataDesktopPageTest, TheTrainingCardReachesThePageBottomWithItsItemsAtItsTop) {
    SchoolDataDesktopPage* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->trainingCard(), nullptr);
    const QList<QWidget*> trainings = named(page, "schoolTrainingItem");
    ASSERT_FALSE(trainings.isEmpty());
    expectLastCardFillsThePage(*page, *page->trainingCard(), *trainings.front(),
                               QStringLiteral("school_data_filled"));
}

TEST_F(SchoolDataDesktopPageTest, CoursesAndTrainingsOpenTheirPagesOnTheExamTab) {
    SchoolDataDesktopPage* page = openPage();
    ASSERT_NE(page, nullptr);
    const QList<QWidget*> wraps = named(page, "desktopCourseWrap");
    ASSERT_EQ(wraps.size(), 1);
    const QList<QWidget*> cards =
        wraps.front()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(cards.size(), 5);
    tapper.tap(cards[1]);
    ASSERT_TRUE(QTest::qWaitFor([this] { return openedCourse.has_value(); }));
    EXPECT_EQ(openedCourse->courseId, "sc-2");
    EXPECT_TRUE(openedCourse->isSchoolCourse);
    EXPECT_FALSE(openedCourse->fromTaskPage);
    EXPECT_TRUE(QTest::qWaitFor([this] {
        return examNavigator()->currentRoute()->page()->objectName() == "schoolDataOpened";
    }));
    examNavigator()->pop();
    settle();

    const struct {
        int index;
        std::optional<QString> opened;  // the course id the chapter page gets; none: nothing
    } cases[] = {{0, QStringLiteral("ac-1")}, {2, QStringLiteral("ac-3")}, {3, std::nullopt}};
    for (const auto& c : cases) {
        openedTraining.reset();
        const QList<QWidget*> buttons = named(page, "schoolTrainingGo");
        ASSERT_EQ(buttons.size(), 4);
        const int routesBefore = examNavigator()->routes().size();
        const qsizetype toastsBefore = toasts_.size();
        tapper.tap(buttons[c.index]);
        settle();
        if (!c.opened) {
            EXPECT_FALSE(openedTraining.has_value()) << c.index;
            EXPECT_EQ(examNavigator()->routes().size(), routesBefore) << c.index;
            EXPECT_EQ(toasts_.size(), toastsBefore) << "an empty course id does nothing";
            continue;
        }
        ASSERT_TRUE(openedTraining.has_value()) << c.index;
        EXPECT_EQ(openedTraining->courseId, *c.opened);
        EXPECT_EQ(openedTraining->courseType, 2);
        EXPECT_TRUE(openedTraining->isSchoolCustom);
        EXPECT_EQ(examNavigator()->routes().size(), routesBefore + 1) << c.index;
        examNavigator()->pop();
        settle();
    }
}

TEST_F(SchoolDataDesktopPageTest, AFailedCourseListOffersARetryAndFailedTrainingsShowNone) {
    scriptFailure(kSchoolCoursesPath);
    scriptFailure(kSchoolTrainingsPath);
    SchoolDataDesktopPage* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->courseLoadView(), nullptr);
    EXPECT_EQ(page->courseLoadView()->status(), DesktopLoadStatus::error);
    ASSERT_NE(page->courseLoadView()->retryButton(), nullptr);
    EXPECT_TRUE(textsUnder(page->trainingCard()).contains("暂无训练"));
    grab(QStringLiteral("school_data_failed"));

    const int trainingRequests = requestCount(kSchoolTrainingsPath);
    tapper.tap(page->courseLoadView()->retryButton());
    ASSERT_TRUE(QTest::qWaitFor([page] {
        return page->courseLoadView() &&
               page->courseLoadView()->status() == DesktopLoadStatus::success;
    }));
    EXPECT_EQ(named(page, "desktopCourseWrap").size(), 1);
    // The trainings have no retry of their own.
    EXPECT_EQ(requestCount(kSchoolTrainingsPath), trainingRequests);
}

TEST_F(SchoolDataDesktopPageTest, EmptyListsShowTheirEmptyViews) {
    scriptData(kSchoolCoursesPath, Json::array());
    scriptData(kSchoolTrainingsPath, Json::array());
    SchoolDataDesktopPage* page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->courseLoadView()->status(), DesktopLoadStatus::success);
    EXPECT_TRUE(textsUnder(page->courseLoadView()).contains("暂无课程"));
    EXPECT_TRUE(textsUnder(page->trainingCard()).contains("暂无训练"));
    EXPECT_TRUE(named(page, "schoolTrainingItem").isEmpty());
    grab(QStringLiteral("school_data_empty"));
}

}  // namespace
