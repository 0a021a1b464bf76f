/*
 * Checks the compare course catalogue from its data up to its screen. The first tests read the
 * course table, a chapter list provider of their own and the per-user list of learned courses,
 * with no window open. The page tests then push the real catalogue page onto a navigator in a
 * shown window, tap its pills and cards, and look at the global provider, the pushed routes and
 * the future that carries a chosen course back. The provider is the state shared between visits:
 * the tab index and the choosing flag live there and not in the page. A page test has to let the
 * window come to rest after each push or pop before it looks at routes or lets go of closed ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QFuture>
#include <QPixmapCache>
#include <QTest>
#include <QVariantMap>

#include <nlohmann/json.hpp>

#include "framework/global_providers.h"
#include "framework/service_settings.h"
#include "framework/vodu_vodez.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "motion_wait.h"
#include "new/base/page_builders/compare_chapter_list_desk_top_page_builder.h"
#include "new/route/navigator_wrapper.h"
#include "new/utils/session_services.h"
#include "page/exam/compare_course/compare_course_chapter_list_provider.h"
#include "page/exam/compare_course/compare_course_learned_storage.h"
#include "page/exam/compare_course/compare_course_page_builders.h"
#include "page/exam/compare_course/compare_course_table.h"
#include "page/windows/practice/page/compare_course/compare_chapter_list_desk_top_page.h"
#include "page/windows/practice/page/compare_course/compare_course_pages.h"
#include "page/windows/practice/page/compare_course/widgets/course_item.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/courses_services_fixture.h"
#include "support/http_test_fixture.h"
#include "support/provider_container.h"
#include "support/route_test_pages.h"
#include "support/scoped_environment.h"
#include "support/test_app_context.h"
#include "widget/desktop/desktop_box.h"

namespace {

// Titles of tab 0 in display order, which is not the order of the course ids: z-zh leads here with
// id 1, while n-l with id 0 comes fourth.
const QString kCatalogueInitials[] = {"z-zh", "c-ch", "s-sh", "n-l", "r-l", "r-y", "j-q-x", "h-f"};
// Titles of tab 1 in display order. QString compares code units without normalising, so each ü has
// to be spelled as the course table spells it: u plus a combining diaeresis in the ie title, one
// character in the iong title.
const QString kCatalogueFinals[] = {"an-ang",   "ian-iang", "uan-uang", "en-eng",
                                    "uen-ueng", "eng-ong",  "ün-iong",  "in-ing",
                                    "e-o",      "ai-ei",    "ao-ou",    "ie-u\u0308e"};
// Joined to a base by plain concatenation, so the base must end in a slash and this path must not
// begin with one.
const QString kCataloguePicturePath = QStringLiteral("wechatMiniProgram/WX_mini_static/image3/");

// Taking the array by reference keeps its length in the type, which std::end needs; a pointer
// parameter would lose it.
template <size_t N>
QStringList catalogueList(const QString (&titles)[N]) {
    return QStringList(std::begin(titles), std::end(titles));
}

// Overwrites the stored user, so a test switches learners by calling this again, with no sign-out
// in between. The learned storage finds its user through this entry.
void catalogueSignIn(const QString& userId) {
    sessionStore().putObject(PreferenceKeys::userInfo,
                             nlohmann::json{{"userId", userId.toStdString()}});
}

// The notifier the catalogue page itself works with, so a test can prepare state before the page
// opens and read it afterwards. The provider tests below build a separate instance instead.
CompareCourseChapterListProvider& catalogueProvider() {
    return globalProvider().readNotifier(compareCourseChapterListProvider);
}

}  // namespace

// The position in the table equals the course id. Other tests rely on this when they take
// courseTable()[7] for h-f or courseTable()[18] for the iong course, so a course inserted in the
// middle would shift them all.
TEST(CompareCourseTableTest, TheTwentyCoursesAreInCourseIdOrderWithTheirPictures) {
    const QStringList expected = {"n-l",    "z-zh",        "c-ch",    "s-sh",         "r-l",
                                  "r-y",    "j-q-x",       "h-f",     "e-o",          "ai-ei",
                                  "ao-ou",  "ie-u\u0308e", "an-ang",  "ian-iang",     "uan-uang",
                                  "en-eng", "uen-ueng",    "eng-ong", "\u00FCn-iong", "in-ing"};
    EXPECT_EQ(compare_course::courseTitles(), expected);
    const std::vector<CompareCourseRecord>& table = compare_course::courseTable();
    ASSERT_EQ(table.size(), 20u);
    for (size_t id = 0; id < table.size(); ++id) {
        SCOPED_TRACE(table[id].title.toStdString());
        EXPECT_EQ(table[id].courseId, static_cast<int64_t>(id));
        // Ids 0 to 7 have type 0 and ids 8 to 19 type 1: h-f with id 7 is the last of the first
        // kind, e-o with id 8 the first of the second.
        EXPECT_EQ(table[id].type, id < 8 ? 0 : 1);
        EXPECT_TRUE(
            table[id].img.startsWith(serviceSettings().contentBase + kCataloguePicturePath));
    }
    // ie-üe writes its ü as u and a combining diaeresis, ün-iong as one character.
    EXPECT_EQ(table[11].title.toUcs4().size(), 6);
    // The six code points are i, e, the hyphen, u, the combining mark and e. The single character
    // ü is therefore not found in the title, although the description beside it does use that
    // character.
    EXPECT_FALSE(table[11].title.contains(QChar(0x00FC)));
    EXPECT_TRUE(table[11].desc.contains(QStringLiteral("q\u00FCe")));
    // Seven code points, since ü counts once here: ü, n, hyphen, i, o, n, g.
    EXPECT_EQ(table[18].title.toUcs4().size(), 7);
    EXPECT_TRUE(table[18].title.startsWith(QChar(0x00FC)));
    // Both spellings look the same on screen but are unequal as strings, so a lookup with the
    // one-character form would miss this course.
    EXPECT_NE(table[11].title, QStringLiteral("ie-\u00FCe"));

    // Picture names drop the hyphen and write ü as v, whichever way the title spells it: ie-üe
    // becomes ieve and ün-iong becomes vniong.
    EXPECT_TRUE(table[0].img.endsWith(kCataloguePicturePath + "contrast_img_nl@2x.png"));
    EXPECT_TRUE(table[11].img.endsWith(kCataloguePicturePath + "contrast_img_ieve@2x.png"));
    EXPECT_TRUE(table[18].img.endsWith(kCataloguePicturePath + "contrast_img_vniong@2x.png"));
    EXPECT_EQ(table[16].img, table[7].img) << "uen-ueng shows the picture of h-f";
    EXPECT_EQ(table[7].tag, "舌根音/唇齿音");
    EXPECT_EQ(table[19].desc, "“津京“两个音，分不分得清？来听了课你就明白了！");
}

// The table must work out its addresses from the settings in force at each call. A table built
// once and kept would still carry the first case's host in the second.
TEST(CompareCourseTableTest, PicturesFollowTheCurrentContentHostOrTheirOwnSetting) {
    const struct {
        const char* name;
        QString contentBase;
        // Without a value the test sets no variable and the content host is expected; with one,
        // the variable wins over the content host.
        std::optional<QByteArray> imageBase;
        QString expectedBase;
    } cases[] = {
        {"the content host", "http://127.0.0.1:1/content/", std::nullopt,
         "http://127.0.0.1:1/content/"},
        {"another content host", "http://127.0.0.1:2/", std::nullopt, "http://127.0.0.1:2/"},
        {"the picture setting", "http://127.0.0.1:2/", QByteArray("http://127.0.0.1:3/images/"),
         "http://127.0.0.1:3/images/"},
        {"the picture setting without its slash", "http://127.0.0.1:2/",
         QByteArray("http://127.0.0.1:3/images"), "http://127.0.0.1:3/images/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceSettings settings = TestAppContext::loopbackSettings();
        settings.contentBase = c.contentBase;
        TestAppContext::current().useSettings(settings);
        // Declared outside the if so that the override lasts until the end of the pass. Inside the
        // block it would be gone before the table is read.
        std::optional<ScopedEnvironment> imageBase;
        if (c.imageBase) {
            imageBase.emplace("SONARA_COURSE_IMAGE_BASE", *c.imageBase);
        }
        // Id 3 is s-sh. The last case sets a base without a trailing slash and still expects one
        // between the base and the picture path.
        EXPECT_EQ(compare_course::courseTable()[3].img,
                  c.expectedBase + kCataloguePicturePath + "contrast_img_ssh@2x.png");
        // Built after the settings were changed, so its records have to carry the same host as the
        // table. The pointer is asserted first because the next line reads through it.
        CompareCourseChapterListModel model;
        ASSERT_NE(model.recordOf("s-sh"), nullptr);
        EXPECT_EQ(model.recordOf("s-sh")->img, compare_course::courseTable()[3].img);
    }
}

// An id outside 0 to 19 gives an empty record and no failure. The cases take both ends, 0 and 19,
// and their neighbours -1 and 20.
TEST(CompareCourseChapterListProviderTest, ACourseIsFoundByItsIdOrNotAtAll) {
    const struct {
        int64_t courseId;
        QString title;
    } cases[] = {
        {0, "n-l"}, {7, "h-f"}, {11, "ie-u\u0308e"}, {18, "ün-iong"}, {19, "in-ing"},
        {20, ""},   {-1, ""},   {100, ""},
    };
    CompareCourseChapterListProvider provider;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.courseId);
        const CompareCourseRecord record = provider.getCourseByCourseId(c.courseId);
        EXPECT_EQ(record.title, c.title);
        EXPECT_EQ(record.isEmpty(), c.title.isEmpty());
        // The table is indexed for found courses alone, since -1 cast to size_t would become a
        // huge index.
        if (!record.isEmpty()) {
            EXPECT_EQ(record, compare_course::courseTable()[static_cast<size_t>(c.courseId)]);
        }
    }
}

// The state holds the sorted titles through a shared pointer, so someone who took the pointer
// early sees the list once it is filled. A tab change must carry both this pointer and the
// choosing flag over into the new state.
TEST(CompareCourseChapterListProviderTest, ATabChangeKeepsTheSharedTitlesAndTheChoosingFlag) {
    CompareCourseChapterListProvider provider;
    // Taken before initSort, while the list is still empty, so that the next check can tell
    // filling this list from replacing it with another.
    const std::shared_ptr<QStringList> titles = provider.state().sortedTitles;
    EXPECT_TRUE(titles->isEmpty());
    provider.initSort();
    EXPECT_EQ(*titles, compare_course::displayOrder()) << "filled in place";
    provider.setFromVideoPage(true);
    int moved = -1;
    // The callback receives the new index, which lets a page move its own tab controller along.
    // Other tests pass an empty callback to change the model alone.
    provider.changeTab([&moved](int index) { moved = index; }, 1);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(provider.state().tabIndex, 1);
    EXPECT_TRUE(provider.state().isFromVideoPage);
    // Compares the pointers, not the contents: an equal copy of the list would fail here.
    EXPECT_EQ(provider.state().sortedTitles, titles);
    // Reset ends the choosing but leaves the tab at 1, which is why a later visit can open on the
    // tab last used.
    provider.reset();
    EXPECT_FALSE(provider.state().isFromVideoPage);
    EXPECT_EQ(provider.state().tabIndex, 1);
}

// The user entry is removed after each test so that a learner signed in here is not found by the
// next one.
class CompareCourseLearnedStorageTest : public ::testing::Test {
protected:
    void TearDown() override { sessionStore().remove(PreferenceKeys::userInfo); }

    // Reads the raw list under the user's key without going through the storage class, so the
    // tests see the ids as they were written, in order.
    static QStringList stored(const QString& userId) {
        return testPreferences().getStringList(PreferenceKeys::compareCourseLearned(userId));
    }
};

// A repeated id is neither added nor moved. With 12, 3, 12, 0 the second 12 changes nothing, which
// leaves 12, 3, 0 and a count of 3.
TEST_F(CompareCourseLearnedStorageTest, EachCourseIsStoredOnceInTheOrderOfLearning) {
    const struct {
        const char* name;
        std::vector<int64_t> learned;
        QStringList expected;
    } cases[] = {
        {"nothing", {}, {}},
        {"3 twice", {3, 3}, {"3"}},
        {"3 then 12", {3, 12}, {"3", "12"}},
        {"12, 3, 12, 0", {12, 3, 12, 0}, {"12", "3", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own user, so what one case stored cannot add to the count of the next.
        const QString user = QStringLiteral("learner_") + c.name;
        catalogueSignIn(user);
        for (const int64_t id : c.learned) {
            CompareCourseLearnedStorage::markAsLearned(testPreferences(), id);
        }
        EXPECT_EQ(stored(user), c.expected);
        EXPECT_EQ(CompareCourseLearnedStorage::getLearnedCount(testPreferences()),
                  c.expected.size());
    }
}

// The key includes the user id. User 456 starts at 0 although 123 has learned course 3, and 123
// still has a count of 1 after 456 has added 12 and 5.
TEST_F(CompareCourseLearnedStorageTest, TwoUsersKeepTheirOwnSets) {
    catalogueSignIn("123");
    CompareCourseLearnedStorage::markAsLearned(testPreferences(), 3);
    catalogueSignIn("456");
    EXPECT_EQ(CompareCourseLearnedStorage::getLearnedCount(testPreferences()), 0);
    CompareCourseLearnedStorage::markAsLearned(testPreferences(), 12);
    CompareCourseLearnedStorage::markAsLearned(testPreferences(), 5);
    catalogueSignIn("123");
    EXPECT_EQ(CompareCourseLearnedStorage::getLearnedCount(testPreferences()), 1);
    EXPECT_EQ(stored("123"), QStringList{"3"});
    EXPECT_EQ(stored("456"), (QStringList{"12", "5"}));
}

// The key may hold a plain string where a list is expected. Its text is not parsed: after "3,12"
// and a mark for 7 the list is just 7, not 3, 12, 7.
TEST_F(CompareCourseLearnedStorageTest, AStoredValueOfAnotherKindIsDroppedAndCountsNothing) {
    const QString key = PreferenceKeys::compareCourseLearned("123");
    catalogueSignIn("123");
    const struct {
        const char* name;
        // Selects which call meets the string first. With true the count removes it and the mark
        // starts on an absent key; with false the mark has to cope with the string itself.
        bool countFirst;
    } cases[] = {{"read by the count", true}, {"read by a new mark", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testPreferences().putString(key, "3,12");
        if (c.countFirst) {
            EXPECT_EQ(CompareCourseLearnedStorage::getLearnedCount(testPreferences()), 0);
            // The default "gone" comes back when the key holds nothing, so this tells a removed
            // key from one left with an empty or unchanged string.
            EXPECT_EQ(testPreferences().getString(key, "gone"), "gone") << "the key is removed";
        }
        CompareCourseLearnedStorage::markAsLearned(testPreferences(), 7);
        EXPECT_EQ(stored("123"), QStringList{"7"});
        EXPECT_EQ(CompareCourseLearnedStorage::getLearnedCount(testPreferences()), 1);
    }
}

// An id that is empty, names a parent folder or contains a slash, a backslash or a drive is
// refused by both calls without an error.
TEST_F(CompareCourseLearnedStorageTest, AUserIdThatIsNoSafeNameReadsAndWritesNothing) {
    for (const QString& userId : {QString(), QStringLiteral(".."), QStringLiteral("../123"),
                                  QStringLiteral("a/b"), QStringLiteral("c:\\d")}) {
        SCOPED_TRACE(userId.toStdString());
        const QString key = PreferenceKeys::compareCourseLearned(userId);
        // Written directly under the key this id would lead to, so either slip would show: a count
        // that read it would return 2, and a mark that wrote would append 9.
        testPreferences().putStringList(key, {"1", "2"});
        catalogueSignIn(userId);
        EXPECT_EQ(CompareCourseLearnedStorage::getLearnedCount(testPreferences()), 0);
        CompareCourseLearnedStorage::markAsLearned(testPreferences(), 9);
        EXPECT_EQ(stored(userId), (QStringList{"1", "2"}));
        testPreferences().remove(key);
    }
}

namespace {

// What the course screen was opened with.
struct CatalogueOpenedCourse {
    CompareCourseRecord courseInfo;
};

// The catalogue on the exam tab's navigator in a shown window, its pictures on the stand-in, the
// course screen a stand-in that keeps the course it was opened for.
class CompareChapterListDeskTopPageTest : public HttpStandinTest {
protected:
    void SetUp() override {
        HttpStandinTest::SetUp();
        installProviderContainer();
        // Pictures an earlier test loaded would come from the cache, not this test's stand-in.
        QPixmapCache::clear();
        window_.resize(1229, 800);
        tab_ = showExamTestTab(key_, &window_);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        ones().clearPageNames();
        CompareCourseVideoDeskTopPageBuilder::set(
            [this](const CompareCourseVideoDeskTopPageArgs& args) -> QWidget* {
                opened_.push_back({args.courseInfo});
                auto* page = new QWidget;
                page->setObjectName(QStringLiteral("courseScreenStandIn"));
                return page;
            });
    }

    void TearDown() override {
        // Deleted here and not left to the member destructors, which run in reverse order and
        // would destroy host_ and key_ before window_.
        delete tab_;
        releaseClosedRoutes();
        ones().clearPageNames();
        // Puts the regular page builders back in place of the one that captured this fixture.
        registerCompareCoursePages(testCoursesServices());
    }

    Navigator* navigator() const { return tab_->navigator(); }

    // Opens the catalogue as the practice tab (no arguments) or the course screen does.
    CompareChapterListDeskTopPage* open(const QVariant& arguments = {}) {
        // The navigation returns an optional future that finishes when the route closes; it is
        // kept in closed_ for tests that wait for a chosen course. Failures are EXPECTs because
        // ASSERT cannot be used in a function that returns a value, so callers must check the
        // returned page for null.
        const auto closing = ones().to(
            CompareChapterListDeskTopPageBuilder::pageOf({}, "CompareChapterListDeskTopPage"),
            arguments);
        EXPECT_TRUE(closing.has_value());
        if (closing) {
            closed_ = *closing;
        }
        // The cast gives null when the page on top is of another type, which the next check
        // reports.
        auto* page =
            qobject_cast<CompareChapterListDeskTopPage*>(navigator()->currentRoute()->page());
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(settled());
        // The route's arguments are read after the first frame.
        QCoreApplication::processEvents();
        return page;
    }

    // Pops the top page and lets it go.
    void close() {
        // The pop animates, so the window must be still before the closed route is released.
        // Pointers to the popped page must not be used after this.
        navigator()->pop();
        ASSERT_TRUE(settled());
        releaseClosedRoutes();
    }

    bool settled() const { return waitForStill(window_); }

    // A null entry becomes a visible placeholder, so a missing card shows up as a difference at
    // its position in the list.
    static QStringList itemTitles(const CompareChapterListDeskTopPage& page) {
        QStringList titles;
        for (const CourseItem* item : page.courseItems()) {
            titles.append(item ? item->course().title : QStringLiteral("<none>"));
        }
        return titles;
    }

    // Matches the exact spelling, including the form of ü, and gives null for a course that is not
    // on the shown tab.
    static CourseItem* itemOf(const CompareChapterListDeskTopPage& page, const QString& title) {
        for (CourseItem* item : page.courseItems()) {
            if (item && item->course().title == title) {
                return item;
            }
        }
        return nullptr;
    }

    // The pill is the filled teal one.
    static bool pillSelected(const CompareChapterListDeskTopPage& page, int index) {
        // A pill without a box inside counts as not selected. fromRgba keeps the alpha byte, so a
        // translucent fill of the same colour would not match.
        const auto* face = page.tabPill(index)->findChild<DesktopBox*>();
        return face && face->fill() == QColor::fromRgba(0xFF2BC5D6);
    }

    // Every picture of the shown cards has come from the stand-in.
    static bool picturesLoaded(const CompareChapterListDeskTopPage& page) {
        // Polls the cards for up to five seconds, since pictures arrive asynchronously. A page
        // with no cards counts as loaded at once.
        return QTest::qWaitFor(
            [&page] {
                for (const CourseItem* item : page.courseItems()) {
                    if (item->picture()->state() != ImageItem::State::ready) {
                        return false;
                    }
                }
                return true;
            },
            5000);
    }

    // A failed ASSERT here ends this helper and not the calling test, so callers go on to check
    // what the tap was meant to cause.
    void tapCourse(const CompareChapterListDeskTopPage& page, const QString& title) {
        CourseItem* item = itemOf(page, title);
        ASSERT_NE(item, nullptr) << title.toStdString();
        tapper_.tap(item->tapArea());
    }

    QWidget window_;
    NavigatorKey key_;
    // Holds the address of key_, which therefore stays declared above it and is destroyed after
    // it.
    FakeMainTabHost host_{{&key_}};
    NavigatorWrapper* tab_ = nullptr;
    ControlsTapper tapper_;
    std::vector<CatalogueOpenedCourse> opened_;
    // The result of the latest open(); opening again replaces it.
    QFuture<QVariant> closed_;
};

}  // namespace

// The page limits an index to its two tabs, 5 to 1 and -1 to 0, but does not write the limited
// value back to the model.
TEST_F(CompareChapterListDeskTopPageTest, TheModelsTabIsShownClampedWithItsCoursesInOrder) {
    const struct {
        int tabIndex;
        int shownTab;
        QStringList titles;
    } cases[] = {
        {0, 0, catalogueList(kCatalogueInitials)},
        {1, 1, catalogueList(kCatalogueFinals)},
        {5, 1, catalogueList(kCatalogueFinals)},
        {-1, 0, catalogueList(kCatalogueInitials)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tabIndex);
        // Set before the page opens, because the page takes its first tab from the model.
        catalogueProvider().changeTab({}, c.tabIndex);
        CompareChapterListDeskTopPage* page = open();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->shownTitles(), c.titles);
        EXPECT_EQ(itemTitles(*page), c.titles);
        EXPECT_EQ(page->tabController()->index(), c.shownTab);
        EXPECT_TRUE(pillSelected(*page, c.shownTab));
        // With two tabs, 1 - shownTab is the other one, so exactly one pill may be filled.
        EXPECT_FALSE(pillSelected(*page, 1 - c.shownTab));
        EXPECT_EQ(catalogueProvider().state().tabIndex, c.tabIndex) << "the model keeps its index";
        close();
    }
}

// The second visit builds a new page, so the tab can survive only through the provider.
TEST_F(CompareChapterListDeskTopPageTest, ATappedPillShowsItsTabAndALaterVisitKeepsIt) {
    CompareChapterListDeskTopPage* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(itemTitles(*page), catalogueList(kCatalogueInitials));
    tapper_.tap(page->tabPill(1));
    EXPECT_EQ(catalogueProvider().state().tabIndex, 1);
    EXPECT_EQ(page->tabController()->index(), 1);
    EXPECT_EQ(itemTitles(*page), catalogueList(kCatalogueFinals));
    EXPECT_TRUE(pillSelected(*page, 1));
    // The selected pill again changes nothing shown.
    tapper_.tap(page->tabPill(1));
    EXPECT_EQ(itemTitles(*page), catalogueList(kCatalogueFinals));

    close();
    page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(itemTitles(*page), catalogueList(kCatalogueFinals));
    tapper_.tap(page->tabPill(0));
    EXPECT_EQ(itemTitles(*page), catalogueList(kCatalogueInitials));
    EXPECT_EQ(catalogueProvider().state().tabIndex, 0);
}

// The route's arguments decide what a tap on a card does: push the course screen above the
// catalogue, or close the catalogue with the course as its result.
TEST_F(CompareChapterListDeskTopPageTest,
       ACourseOpensTheCourseScreenUnlessTheCatalogueWasOpenedToChoose) {
    const CompareCourseRecord course7 = compare_course::courseTable()[7];
    const struct {
        const char* name;
        // Choosing needs isFromVideoPage to be present and true. No arguments, an empty map, an
        // unrelated key and an explicit false all lead to the course screen.
        QVariant arguments;
        bool handsBack;
    } cases[] = {
        {"no arguments", QVariant(), false},
        {"empty arguments", QVariantMap(), false},
        {"other arguments", QVariantMap{{"from", "practice"}}, false},
        {"not for choosing", QVariantMap{{"isFromVideoPage", false}}, false},
        {"for choosing", QVariantMap{{"isFromVideoPage", true}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened_.clear();
        // A flag left set by anyone else is replaced by what the route says.
        catalogueProvider().setFromVideoPage(!c.handsBack);
        // A QPointer, because in the choosing case the page goes away by itself and the test waits
        // for the pointer to turn null.
        QPointer<CompareChapterListDeskTopPage> page = open(c.arguments);
        ASSERT_TRUE(page);
        EXPECT_EQ(catalogueProvider().state().isFromVideoPage, c.handsBack);
        tapCourse(*page, "h-f");
        ASSERT_TRUE(settled());
        if (c.handsBack) {
            EXPECT_TRUE(opened_.empty());
            ASSERT_TRUE(QTest::qWaitFor([this] { return closed_.isFinished(); }, 2000));
            const QVariantMap result = closed_.result().toMap();
            ASSERT_TRUE(result.contains("courseInfo"));
            EXPECT_EQ(result.value("courseInfo").value<CompareCourseRecord>(), course7);
            releaseClosedRoutes();
            // Objects given to deleteLater are not deleted by plain event processing at this loop
            // level, so their deletion is delivered by hand. The choosing flag is checked after
            // this, as it is reset when the page goes.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(QTest::qWaitFor([&page] { return page.isNull(); }, 2000));
            EXPECT_FALSE(catalogueProvider().state().isFromVideoPage) << "reset when it goes";
        } else {
            ASSERT_EQ(opened_.size(), 1u);
            EXPECT_EQ(opened_[0].courseInfo, course7);
            EXPECT_EQ(navigator()->currentRoute()->page()->objectName(), "courseScreenStandIn");
            // The three routes are the tab's first page, the catalogue and the course screen.
            EXPECT_EQ(navigator()->routes().size(), 3u) << "the catalogue stays below";
            EXPECT_FALSE(closed_.isFinished());
            // One close for the course screen and one for the catalogue, so the next case starts
            // from the tab's first page. In the choosing case the catalogue has already closed
            // itself.
            close();
            close();
        }
    }
}

// Guards the link between the two parts of the state: if the tab change dropped the flag, the tap
// would open the course screen and closed_ would never finish.
TEST_F(CompareChapterListDeskTopPageTest, ATabChangeWhileChoosingStillHandsTheCourseBack) {
    CompareChapterListDeskTopPage* page = open(QVariantMap{{"isFromVideoPage", true}});
    ASSERT_NE(page, nullptr);
    tapper_.tap(page->tabPill(1));
    ASSERT_EQ(itemTitles(*page), catalogueList(kCatalogueFinals));
    EXPECT_TRUE(catalogueProvider().state().isFromVideoPage);
    tapCourse(*page, "ün-iong");
    ASSERT_TRUE(QTest::qWaitFor([this] { return closed_.isFinished(); }, 2000));
    EXPECT_TRUE(opened_.empty());
    EXPECT_EQ(closed_.result().toMap().value("courseInfo").value<CompareCourseRecord>(),
              compare_course::courseTable()[18]);
}

TEST_F(CompareChapterListDeskTopPageTest, GrabsOfBothTabsWithThePicturesFromTheStandIn) {
    const struct {
        int tab;
        const char* grab;
    } cases[] = {{0, "compare_course_catalogue_initials"}, {1, "compare_course_catalogue_finals"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grab);
        catalogueProvider().changeTab({}, c.tab);
        CompareChapterListDeskTopPage* page = open();
        ASSERT_NE(page, nullptr);
        // The grab would show empty picture areas if it were taken while pictures were still
        // loading.
        ASSERT_TRUE(picturesLoaded(*page));
        // The page computes its height as a fraction, while a widget has whole pixels, hence the
        // rounding.
        EXPECT_EQ(page->panel()->height(), qRound(page->pageHeight()));
        EXPECT_TRUE(saveControlGrab(window_, c.grab));
        close();
    }
    for (const QString file :
         {"contrast_img_hf@2x.png", "contrast_img_ieve@2x.png", "contrast_img_vniong@2x.png"}) {
        EXPECT_FALSE(server().requests("/" + kCataloguePicturePath + file).isEmpty())
            << file.toStdString();
    }
}
