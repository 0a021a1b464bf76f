/*
 * Drives the course catalogue page against a scripted server, stored test papers and stored
 * preferences. A test sets up the reply, papers or last-study id first, since the page reads them
 * while opening, then opens the page through the navigator and reads its cards back as plain
 * texts. The study page is replaced by an empty widget that records its arguments, so the handover
 * can be checked without the real page. The tests cover order and numbering, the last-study mark,
 * the shown times, tab switching, failed loads and the refresh on return.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <QTest>

#include <nlohmann/json.hpp>

#include "constant/constant_storage.h"
#include "courses/rkl_course/rkl_catalogue_fixture.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/base/page_builders/rkl_chapter_desk_top_page_builder.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/details_desktop_page_builder.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_chapter_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_chapter_tab_bar.h"
#include "support/clog_tail.h"
#include "support/controls_grab.h"
#include "support/courses_services_fixture.h"
#include "support/test_app_context.h"

namespace {

const QString kCoursePath =
    QStringLiteral("/nuvoPay/zelTestBaseCourse/getBaseCourseDetailWithRkl.do");

// What a card shows: its name, the "上次学习" tag when it has one, the time and the difficulty.
struct CardTexts {
    QString name;
    bool lastStudy = false;
    QString time;
    QString difficulty;
};

// Relies on the order of a card's texts: the name comes first and the difficulty last. value()
// gives an empty string for a missing index, so a card without texts yields empty fields instead
// of a crash.
CardTexts cardTexts(const QWidget* card) {
    const QStringList texts = examHomeTexts(card);
    CardTexts shown;
    shown.name = texts.value(0);
    shown.lastStudy = texts.contains(QStringLiteral("上次学习"));
    for (const QString& text : texts) {
        if (text.startsWith(QStringLiteral("上次用时:"))) {
            // The label is five characters long, so "上次用时:5.43秒" leaves "5.43秒". A card without
            // the label leaves the time empty, which differs from the "--" shown for no test.
            shown.time = text.mid(5);
        }
    }
    shown.difficulty = texts.value(texts.size() - 1);
    return shown;
}

class RklChapterPageTest : public RklPageTest {
protected:
    void SetUp() override {
        RklPageTest::SetUp();
        // The builder holds a reference to this fixture, so TearDown has to clear it before the
        // fixture goes away.
        DetailsDesktopPageBuilder::set([this](const DetailsDesktopPageArgs& args) -> QWidget* {
            studied_.push_back(args);
            auto* page = new QWidget;
            page->setObjectName(QStringLiteral("DetailsStandIn"));
            return page;
        });
    }
    void TearDown() override {
        DetailsDesktopPageBuilder::set({});
        RklPageTest::TearDown();
    }

    // The catalogue as the practice tab opens it, or over another course.
    RklChapterPageState* open(const std::optional<QString>& courseId = std::nullopt) {
        if (courseId) {
            // The route's closure gets its own copy of the id, so it does not depend on the
            // caller's optional still being alive when the page is built.
            const QString id = *courseId;
            ones().to([id] { return new RklChapterDeskTopPage(testCoursesServices(), id); });
        } else {
            ones().to(
                RklChapterDeskTopPageBuilder::pageOf({}, QStringLiteral("RklChapterDeskTopPage")));
        }
        // topPage settles first, so the load has ended when the state is returned. The result is
        // null if no catalogue is on top, and callers assert on that before using it.
        RklChapterDeskTopPage* page = topPage<RklChapterDeskTopPage>();
        return page ? page->state() : nullptr;
    }

    void selectTab(RklChapterPageState* state, int index) {
        // An index past the last tab makes at() throw. Tapping a disabled tab is allowed and
        // leaves the shown chapter unchanged.
        tapper_.tap(state->tabBar()->tabs().at(size_t(index)));
        settle();
    }

    // The cards of the shown chapter by name.
    static std::vector<CardTexts> cards(const RklChapterPageState* state) {
        std::vector<CardTexts> shown;
        // Keeps the order of courseItems(), so an index into this list can also be used to tap the
        // card.
        for (const QWidget* card : state->courseItems()) {
            shown.push_back(cardTexts(card));
        }
        return shown;
    }
    static QStringList names(const RklChapterPageState* state) {
        QStringList list;
        for (const CardTexts& card : cards(state)) {
            list << card.name;
        }
        return list;
    }
    static std::optional<CardTexts> card(const RklChapterPageState* state, const QString& name) {
        for (const CardTexts& shown : cards(state)) {
            if (shown.name == name) {
                return shown;
            }
        }
        // Tests that dereference the result directly depend on the name being in the shown
        // chapter.
        return std::nullopt;
    }

    // Gains one entry whenever the study page is built.
    std::vector<DetailsDesktopPageArgs> studied_;
};

}  // namespace

TEST_F(RklChapterPageTest, ShowsTheFirstChapterUnderEightFixedTabsExtensionFirst) {
    RklChapterPageState* state = open();
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->chapters().size(), 8u);
    ASSERT_NE(state->tabBar(), nullptr);
    QStringList labels;
    for (const RklChapterTab* tab : state->tabBar()->tabs()) {
        labels << tab->label();
        EXPECT_TRUE(tab->isEnabled());
    }
    EXPECT_EQ(labels, (QStringList{"平翘舌", " nl ", "jpx", " hf ", "其他声母", "单韵母", "复韵母",
                                   "鼻韵母"}));
    EXPECT_TRUE(state->tabBar()->tabs().front()->isSelected());

    // The reply has "必练" first; "拓展" is shown and numbered first, in the chapter's own list.
    const RklCategoriesList& shown = state->chapters().front().rklCategories;
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->category, QStringLiteral("拓展"));
    // The lists hold shared pointers, so equality means the very same category objects, not copies
    // with equal contents.
    EXPECT_EQ(state->categories(), shown);
    const struct {
        size_t section;
        size_t row;
        const char* id;
    } numbered[] = {{0, 0, "rkl-1-03"}, {1, 0, "rkl-1-01"}, {1, 1, "rkl-1-02"}};
    // The indices must match the order on screen, not the order of the reply, because they are
    // what the study page is later opened with.
    for (const auto& n : numbered) {
        const RklContent& content = *shown[n.section]->rkls[n.row];
        EXPECT_EQ(content.contentId, QString::fromUtf8(n.id));
        EXPECT_EQ(content.sectionIndex, int64_t(n.section)) << n.id;
        EXPECT_EQ(content.rowIndex, int64_t(n.row)) << n.id;
    }
    // Names trimmed, no last study yet, no stored test.
    EXPECT_EQ(names(state), (QStringList{"小花儿", "四是四", "吃葡萄"}));
    QStringList difficulties;
    for (const CardTexts& c : cards(state)) {
        difficulties << c.difficulty;
        EXPECT_FALSE(c.lastStudy) << c.name.toStdString();
        EXPECT_EQ(c.time, QStringLiteral("--"));
    }
    EXPECT_EQ(difficulties, (QStringList{"困难", "简单", "普通"}));
    const QStringList texts = examHomeTexts(state);
    for (const char* text : {"绕口令", "普通话进阶必练", "课程目录", "拓展", "必练"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    }
    // The whole course comes from a single request, whatever the number of chapters.
    EXPECT_EQ(server.requests(kCoursePath).size(), 1);
}

TEST_F(RklChapterPageTest, TheLastStudyMarkComesFromTheStoredIdQuotedOrNot) {
    const struct {
        const char* name;
        QString stored;  // written as it stands
        bool found;
    } cases[] = {
        {"as the catalogue writes it", QStringLiteral("\"rkl-1-09\""), true},
        {"without quotes, with blanks", QStringLiteral("  rkl-1-09 "), true},
        {"quotes inside blanks", QStringLiteral(" \"rkl-1-09\" "), true},
        {"an id the course does not have", QStringLiteral("\"rkl-9-99\""), false},
        {"none", QStringLiteral("0"), false},
    };
    // Durations are in milliseconds: 5'430 shows as "5.43秒", and 65'430 is one minute and 5'430
    // more, shown as "01分05.43秒".
    store({rklPaper("first", "rkl-1-01", 0, 5'430), rklPaper("fourth", "rkl-1-09", 0, 65'430)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be written before open(), as the page looks up the mark while loading. putString
        // stores the text unchanged, so the quotes and blanks reach the page.
        testPreferences().putString(PreferenceKeys::rklLastStudyContent, c.stored);
        RklChapterPageState* state = open();
        ASSERT_NE(state, nullptr);
        // The marked content is in the fourth chapter, yet the page still opens on the first tab.
        EXPECT_EQ(state->tabIndex(), 0);
        // An id that is not in the course is dropped, so the state holds either a known content or
        // an empty string.
        EXPECT_EQ(state->lastStudyContentId(), c.found ? QStringLiteral("rkl-1-09") : QString());
        // The times of the last study's chapter are loaded, the shown chapter's only without one.
        ASSERT_TRUE(card(state, "四是四"));
        EXPECT_EQ(card(state, "四是四")->time, c.found ? "--" : "5.43秒");
        EXPECT_FALSE(card(state, "四是四")->lastStudy);

        // Tab 3 holds the marked content. Its time appears only when the mark was found, since
        // otherwise the times were loaded for the first chapter.
        selectTab(state, 3);
        EXPECT_EQ(names(state), (QStringList{"华华和红红", "画凤凰"}));
        ASSERT_TRUE(card(state, "画凤凰"));
        EXPECT_EQ(card(state, "画凤凰")->lastStudy, c.found);
        EXPECT_EQ(card(state, "画凤凰")->time, c.found ? "01分05.43秒" : "--");
        EXPECT_FALSE(card(state, "华华和红红")->lastStudy);
        // Closes the catalogue so that the next case opens a new one and reads the preference
        // again.
        closeTop();
    }
}

TEST_F(RklChapterPageTest, TimesComeFromTheNewestPracticePaperOfEachContent) {
    // Three rules meet here: the later of two papers wins (5'430 over 65'430), a paper of type 0
    // is passed over even though it is newer, and a duration of 0 counts as no time.
    store({
        rklPaper("older", "rkl-1-01", 0, 65'430),
        rklPaper("newer", "rkl-1-01", 1, 5'430),
        rklPaper("practice", "rkl-1-03", 0, 65'430),
        rklPaper("newer but not practice", "rkl-1-03", 2, 1'000, 0),
        rklPaper("no time", "rkl-1-02", 0, 0),
    });
    RklChapterPageState* state = open();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(card(state, "小花儿")->time, QStringLiteral("01分05.43秒"));
    EXPECT_EQ(card(state, "四是四")->time, QStringLiteral("5.43秒"));
    EXPECT_EQ(card(state, "吃葡萄")->time, QStringLiteral("--"));
    // The model keeps the raw milliseconds; the formatted text exists only on the card.
    EXPECT_EQ(state->chapters().front().rklCategories[0]->rkls[0]->lastDuration, 65'430);
}

TEST_F(RklChapterPageTest, SwitchingTabsShowsTheChapterWithoutAQuery) {
    // Created before the page opens, so the queries made during loading are counted.
    ClogTail log;
    RklChapterPageState* state = open();
    ASSERT_NE(state, nullptr);
    const QString query = QStringLiteral("getAll :");
    // The baseline is the three queries of the first load. The count must still be three after the
    // switches below, or changing tabs would have gone to the database.
    EXPECT_EQ(log.linesWith(query).size(), 3);
    const struct {
        int tab;
        QStringList names;
    } tabs[] = {
        {2, {"七加一", "漆匠和锡匠"}},
        {6, {"女儿和花儿", "白猫黑猫"}},
        {0, {"小花儿", "四是四", "吃葡萄"}},
    };
    for (const auto& t : tabs) {
        selectTab(state, t.tab);
        EXPECT_EQ(state->tabIndex(), t.tab);
        EXPECT_TRUE(state->tabBar()->tabs().at(size_t(t.tab))->isSelected());
        EXPECT_EQ(names(state), t.names);
        // Each shown chapter is numbered with "拓展" first.
        EXPECT_EQ(state->categories().front()->category, QStringLiteral("拓展"));
    }
    EXPECT_EQ(log.linesWith(query).size(), 3);
    EXPECT_EQ(server.requests(kCoursePath).size(), 1);
}

TEST_F(RklChapterPageTest, TabsWithoutAChapterAreDisabledAndEmptyGroupsKeepTheirLabel) {
    // Two chapters, each with one of the two groups: the first lacks "拓展" and the second lacks
    // "必练". The page has to show the absent group's label in both.
    nlohmann::ordered_json reply = nlohmann::ordered_json::parse(R"({
      "success": true, "code": 200, "msg": "ok",
      "data": {"courseId": "RKL240801", "chapters": [
        {"chapterName": "一", "rklCategories": [{"category": "必练", "rkls": [
          {"contentName": "四是四", "category": "必练", "audioUrl": "", "difficulty": 1,
           "txtUrl": "", "contentId": "a"}]}]},
        {"chapterName": "二", "rklCategories": [{"category": "拓展", "rkls": [
          {"contentName": "七加一", "category": "拓展", "audioUrl": "", "difficulty": 2,
           "txtUrl": "", "contentId": "b"}]}]}]}})");
    // Scripted before open(), because the request goes out while the page loads.
    ASSERT_TRUE(server.script(
        StandinServer::Script(kCoursePath).body(QByteArray::fromStdString(reply.dump()))));
    RklChapterPageState* state = open();
    ASSERT_NE(state, nullptr);
    const std::vector<RklChapterTab*>& tabs = state->tabBar()->tabs();
    ASSERT_EQ(tabs.size(), 8u);
    for (size_t i = 0; i < tabs.size(); ++i) {
        // The tab bar keeps its eight tabs whatever the reply holds; here only 0 and 1 have a
        // chapter behind them.
        EXPECT_EQ(tabs[i]->isEnabled(), i < 2) << i;
    }
    const QStringList texts = examHomeTexts(state);
    EXPECT_TRUE(texts.contains(QStringLiteral("拓展")));
    EXPECT_EQ(names(state), QStringList{"四是四"});

    // A tap on a disabled tab must leave the index at 0, as there is no sixth chapter to show.
    selectTab(state, 5);
    EXPECT_EQ(state->tabIndex(), 0);
    selectTab(state, 1);
    EXPECT_EQ(names(state), QStringList{"七加一"});
    EXPECT_TRUE(examHomeTexts(state).contains(QStringLiteral("必练")));
}

TEST_F(RklChapterPageTest, ACourseThatCannotBeReadToastsAndClosesThePage) {
    ClogTail log;
    // The first two cases pick a course by its id, and the rest script the reply for the usual
    // course. A null status and a null body mean that nothing is scripted.
    const struct {
        const char* name;
        QString courseId;
        std::optional<int> status;
        const char* body;
    } cases[] = {
        {"a real-number difficulty", QStringLiteral("RKL-DIFFICULTY-REAL"), std::nullopt, nullptr},
        {"a text for success", QStringLiteral("RKL-SUCCESS-TEXT"), std::nullopt, nullptr},
        {"a failed request", RklChapterPageState::kCourseId, 500, nullptr},
        {"not JSON", RklChapterPageState::kCourseId, std::nullopt, "<html>"},
        {"no chapter", RklChapterPageState::kCourseId, std::nullopt,
         R"({"success":true,"code":200,"msg":"","data":{"courseId":"x","chapters":[]}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        // The log keeps growing over the cases, so each one compares with the count taken just
        // before it and expects exactly one more line.
        const qsizetype errorsBefore = log.linesWith(QStringLiteral("rkl httpGet error: ")).size();
        if (c.status) {
            ASSERT_TRUE(server.script(StandinServer::Script(kCoursePath).status(*c.status)));
        } else if (c.body) {
            ASSERT_TRUE(server.script(StandinServer::Script(kCoursePath).body(c.body)));
        }
        ones().to(
            [id = c.courseId] { return new RklChapterDeskTopPage(testCoursesServices(), id); });
        settle();
        EXPECT_EQ(toasts, QStringList{"网络异常!"});
        EXPECT_EQ(log.linesWith(QStringLiteral("rkl httpGet error: ")).size(), errorsBefore + 1);
        const Route* top = tab_->navigator()->currentRoute();
        // The page must have closed itself. An empty navigator passes as well as another page on
        // top.
        EXPECT_TRUE(!top || !top->page() || !qobject_cast<RklChapterDeskTopPage*>(top->page()));
        releaseClosedRoutes();
    }
}

TEST_F(RklChapterPageTest, ACardOpensTheStudyPageAndItsReturnRefreshesTheMarkAndTimes) {
    RklChapterPageState* state = open();
    ASSERT_NE(state, nullptr);
    selectTab(state, 1);
    ASSERT_EQ(names(state), (QStringList{"山上三棵桑", "黑化肥", "牛郎恋刘娘"}));
    // Card 2 is the third in screen order: the one row of "拓展" comes first, so 1 + 1 leads to
    // section 1, row 1, as checked below.
    tapper_.tap(state->courseItems().at(2));
    // The catalogue waits for the study page to close, so its task keeps running meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([this] {
        const Route* top = tab_->navigator()->currentRoute();
        return !studied_.empty() && top && top->page() &&
               top->page()->objectName() == QStringLiteral("DetailsStandIn");
    }));

    // The id is already stored while the study page is open, and with quotes around it, the first
    // form that the last-study test reads back.
    EXPECT_EQ(testPreferences().getString(PreferenceKeys::rklLastStudyContent),
              QStringLiteral("\"rkl-1-05\""));
    ASSERT_EQ(studied_.size(), 1u);
    const DetailsDesktopPageArgs& args = studied_.front();
    // The study page receives the catalogue's own category objects, so both pages work on the same
    // contents.
    EXPECT_EQ(args.rklCategories, state->chapters()[1].rklCategories);
    ASSERT_EQ(args.rklCategories.size(), 2u);
    EXPECT_EQ(args.rklCategories[0]->category, QStringLiteral("拓展"));
    EXPECT_EQ(args.sectionIndex, 1);
    EXPECT_EQ(args.rowIndex, 1);

    // A test taken on the study page shows on return, with the mark.
    store({rklPaper("taken", "rkl-1-05", 0, 65'430), rklPaper("other", "rkl-1-04", 0, 12'340)});
    ones().back();
    releaseClosedRoutes();
    settle();
    EXPECT_EQ(state->lastStudyContentId(), QStringLiteral("rkl-1-05"));
    EXPECT_TRUE(card(state, "牛郎恋刘娘")->lastStudy);
    // Both cards of this chapter with a new paper get their time, not just the one that was
    // opened: 12'340 ms shows as "12.34秒" on the other, which stays unmarked.
    EXPECT_EQ(card(state, "牛郎恋刘娘")->time, QStringLiteral("01分05.43秒"));
    EXPECT_EQ(card(state, "黑化肥")->time, QStringLiteral("12.34秒"));
    EXPECT_FALSE(card(state, "黑化肥")->lastStudy);
    ASSERT_TRUE(saveControlGrab(window.window, QStringLiteral("rkl_chapter_last_study")));
}
