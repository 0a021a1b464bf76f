/*
 * Checks the tool tips and bottom sheets around article reading: which settings panel or loop head
 * a text type gets, how the article list sorts and rebuilds, and what the reset of the training
 * sheet writes back. The widgets are driven through taps, and the results are read from the shared
 * notifiers, the preferences and the widgets themselves. Because those notifiers are reached
 * through a global container, each fixture installs the container first and then puts the states
 * it relies on back to their defaults. Sheet tests also step a fake animation clock, as a sheet is
 * inspected after its slide has run.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "framework/vodu_vodez.h"
#include "lib_base/controls_services.h"
#include "lib_base/sheet/base_bottom_modal_sheet.h"
#include "lib_base/sheet/persistent_header.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "main/app_init.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"
#include "page/exam/normal_exam/topic/right_article_sheet.h"
#include "page/exam/normal_exam/topic/topic_article_tool_tips.h"
#include "page/exam/normal_exam/topic_provider.h"
#include "page/exam/normal_exam/widget/bottom_article_reading_sheet.h"
#include "page/exam/normal_exam/widget/normal_exam_chapter_tool_tips.h"
#include "page/exam/normal_exam/widget/topic_chapter_tool_tips.h"
#include "support/catalogue_tile_fixture.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/modal_sheet_test_fixture.h"
#include "support/provider_container.h"
#include "support/test_app_context.h"
#include "utils/toast_utils.h"
#include "widget/bottom_sheet/bottom_article_sheet.h"
#include "widget/bottom_sheet/bottom_train_sheet.h"
#include "widget/bottom_sheet/top_article_reading_sheet.h"
#include "widget/bottom_sheet/top_word_follow_sheet.h"
#include "widget/bottom_sheet/train_setup_state.h"
#include "widget/controls_state.h"
#include "widget/tool_tips/article_reading_setting_tool_tips.h"

namespace {

class ReadingToolTipsTest : public ::testing::Test {
protected:
    // The container has to be installed before the three resets, since each of them looks its
    // notifier up through globalProvider().
    ReadingToolTipsTest() {
        installProviderContainer();
        reading().setState({});
        topic().setState({});
        order().setState({});
    }

    static ArticleReadingProvider& reading() {
        return globalProvider().readNotifier(articleReadingProvider);
    }
    static TopicProvider& topic() { return globalProvider().readNotifier(topicProvider); }
    static TopicArticleProvider& order() {
        return globalProvider().readNotifier(topicArticleProvider);
    }
    // Indexes count from 0 but the texts count from 1, so article 4 is titled 话题5. The model is
    // built afresh and replaces the whole topic state, not just the lists.
    static void setArticles(int count, int64_t current) {
        TopicModel model;
        for (int i = 0; i < count; ++i) {
            model.tabs.append(QStringLiteral("第%1篇").arg(i + 1));
            model.titles.append(QStringLiteral("话题%1").arg(i + 1));
            model.tags.append(QStringLiteral("标签%1").arg(i + 1));
        }
        model.currentArticleIndex = current;
        topic().setState(model);
    }
    // The articles in the order the list shows them, top to bottom.
    static std::vector<int64_t> shownOrder(TopicCourseList& list) {
        // Runs the pending layout now; otherwise y() could still hold the places from before the
        // last sort.
        list.scrollArea()->widget()->layout()->activate();
        std::vector<int64_t> articles;
        for (int64_t article = 0; article < list.rowCount(); ++article) {
            articles.push_back(article);
        }
        // Sorts article numbers by the height at which their rows stand. With four articles in
        // descending order, article 3 has the smallest y, so the result is 3, 2, 1, 0.
        std::sort(articles.begin(), articles.end(),
                  [&](int64_t a, int64_t b) { return list.rowOf(a)->y() < list.rowOf(b)->y(); });
        return articles;
    }

    TestAppContext context_;
    ControlsTapper tapper_;
};

TEST_F(ReadingToolTipsTest, TheSettingsTipHoldsThePassagePanelForType2AndTheWordPanelOtherwise) {
    // Type 2 is the passage; 0, 1 and 3 all have to fall to the word panel. The cast to the
    // expected panel class yields null if the other panel was built.
    for (int type : {0, 1, 2, 3}) {
        int closed = 0;
        ArticleReadingSettingToolTips tip(appContext().tasks(), testPreferences(), type,
                                          [&] { ++closed; });
        EXPECT_EQ(tip.width(), 320);
        QWidget* confirm = nullptr;
        if (type == 2) {
            auto* passage = qobject_cast<ArticleReadingSetting*>(tip.settings());
            ASSERT_NE(passage, nullptr) << type;
            ASSERT_NE(passage->loopControl(), nullptr);
            confirm = passage->confirmButton();
        } else {
            auto* words = qobject_cast<ERSetting*>(tip.settings());
            ASSERT_NE(words, nullptr) << type;
            confirm = words->confirmButton();
        }
        tip.show();
        tapper_.tap(confirm);
        // Confirming has to call the closing callback once, whichever panel is inside.
        EXPECT_EQ(closed, 1) << type;
    }
}

TEST_F(ReadingToolTipsTest, TheArticleListFollowsTheSortFlagAndKeepsTheCurrentArticleMarked) {
    setArticles(4, 1);
    int closed = 0;
    TopicArticleToolTips tip([&] { ++closed; }, {});
    tip.resize(250, 300);
    tip.show();
    TopicCourseList& list = *tip.list();
    EXPECT_EQ(tip.sortText(), "正序");
    EXPECT_EQ(shownOrder(list), (std::vector<int64_t>{0, 1, 2, 3}));

    // The toggle writes the shared sort flag, and the list follows that flag rather than being
    // told directly.
    tapper_.tap(tip.sortToggle());
    EXPECT_FALSE(order().state().isAscending);
    EXPECT_EQ(tip.sortText(), "倒序");
    EXPECT_EQ(shownOrder(list), (std::vector<int64_t>{3, 2, 1, 0}));
    // articleAt() goes from a place in the list to an article, while rowOf() goes from an article
    // to its row. In descending order place 0 therefore holds article 3, yet rowOf(3) still names
    // the same article.
    EXPECT_EQ(list.articleAt(0), 3);
    // Article 1 is still the highlighted row, wherever it now stands.
    const QString highlighted = list.rowOf(1)->findChild<QLabel*>()->styleSheet();
    // The highlight is recognised by its colour in the label's style sheet. Checking article 3 as
    // well shows that the mark did not stay with the place or spread to other rows.
    EXPECT_TRUE(highlighted.contains("#2BC5D6"));
    EXPECT_FALSE(list.rowOf(3)->findChild<QLabel*>()->styleSheet().contains("#2BC5D6"));
    ASSERT_TRUE(saveControlGrab(tip, "topic_article_tool_tips"));

    tapper_.tap(tip.sortToggle());
    EXPECT_EQ(tip.sortText(), "正序");
    EXPECT_EQ(shownOrder(list), (std::vector<int64_t>{0, 1, 2, 3}));

    // The tab controller is created against a widget that supplies its ticks, so this must be in
    // place before a row tap can move the tabs.
    QWidget page;
    topic().setTickerProvider(&page);
    topic().initTabController();
    tapper_.tap(list.rowOf(2));
    // The callback has run once over three taps, two on the sort toggle and one on a row: choosing
    // an article closes the tip.
    EXPECT_EQ(closed, 1);
    ASSERT_NE(topic().tabController(), nullptr);
    EXPECT_EQ(topic().tabController()->index(), 2);
    EXPECT_EQ(topic().state().currentArticleIndex, 2);
    EXPECT_EQ(topic().state().currentTabIndex, 2);
    // The notifier outlives this test's local page, so the controller is dropped first and the
    // pointer to the page after it, before the page is destroyed.
    topic().clear();
    topic().setTickerProvider(nullptr);
}

TEST_F(ReadingToolTipsTest, RowsAreMadeAgainOnlyWhenTheNumberOfArticlesChanges) {
    setArticles(3, 0);
    TopicCourseList list({});
    QWidget* first = list.rowOf(0);
    // The same number of articles with another current one keeps the row widgets, which the
    // pointer comparison proves.
    setArticles(3, 2);
    EXPECT_EQ(list.rowOf(0), first);
    // Going from 3 to 5 makes the rows again, so the earlier pointer is not used after this.
    setArticles(5, 2);
    EXPECT_EQ(list.rowCount(), 5);
    EXPECT_EQ(list.rowOf(4)->findChild<QLabel*>()->text(), "话题5");
}

TEST_F(ReadingToolTipsTest, AResizedWindowAsksForTheTipToBeLaidOutAgain) {
    setArticles(2, 0);
    QWidget window;
    int metricsChanges = 0;
    auto* tip = new TopicArticleToolTips(
        {}, [&] { ++metricsChanges; }, &window);
    window.resize(400, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Showing the window may already have raised the count, so the comparison starts from the
    // value reached by now, not from 0.
    const int before = metricsChanges;
    window.resize(500, 420);
    QCoreApplication::processEvents();
    EXPECT_GT(metricsChanges, before);
    delete tip;
    // Nothing is asserted here: the resize checks that a tip deleted before its window no longer
    // reacts to the window's events.
    window.resize(520, 420);
}

TEST_F(ReadingToolTipsTest, CataloguePanelsAreGrabbedForALook) {
    NormalExamChapterToolTips chapters({});
    chapters.resize(300, 300);
    ASSERT_TRUE(saveControlGrab(chapters, "normal_exam_chapter_tool_tips"));
    TopicChapterToolTips topics({});
    topics.resize(250, 300);
    // The width asked for must hold; the panel may not force another one.
    EXPECT_EQ(topics.width(), 250);
    ASSERT_TRUE(saveControlGrab(topics, "topic_chapter_tool_tips"));
    ArticleReadingSettingToolTips settings(appContext().tasks(), testPreferences(), 2, {});
    settings.adjustSize();
    ASSERT_TRUE(saveControlGrab(settings, "article_reading_setting_tool_tips"));
}

TEST_F(ReadingToolTipsTest, TheCatalogueHeadSwitchesTheLoopOfItsTextType) {
    // The passage flag starts on and the word flag off. A tap flips the flag belonging to the text
    // type: type 2 turns the passage flag off, type 1 turns the word flag on, and types 3 and 0
    // change neither.
    const struct {
        int textType;
        bool changesPassage;
        bool changesWords;
    } cases[] = {{2, true, false}, {1, false, true}, {3, false, false}, {0, false, false}};
    for (const auto& c : cases) {
        ArticleReadingModel model;
        model.loopSingleArticle = true;
        reading().setState(model);
        bottom_article_reading_sheet::HeadLeading head(c.textType);
        // Other text types than a passage show the word-list flag.
        const bool shownSingle = c.textType == 2;
        EXPECT_EQ(head.text(), shownSingle ? "单篇循环" : "列表循环") << c.textType;
        EXPECT_TRUE(head.icon().endsWith(shownSingle ? "hearcourse_ic_catalog_loopsingle.png"
                                                     : "hearcourse_ic_catalog_looplist.png"));
        // A blank toast goes up first, which gives the check after the tap a known message to
        // compare with.
        toastUtils().show({});
        head.show();
        tapper_.tap(head.button());
        // The flag began as true, so it must now be the opposite of changesPassage.
        EXPECT_EQ(reading().state().loopSingleArticle, !c.changesPassage) << c.textType;
        EXPECT_EQ(reading().state().loopSingleWordWord, c.changesWords) << c.textType;
        EXPECT_EQ(toastUtils().current()->message, "") << c.textType;
        if (c.changesPassage || c.changesWords) {
            EXPECT_EQ(head.text(), shownSingle ? "列表循环" : "单篇循环") << c.textType;
        }
    }
}

TEST_F(ReadingToolTipsTest, TheTrainingHeadResetsWithTheRememberedWordTotal) {
    setupServiceLocator(getIt());
    // The values are set to the opposite of what the reset writes, so a true found afterwards
    // cannot be left over from before.
    testPreferences().putBool("trainShowPinDefault", false);
    testPreferences().putBool("trainVsResultDefault", false);
    TrainBottomSheetState& sheet = appContext().controls().state.trainBottomSheet();
    sheet.trainMode = TrainType::intensity;
    sheet.availableWordCount = 20;
    sheet.trainShowPy.set(false);
    sheet.trainVsResult.set(false);
    // Starts at 3, away from the expected result: two thirds of 20 is 13.33, which is taken as 13.
    sheet.intensiveCurrentTrainWordCount.set(3);
    bottom_train_sheet::HeadLeading head(appContext().controls());
    head.show();
    tapper_.tap(head.button());
    // The presets of the 20 words the sheet opened with: two thirds of them chosen.
    EXPECT_EQ(sheet.intensiveCurrentTrainWordCount.value(), 13);
    EXPECT_TRUE(sheet.trainShowPy.value());
    EXPECT_TRUE(sheet.trainVsResult.value());
    EXPECT_EQ(toastUtils().current()->message, "已重置设置~");
    for (const char* key :
         {"trainShowPinDefault", "trainPlayAudioDefault", "trainVsResultDefault"}) {
        EXPECT_TRUE(testPreferences().getBool(key)) << key;
    }
    ASSERT_TRUE(saveControlGrab(head, "train_sheet_head_leading"));
}

// The fixture's constructor touches neither of these holders, so the test sees the values they
// begin with.
TEST_F(ReadingToolTipsTest, TheResultHoldersStartEmpty) {
    EXPECT_TRUE(globalProvider().read(articleSheetUrl).isEmpty());
    EXPECT_TRUE(globalProvider().read(articleUrlTimeStampProvider).empty());
}

class ArticleCourseSheetTest : public RootNavigatorWindowTest {
protected:
    ArticleCourseSheetTest() {
        installProviderContainer();
        globalProvider().readNotifier(articleReadingProvider).setState({});
        // One chapter with two lessons is enough to give the catalogue rows to show.
        NormalExamCourseDetailEntity course;
        course.chapters = std::vector<NormalExamCourseChapterEntity>{
            catalogueChapter("作品一至二", {catalogueLesson("第1篇 朗读短文", "A0", 0),
                                            catalogueLesson("第2篇 朗读短文", "A1", 1)})};
        globalProvider().readNotifier(normalExamChapterProvider).setState({std::move(course)});
    }
    // A null leading widget asks for the sheet's own head. The animation clock is moved 300 ms
    // before the top page is read, and the cast gives null if that page is not a modal sheet.
    BottomModalSheet* openSheet(int textType, QWidget* leading = nullptr) {
        showArticleReadingBottomSheet(basePage(), textType, leading != nullptr, leading);
        animations_.advance(300);
        return qobject_cast<BottomModalSheet*>(topPage());
    }
    TestAppContext context_;
};

TEST_F(ArticleCourseSheetTest, TheCatalogueSheetCarriesTheLoopHeadUnlessGivenAnother) {
    open({1024, 800});
    BottomModalSheet* sheet = openSheet(2);
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(sheet->head()->leadingPart()->findChild<bottom_article_reading_sheet::HeadLeading*>(),
              nullptr);
    EXPECT_EQ(sheet->height(), 480);
    ASSERT_TRUE(saveControlGrab(*window_, "article_course_sheet"));
    // The first sheet is closed and its exit animation run out, so that topPage() finds the second
    // sheet later on.
    ones().back();
    animations_.advance(300);

    auto* empty = new QWidget;
    empty->setObjectName("emptyLeading");
    sheet = openSheet(3, empty);
    ASSERT_NE(sheet, nullptr);
    // Searches the whole head, not just its leading part, so the loop head cannot be hiding
    // elsewhere beside the given widget.
    EXPECT_EQ(sheet->head()->findChild<bottom_article_reading_sheet::HeadLeading*>(), nullptr);
    EXPECT_NE(sheet->head()->findChild<QWidget*>("emptyLeading"), nullptr);
}

}  // namespace
