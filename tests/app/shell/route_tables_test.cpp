#include <gtest/gtest.h>

#include <memory>

#include "new/pages/q_r_code/q_r_code_page.h"
#include "new/route/navigator_wrapper.h"
#include "new/route/route_page.h"
#include "support/provider_container.h"
#include "support/route_test_pages.h"

namespace {

QStringList entryNames(const std::vector<RouteEntry>& entries) {
    QStringList names;
    for (const RouteEntry& entry : entries) {
        names.append(entry.name);
    }
    return names;
}

QString builtClass(const RouteTables& tables, const QString& name) {
    const PageBuilder builder = tables.find(name);
    if (!builder) {
        return QStringLiteral("none");
    }
    std::unique_ptr<QWidget> page(builder());
    return QString::fromLatin1(page->metaObject()->className());
}

TEST(RouteTables, AllRoutesAreTheRootRoutesThenOneNavigatorPerTab) {
    EXPECT_EQ(entryNames(routeTestTables().allRoutes()),
              QStringList({"/home", "/detail", "/study/courseDetail", "/tab0", "/tab1", "/tab2"}));
}

TEST(RouteTables, NamesResolveToTheirPagesAndChildrenUnderTheirTab) {
    const struct {
        const char* name;
        const char* page;
    } cases[] = {
        {"/home", "HomeTestPage"},
        {"/study/courseDetail", "MobileCourseTestPage"},
        {"/tab2/study/courseDetail", "DesktopCourseTestPage"},
        {"/tab1/exam", "ExamRootTestPage"},
        {"/tab1/exam/detail", "DetailTestPage"},
        {"/tab1", "NavigatorWrapper"},
        {"/exam/detail", "none"},  // a tab's child is known only under its tab
        // A name its tab does not register: another tab's page, else the root page.
        {"/tab0/exam", "ExamRootTestPage"},
        {"/tab0/study/courseDetail", "DesktopCourseTestPage"},
        {"/tab1/home", "HomeTestPage"},
        {"/tab1/nowhere", "none"},
        {"/tabs/home", "none"},
        {"/nowhere", "none"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(builtClass(routeTestTables(), c.name), c.page) << c.name;
    }
}

TEST(RouteTables, EveryBuildMakesANewPage) {
    const PageBuilder builder = routeTestTables().find("/home");
    std::unique_ptr<QWidget> first(builder());
    std::unique_ptr<QWidget> second(builder());
    EXPECT_NE(first.get(), second.get());
}

TEST(RouteTables, ATabRouteIsTheNestedNavigatorOfItsTab) {
    std::unique_ptr<QWidget> page(routeTestTables().find("/tab1")());
    auto* wrapper = qobject_cast<NavigatorWrapper*>(page.get());
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->config().tabIndex, 1);
    EXPECT_EQ(wrapper->config().tabKey, "/exam");
    EXPECT_EQ(toString(wrapper->config().transitionType), "PageTransitionType.fadeScale");
    EXPECT_EQ(wrapper->config().transitionDuration, std::chrono::milliseconds(100));
    EXPECT_FALSE(wrapper->config().onReturnToRoot);
    EXPECT_EQ(shownPageClasses(*wrapper->navigator()), QStringList{"ExamRootTestPage"});
}

TEST(RoutePage, TheApplicationTablesHoldTheSevenDesktopTabsInOrder) {
    QStringList tabKeys;
    for (const auto& tab : RoutePage::winRoutes()) {
        tabKeys.append(tab.first);
    }
    EXPECT_EQ(tabKeys, QStringList({"/mine", "/exam", "/task", "/training", "/study",
                                    "/sentence800", "/schoolData"}));
    const QStringList all = entryNames(RoutePage::allRoutes());
    ASSERT_GE(all.size(), 7);
    EXPECT_EQ(all.mid(all.size() - 7),
              QStringList({"/tab0", "/tab1", "/tab2", "/tab3", "/tab4", "/tab5", "/tab6"}));
    EXPECT_EQ(all.mid(0, all.size() - 7), entryNames(RoutePage::routes()));

    installProviderContainer();  // the practice tab's root page reads its providers when made
    std::unique_ptr<QWidget> tab3(RoutePage::tables().find("/tab3")());
    auto* wrapper = qobject_cast<NavigatorWrapper*>(tab3.get());
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->config().tabIndex, 3);
    EXPECT_EQ(wrapper->config().tabKey, "/training");
}

TEST(RoutePage, TheRegisteredPagesOpenByTheirNames) {
    EXPECT_EQ(entryNames(RoutePage::routes()).mid(0, 2),
              QStringList({RouteNames::kStart, RouteNames::kQrCode}));
    EXPECT_EQ(builtClass(RoutePage::tables(), RouteNames::kQrCode), "QRCodePage");
}

TEST(RoutePage, TheShellNamesOpenTheMainWindowAndTheExamHomeAndTheRestWaitOnPlaceholders) {
    installProviderContainer();  // the exam home reads its providers when it is made
    const struct {
        const char* name;
        const char* page;
    } cases[] = {
        {"/mainWin", "MainWinPage"},
        {"/mine/recordContent", "RecordContentPage"},
        {"/mine/RegularTrainingResult", "RegularTrainingResultPage"},
        {"/mine/RegularCourseResult", "RegularCourseResultPage"},
        {"/mine/MachineTestingResult", "MachineTestingResultPage"},
        {"/task/commentCenter", "CommentCenterPage"},
        {"/webview", "WebviewPage"},
        {"/oneLogin", "OneLoginPage"},
        {"/login", "LoginWinPage"},
        {"/tab0/mine", "MineDesktopPage"},
        {"/tab0/exam/PropositionSpeaking/Result", "PropositionSpeakingResultPage"},
        {"/tab1/exam", "ExamDesktopPage"},
        {"/tab2/task", "TaskDesktopPage"},
        {"/tab4/study", "StudyWindowsPage"},
        {"/tab4/study/courseDetail", "CourseDetailWinPage"},
        {"/tab6/schoolData", "SchoolDataDesktopPage"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(builtClass(RoutePage::tables(), c.name), c.page) << c.name;
    }
}

}  // namespace
