/*
 * Checks the page that trains weak and wrong words by what comes out of it: the options of the
 * setup sheet, a toast, or a question about an unfinished run. open() builds the page in a
 * phone-sized window from two word lists and a paper, and the tests then read the tabs, the grids
 * and the button. The sheet opener and the toast signal are routed into plain lists, so a tap is
 * judged by what those lists hold afterwards. The page's words and the continue flag live in the
 * global provider, outside the fixture, so SetUp resets them before a page is opened.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QHash>
#include <QTest>

#include <nlohmann/json.hpp>

#include "common/provider/practice_provider.h"
#include "config/size_config.h"
#include "http/network_session.h"
#include "lib_base/dialog_builder/base_dialog_builder.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "motion_wait.h"
#include "new/base/page_builders/basic_train_test_page_builder.h"
#include "page/exam/basic_train/training_services.h"
#include "page/exam/intensive_train/weak_wrongs_word_train/weak_wrongs_word_train_page.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/dialog_overlay_fixture.h"
#include "support/event_loop_settle.h"
#include "support/exam_home_fixture.h"
#include "support/scoped_train_sheet_opener.h"
#include "support/test_app_context.h"
#include "support/text_view_fixture.h"
#include "utils/toast_utils.h"
#include "widget/text/chart_word.h"

namespace {

using TabType = WeakWrongsWordTrainPage::TabType;

// What the setup sheet was opened with.
struct OpenedSheet {
    TrainType type;
    // A copy, so a test can still read the words and the training type after the opener call has
    // returned.
    TrainBottomSheetOptions options;
};

// The page on a phone-sized window with its dialog overlay; the setup sheet and the toasts are
// recorded.
class WeakWrongsWordTrainPageTest : public TextViewTest {
protected:
    // The metrics source, the page's provider state and the continue flag are shared by the whole
    // process. They are put to known values here, or a test would start with what an earlier one
    // left.
    void SetUp() override {
        TextViewTest::SetUp();
        // The same 432 by 864 as `window` below, so sizes computed from the metrics fit the window
        // the page is laid out in.
        SizeConfig::instance().setMetricsSource([] {
            return WindowMetrics{QSizeF(432, 864), 1.0};
        });
        provider().setState(WeakWrongsWordTrainModel{});
        setPracticeContinue(false);
        // Emplaced here and reset in TearDown, so the recorder is in place for the length of one
        // test. The lambda writes to `sheets` through `this` and must not outlive the fixture.
        sheetOpener.emplace([this](TrainType type, const TrainBottomSheetOptions& options) {
            sheets.push_back({type, options});
        });
        // `toastContext` is the context object of the connection: Qt drops the connection when it
        // is destroyed, so a later toast cannot call the lambda with a dead `this`.
        QObject::connect(&toastUtils(), &ToastUtils::shown, &toastContext,
                         [this](const ToastEntry& entry) { toasts << entry.message; });
    }

    void TearDown() override {
        // Each pass dismisses one dialog and lets its closing settle before the overlay is asked
        // again, so stacked dialogs are closed too.
        while (window.overlay->hasOpenDialog()) {
            window.overlay->dismiss();
            window.settleShows();
        }
        // Deletes the page while its parent window still lives. A Qt child takes itself off its
        // parent when deleted, so the window does not delete it a second time.
        page.reset();
        sheetOpener.reset();
        // Removes the builder the last test may have set: its lambda holds a reference to a local
        // of that test and must not be called after the test has returned.
        BasicTrainTestPageBuilder::set({});
        setPracticeContinue(false);
        SizeConfig::instance().setMetricsSource([] { return WindowMetrics{}; });
    }

    // Gives a reference to the shared notifier, not a copy. The tab test changes the words of an
    // open page through it.
    static WeakWrongsWordTrainProvider& provider() {
        return globalProvider().readNotifier(weakWrongsWordTrainProvider);
    }

    static void setPracticeContinue(bool value) {
        Practice& practice = globalProvider().readNotifier(practiceProvider);
        // The whole state is copied, one flag is changed and the copy is set back, so other fields
        // such as latestTrainAiPaper keep their values.
        PracticeModel next = practice.state();
        next.isNeedContinueLastTrain = value;
        practice.setState(std::move(next));
    }

    // Builds one mark per entry and keeps order and duplicates: {"学", "学", "我"} gives three marks.
    // A word that is not in the table gets an empty pinyin, because QHash::value() returns a
    // default string, so a new word needs a row here.
    static DyeWordPinList words(const QStringList& characters, const QString& dye) {
        DyeWordPinList made;
        const QHash<QString, QString> pinyins = {
            {QStringLiteral("我"), QStringLiteral("wǒ")},
            {QStringLiteral("学"), QStringLiteral("xué")},
            {QStringLiteral("学习"), QStringLiteral("xué,xí")},
            {QStringLiteral("老师"), QStringLiteral("lǎo,shī")},
            {QStringLiteral("爸"), QStringLiteral("bà")},
            {QStringLiteral("妈"), QStringLiteral("mā")}};
        for (const QString& word : characters) {
            auto mark = pin(word, pinyins.value(word), dye);
            // Type "1", score 55 and collect 1 are the values the duplicate-word test expects to
            // find again in the training words.
            mark->type = QStringLiteral("1");
            mark->score = 55;
            mark->collect = 1;
            made.push_back(mark);
        }
        return made;
    }

    // The recording's address is put together from these two fields: the folder, then the id, then
    // "_word." and the format. auFormat stays unset, so by default the address ends in the dot.
    static AiPaper paper() {
        AiPaper made;
        made.id = QStringLiteral("123_1797228000000");
        made.urlPath = QStringLiteral("http://127.0.0.1:1/zeltest/machine/result/123/");
        return made;
    }

    // Opens the page on the window and lets its first frame pass.
    WeakWrongsWordTrainPage& open(DyeWordPinList weak, DyeWordPinList wrong,
                                  AiPaper exam = paper()) {
        page = std::make_unique<WeakWrongsWordTrainPage>(
            trainingServices(),
            WeakWrongsWordTrainPageArgs{0, std::move(weak), std::move(wrong), std::move(exam)},
            &window.window);
        page->setGeometry(window.window.rect());
        page->show();
        // The page became a child of the window after the overlay did and would lie above it.
        // Raising the overlay keeps dialogs visible and within reach of taps.
        window.overlay->raise();
        settleEventLoop();
        return *page;
    }

    // A tab without a view gives an empty string, so a comparison with an expected text fails
    // instead of reading through a null pointer.
    QString shownTexts(int tab) const {
        QWidget* view = page->tabView(tab);
        return view ? examHomeTexts(view).join(u'|') : QString();
    }

    // The button's fill opacity: 1 with words to train, 0.5 without.
    qreal buttonOpacity() const {
        // Takes the first DecoratedBox under the button. If there is none the result is -1, which
        // is not within 0.01 of 1 or 0.5, so the check fails.
        auto* face = page->trainButton()->findChild<DecoratedBox*>();
        return face ? face->decoration().color.alphaF() : -1;
    }

    // Null when the tab has no view or its view has no grid, so tests assert on it before they
    // read cells or options.
    ChartWord* grid(int tab) const {
        QWidget* view = page->tabView(tab);
        return view ? view->findChild<ChartWord*>() : nullptr;
    }

    // Declared before `page` and so destroyed after it. The page is a child of this window, and in
    // the opposite order the window would delete it first and the unique_ptr a second time.
    OverlayWindow window{QSize(432, 864)};
    ControlsTapper tapper;
    std::unique_ptr<WeakWrongsWordTrainPage> page;
    std::vector<OpenedSheet> sheets;
    std::optional<ScopedTrainSheetOpener> sheetOpener;
    QObject toastContext;
    QStringList toasts;
};

TEST_F(WeakWrongsWordTrainPageTest, OnlyWrongWordsShowOneTabTitledAndTrainedAsWrongWords) {
    WeakWrongsWordTrainPage& shown = open({}, words({"爸", "妈"}, "2"));
    EXPECT_EQ(shown.visibleTabs(), std::vector<TabType>{TabType::wrong});
    EXPECT_TRUE(examHomeTexts(shown.appBar()).contains(QStringLiteral("错误字词")));
    EXPECT_EQ(shown.findChild<TabBarWidget*>(), nullptr);
    // Tab numbers count the visible tabs, not the values of TabType: with the weak tab left out,
    // the wrong words are at 0.
    ASSERT_NE(grid(0), nullptr);
    EXPECT_EQ(grid(0)->cells().size(), 2);
    EXPECT_NEAR(buttonOpacity(), 1.0, 0.01);

    tapper.tap(shown.trainButton());
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].type, TrainType::intensity);
    EXPECT_EQ(sheets[0].options.intensiveTrainType, IntensiveTrainType::wrong);
    ASSERT_EQ(sheets[0].options.intensiveTrainWords.size(), 2u);
    // The second word is compared to show that the order of the list reaches the sheet unchanged.
    EXPECT_EQ(sheets[0].options.intensiveTrainWords[1].word, QStringLiteral("妈"));
    EXPECT_TRUE(toasts.isEmpty());
}

TEST_F(WeakWrongsWordTrainPageTest, NeitherGroupShowsBothTabsEmptyAndTheDimmedButtonOnlyToasts) {
    WeakWrongsWordTrainPage& shown = open({}, {});
    // One empty group hides its tab, but two empty groups show both, each with its own placeholder
    // text, and the weak tab is the current one.
    EXPECT_EQ(shown.visibleTabs(), (std::vector<TabType>{TabType::weakness, TabType::wrong}));
    EXPECT_NE(shown.findChild<TabBarWidget*>(), nullptr);
    EXPECT_EQ(shown.currentTabIndex(), 0);
    EXPECT_EQ(shownTexts(0), QStringLiteral("暂无薄弱字词"));
    EXPECT_EQ(shownTexts(1), QStringLiteral("暂无错误字词"));
    EXPECT_NEAR(buttonOpacity(), 0.5, 0.01);
    // At half opacity the button still takes the tap. It answers with a toast and the sheet is not
    // opened.
    tapper.tap(shown.trainButton());
    EXPECT_TRUE(sheets.empty());
    EXPECT_EQ(toasts, QStringList{QStringLiteral("暂无可强化训练的字词")});
}

TEST_F(WeakWrongsWordTrainPageTest, AWordGivenTwiceIsShownTwiceAndBecomesTwoTrainingWords) {
    WeakWrongsWordTrainPage& shown = open(words({"学", "学", "我"}, "1"), {});
    ASSERT_NE(grid(0), nullptr);
    EXPECT_EQ(grid(0)->cells().size(), 3);
    tapper.tap(shown.trainButton());
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].options.intensiveTrainType, IntensiveTrainType::weakness);
    // A reference into `sheets`: it stays valid only while no further sheet is recorded, since
    // push_back may move the elements.
    const std::vector<TestWord>& trained = sheets[0].options.intensiveTrainWords;
    ASSERT_EQ(trained.size(), 3u);
    EXPECT_EQ(trained[0].word, QStringLiteral("学"));
    EXPECT_EQ(trained[1].word, QStringLiteral("学"));
    for (const TestWord& word : trained) {
        EXPECT_FALSE(word.pinyin.isEmpty());
        EXPECT_EQ(word.type, QStringLiteral("1"));
        EXPECT_EQ(word.score, 55.0);
        EXPECT_EQ(word.collect, 1);
        // words() does not set these two. A training word made from a mark is expected to start
        // both at 0.
        EXPECT_EQ(word.wrongExtent, 0);
        EXPECT_EQ(word.consecutiveWrongCount, 0);
    }
}

TEST_F(WeakWrongsWordTrainPageTest, SwitchingTabsChangesTheWordsTrainedAndTheDimming) {
    WeakWrongsWordTrainPage& shown = open(words({"我", "学习"}, "1"), words({"老师"}, "2"));
    EXPECT_EQ(shown.currentTab(), TabType::weakness);
    ASSERT_TRUE(saveControlGrab(window.window, QStringLiteral("weak_wrongs_word_train_two_tabs")));

    // The index is set on the controller instead of by a tap on the bar. The button must look up
    // the current tab when it is tapped, so now it hands over the one wrong word and not the two
    // weak ones.
    shown.tabController()->setIndex(1);
    EXPECT_EQ(shown.currentTabIndex(), 1);
    tapper.tap(shown.trainButton());
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].options.intensiveTrainType, IntensiveTrainType::wrong);
    ASSERT_EQ(sheets[0].options.intensiveTrainWords.size(), 1u);
    EXPECT_EQ(sheets[0].options.intensiveTrainWords[0].word, QStringLiteral("老师"));

    // The tabs stay; the words are the provider's, here without weak ones.
    provider().initData(paper(), {}, words({"老师"}, "2"));
    settleEventLoop();
    // Tab 1 is still current and still has "老师", so the button stays at 1 although the weak list
    // is now empty. It dims to 0.5 only after the switch to tab 0.
    EXPECT_NEAR(buttonOpacity(), 1.0, 0.01);
    shown.tabController()->setIndex(0);
    EXPECT_EQ(shownTexts(0), QStringLiteral("暂无薄弱字词"));
    EXPECT_NEAR(buttonOpacity(), 0.5, 0.01);
}

TEST_F(WeakWrongsWordTrainPageTest, TheGridsOfferTheLearnersRecordingOfTheCharactersPart) {
    AiPaper exam = paper();
    open(words({"我"}, "1"), words({"老师"}, "2"), exam);
    EXPECT_TRUE(provider().state().isDataLoaded);
    const QString recording =
        QStringLiteral("http://127.0.0.1:1/zeltest/machine/result/123/123_1797228000000_word.");
    // The paper has no format, so nothing follows the last dot. With "mp3" set further down, the
    // same address ends in "_word.mp3".
    EXPECT_EQ(provider().state().getUrl(), recording);
    ASSERT_NE(grid(0), nullptr);
    ASSERT_NE(grid(1), nullptr);
    EXPECT_EQ(grid(0)->options().myAudioUrl, recording);
    // The two grids get the same address but differ in their flags: the weak grid offers the
    // learner's recording, the wrong grid does not. Without a format on the paper the weak grid's
    // stays empty, while the wrong grid has "mp3".
    EXPECT_TRUE(grid(0)->options().showMyAudio);
    EXPECT_EQ(grid(0)->options().auFormat, QString());
    EXPECT_EQ(grid(0)->options().type, QStringLiteral("薄弱字词"));
    EXPECT_EQ(grid(1)->options().myAudioUrl, recording);
    EXPECT_FALSE(grid(1)->options().showMyAudio);
    EXPECT_EQ(grid(1)->options().auFormat, QStringLiteral("mp3"));
    EXPECT_EQ(grid(1)->options().urlPath, *exam.urlPath);

    // open() would build the second page before the assignment deletes the first. Ending the first
    // one here keeps two pages from sharing the provider's state at the same time.
    page.reset();
    exam.auFormat = QStringLiteral("mp3");
    open(words({"我"}, "1"), {}, exam);
    EXPECT_EQ(provider().state().getUrl(), recording + QStringLiteral("mp3"));
    EXPECT_EQ(grid(0)->options().auFormat, QStringLiteral("mp3"));
}

TEST_F(WeakWrongsWordTrainPageTest, AnUnfinishedTrainingIsOfferedToContinueOrToStartThisOne) {
    auto session = std::make_shared<FixedNetworkSession>();
    session->setUserId(QStringLiteral("123"));
    TestAppContext::current().useNetworkSession(session);
    // A basic run left before its first group was done: nothing of it to upload.
    TrainAiPaper unfinished;
    unfinished.id = QStringLiteral("123_1000");
    unfinished.trainType = 1;
    unfinished.wordType = 2;
    unfinished.localState = 1;
    Practice& practice = globalProvider().readNotifier(practiceProvider);
    // The unfinished run is put into the state first. setPracticeContinue() then copies that
    // state, so the run is still there when the flag is raised.
    PracticeModel model = practice.state();
    model.latestTrainAiPaper = unfinished;
    practice.setState(std::move(model));
    setPracticeContinue(true);
    std::optional<BasicTrainTestPageArgs> continued;
    // Records the arguments of the continued run. `continued` is a local captured by reference,
    // which is why TearDown clears the builder.
    BasicTrainTestPageBuilder::set([&continued](const BasicTrainTestPageArgs& args) -> QWidget* {
        continued = args;
        return new QWidget;
    });
    WeakWrongsWordTrainPage& shown = open(words({"我", "学习"}, "1"), words({"老师"}, "2"));
    shown.tabController()->setIndex(1);

    tapper.tap(shown.trainButton());
    window.settleShows();
    EXPECT_TRUE(sheets.empty());
    ASSERT_EQ(window.overlay->dialogs().size(), 1);
    // The cast gives null if the dialog's content is of another type, so the assertion below comes
    // before the use of its buttons.
    auto* question = qobject_cast<BaseDialogBuilder*>(window.overlay->dialogs().last().content);
    ASSERT_NE(question, nullptr);
    tapper.tap(question->confirmButton());  // "开始新训练"
    EXPECT_TRUE(waitForStillApp());
    window.settleShows();
    settleEventLoop();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].type, TrainType::intensity);
    EXPECT_EQ(sheets[0].options.intensiveTrainType, IntensiveTrainType::wrong);
    ASSERT_EQ(sheets[0].options.intensiveTrainWords.size(), 1u);
    EXPECT_FALSE(continued);
    EXPECT_FALSE(practice.state().isNeedContinueLastTrain) << "nothing was left to upload";

    // Starting a new training cleared the flag. It has to be raised again, or this tap would not
    // bring up the question.
    setPracticeContinue(true);
    tapper.tap(shown.trainButton());
    window.settleShows();
    ASSERT_EQ(window.overlay->dialogs().size(), 1);
    // Fetched anew, because the first dialog has been closed and the old pointer must not be used.
    question = qobject_cast<BaseDialogBuilder*>(window.overlay->dialogs().last().content);
    ASSERT_NE(question, nullptr);
    tapper.tap(question->cancelButton());  // "完成上次训练"
    EXPECT_TRUE(waitForStillApp());
    window.settleShows();
    ASSERT_TRUE(continued);
    EXPECT_EQ(continued->basicTrainType, BasicTrainType::nasalSound);
    // Still the one sheet of the first half: continuing leads to the training page and records no
    // second sheet.
    EXPECT_EQ(sheets.size(), 1u);
}

}  // namespace
