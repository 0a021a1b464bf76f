/*
 * Runs the desktop topic page on a navigator in a test window and drives it by taps, dialog
 * answers and time. The page fills the shared topic provider from the server's files, and the
 * tests check the widgets and that state together. Preparation, talk and count-down follow a media
 * clock moved by hand, whereas replies, ripples and transitions take real time and are waited for.
 * The page is looked up by its type, so a test that opens it repeatedly must first leave it,
 * release the closed routes and settle. The exam flag and the page builders are global and are
 * reset around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include <nlohmann/json.hpp>

#include "database/app_database.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "framework/service_settings.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/route/navigator.h"
#include "lib_base/route/shared_axis_transition.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "main/app_init.h"
#include "motion_wait.h"
#include "new/base/page_builders/normal_exam_result_desk_top_page_builder.h"
#include "new/pages/main/main_logic.h"
#include "new/pages/main/main_shell_hooks.h"
#include "new/route/navigator_wrapper.h"
#include "normal_exam/exam_tab_main_logic.h"
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"
#include "page/exam/normal_exam/topic/right_article_sheet.h"
#include "page/exam/normal_exam/topic/topic_article_tool_tips.h"
#include "page/exam/normal_exam/topic/topic_record_page_builder.h"
#include "page/exam/normal_exam/topic_provider.h"
#include "page/windows/practice/exam_testing.h"
#include "page/windows/practice/normal_exam_record_desktop_page_builder.h"
#include "page/windows/practice/page/normal_exam/topic/essay_widget.h"
#include "page/windows/practice/page/normal_exam/topic/topic_article_desktop_page.h"
#include "page/windows/practice/page/normal_exam/topic/topic_desktop_page.h"
#include "standin_server.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/dialog_overlay_fixture.h"
#include "support/fake_speech_host.h"
#include "support/normal_exam_services.h"
#include "support/provider_container.h"
#include "support/route_test_pages.h"
#include "support/test_app_context.h"
#include "utils/compute_manager.h"
#include "utils/file_utils.h"
#include "utils/toast_utils.h"
#include "widget/audio_player/desktop/machine_result_audio_desktop_player.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/test_progress_bar/test_progress_bar.h"
#include "widget/text/custom_text.h"
#include "widget/text/long_text_with_ellipsis.h"

namespace {

// The server answers paths below this folder without a script; a test scripts one only when it
// wants a failing or different reply.
const QString kTopicFolder = QStringLiteral("/zeltest/normal_exam/topic/");
// An essay of three paragraphs, split by the paragraph mark.
const QByteArray kMarkedEssay =
    QByteArray("我的愿望是当一名老师。#*我想站在讲台上。#*我会努力学习。");

// An empty `audio` means that the essay has no recording, which changes both the hint and the
// player of its tab.
NormalExamCourseTopicEssayEntity essay(const QString& title, const QUrl& text,
                                       const QString& audio) {
    NormalExamCourseTopicEssayEntity entity;
    entity.title = title;
    entity.tag = QStringLiteral("标签");
    entity.textUrl = text.toString();
    entity.audioUrl = audio;
    return entity;
}

// One topic page on the exam tab's navigator, over the stand-in's topic files, a fresh database
// and a media clock the test moves by hand.
class TopicDesktopPageTest : public ::testing::Test {
protected:
    // The clock is made first because the context takes it, and the page's media environment later
    // uses the same one. The settings, registry, services, database and compute worker follow
    // before the window, so a page opened by a test finds them ready.
    void SetUp() override {
        ASSERT_TRUE(server.isRunning());
        clock = std::make_shared<FakeMediaScheduler>();
        context = std::make_unique<TestAppContext>(nullptr, &speechHost.messenger, clock);
        globalProvider().setContainer(std::make_shared<ProviderContainer>());
        ServiceSettings settings = TestAppContext::loopbackSettings();
        settings.apiBase = server.baseUrl().toString();
        settings.contentBase = server.baseUrl().toString();
        context->useSettings(settings);
        FileUtils::initFileLocalPath();
        initializeEntityRegistry();
        setupServiceLocator(getIt());
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        QCoro::waitFor(appContext().compute().initialize());
        // The reply is scripted for many uses because several tests open the page more than once,
        // and a load asks for the essay again.
        ASSERT_TRUE(server.script(StandinServer::Script(QStringLiteral("/marked_essay.txt"))
                                      .body(kMarkedEssay)
                                      .contentType(QStringLiteral("text/plain"))
                                      .times(100)));
        window = std::make_unique<OverlayWindow>(QSize(1280, 800));
        host = std::make_unique<FakeMainTabHost>(QList<NavigatorKey*>{&key});
        tab = showExamTestTab(key, window->page);
        // The pages that the topic leads to are replaced by bare widgets. The builders keep the
        // arguments or count the calls, so a test can tell where the navigation went without
        // building those pages.
        NormalExamRecordDesktopPageBuilder::set(
            [this](const NormalExamRecordDesktopPageArgs& args) -> QWidget* {
                recordPages.push_back(args);
                return new QWidget;
            });
        NormalExamResultDeskTopPageBuilder::set(
            [this](const NormalExamResultDeskTopPageArgs& args) -> QWidget* {
                resultPages.push_back(args);
                return new QWidget;
            });
        TopicRecordPageBuilder::set([this](const TopicRecordPageArgs&) -> QWidget* {
            ++finishPages;
            return new QWidget;
        });
        // The flag is global, so one left up by an earlier test would make this page look as if an
        // exam were running.
        setExamTesting(false);
    }

    // Dialogs go first, then the tab with its routes. Closed routes and pending events are worked
    // off while the host, the window and the context still exist, and the context goes last
    // because the widgets use its services until they are gone.
    void TearDown() override {
        window->dismissAll();
        delete tab;
        releaseClosedRoutes();
        settle();
        host.reset();
        // The builders hold a pointer to this fixture. Left in place, they would write into a
        // destroyed object the next time such a page was opened.
        NormalExamRecordDesktopPageBuilder::set({});
        NormalExamResultDeskTopPageBuilder::set({});
        TopicRecordPageBuilder::set({});
        ones().clearPageNames();
        window.reset();
        context.reset();
    }

    // The tests rely on this layout: essay 0 has three marked paragraphs and a recording, essay 1
    // has no recording, and essay 2 has one again.
    NormalExamCourseContentEntity content() const {
        NormalExamCourseContentEntity topic;
        topic.contentId = QStringLiteral("ne-t-0");
        topic.courseId = QStringLiteral("ne-base-1");
        topic.contentName = QStringLiteral("我的愿望");
        topic.contentIndex = 0;
        topic.secretBookUrl = server.url(kTopicFolder + "secret_book_0.json").toString();
        topic.essays = std::vector<NormalExamCourseTopicEssayEntity>{
            essay(QStringLiteral("当老师"), server.url(QStringLiteral("/marked_essay.txt")),
                  server.url(kTopicFolder + "essay_0_0.mp3").toString()),
            essay(QStringLiteral("看大海"), server.url(kTopicFolder + "essay_0_1.txt"), QString()),
            essay(QStringLiteral("学游泳"), server.url(kTopicFolder + "essay_0_2.txt"),
                  server.url(kTopicFolder + "essay_0_2.mp3").toString())};
        return topic;
    }

    // Opens the page and waits until its tips and every essay are on show.
    TopicDesktopPage* open(std::optional<int64_t> taskId = std::nullopt) {
        return openTopic({content(), 3, false, taskId, std::nullopt, 0});
    }
    // Waits in turn for the essays and for the end of the push transition. The waits are EXPECTs,
    // so after a timeout the function still returns, possibly with null, and callers must check
    // the pointer.
    TopicDesktopPage* openTopic(const TopicDesktopPage::Arguments& args) {
        ones().to(
            [this, args] { return new TopicDesktopPage(args, testNormalExamServices(), media()); });
        EXPECT_TRUE(QTest::qWaitFor(
            [this] {
                TopicDesktopPage* shown = page();
                if (!shown || !shown->articleView()) {
                    return false;
                }
                const std::vector<ArticleParagraphs>& articles = topic().state().articles;
                // The check for an empty list is needed because none_of() is true for an empty
                // range, which would end the wait before the load had made any slots.
                return !articles.empty() &&
                       std::none_of(articles.begin(), articles.end(),
                                    [](const ArticleParagraphs& essay) { return essay.empty(); });
            },
            20000));
        // The push's transition shows a picture of the page's first frame until it ends.
        EXPECT_TRUE(waitForStill(window->window));
        settle();
        return page();
    }

    // Opens a topic whose load fails and waits for its error view.
    TopicDesktopPage* openFailed(const TopicDesktopPage::Arguments& args) {
        // Waits for the error view but not for the end of the transition, so a caller that takes a
        // picture has to wait for that itself.
        ones().to(
            [this, args] { return new TopicDesktopPage(args, testNormalExamServices(), media()); });
        EXPECT_TRUE(QTest::qWaitFor(
            [this] {
                return page() && page()->loadStateView() &&
                       page()->loadStateView()->status() == DesktopLoadStatus::error;
            },
            20000));
        return page();
    }

    // Hands out the same clock that the context got in SetUp, so one pass() moves the page's media
    // and the test's timing together.
    MediaEnvironment media() { return {engines.factory(), clock.get(), &appContext().tasks()}; }

    // Null when no page is on show. The lookup is by type, so with two pages in the window it
    // would be unclear which one is returned.
    TopicDesktopPage* page() const { return window->window.findChild<TopicDesktopPage*>(); }
    int routeCount() const { return static_cast<int>(key.currentState()->routes().size()); }
    // This is the globally shared provider that the page also works on, so a change made here
    // reaches the page and the other way round.
    static TopicProvider& topic() { return globalProvider().readNotifier(topicProvider); }

    // Handling a layout request can post another one to a parent, so a single round could stop
    // halfway. The rounds are limited to five so that a widget that keeps posting cannot hang the
    // test.
    void settle() {
        for (int round = 0; round < 5; ++round) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        window->settle();
    }

    // A guarded tap runs once its ripple has spread, a moment later on the real clock.
    void tap(QWidget* control) {
        // The control's action may only run after the ripple, so the function returns once the
        // animations are still and the events they caused are handled. Callers can then check the
        // outcome directly.
        tapper.tap(control);
        EXPECT_TRUE(waitForStillApp());
        settle();
    }

    // Moves the media clock on a second at a time, the event loop let run between.
    void pass(int seconds) { advanceSeconds(*clock, seconds); }

    // Taps "练习" and lets the one-second preparation end, so that the talk is recorded.
    void startTest(TopicDesktopPage& shown) {
        // A failed ASSERT leaves only this helper, so callers check HasFatalFailure() straight
        // after it. The progress bar appears with the tap, but testing() turns true only when the
        // preparation second has passed on the media clock.
        ASSERT_NE(shown.practiceButton(), nullptr);
        tap(shown.practiceButton());
        ASSERT_NE(shown.progressBar(), nullptr);
        pass(1);
        ASSERT_TRUE(shown.progressBar()->testing());
    }

    // Returns the prompt's options, so a test can answer by calling onCancel or onConfirm instead
    // of finding the buttons. Without a prompt it records a failure and returns empty options;
    // callers therefore check HasFailure() before they call anything in them.
    BaseDialogDesktopOptions interruptPrompt() {
        window->settleShows();
        for (const DialogOverlay::DialogInfo& info : window->overlay->dialogs()) {
            if (info.tag != TopicProvider::kInterruptDialogTag) {
                continue;
            }
            // The dialog's content can be the builder itself or a widget that contains it, so both
            // are tried.
            auto* dialog = qobject_cast<BaseDialogDesktopBuilder*>(info.content);
            if (!dialog) {
                dialog = info.content->findChild<BaseDialogDesktopBuilder*>();
            }
            if (dialog) {
                return dialog->options();
            }
        }
        ADD_FAILURE() << "no interrupt prompt is shown";
        return {};
    }

    // Visibility is judged relative to `root`: text in a hidden branch below it is left out,
    // whatever the state of the widgets above it.
    static QStringList shownTexts(QWidget& root) {
        QStringList texts;
        for (CustomText* text : root.findChildren<CustomText*>()) {
            if (text->isVisibleTo(&root)) {
                texts.append(text->displayedText());
            }
        }
        return texts;
    }

    // What the window system shows of `widget`: the window's backing store at its place.
    QImage onScreen(const QWidget& widget) const {
        // The rectangle is in widget coordinates and matches the picture's pixels at a device
        // pixel ratio of 1. The fixed image format lets the result be compared with a widget's own
        // grab converted in the same way.
        const QRect place(widget.mapTo(&window->window, QPoint(0, 0)), widget.size());
        return window->window.screen()
            ->grabWindow(window->window.winId())
            .toImage()
            .copy(place)
            .convertToFormat(QImage::Format_RGB32);
    }

    // Empty when no toast is current. Tests call show({}) before the step they check, so that a
    // toast from earlier cannot pass for the new one.
    static QString toastText() {
        const auto& current = toastUtils().current();
        return current ? current->message : QString();
    }

    // The speech host and the engines are declared before the context and so outlive it; the
    // context takes the speech host's messenger by pointer. In the same way `key` comes before the
    // host that is given its address.
    StandinServer server;
    FakeSpeechHost speechHost;
    std::shared_ptr<FakeMediaScheduler> clock;
    FakeMediaEngines engines;
    std::unique_ptr<TestAppContext> context;
    std::unique_ptr<OverlayWindow> window;
    NavigatorKey key;
    std::unique_ptr<FakeMainTabHost> host;
    // A plain pointer that TearDown deletes, before the window it is shown in.
    NavigatorWrapper* tab = nullptr;
    ControlsTapper tapper;
    std::vector<NormalExamRecordDesktopPageArgs> recordPages;
    std::vector<NormalExamResultDeskTopPageArgs> resultPages;
    int finishPages = 0;
};

TEST(EssayWidgetTest, EachParagraphIsShownOnceAndAnUnmarkedEssayWhole) {
    // Makes empty paragraphs, because in these cases the shown text is taken from the raw string
    // and the parsed result matters by its count.
    const auto paragraphs = [](size_t count) { return ArticleParagraphs(count); };
    // The text is split at the mark #* and not at blank lines, so an unmarked text with a blank
    // line stays one block. In the third case the middle part is a single space and drops out:
    // three parsed paragraphs give two blocks. With no parsed paragraph nothing is shown, although
    // the text has a mark.
    const struct {
        const char* name;
        QString raw;
        size_t paragraphCount;
        QStringList blocks;
    } cases[] = {
        {"three marked paragraphs",
         QStringLiteral("一。#*二。#*三。"),
         3,
         {QStringLiteral("一。"), QStringLiteral("二。"), QStringLiteral("三。")}},
        {"no marks", QStringLiteral("一。\n\n二。"), 1, {QStringLiteral("一。\n\n二。")}},
        {"an empty paragraph is left out",
         QStringLiteral("一。#* #*三。"),
         3,
         {QStringLiteral("一。"), QStringLiteral("三。")}},
        {"not parsed yet", QStringLiteral("一。#*二。"), 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EssayWidget::blockTexts(c.raw, paragraphs(c.paragraphCount)), c.blocks);
        EssayWidget widget(c.raw, paragraphs(c.paragraphCount), FontStyleType::normal);
        ASSERT_EQ(widget.blocks().size(), c.blocks.size());
        for (qsizetype i = 0; i < c.blocks.size(); ++i) {
            EXPECT_EQ(widget.blocks()[i]->text(), c.blocks[i]);
            EXPECT_EQ(widget.blocks()[i]->options().maxLength, 2000);
            EXPECT_FALSE(widget.blocks()[i]->options().showToggle);
        }
    }
}

TEST(TopicArticleHintTest, TheHintAndPlayerFollowTheCurrentEssaysRecording) {
    // An empty address and an index past the end (3 in a list of one) both count as no recording.
    // The hint must follow from the same answer as the player, otherwise the page would invite the
    // user to listen without offering anything to play.
    const struct {
        const char* name;
        QStringList urls;
        int64_t current;
        QString recording;
    } cases[] = {
        {"a recording", {QStringLiteral("a.mp3"), QString()}, 0, QStringLiteral("a.mp3")},
        {"an empty address", {QStringLiteral("a.mp3"), QString()}, 1, QString()},
        {"an index beyond the addresses", {QStringLiteral("a.mp3")}, 3, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TopicModel model;
        model.mp3Urls = c.urls;
        model.currentArticleIndex = c.current;
        EXPECT_EQ(TopicArticleDesktopPage::recordingOf(model), c.recording);
        EXPECT_EQ(TopicArticleDesktopPage::hintFor(model),
                  c.recording.isEmpty() ? QStringLiteral("参考范文示例，填充说话素材")
                                        : QStringLiteral("听范音，找找自然说话的语气"));
    }
}

TEST_F(TopicDesktopPageTest, TheStudyViewShowsTheTipsAndEachEssayInItsTab) {
    TopicDesktopPage* shown = open();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->studyView(), nullptr);
    EXPECT_EQ(shown->testView(), nullptr);
    const QStringList texts = shownTexts(*shown);
    for (const char* text : {"我的愿望", "更换", "注意要点", "围绕一个愿望展开，不要跑题",
                             "思路拓展", "结尾：为了实现它，我……", "练习", "测试记录"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    }
    EXPECT_NE(shown->topicPicture(), nullptr);
    // 307 * 1.2 is 368.4, so the expected width is 368.
    EXPECT_EQ(shown->tipsColumn()->width(), qRound(307 * 1.2));

    TopicArticleDesktopPage& essays = *shown->articleView();
    EXPECT_EQ(essays.loadingView(), nullptr);
    ASSERT_NE(essays.tabBar(), nullptr);
    const QList<EssayWidget*> pages = essays.essays();
    ASSERT_EQ(pages.size(), 3);
    // The marked essay shows each of its paragraphs once; the others have none and show whole.
    QStringList marked;
    for (LongTextWithEllipsis* block : pages[0]->blocks()) {
        marked.append(block->text());
    }
    EXPECT_EQ(marked,
              (QStringList{QStringLiteral("我的愿望是当一名老师。"),
                           QStringLiteral("我想站在讲台上。"), QStringLiteral("我会努力学习。")}));
    ASSERT_EQ(pages[1]->blocks().size(), 1);
    EXPECT_TRUE(pages[1]->blocks()[0]->text().startsWith(QStringLiteral("我有一个小小的愿望")));
    EXPECT_EQ(essays.hint()->displayedText(), QStringLiteral("听范音，找找自然说话的语气"));
    ASSERT_NE(essays.player(), nullptr);
    EXPECT_EQ(essays.player()->objectName(), topic().audioPlayerKey());
    ASSERT_TRUE(saveControlGrab(window->window, "topic_desktop_study"));

    // The second essay has no recording: the other hint and no player.
    topic().tabController()->setIndex(1);
    settle();
    EXPECT_EQ(topic().state().currentArticleIndex, 1);
    EXPECT_EQ(essays.hint()->displayedText(), QStringLiteral("参考范文示例，填充说话素材"));
    EXPECT_EQ(essays.player(), nullptr);
}

TEST_F(TopicDesktopPageTest, TheEssayPickerMovesTheTabsAndReopensWhereItsAnchorMoved) {
    TopicDesktopPage* shown = open();
    ASSERT_NE(shown, nullptr);
    TopicArticleDesktopPage& essays = *shown->articleView();
    ASSERT_NE(essays.pickerAnchor(), nullptr);
    tap(essays.pickerAnchor());
    ASSERT_NE(essays.picker()->bubble(), nullptr);
    EXPECT_TRUE(essays.pickerController().isShown());
    auto* list = essays.picker()->bubble()->findChild<TopicCourseList*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rowCount(), 3);
    EXPECT_TRUE(waitForStillApp());
    ASSERT_TRUE(saveControlGrab(window->window, "topic_desktop_essay_picker"));

    // The window grows: the picker closes and opens again under the moved anchor.
    const int generation = essays.pickerGeneration();
    window->window.resize(1400, 820);
    window->page->resize(1400, 820);
    tab->resize(1400, 820);
    ASSERT_TRUE(QTest::qWaitFor([&] { return essays.pickerGeneration() > generation; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return essays.picker() && essays.picker()->bubble() &&
                   essays.pickerController().isShown();
        },
        5000));
    EXPECT_TRUE(waitForStillApp());
    QWidget* anchor = essays.pickerAnchor();
    const QPoint anchorBottom =
        anchor->mapTo(&window->window, QPoint(anchor->width() / 2, anchor->height()));
    // The two checks together say that the middle of the anchor lies between the left and right
    // edges of the bubble; the bubble need not be centred on it.
    const QRect bubble = essays.picker()->bubble()->geometry();
    EXPECT_LE(bubble.left(), anchorBottom.x());
    EXPECT_GE(bubble.right(), anchorBottom.x());

    // Choosing the third essay moves the tabs to it and closes the picker.
    list = essays.picker()->bubble()->findChild<TopicCourseList*>();
    ASSERT_NE(list, nullptr);
    // Row 2 is the third essay. The state and the tab controller are both checked, since the
    // picker has to move them together.
    tap(list->rowOf(2));
    EXPECT_EQ(topic().state().currentArticleIndex, 2);
    EXPECT_EQ(topic().tabController()->index(), 2);
    EXPECT_FALSE(essays.pickerController().isShown());
}

TEST_F(TopicDesktopPageTest, TheTopicPillOpensThePickerOnlyOutsideTestsAndTasks) {
    // A task fixes its topic, so the tap is refused with a toast. During a test it is refused
    // without one, and the empty toast in that row is part of the check.
    const struct {
        const char* name;
        std::optional<int64_t> taskId;
        bool testing;
        bool opens;
        QString toast;
    } cases[] = {
        {"a course topic", std::nullopt, false, true, QString()},
        {"a task's topic", 7, false, false, QStringLiteral("任务不得切换命题")},
        {"during a test", std::nullopt, true, false, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toastUtils().show({});
        TopicDesktopPage* shown = open(c.taskId);
        ASSERT_NE(shown, nullptr);
        if (c.testing) {
            startTest(*shown);
            ASSERT_FALSE(HasFatalFailure());
        }
        tap(shown->topicPill());
        EXPECT_EQ(shown->topicTipController().isShown(), c.opens);
        EXPECT_EQ(shown->topicTips()->bubble() != nullptr, c.opens);
        EXPECT_EQ(toastText(), c.toast);
        if (c.opens) {
            // Closes the tip before the page is left, so that no bubble is carried over into the
            // next case.
            shown->topicTipController().hideTip();
            EXPECT_TRUE(waitForStillApp());
            ASSERT_TRUE(saveControlGrab(window->window, "topic_desktop_topic_picker_closed"));
        }
        // The exam flag and the test are taken down before the route is popped, so the third case
        // does not leave a running test to the next open. page() must then be null, or the next
        // pass could find the old page.
        setExamTesting(false);
        topic().stopTesting(true);
        ones().back();
        releaseClosedRoutes();
        settle();
        ASSERT_EQ(page(), nullptr);
    }
}

TEST_F(TopicDesktopPageTest, ATalkUnderAMinuteIsRefusedAndOneOfAMinuteIsSubmitted) {
    // The limit includes its boundary: 59 seconds are refused and 60 are enough.
    const struct {
        const char* name;
        int spokenSeconds;
        bool submitted;
    } cases[] = {
        {"59 seconds", 59, false},
        {"60 seconds", 60, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resultPages.clear();
        finishPages = 0;
        TopicDesktopPage* shown = open();
        ASSERT_NE(shown, nullptr);
        startTest(*shown);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(isExamTesting());
        EXPECT_TRUE(topic().state().isStarTesting);
        EXPECT_EQ(shown->practiceButton(), nullptr);
        EXPECT_EQ(shown->recordLink(), nullptr);
        // The talk counts from the end of the preparation. Its start equals the clock's present
        // time here, so the seconds passed next are exactly the length of the talk.
        EXPECT_EQ(shown->recordStartMs(), clock->nowMs());
        pass(c.spokenSeconds);
        if (!c.submitted) {
            ASSERT_TRUE(saveControlGrab(window->window, "topic_desktop_test"));
        }
        // "提交" is still disabled: the submission is forced.
        EXPECT_FALSE(shown->progressBar()->submitEnabled());
        toastUtils().show({});
        shown->progressBar()->submit();
        if (!c.submitted) {
            EXPECT_TRUE(QTest::qWaitFor([] {
                return toastText() == QStringLiteral("请说满一分钟以上");
            })) << toastText().toStdString();
            // A refusal leaves both the page and the running test in place, so the test can go on
            // talking; this case therefore has to end the exam by hand before it goes back.
            EXPECT_EQ(page(), shown);
            EXPECT_TRUE(topic().state().isStarTesting);
            setExamTesting(false);
            ones().back();
            releaseClosedRoutes();
            settle();
            continue;
        }
        // The submission needs the media clock to move, so each poll advances it by 200 ms. It
        // ends on either the result page or the finish page, and the sum of both must be one.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                clock->advance(200);
                return resultPages.size() + finishPages == 1;
            },
            30000));
        EXPECT_NE(toastText(), QStringLiteral("请说满一分钟以上"));
        releaseClosedRoutes();
        settle();
        EXPECT_EQ(page(), nullptr) << "the provider replaced the page";
        // The route now holds the page that took the topic page's place; this removes it, so that
        // the next case starts from the same stack.
        ones().back();
        releaseClosedRoutes();
        settle();
    }
}

TEST_F(TopicDesktopPageTest, TheTestSubmitsItselfAtThreeMinutes) {
    TopicDesktopPage* shown = open();
    ASSERT_NE(shown, nullptr);
    startTest(*shown);
    ASSERT_FALSE(HasFatalFailure());
    // The steps add up from the start of the talk: at 62 seconds the button is still disabled, at
    // 63 it is enabled, at 179 nothing is submitted, and at 180 the test submits itself.
    pass(62);
    EXPECT_FALSE(shown->progressBar()->submitEnabled());
    pass(1);
    EXPECT_TRUE(shown->progressBar()->submitEnabled());
    pass(116);
    EXPECT_FALSE(shown->progressBar()->submitted());
    pass(1);
    EXPECT_TRUE(shown->progressBar()->submitted());
    // submitted() is already true here, but the following page opens only after further clock
    // time, so the clock is moved while waiting.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            clock->advance(200);
            return resultPages.size() + finishPages == 1;
        },
        30000));
    releaseClosedRoutes();
    settle();
    EXPECT_EQ(page(), nullptr);
}

TEST_F(TopicDesktopPageTest, BackLeavesTheStudyViewAndAsksDuringATest) {
    // Study view: back leaves at once, without a prompt.
    const int base = routeCount();
    // The page adds one route to those already there, so the counts are compared with `base` and
    // not with a fixed number.
    TopicDesktopPage* shown = open();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(routeCount(), base + 1);
    shown->goBack();
    releaseClosedRoutes();
    settle();
    EXPECT_EQ(routeCount(), base);
    EXPECT_FALSE(window->openTags().contains(TopicProvider::kInterruptDialogTag));

    // During a test: the prompt; "退出考试" keeps the page in the study view.
    shown = open();
    startTest(*shown);
    ASSERT_FALSE(HasFatalFailure());
    shown->goBack();
    // The title is checked on a copy of the options, and the answer is given through its
    // callbacks.
    BaseDialogDesktopOptions prompt = interruptPrompt();
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(prompt.title, QStringLiteral("确定现在退出考试？"));
    // The answer that ends the test is wired to onCancel, and onConfirm goes on with the test.
    // Mixing them up would restart the test here instead of stopping it.
    prompt.onCancel();
    // The test is stopped asynchronously, so the flag and the views are checked only after the
    // state has changed.
    ASSERT_TRUE(QTest::qWaitFor([] { return !topic().state().isStarTesting; }, 5000));
    settle();
    EXPECT_FALSE(isExamTesting());
    // Ending the test changes the view inside the page: the page object and its route stay, and
    // only the next goBack() pops it.
    EXPECT_EQ(page(), shown);
    EXPECT_NE(shown->studyView(), nullptr);
    EXPECT_EQ(routeCount(), base + 1);
    // A second back then leaves.
    shown->goBack();
    releaseClosedRoutes();
    settle();
    EXPECT_EQ(routeCount(), base);
}

TEST_F(TopicDesktopPageTest, ContinuingRestartsTheTestAndTheMinuteCountsFromTheNewStart) {
    TopicDesktopPage* shown = open();
    ASSERT_NE(shown, nullptr);
    startTest(*shown);
    ASSERT_FALSE(HasFatalFailure());
    pass(30);
    // Kept only to compare addresses. The bar may be gone after the restart, so it must not be
    // used through this pointer.
    TestProgressBar* first = shown->progressBar();
    shown->goBack();
    const BaseDialogDesktopOptions prompt = interruptPrompt();
    ASSERT_FALSE(HasFailure());
    prompt.onConfirm();
    // The state reports the restart first; settle() then lets the page put up its new progress bar
    // before that is read.
    ASSERT_TRUE(QTest::qWaitFor([] { return topic().state().resetTestStatus == 1; }, 5000));
    settle();
    ASSERT_NE(shown->progressBar(), nullptr);
    EXPECT_NE(shown->progressBar(), first);
    EXPECT_FALSE(shown->progressBar()->testing()) << "a new one-second preparation";
    // Read during the new preparation. The start is taken again when that second ends, so the
    // later value must be greater.
    const qint64 firstStart = shown->recordStartMs();
    pass(1);
    EXPECT_TRUE(shown->progressBar()->testing());
    EXPECT_GT(shown->recordStartMs(), firstStart);
    EXPECT_TRUE(isExamTesting());
    // 40 seconds after the new start (71 after the first one) the talk is still too short.
    pass(40);
    // Clears the toast so that the refusal seen next comes from this submission. Had the first
    // start still counted, 30 + 1 + 40 = 71 seconds would have passed the one-minute limit and the
    // page would be left.
    toastUtils().show({});
    shown->progressBar()->submit();
    EXPECT_TRUE(QTest::qWaitFor([] { return toastText() == QStringLiteral("请说满一分钟以上"); }))
        << toastText().toStdString();
    EXPECT_EQ(page(), shown);
}

TEST_F(TopicDesktopPageTest, TheLeavePromptHoldsTheTestUntilItIsAnswered) {
    TopicDesktopPage* shown = open();
    ASSERT_NE(shown, nullptr);
    startTest(*shown);
    ASSERT_FALSE(HasFatalFailure());
    pass(30);
    shown->goBack();
    const BaseDialogDesktopOptions prompt = interruptPrompt();
    ASSERT_FALSE(HasFailure());
    // The text is read once the prompt is up. 30 seconds are gone by then, so without the hold the
    // 240 that follow would bring the test to 270, well past the 180 at which it submits itself.
    const QString held = shown->progressBar()->timeText();
    // Far past the test's three minutes.
    pass(240);
    EXPECT_FALSE(shown->progressBar()->submitted());
    EXPECT_EQ(shown->progressBar()->timeText(), held) << "the count-down holds";
    EXPECT_EQ(resultPages.size() + finishPages, 0u) << "nothing was submitted";
    EXPECT_TRUE(window->openTags().contains(TopicProvider::kInterruptDialogTag));
    prompt.onConfirm();
    ASSERT_TRUE(QTest::qWaitFor([] { return topic().state().resetTestStatus == 1; }, 5000));
    settle();
    // Confirming takes the test from the beginning, with a new preparation second, and does not
    // resume from the held time.
    pass(1);
    EXPECT_TRUE(shown->progressBar()->testing()) << "the test is taken again";
    EXPECT_FALSE(topic().state().isLeaveAsked);
}

TEST_F(TopicDesktopPageTest, AStoppedTestWithTheFlagStillUpGoesBackOnce) {
    const int base = routeCount();
    // A blank route below the page makes a second pop visible. From base + 2, one pop leaves base
    // + 1; if both calls popped, the count would be back at base.
    ones().to([] { return new QWidget; });
    TopicDesktopPage* shown = open();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(routeCount(), base + 2);
    // The flag is raised by hand while no test is running in the topic's state. goBack() must go
    // by the state and leave without a prompt, and the second call, made before the closed route
    // is released, must do nothing.
    setExamTesting(true);
    shown->goBack();
    shown->goBack();
    releaseClosedRoutes();
    settle();
    EXPECT_EQ(routeCount(), base + 1);
    EXPECT_FALSE(window->openTags().contains(TopicProvider::kInterruptDialogTag));
}

// While the test runs the main window does not switch: the running test's prompt says
// "考试过程中" and the topic test goes on with no question of its own.
TEST_F(TopicDesktopPageTest, ATabChangeDuringTheTestIsRefusedAndTheTestGoesOn) {
    MainShellHooks& hooks = mainShellHooks();
    // The hooks are shared by the whole process. This one lets the main logic see the exam flag,
    // while the other two are emptied so that neither a dialog nor another rule decides about the
    // switch; the pointer is cleared again at the end.
    hooks.isExamTesting = &isExamTesting;
    hooks.showInterruptDialog = nullptr;
    hooks.canSwitchTab = nullptr;
    ExamTabMainLogic shell(key, host);
    const std::shared_ptr<MainState>& state = shell.state;
    MainLogic& logic = *shell.logic;
    TopicDesktopPage* shown = open();
    ASSERT_NE(shown, nullptr);
    startTest(*shown);
    ASSERT_FALSE(HasFatalFailure());
    toastUtils().show({});
    // selectIndex() runs as a task, so settle() has to work off the events before the index and
    // the toast are read.
    appContext().tasks().start(logic.selectIndex(MainLogic::kMineTab));
    settle();
    EXPECT_EQ(state->index.value(), MainLogic::kExamTab);
    EXPECT_EQ(toastText(), QStringLiteral("考试过程中"));
    EXPECT_EQ(page(), shown);
    EXPECT_TRUE(topic().state().isStarTesting) << "the test goes on";
    EXPECT_FALSE(window->openTags().contains(TopicProvider::kInterruptDialogTag));
    hooks.isExamTesting = nullptr;
}

// The page goes mid-test: the flag stays up for the rest of this turn.
TEST_F(TopicDesktopPageTest, TheFlagDropsAfterThePageGoesMidTest) {
    TopicDesktopPage* shown = open();
    ASSERT_NE(shown, nullptr);
    startTest(*shown);
    ASSERT_FALSE(HasFatalFailure());
    // Deletes the page directly and not through goBack(), so the clean-up has to come from the
    // page's own destruction.
    delete shown;
    EXPECT_TRUE(isExamTesting());
    // The reset waits in the event loop, and one round carries it out: the flag falls, the test
    // state ends and the topic's tabs are emptied.
    QCoreApplication::processEvents();
    EXPECT_FALSE(isExamTesting());
    EXPECT_FALSE(topic().state().isStarTesting);
    EXPECT_TRUE(topic().state().tabs.isEmpty());
}

TEST_F(TopicDesktopPageTest, TheRecordLinkOpensTheLessonsRecords) {
    TopicDesktopPage* shown = open();
    ASSERT_NE(shown, nullptr);
    tap(shown->recordLink());
    ASSERT_EQ(recordPages.size(), 1u);
    // The records are looked up by the content id alone. The content does have a course id, but it
    // is not passed on, and the other arguments stay empty.
    EXPECT_EQ(recordPages[0].contentId, QStringLiteral("ne-t-0"));
    EXPECT_TRUE(recordPages[0].title.isEmpty());
    EXPECT_TRUE(recordPages[0].learnType.isEmpty());
    EXPECT_TRUE(recordPages[0].paragraph.empty());
    EXPECT_FALSE(recordPages[0].courseId.has_value());
}

TEST_F(TopicDesktopPageTest, EachLessonOfThePracticeCourseLoadsItsTopicFromTheStandin) {
    // The lessons as the practice tab's course page has them from the stand-in.
    NormalExamChapterProvider& chapters = globalProvider().readNotifier(normalExamChapterProvider);
    // Loaded into the shared chapter provider before a page opens, because both the lessons below
    // and the entries of the picker come from this course.
    QCoro::waitFor(chapters.getChapterList(QStringLiteral("bc-4"), false, false));
    const auto& course = chapters.state().courseDetailEntity;
    ASSERT_TRUE(course.chapters && !course.chapters->empty());
    // Copied by value: `course` refers into the provider's state, and the lessons must stay valid
    // while pages are opened and closed in the loop.
    const std::vector<NormalExamCourseContentEntity> lessons =
        course.chapters->front().contents.value_or(std::vector<NormalExamCourseContentEntity>{});
    const struct {
        const char* title;
        const char* point;
        int essays;
    } expected[] = {{"我的一天", "按早、中、晚的顺序来说", 2}, {"我喜欢的季节", "只说一个季节", 1}};
    // Has to be an ASSERT, since the loop uses the lesson's index for `expected` and a third
    // lesson would read past its end.
    ASSERT_EQ(lessons.size(), std::size(expected));
    for (size_t i = 0; i < lessons.size(); ++i) {
        SCOPED_TRACE(expected[i].title);
        TopicDesktopPage* shown = openTopic({lessons[i], 3, false});
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(shown->studyView(), nullptr);
        const QStringList texts = shownTexts(*shown);
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected[i].title)))
            << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected[i].point)));
        EXPECT_NE(shown->topicPicture(), nullptr);
        EXPECT_EQ(shown->articleView()->loadingView(), nullptr);
        EXPECT_EQ(shown->articleView()->essays().size(), expected[i].essays);
        ASSERT_TRUE(
            saveControlGrab(window->window, QStringLiteral("topic_desktop_lesson_%1").arg(i)));

        // The picker lists the course's lessons.
        tap(shown->topicPill());
        ASSERT_NE(shown->topicTips()->bubble(), nullptr);
        // The picker numbers its entries from one by their place in the course. It lists both
        // lessons whichever of them is open, so the same two texts are expected in each pass.
        const QStringList listed = shownTexts(*shown->topicTips()->bubble());
        EXPECT_TRUE(listed.contains(QStringLiteral("1.我的一天")))
            << listed.join(u'|').toStdString();
        EXPECT_TRUE(listed.contains(QStringLiteral("2.我喜欢的季节")));
        ASSERT_TRUE(saveControlGrab(window->window,
                                    QStringLiteral("topic_desktop_lesson_%1_picker").arg(i)));
        // The tip is hidden before the page goes, and the page must be gone before the next lesson
        // is opened and looked up by type.
        shown->topicTipController().hideTip();
        ones().back();
        releaseClosedRoutes();
        settle();
        ASSERT_EQ(page(), nullptr);
    }
}

TEST_F(TopicDesktopPageTest, ThePickerPutsItsTopicsOnTheScreenOverThePage) {
    NormalExamChapterProvider& chapters = globalProvider().readNotifier(normalExamChapterProvider);
    QCoro::waitFor(chapters.getChapterList(QStringLiteral("bc-4"), false, false));
    const auto& course = chapters.state().courseDetailEntity;
    ASSERT_TRUE(course.chapters && !course.chapters->empty() && course.chapters->front().contents);
    TopicDesktopPage* shown = openTopic({course.chapters->front().contents->front(), 3, false});
    ASSERT_NE(shown, nullptr);
    tap(shown->topicPill());
    QWidget* bubble = shown->topicTips()->bubble();
    ASSERT_NE(bubble, nullptr);
    auto* list = bubble->findChild<QScrollArea*>();
    ASSERT_NE(list, nullptr);
    QWidget* view = list->viewport();
    // The viewport must lie wholly inside the bubble, or the screen section would include pixels
    // from outside it. grab() renders the widget afresh, whereas onScreen() reads what the window
    // has really painted, so the two match only if the list was drawn in its place.
    EXPECT_TRUE(bubble->rect().contains(QRect(view->mapTo(bubble, QPoint(0, 0)), view->size())));
    // Where the list was left unpainted the screen still shows the page beneath it.
    EXPECT_TRUE(onScreen(*view) == view->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

TEST_F(TopicDesktopPageTest, ALoadThatBringsNoTopicShowsTheErrorAndNothingToPractise) {
    const QString tips = kTopicFolder + "secret_book_0.json";
    // Tips count as loaded only when they bring a title: well-formed JSON with an empty one ends
    // in the same error view as a 404 or a reply that is no JSON. Without an address a retry has
    // nothing to ask for and fails again.
    const struct {
        const char* name;
        bool withTipsAddress;
        std::optional<StandinServer::Script> reply;
        // The stand-in's own tips come with the retry.
        bool retryLoads;
    } cases[] = {
        {"no tips address", false, std::nullopt, false},
        {"a tips route that fails", true, StandinServer::Script(tips).status(404), true},
        {"tips that are no JSON", true,
         StandinServer::Script(tips).body("<html></html>").contentType(QStringLiteral("text/html")),
         true},
        {"tips without a title", true,
         StandinServer::Script(tips).body(R"({"title":"","tg":"","zyyd":[],"sltz":[]})"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reply) {
            // The first load has to use up the scripted reply; if it stayed, the retry would meet
            // it again and end in the error view.
            ASSERT_TRUE(server.script(*c.reply));
        }
        NormalExamCourseContentEntity topicContent = content();
        if (!c.withTipsAddress) {
            topicContent.secretBookUrl.reset();
        }
        TopicDesktopPage::Arguments args{topicContent, 3, false, std::nullopt, std::nullopt, 0};
        TopicDesktopPage* shown = openFailed(args);
        ASSERT_NE(shown, nullptr);
        // openFailed() does not wait for the push transition, and a picture taken during it would
        // not show the settled error view.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return !window->window.findChild<SharedAxisTransition*>(); }, 5000));
        settle();
        EXPECT_EQ(shown->loadStateView()->text()->displayedText(),
                  QStringLiteral("加载失败，请点击重试"));
        EXPECT_EQ(shown->studyView(), nullptr);
        EXPECT_EQ(shown->practiceButton(), nullptr) << "nothing to speak on, nothing to start";
        EXPECT_FALSE(isExamTesting());
        // An empty path shows that the failed page has not begun to record.
        EXPECT_TRUE(topic().recordingPath().isEmpty());
        ASSERT_TRUE(saveControlGrab(window->window, QStringLiteral("topic_desktop_no_topic")));

        ASSERT_NE(shown->loadStateView()->retryButton(), nullptr);
        tap(shown->loadStateView()->retryButton());
        // Settled means that loading is over, with either outcome. Waiting for success would time
        // out in the first case, whose retry is expected to fail.
        const auto settled = [this] {
            return page()->loadStateView() &&
                   page()->loadStateView()->status() != DesktopLoadStatus::loading;
        };
        ASSERT_TRUE(QTest::qWaitFor(settled, 20000));
        EXPECT_EQ(page()->loadStateView()->status(),
                  c.retryLoads ? DesktopLoadStatus::success : DesktopLoadStatus::error);
        EXPECT_EQ(page()->practiceButton() != nullptr, c.retryLoads);
        ones().back();
        releaseClosedRoutes();
        settle();
        ASSERT_EQ(page(), nullptr);
    }
}

TEST_F(TopicDesktopPageTest, AFailedLoadShowsTheErrorViewAndReloads) {
    // The failure is limited to one use, so the retry reaches the server's regular tips file.
    ASSERT_TRUE(server.script(
        StandinServer::Script(kTopicFolder + "secret_book_0.json").status(500).times(1)));
    TopicDesktopPage::Arguments args{content(), 3, false, std::nullopt, std::nullopt, 0};
    TopicDesktopPage* shown = openFailed(args);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->loadStateView()->text()->displayedText(),
              QStringLiteral("加载失败，请点击重试"));
    ASSERT_NE(shown->loadStateView()->retryButton(), nullptr);
    tap(shown->loadStateView()->retryButton());
    // Waits for the study view as well as the status, since the page has recovered only when its
    // content is on show; the title below then confirms that it came from the reloaded tips.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            return page()->loadStateView() &&
                   page()->loadStateView()->status() == DesktopLoadStatus::success &&
                   page()->studyView();
        },
        20000));
    EXPECT_EQ(topic().state().title, QStringLiteral("我的愿望"));
}

}  // namespace
