#include <gtest/gtest.h>

#include <QTest>

#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_chapter_desk_top_page.h"
#include "page/windows/practice/page/practice_windows_page.h"
#include "support/course_pages_fixture.h"
#include "widget/text/custom_text.h"

namespace {

class RklCatalogueFromPracticeTabTest : public CoursePagesTest {};

}  // namespace

// The practice tab's course card of text type 5 opens the catalogue that the app registers.
TEST_F(RklCatalogueFromPracticeTabTest, TheTongueTwisterCourseCardOpensTheLoadedCatalogue) {
    auto* practice = openByRoute<PracticeWindowsPage>(QStringLiteral("/tab3/training"));
    ASSERT_NE(practice, nullptr);
    QWidget* go = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QWidget* item : practice->findChildren<QWidget*>(QStringLiteral("examCourseItem"))) {
            if (textsUnder(item).contains(QStringLiteral("绕口令"))) {
                go = item->findChild<QWidget*>(QStringLiteral("examCourseGo"));
            }
        }
        return go != nullptr;
    }));
    tapper.tap(go);
    RklChapterPageState* catalogue = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        Route* route = examNavigator()->currentRoute();
        auto* page = route ? qobject_cast<RklChapterDeskTopPage*>(route->page()) : nullptr;
        catalogue = page ? page->state() : nullptr;
        return catalogue && catalogue->chapters().size() == 8;
    }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(catalogue->courseItems().size(), 3);
}
