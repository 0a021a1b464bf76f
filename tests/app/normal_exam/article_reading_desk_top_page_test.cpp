#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QCoroTask>
#include <QTest>

#include "common/provider/app_providers.h"
#include "database/app_database.h"
#include "database/entity_registry.h"
#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "framework/task_set.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/image_item.h"
#include "main/app_init.h"
#include "motion_wait.h"
#include "new/base/page_builders/article_reading_test_desktop_page_builder.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"
#include "page/exam/normal_exam/widget/lesson_catalogue_tile.h"
#include "page/windows/practice/article_reading_record_desktop_page_builder.h"
#include "page/windows/practice/normal_exam_record_desktop_page_builder.h"
#include "page/windows/practice/page/normal_exam/article_reading/article_reading_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/article_reading/article_reading_sections.h"
#include "page/windows/practice/page/normal_exam/article_reading/article_reading_state.h"
#include "service/online_args/online_param_provider.h"
#include "support/audio_test_fakes.h"
#include "support/catalogue_tile_fixture.h"
#include "support/clog_tail.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/dialog_overlay_fixture.h"
#include "support/http_test_fixture.h"
#include "support/normal_exam_services.h"
#include "support/provider_container.h"
#include "support/term_column_ink.h"
#include "support/test_app_context.h"
#include "widget/audio_player/desktop/article_audio_desktop_player.h"
#include "widget/bottom_sheet/top_article_reading_sheet.h"
#include "widget/bottom_sheet/top_word_follow_sheet.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/text/article_widget.h"
#include "widget/text/letter_widget.h"
#include "widget/tool_tips/article_reading_setting_tool_tips.h"

namespace {

using article_reading_desk_top::ArticleReadingState;

// The variants of the stand-in's course "ne-base-1".
constexpr int kWordsVariant = 1;
constexpr int kPassageVariant = 2;

// Converts to UTF-8 std::string so that googletest prints readable text when a comparison fails.
std::string text(const QString& value) {
    return value.toStdString();
}

// A page standing for one the reading page opened.
QWidget* openedStandIn() {
    // The pointer is handed over to whoever called the page builder; the fixture keeps no
    // reference to it.
    return new QWidget;
}

// The reading page over the stand-in's course, in a window with a dialog overlay, the model
// reading on a fake engine and the pages it opens recorded.
class ArticleReadingDeskTopPageTest : public HttpStandinTest {
protected:
    // The provider container has to be installed before the first globalProvider() call, and the
    // entity registry is filled before the database is started. The base fixture goes first
    // because the chapter list at the end is fetched from its server.
    void SetUp() override {
        HttpStandinTest::SetUp();
        installProviderContainer();
        initializeEntityRegistry();
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        setupServiceLocator(getIt());
        // The parameters are read as a copy, changed and written back as a whole. Setting just the
        // copy would leave the provider as it was, and the passage tests rely on the 400-character
        // mark being available.
        OnlineParamModel params = globalProvider().read(onlineParamProvider);
        params.switch_400_word = QStringLiteral("on");
        globalProvider().readNotifier(onlineParamProvider).setState(params);
        reading().setState({});
        // The three builder hooks are static and their lambdas capture this fixture, so they have
        // to be cleared again in TearDown.
        ArticleReadingRecordDesktopPageBuilder::set(
            [this](const ArticleReadingRecordDesktopPageArgs& args) {
                recordings.push_back(args);
                return openedStandIn();
            });
        NormalExamRecordDesktopPageBuilder::set(
            [this](const NormalExamRecordDesktopPageArgs& args) {
                records.push_back(args);
                return openedStandIn();
            });
        ArticleReadingTestDesktopPageBuilder::set(
            [this](const ArticleReadingTestDesktopPageArgs& args) {
                tests.push_back(args);
                return openedStandIn();
            });
        // Blocks until the course has been loaded, because lesson() reads the chapters
        // synchronously from the provider.
        QCoro::waitFor(chapters().getChapterList(QStringLiteral("ne-base-1"), false, false));
        ASSERT_EQ(chapters().state().courseDetailList.size(), 4u);
    }

    // The page goes first, then the work it left behind is allowed to finish, and only then are
    // the hooks cleared. A task that is still running could otherwise reach a builder that has
    // already been emptied, or run on into the next test.
    void TearDown() override {
        page_.reset();
        settle();
        EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
        ArticleReadingRecordDesktopPageBuilder::set({});
        NormalExamRecordDesktopPageBuilder::set({});
        ArticleReadingTestDesktopPageBuilder::set({});
        HttpStandinTest::TearDown();
    }

    // Gives the live notifier, so its state() follows later changes and setState() reaches an open
    // page.
    static ArticleReadingProvider& reading() {
        return globalProvider().readNotifier(articleReadingProvider);
    }
    static NormalExamChapterProvider& chapters() {
        return globalProvider().readNotifier(normalExamChapterProvider);
    }

    // The content `position` of `chapter` in the course variant shown on the chapter page.
    static NormalExamCourseContentEntity lesson(int variant, std::size_t chapter,
                                                std::size_t position) {
        // Switches the selected variant in the shared provider before reading from it, and the
        // selection stays after the call. An index outside the chapters or contents throws instead
        // of returning an empty lesson.
        chapters().switchCourseDetail(variant);
        return chapters().state().courseDetailEntity.chapters->at(chapter).contents->at(position);
    }
    static ArticleReadingDeskTopPage::Arguments argumentsFor(int variant, std::size_t chapter,
                                                             std::size_t position, int64_t textType,
                                                             const QString& learnType = "1") {
        ArticleReadingDeskTopPage::Arguments args;
        // Must come before the file path below: lesson() selects the variant, and fileUrlPath2 is
        // then taken from that same selection.
        args.content = lesson(variant, chapter, position);
        args.fileUrlPath2 = chapters().state().courseDetailEntity.fileUrlPath2.value_or(QString());
        args.chapterIndex = int(chapter);
        args.contentIndex = int(position);
        args.textType = textType;
        args.learnType = learnType;
        return args;
    }

    // Opens the page and waits until its content is shown and its audio bar has started.
    ArticleReadingState& open(ArticleReadingDeskTopPage::Arguments args) {
        // On a second call the new page is built before the assignment destroys the old one. Any
        // state reference from an earlier open() is dangling from then on, so values needed for a
        // comparison have to be copied first.
        page_ = std::make_unique<ArticleReadingDeskTopPage>(
            std::move(args), testNormalExamServices(), media_.environment(), &overlay_.window);
        page_->setGeometry(overlay_.window.rect());
        page_->show();
        // The page was added to the window after the overlay and would cover it; tips and dialogs
        // have to lie on top to receive taps.
        overlay_.overlay->raise();
        ArticleReadingState& state = *page_->state();
        // A finished load with an error also ends the wait, so tests of failing loads can use this
        // method. Without an error at least one paragraph is required, because a model that is not
        // loading may just be empty.
        EXPECT_TRUE(QTest::qWaitFor(
            [] {
                const ArticleReadingModel& model = reading().state();
                return !model.isLoading && (model.loadError || !model.paragraph->empty());
            },
            10000));
        settle();
        return state;
    }
    // Lets the audio bar load and start, and rebuilt views settle.
    void settle() {
        // Moves the fake clock 2500 ms on, which fires the delayed steps of the audio bar without
        // real waiting. The second round of events handles what the first one posted, such as
        // rebuilt views.
        media_.scheduler.advance(2500);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // Lets a tip fade in or out.
    static void fade() { EXPECT_TRUE(waitForStillApp()); }

    // Searches below the load state view, so article widgets elsewhere in the window are not
    // counted. The views come in child order, which the tests treat as paragraph order.
    static std::vector<ArticleWidget*> paragraphViews(ArticleReadingState& state) {
        std::vector<ArticleWidget*> views;
        for (ArticleWidget* view : state.loadStateView()->findChildren<ArticleWidget*>()) {
            views.push_back(view);
        }
        return views;
    }
    // Samples the last term of the first paragraph as representative of the whole text. With no
    // paragraph or no term the answer is false as well.
    static bool pinyinShown(ArticleReadingState& state) {
        const std::vector<ArticleWidget*> views = paragraphViews(state);
        return !views.empty() && !views.front()->terms().isEmpty() &&
               views.front()->terms().back()->options().isShowPy;
    }
    // Gives an empty string when the label does not exist, so a comparison fails instead of
    // crashing.
    static QString shownName(ArticleReadingState& state) {
        const auto* name = state.catalogueAnchor()->findChild<TextView*>("paperName");
        return name ? name->span().text : QString();
    }
    // A tip opens on a tap of its anchor, which it holds inside.
    void tapAnchor(QWidget* tip) {
        // The tap goes to the child under the centre of the tip, and to the tip itself when there
        // is none.
        QWidget* inside = tip->childAt(tip->rect().center());
        tapper.tap(inside ? inside : tip);
    }
    // Settles first so that the picture shows the final layout, and prefixes the name to keep the
    // grabs of this page together.
    void grab(const char* name) {
        settle();
        EXPECT_TRUE(saveControlGrab(overlay_.window, QStringLiteral("article_reading_") + name));
    }

    ControlsTapper tapper;
    // Supplies the fake audio engines and the scheduler whose clock settle() moves.
    FakeMediaSetup media_;
    OverlayWindow overlay_{QSize(1229, 768)};
    CataloguePageStack stack_;
    // Arguments of the replaced pages, one entry per opening, in the order in which the pages were
    // opened.
    std::vector<ArticleReadingRecordDesktopPageArgs> recordings;
    std::vector<NormalExamRecordDesktopPageArgs> records;
    std::vector<ArticleReadingTestDesktopPageArgs> tests;
    // Declared last and so destroyed before overlay_, whose window is the page's Qt parent. If the
    // window went first it would delete the page, and this pointer would delete it a second time.
    std::unique_ptr<ArticleReadingDeskTopPage> page_;
};

TEST_F(ArticleReadingDeskTopPageTest, APassageAndAWordListLoadFromTheCourseWithTheirAudio) {
    // The audio address is compared by its ending because the front part depends on the running
    // server.
    const struct {
        const char* name;
        int variant;
        int64_t textType;
        const char* title;
        std::size_t paragraphs;
        bool wordMode;
        const char* audio;
    } cases[] = {
        {"word list", kWordsVariant, 1, "词语一", 1, true, "words/v1/essay_0_0.mp3"},
        {"passage", kPassageVariant, 2, "作品1号", 2, false, "passage/teacher/t1.mp3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ArticleReadingState& state = open(argumentsFor(c.variant, 0, 0, c.textType));
        ASSERT_EQ(state.loadStateView()->status(), DesktopLoadStatus::success);
        EXPECT_EQ(text(shownName(state)), c.title);
        const std::vector<ArticleWidget*> views = paragraphViews(state);
        ASSERT_EQ(views.size(), c.paragraphs);
        // The provider keeps its own list of paragraph widgets. Its size and first entry have to
        // match the page that is open now, or it would still refer to widgets of the page from the
        // previous round.
        EXPECT_EQ(reading().articleDarkWidgetKeyList().size(), qsizetype(c.paragraphs));
        EXPECT_EQ(reading().articleDarkWidgetKeyList().front(), views.front());
        EXPECT_EQ(views.front()->terms().back()->options().isWordWord, c.wordMode);
        EXPECT_TRUE(views.front()->terms().back()->options().isShowMark);
        EXPECT_TRUE(pinyinShown(state));
        ASSERT_NE(state.audioBar(), nullptr);
        EXPECT_TRUE(state.audioBar()->audioUrl().value_or("").endsWith(c.audio))
            << text(state.audioBar()->audioUrl().value_or(""));
        EXPECT_TRUE(state.audioInitFinished());
        EXPECT_TRUE(state.audioBar()->isPlaying());
        grab(c.textType == 1 ? "word_list" : "passage_with_pinyin");
    }
}

// Measures the drawn ink rather than the layout boxes, so an offset caused by the font or the
// alignment is noticed too.
TEST_F(ArticleReadingDeskTopPageTest, EachSyllableOfThePassageIsInkedOverItsCharacter) {
    ArticleReadingState& state = open(argumentsFor(kPassageVariant, 0, 0, 2));
    ASSERT_TRUE(pinyinShown(state));
    int columns = 0;
    for (ArticleWidget* view : paragraphViews(state)) {
        // Reset for each paragraph. No term has this top yet, so the first term is not compared
        // with anything.
        int lastRight = -1;
        int lastTop = -1;
        for (LetterWidget* term : view->terms()) {
            // Terms follow one another along each line without overlapping.
            const QRect place(term->mapTo(view, QPoint(0, 0)), term->size());
            // The same top means the same line. On a new line the left edge starts over, so the
            // comparison is skipped once.
            if (place.top() == lastTop) {
                EXPECT_GE(place.left(), lastRight);
            }
            lastTop = place.top();
            // QRect::right() is the last column inside the rectangle. A term at 10 with width 20
            // has right 29, so 30 is stored and the next term may start there at the earliest.
            lastRight = place.right() + 1;
            for (const auto& [pinyin, characters] : termColumnInkCentres(*term)) {
                SCOPED_TRACE(testing::Message()
                             << text(term->options().dyeWordPin->word.value_or("")) << " at "
                             << place.left());
                // The centres may differ by up to 1.5 pixels, which leaves room for rounding and
                // the uneven shapes of the glyphs.
                EXPECT_NEAR(pinyin, characters, 1.5);
                ++columns;
            }
        }
    }
    // Guards against a pass without any measurement: with no columns found, the loops above would
    // check nothing.
    EXPECT_GT(columns, 20);
}

TEST_F(ArticleReadingDeskTopPageTest, AnEmptyListShowsItsLoadingLineAndAFailedLoadIsRetried) {
    ArticleReadingDeskTopPage::Arguments args = argumentsFor(kWordsVariant, 0, 0, 1);
    // Points the lesson at a directory the server does not have. The lesson's own relative path is
    // appended, which gives the request path checked below.
    args.fileUrlPath2 = base() + QStringLiteral("zeltest/normal_exam/missing/");
    ArticleReadingState& state = open(args);
    ASSERT_EQ(state.loadStateView()->status(), DesktopLoadStatus::error);
    ASSERT_NE(state.loadStateView()->retryButton(), nullptr);
    const QString path = QStringLiteral("/zeltest/normal_exam/missing/v1/essay_0_0.txt");
    // One load may ask for the file more than once, so the number of requests so far is taken as
    // the baseline and the retry only has to exceed it.
    const qsizetype tried = server().requests(path).size();
    EXPECT_GE(tried, 1);

    QTest::mouseClick(state.loadStateView()->retryButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server().requests(path).size() > tried; }, 5000));
    // The request is logged before its answer has been handled, so the end of loading is waited
    // for separately.
    EXPECT_TRUE(QTest::qWaitFor([] { return !reading().state().isLoading; }, 5000));
    settle();
    // The file is still missing, so the retry has to lead back to the error view rather than stay
    // in a loading state.
    EXPECT_EQ(state.loadStateView()->status(), DesktopLoadStatus::error);

    // Loaded, but nothing to show yet.
    ArticleReadingModel loaded = reading().state();
    loaded.loadError = false;
    // A new empty list replaces the shared pointer. Clearing the existing list would also change
    // it for other copies of the model that hold the same pointer.
    loaded.paragraph = std::make_shared<ArticleParagraphs>();
    reading().setState(loaded);
    settle();
    // An empty list without an error counts as loaded, and the waiting text comes from the content
    // itself, not from the load status.
    EXPECT_EQ(state.loadStateView()->status(), DesktopLoadStatus::success);
    EXPECT_TRUE(shownTexts(*state.loadStateView()).contains("加载中…"));
}

TEST_F(ArticleReadingDeskTopPageTest, ThePinyinSwitchFlipsOnlyThePinyinOfItsTextType) {
    // Pointers to members select the flag that has to change and the one that has to stay, so one
    // loop covers both text types.
    const struct {
        const char* name;
        int variant;
        int64_t textType;
        bool ArticleReadingModel::*flipped;
        bool ArticleReadingModel::*kept;
    } cases[] = {
        {"word list", kWordsVariant, 1, &ArticleReadingModel::isShowPyWordWord,
         &ArticleReadingModel::isShowPyArticle},
        {"passage", kPassageVariant, 2, &ArticleReadingModel::isShowPyArticle,
         &ArticleReadingModel::isShowPyWordWord},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ArticleReadingState& state = open(argumentsFor(c.variant, 0, 0, c.textType));
        // Looked up once and used after both taps, so the switch has to change the source of this
        // same image and not replace the widget.
        const auto* icon = state.pinyinSwitch()->findChild<ImageItem*>();
        ASSERT_TRUE(reading().state().*(c.flipped));
        EXPECT_TRUE(icon->source().endsWith("hearset_ic_pinyin_black_n.png"));

        tapper.tap(state.pinyinSwitch());
        settle();
        EXPECT_FALSE(reading().state().*(c.flipped));
        // The other text type's flag is untouched, which would not hold if both shared one
        // setting.
        EXPECT_TRUE(reading().state().*(c.kept));
        EXPECT_FALSE(pinyinShown(state));
        EXPECT_TRUE(icon->source().endsWith("hearset_ic_pinyin_black_p.png"));

        // The second tap restores the shown state, which the next round expects to find because
        // the provider lives on between the pages.
        tapper.tap(state.pinyinSwitch());
        settle();
        EXPECT_TRUE(reading().state().*(c.flipped));
        EXPECT_TRUE(pinyinShown(state));
    }
}

// Each text type has its own stored speed, and both the model and the engine have to take it over.
TEST_F(ArticleReadingDeskTopPageTest, TheReadingSpeedIsReadFromItsOwnKeyWhenTheAudioIsReady) {
    const struct {
        const char* name;
        int variant;
        int64_t textType;
        QLatin1String key;
        QLatin1String otherKey;
    } cases[] = {
        {"word list", kWordsVariant, 1, PreferenceKeys::wordsReadingSpeed2,
         PreferenceKeys::speedValue2},
        {"passage", kPassageVariant, 2, PreferenceKeys::speedValue2,
         PreferenceKeys::wordsReadingSpeed2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The two keys get different values, 1.5 and 0.75, so reading the wrong one gives a
        // visible difference.
        testPreferences().putDouble(c.key, 1.5);
        testPreferences().putDouble(c.otherKey, 0.75);
        open(argumentsFor(c.variant, 0, 0, c.textType));
        EXPECT_EQ(reading().state().speedValue, 1.5);
        // The most recently created engine belongs to the page just opened; engines of earlier
        // rounds may still be in the list.
        EXPECT_EQ(media_.engines.last()->rate(), 1.5);
    }
}

TEST_F(ArticleReadingDeskTopPageTest, TheSettingsTipChangesAndKeepsThePassageSettings) {
    ArticleReadingState& state = open(argumentsFor(kPassageVariant, 0, 0, 2));
    ASSERT_TRUE(reading().state().is400More);
    // Played up to the 400-character mark of its teacher's reading.
    EXPECT_EQ(state.audioBar()->limitedDuration(), 41020);
    // While the limit applies, the bar reports it as its duration, so both values are 41020 here.
    EXPECT_EQ(state.audioBar()->duration(), 41020);
    const auto* icon = state.settingsAction()->findChild<ImageItem*>();
    EXPECT_TRUE(icon->source().endsWith("actionbar_ic_hearset_n@2x.png"));

    // A tap on the anchor opens the tip, which then fades in; its controls are used after the fade
    // has ended.
    tapAnchor(state.settingsAction());
    fade();
    ASSERT_TRUE(state.settingTooltipController().isShown());
    EXPECT_TRUE(reading().state().isExpandedSetting);
    EXPECT_TRUE(icon->source().endsWith("actionbar_ic_hearset_p@2x.png"));
    // Searched from the window, because the tip's content is shown in the overlay and not inside
    // the page.
    auto* settings = overlay_.window.findChild<ArticleReadingSetting*>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->isVisible());
    grab("settings_popover");

    // The speed steps on from 1x, is stored and reaches the playing audio.
    tapper.tap(settings->speedControl());
    EXPECT_EQ(testPreferences().getDouble(PreferenceKeys::speedValue2), 1.5);
    // The stored value alone would not prove that the change took effect at once, so the rate of
    // the running engine is checked as well.
    EXPECT_EQ(media_.engines.last()->rate(), 1.5);
    // The whole passage is shown, and its audio plays to the end.
    tapper.tap(settings->switchOf(ArticleReadingSetting::Switch::endMark));
    settle();
    EXPECT_FALSE(reading().state().is400More);
    EXPECT_FALSE(testPreferences().getBool(PreferenceKeys::isShowEndMark));
    // Has to come before the comparison below: an empty optional also differs from 41020 and would
    // let that check pass without a real length.
    ASSERT_TRUE(state.audioBar()->totalDuration());
    EXPECT_NE(state.audioBar()->totalDuration(), 41020);
    EXPECT_EQ(state.audioBar()->duration(), state.audioBar()->totalDuration());
    // Switching the mark off must not drop or repeat paragraphs of the text.
    EXPECT_EQ(paragraphViews(state).size(), 2u);

    tapper.tap(settings->confirmButton());
    fade();
    EXPECT_FALSE(state.settingTooltipController().isShown());
    EXPECT_FALSE(reading().state().isExpandedSetting);
    EXPECT_TRUE(icon->source().endsWith("actionbar_ic_hearset_n@2x.png"));

    // The next page reads them back.
    ArticleReadingState& again = open(argumentsFor(kPassageVariant, 0, 0, 2));
    EXPECT_FALSE(reading().state().is400More);
    EXPECT_EQ(media_.engines.last()->rate(), 1.5);
    // With the mark switched off there is no limit at all, as opposed to a limit equal to the full
    // length.
    EXPECT_EQ(again.audioBar()->limitedDuration(), std::nullopt);
}

TEST_F(ArticleReadingDeskTopPageTest, TheWordListSettingsKeepTheWordSpeedApart) {
    ArticleReadingState& state = open(argumentsFor(kWordsVariant, 0, 0, 1));
    tapAnchor(state.settingsAction());
    fade();
    // Word lists get a settings widget of a different type from the passages, so the lookup
    // differs from the test above.
    auto* settings = overlay_.window.findChild<ERSetting*>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->isVisible());
    tapper.tap(settings->speedControl());
    EXPECT_EQ(testPreferences().getDouble(PreferenceKeys::wordsReadingSpeed2), 1.5);
    // The passage key keeps 1.0 while the word key steps to 1.5, so a change made in a word list
    // does not carry over to passages.
    EXPECT_EQ(testPreferences().getDouble(PreferenceKeys::speedValue2), 1.0);
    EXPECT_EQ(media_.engines.last()->rate(), 1.5);
}

// The explanation is a dialog on top of the open tip, so it is recognised by its overlay tag and
// then by the five mark names it lists.
TEST_F(ArticleReadingDeskTopPageTest, TheMarkExplanationOpensFromThePassageSettings) {
    ArticleReadingState& state = open(argumentsFor(kPassageVariant, 0, 0, 2));
    tapAnchor(state.settingsAction());
    fade();
    auto* settings = overlay_.window.findChild<ArticleReadingSetting*>();
    ASSERT_NE(settings, nullptr);
    tapper.tap(settings->legendControl());
    overlay_.settleShows();
    ASSERT_EQ(overlay_.openTags(), QStringList{"mark_explain"});
    const QStringList shown = shownTexts(overlay_.window);
    for (const char* mark : {"断句", "重音", "变调", "易错字", "400字"}) {
        EXPECT_TRUE(shown.contains(QString::fromUtf8(mark))) << mark;
    }
    grab("mark_explanation");
    // Closes the dialog before TearDown destroys the page underneath it.
    overlay_.dismissAll();
}

TEST_F(ArticleReadingDeskTopPageTest, EachLearnTypeShowsItsButtons) {
    // The empty type and "3" give the test button alone, "2" the recording button alone, "1" both
    // and "4" neither. The link to the records is expected for each of them.
    const struct {
        const char* learnType;
        bool recording;
        bool test;
    } cases[] = {
        {"", false, true},  {"1", true, true},   {"2", true, false},
        {"3", false, true}, {"4", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.learnType);
        const QString learnType = QString::fromLatin1(c.learnType);
        // The rule is checked once as a plain function and then again through the buttons on the
        // page, so a wrong rule can be told from a page that ignores it.
        EXPECT_EQ(article_reading_desk_top::footerButtonsFor(learnType),
                  (article_reading_desk_top::FooterButtons{c.recording, c.test}));
        ArticleReadingState& state = open(argumentsFor(kWordsVariant, 0, 0, 1, learnType));
        EXPECT_EQ(state.recordingButton() != nullptr, c.recording);
        EXPECT_EQ(state.testButton() != nullptr, c.test);
        ASSERT_NE(state.recordsLink(), nullptr);
        if (c.recording && !c.test) {
            EXPECT_GT(state.recordingButton()->width(), 0);
        }
    }
    // Alone, the free reading's button is the wider one.
    ArticleReadingState& both = open(argumentsFor(kWordsVariant, 0, 0, 1, "1"));
    // Copied before the next open(), which destroys the page behind the reference it is read from.
    const int usual = both.recordingButton()->width();
    ArticleReadingState& alone = open(argumentsFor(kWordsVariant, 0, 0, 1, "2"));
    EXPECT_GT(alone.recordingButton()->width(), usual);
}

TEST_F(ArticleReadingDeskTopPageTest, EachLinkOpensItsPageWithThePassageShown) {
    ArticleReadingDeskTopPage::Arguments args = argumentsFor(kPassageVariant, 0, 0, 2, "1");
    ArticleReadingState& state = open(args);
    // A reference to the provider's model, so the arguments are compared with the passage the page
    // is showing.
    const ArticleReadingModel& model = reading().state();

    tapper.tap(state.recordingButton());
    ASSERT_EQ(recordings.size(), 1u);
    const ArticleReadingRecordDesktopPageArgs& recording = recordings.front();
    EXPECT_EQ(recording.title, "作品1号");
    EXPECT_EQ(recording.contentId, "ne-p-0");
    EXPECT_EQ(recording.courseId, "ne-base-1");
    EXPECT_EQ(recording.contentIndex, 0);
    EXPECT_EQ(recording.textType, 2);
    // Without a task the identifier has to stay unset, which is different from a task numbered 0.
    EXPECT_EQ(recording.taskId, std::nullopt);
    EXPECT_EQ(recording.learnType, "1");
    EXPECT_EQ(recording.testString, model.testString);
    EXPECT_EQ(recording.paragraph.size(), model.paragraph->size());
    // Opening the recording page stops the teacher's audio. The flag stays set because the bar had
    // already started, so no later start is there to consume it.
    EXPECT_FALSE(state.audioBar()->isPlaying());
    EXPECT_TRUE(state.needPauseAudio());

    tapper.tap(state.recordsLink());
    ASSERT_EQ(records.size(), 1u);
    // The records page gets an empty title, unlike the recording page, while the identifiers and
    // paragraphs are passed in the same way.
    EXPECT_EQ(records.front().title, "");
    EXPECT_EQ(records.front().contentId, "ne-p-0");
    EXPECT_EQ(records.front().courseId, "ne-base-1");
    EXPECT_EQ(records.front().learnType, "1");
    EXPECT_EQ(records.front().paragraph.size(), model.paragraph->size());

    tapper.tap(state.testButton());
    // The test page may open some time after the tap, so its arguments are waited for; the two
    // links above are checked right after their taps.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !tests.empty(); }, 5000));
    EXPECT_EQ(tests.front().textType, 2);
    EXPECT_EQ(tests.front().contentId, "ne-p-0");
    EXPECT_EQ(tests.front().learnType, "1");
    EXPECT_EQ(tests.front().taskId, std::nullopt);
}

TEST_F(ArticleReadingDeskTopPageTest, AnAudioBarReadyAfterTheLearnerLeftPausesInsteadOfStarting) {
    ArticleReadingDeskTopPage::Arguments args = argumentsFor(kWordsVariant, 0, 0, 1, "1");
    // A speed that differs from the default, so that the last check can tell whether the bar's
    // start applied it.
    testPreferences().putDouble(PreferenceKeys::wordsReadingSpeed2, 2.0);
    // Built by hand because open() ends with settle(), which would let the audio bar start before
    // the learner leaves.
    page_ = std::make_unique<ArticleReadingDeskTopPage>(std::move(args), testNormalExamServices(),
                                                        media_.environment(), &overlay_.window);
    page_->setGeometry(overlay_.window.rect());
    page_->show();
    ArticleReadingState& state = *page_->state();
    ASSERT_TRUE(QTest::qWaitFor([] { return !reading().state().paragraph->empty(); }, 10000));
    QCoreApplication::processEvents();
    // The fake scheduler has not been moved yet, so the text is loaded while the bar is still
    // waiting.
    ASSERT_FALSE(state.audioInitFinished());
    tapper.tap(state.recordsLink());
    ASSERT_EQ(records.size(), 1u);
    // Only now does the bar become ready. It finds the pause request, stays silent and clears the
    // request, so a later start is not blocked by it.
    settle();
    EXPECT_TRUE(state.audioInitFinished());
    EXPECT_FALSE(state.needPauseAudio());
    EXPECT_FALSE(state.audioBar()->isPlaying());
    // The stored speed is not applied on this path, because the bar pauses instead of going
    // through its normal start.
    EXPECT_NE(media_.engines.last()->rate(), 2.0);
}

// After a change in the catalogue the links have to take the lesson from the current state and not
// from the arguments the page was opened with.
TEST_F(ArticleReadingDeskTopPageTest, AnotherPassageChosenInTheCatalogueIsTheOneTheLinksTake) {
    ArticleReadingState& state = open(argumentsFor(kWordsVariant, 0, 0, 1, "1"));
    tapAnchor(state.catalogueAnchor());
    fade();
    ASSERT_TRUE(state.chapterTooltipController().isShown());
    auto* catalogue = overlay_.window.findChild<LessonCatalogueTile*>();
    ASSERT_NE(catalogue, nullptr);
    // Chapter two has no lessons: the second row is the lesson of chapter three.
    ASSERT_EQ(catalogue->rows().size(), 2u);
    grab("catalogue_popover");
    // The third chapter opens on a tap of its heading.
    ASSERT_EQ(catalogue->chapters().size(), 3u);
    // The row of a closed chapter exists but cannot be tapped until its heading has been opened.
    tapper.tap(catalogue->chapters()[2]->header());
    settle();
    // Looked up again because opening a chapter can rebuild the catalogue and leave the earlier
    // pointer invalid.
    catalogue = overlay_.window.findChild<LessonCatalogueTile*>();
    ASSERT_TRUE(catalogue->rows()[1]->isVisible());
    tapper.tap(catalogue->rows()[1]);
    fade();
    EXPECT_FALSE(state.chapterTooltipController().isShown());
    // The change is applied after a delay of its own, so the limit is that delay plus five seconds
    // for the rest.
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return reading().state().currentContentName() == QStringLiteral("词语二"); },
        LessonCatalogueTile::kChangeDelayMs + 5000));
    // The name changes before the new text has arrived, so the end of loading needs a second wait
    // before the views are checked.
    ASSERT_TRUE(QTest::qWaitFor([] { return !reading().state().isLoading; }, 5000));
    settle();
    EXPECT_EQ(text(shownName(state)), "词语二");
    EXPECT_TRUE(state.audioBar()->audioUrl().value_or("").endsWith("words/v1/essay_1_0.mp3"));

    tapper.tap(state.recordingButton());
    tapper.tap(state.recordsLink());
    ASSERT_EQ(recordings.size(), 1u);
    EXPECT_EQ(recordings.front().contentId, "ne-w-1");
    EXPECT_EQ(recordings.front().title, "词语二");
    // The index counts lessons through the whole catalogue: chapter one has one lesson and chapter
    // two none, so the first lesson of chapter three has index 1, not 0.
    EXPECT_EQ(recordings.front().contentIndex, 1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records.front().contentId, "ne-w-1");
}

TEST_F(ArticleReadingDeskTopPageTest, WithATaskThePassageStaysAndTheTestCarriesTheTask) {
    // The empty learn type leaves the test button as the only one, and that button is the one that
    // has to carry the task.
    ArticleReadingDeskTopPage::Arguments args = argumentsFor(kWordsVariant, 0, 0, 1, "");
    args.taskId = 77;
    args.taskChapterIndex = 0;
    ArticleReadingState& state = open(args);
    tapAnchor(state.catalogueAnchor());
    fade();
    // The tap is answered with a toast instead of the tip. The catalogue must not be built at all,
    // and the audio bar keeps the lesson it had.
    EXPECT_EQ(toasts_.last(), "任务不得切换短文");
    EXPECT_FALSE(state.chapterTooltipController().isShown());
    EXPECT_EQ(overlay_.window.findChild<LessonCatalogueTile*>(), nullptr);
    EXPECT_EQ(state.audioBar()->contentId(), "ne-w-0");

    tapper.tap(state.testButton());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !tests.empty(); }, 5000));
    // The task number set in the arguments has to arrive unchanged, together with the lesson that
    // could not be switched.
    EXPECT_EQ(tests.front().taskId, 77);
    EXPECT_EQ(tests.front().contentId, "ne-w-0");
    EXPECT_EQ(tests.front().learnType, "");
}

}  // namespace
