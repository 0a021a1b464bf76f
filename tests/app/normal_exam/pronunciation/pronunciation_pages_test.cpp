/*
 * Drives the pronunciation table, the trainer and the word practice through real navigation, on
 * fake players and clocks moved by hand. Table taps and links open the trainer, the trainer puts
 * the words of its selected sound into the shared reading state, and the practice and the test
 * read them from there. The table's highlight lives in two global providers and the trainer's
 * selection in its own provider, so the tests compare both page and provider. The media clock
 * governs switching and waits, and the idle logout has a separate one. Where a delay is being
 * measured, advance the media clock by hand rather than settling everything, or the measured time
 * is lost.
 */
#include <gtest/gtest.h>

#include <chrono>

#include <QAbstractScrollArea>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include "base/global_audio_desktop_manager.h"
#include "base/unified_audio_desktop_player.h"
#include "entity/phoneme_tips_model.h"
#include "framework/service_settings.h"
#include "lib_base/click/touch_ripple.h"
#include "lib_base/route/shared_axis_transition.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/image_item.h"
#include "main/normal_exam_composition.h"
#include "manager/idle_timeout_manager.h"
#include "new/base/page_builders/pronunciation_page_builders.h"
#include "new/base/page_builders/pronunciation_train_desktop_page_builder.h"
#include "new/enums/desktop_load_status.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/pronunciation_table/pronunciation_table_provider.h"
#include "page/exam/pronunciation_table/pronunciation_train_provider.h"
#include "page/windows/practice/normal_exam_record_desktop_page_builder.h"
#include "page/windows/practice/page/normal_exam/article_reading_test/article_reading_test_desktop_page.h"
#include "page/windows/practice/page/pronunciation_table/pronunciation_pages.h"
#include "page/windows/practice/page/pronunciation_table/pronunciation_practice_desk_top_page.h"
#include "page/windows/practice/page/pronunciation_table/pronunciation_table_desktop_page.h"
#include "page/windows/practice/page/pronunciation_table/pronunciation_train_desktop_page.h"
#include "support/audio_test_fakes.h"
#include "support/normal_exam_services.h"
#include "support/normal_exam_test/article_reading_test_page_fixture.h"
#include "support/pronunciation_holders.h"
#include "support/test_app_context.h"
#include "support/user_session_fakes.h"
#include "widget/audio_player/desktop/desktop_progress_audio_player.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/scrollable_table/scrollable_table.h"
#include "widget/test_progress_bar/test_progress_bar.h"
#include "widget/user_info_popup.h"
#include "widget/video_player/desktop_video_players.h"

namespace {

using std::chrono::milliseconds;

// The name the table is pushed under. The table button's test checks that the page names hold it
// exactly once, both after going back and after a replacement.
const QString kTableName = QStringLiteral("PronunciationTableDesktopPage");
// Long enough for every step of an accepted switch: the pauses' 150 and 100 ms and the reload's
// 50 ms.
constexpr qint64 kSwitchSteps = 300;

// The text must equal a title of the model exactly, since indexOf gives -1 for anything else. For
// columns this includes the line break in "ueng\n(ong)".
int rowOf(const char* initial) {
    return int(pronunciationTableModel().initialTitles.indexOf(QString::fromUtf8(initial)));
}
int columnOf(const char* final) {
    return int(pronunciationTableModel().finalTitles.indexOf(QString::fromUtf8(final)));
}

// The page's syllable table, of the courses' content.
ScrollableTable* syllableTable(const PronunciationTableDesktopPage* page) {
    // A missing table is reported here, but the null is still returned, as an EXPECT does not stop
    // the caller.
    EXPECT_NE(page->table(), nullptr);
    return page->table();
}

// The pronunciation pages in the fixture's tab on the suite's stand-in, which serves the base
// course, its words and the sounds' media. The players run on fake engines, the page's waits
// and its switch guard on the fake media clock, the idle logout on a clock of its own.
class PronunciationPagesTest : public ArticleReadingTestPageFixture {
protected:
    // The base set-up runs first, then the builders are replaced by ones that hand the pages this
    // fixture's fakes. They capture the fixture, so they have to be replaced again before another
    // test opens such a page.
    void SetUp() override {
        ArticleReadingTestPageFixture::SetUp();
        PronunciationTrainDesktopPageBuilder::set(
            [this](const PronunciationTrainDesktopPageArgs& args) -> QWidget* {
                return new PronunciationTrainDesktopPage(args, testNormalExamServices(),
                                                         trainerServices());
            });
        PronunciationTableDesktopPageBuilder::set(
            [this](const PronunciationTableDesktopPageArgs&) -> QWidget* {
                return new PronunciationTableDesktopPage(testNormalExamServices(), nullptr,
                                                         media.environment());
            });
        // The records page is reduced to an empty widget. What counts is the arguments it was
        // asked for, kept in the order of the requests.
        NormalExamRecordDesktopPageBuilder::set(
            [this](const NormalExamRecordDesktopPageArgs& args) -> QWidget* {
                recordPages.push_back(args);
                return new QWidget;
            });
        idle.setOnTimeout([this] { ++idleExpiries; });
    }

    // Registering the composed pages again overwrites the table and trainer builders that point
    // into this fixture. The records builder is emptied separately.
    void TearDown() override {
        ArticleReadingTestPageFixture::TearDown();
        NormalExamRecordDesktopPageBuilder::set({});
        registerPronunciationPages(composeNormalExamServices(TestAppContext::current().context()));
    }

    // Gives null both when there is no route and when the page on top is of another type, so a
    // non-null check after a tap also proves which page opened.
    template <class Page>
    Page* top() const {
        const Route* route = navigator()->currentRoute();
        return route ? qobject_cast<Page*>(route->page()) : nullptr;
    }

    // Settles with the media scheduler, so media time may pass. Inside a measured interval use
    // settleNetwork() or advance the scheduler directly.
    void settleAll() { settleAllOn(media.scheduler); }

    // The loads and transitions end while the media clock stands still.
    void settleNetwork() {
        // Steps the base fixture's scheduler by 1 ms per poll, not the one in media. It is done
        // when no transition widget is left and no task is running. After ten seconds it records a
        // failure and the test goes on.
        EXPECT_TRUE(QTest::qWaitFor(
            [this] {
                scheduler->advance(milliseconds(1));
                return window.window.findChildren<SharedAxisTransition*>().isEmpty() &&
                       appContext().tasks().running() == 0;
            },
            10000));
        pump();
    }

    // The trainer plays on the fixture's fake players and pauses its idle logout.
    PronunciationTrainDesktopPage::Services trainerServices() {
        // The pages get pointers to the fixture's own audio manager and idle manager, so a test
        // can ask those members what the page did to them.
        return {media.environment(), &audio, &idle};
    }

    // The page is built inside the navigator's callback, so the type and item are captured by
    // value. The result is null if something other than a trainer ends up on top.
    PronunciationTrainDesktopPage* openTrainer(int type, const QString& item) {
        ones().to([this, type, item] {
            return new PronunciationTrainDesktopPage({type, item}, testNormalExamServices(),
                                                     trainerServices());
        });
        settleAll();
        return top<PronunciationTrainDesktopPage>();
    }

    // The pill of a type in the title row.
    static QWidget* typeTab(PronunciationTrainDesktopPage* page, int type) {
        return page->typeTabs().at(size_t(type))->findChild<TouchRipple*>();
    }

    // Without a stored entry this gives a null JSON value, so a comparison with the expected
    // object fails plainly instead of throwing.
    static nlohmann::ordered_json storedLearn() {
        return testPreferences()
            .getObject(QString(PreferenceKeys::pronunciationCurrentLearn2))
            .value_or(nlohmann::ordered_json());
    }

    // The order of these members matters. The audio manager is built from the engines and
    // scheduler in media, so media comes first and is destroyed last.
    FakeMediaSetup media;
    GlobalAudioDesktopManager audio{media.engines.factory(), media.scheduler};
    ManualClock idleClock;
    // Filled in by the timer factory that gets its address. It is declared before the manager so
    // that its null initialiser cannot overwrite a timer the manager has already created.
    ManualTimer* idleTimer = nullptr;
    IdleTimeoutManager idle{idleClock, ManualTimer::factory(&idleTimer)};
    // Counts the timeouts that got through, so a test can tell a suppressed one from one that
    // fired once.
    int idleExpiries = 0;
    std::vector<NormalExamRecordDesktopPageArgs> recordPages;
};

TEST_F(PronunciationPagesTest, TheTableOpensWithNothingHighlightedAndItsLinkOpensTheTones) {
    // Both providers are set to a highlight beforehand. Without that, the "-" read after opening
    // would not show that the page resets them.
    globalProvider().readNotifier(activePronunciationProvider).setState("zh");
    globalProvider().readNotifier(activePinyinProvider).setState("zhi");
    ones().to(PronunciationTableDesktopPageBuilder::pageOf({}, kTableName));
    settleAll();
    auto* page = top<PronunciationTableDesktopPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(globalProvider().read(activePronunciationProvider), "-");
    EXPECT_EQ(globalProvider().read(activePinyinProvider), "-");
    EXPECT_FALSE(syllableTable(page)->initialCell(rowOf("zh"))->isActive());
    EXPECT_FALSE(syllableTable(page)->syllableCell(rowOf("zh"), columnOf("i"))->isActive());

    // A syllable is marked; a heading tap unmarks it.
    tapper.tap(syllableTable(page)->syllableCell(rowOf("b"), columnOf("a")));
    EXPECT_EQ(globalProvider().read(activePinyinProvider), "ba");
    EXPECT_TRUE(syllableTable(page)->syllableCell(rowOf("b"), columnOf("a"))->isActive());
    // Hides the popup before the picture is taken, so it cannot cover the table.
    UserInfoPopup::hide();
    grab(QStringLiteral("pronunciation_table_page"));

    tapper.tap(page->tonesLink());
    settleAll();
    auto* tones = top<PronunciationTrainDesktopPage>();
    ASSERT_NE(tones, nullptr);
    // The link leads to type 2, the tones, at its first entry.
    EXPECT_EQ(pronunciationTrainer().state().trainType, 2);
    EXPECT_EQ(pronunciationTrainer().getPronunciation(), "第一声");
    EXPECT_EQ(tones->shownSoundIndex(), 0);
}

// The names of one sound differ by use, hence a column for each. "ü" is "v" for picture and video
// but "ü" for the tip, and the third tone's video is "shang" while its picture keeps the Chinese
// name. An item the list does not hold falls back to index 0, here "b".
TEST_F(PronunciationPagesTest, TheTrainerShowsEachSoundTypesMediaWords) {
    const struct {
        int type;
        const char* item;
        const char* label;
        int index;
        const char* picture;
        const char* media;
        const char* tip;
    } cases[] = {
        {0, "zh", "initial", 14, "zh", "zh", "zh"},
        {1, "ü", "final", 5, "v", "v", "ü"},
        {1, "ueng(ong)", "final_ong", 32, "ong", "ong", "ong"},
        {2, "第三声", "tone", 2, "第三声", "shang", "第三声"},
        {0, "nope", "unknown", 0, "b", "b", "b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto* page = openTrainer(c.type, QString::fromUtf8(c.item));
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->isLoading());
        EXPECT_FALSE(page->loadFailed());
        // After a successful load there is no state view at all, whereas while loading or after an
        // error there is one with a status.
        EXPECT_EQ(page->loadState(), nullptr);
        EXPECT_EQ(pronunciationTrainer().state().tabItemIndex, c.index);
        EXPECT_EQ(page->shownSoundIndex(), c.index);
        const QString media = QString::fromUtf8(c.media);
        ASSERT_NE(page->videoPlayer(), nullptr);
        EXPECT_EQ(page->videoPlayer()->url(),
                  serviceSettings().contentBase + "zel/voice/common/" + media + ".mp4");
        ASSERT_NE(page->tipsPlayer(), nullptr);
        EXPECT_EQ(page->shownPicture(),
                  "assets/image/compare_course/pronounce/" + QString::fromUtf8(c.picture) + ".jpg");
        // The lookup gives an optional, so it is asserted before its text is compared with the one
        // shown.
        const std::optional<QString> tip = pronunciationTipMap().value(QString::fromUtf8(c.tip));
        ASSERT_TRUE(tip);
        EXPECT_EQ(page->shownTip(), *tip);
        // The words of the sound are in the reading state for practice and test.
        ASSERT_TRUE(reading().state().currentContent);
        EXPECT_EQ(reading().state().currentContent->contentIndex, c.index);
        EXPECT_FALSE(reading().state().paragraph->empty());
        grab(QStringLiteral("pronunciation_train_") + QString::fromUtf8(c.label));
        // Closes the trainer in each round, so the next one opens from the same place.
        navigator()->pop();
        settleAll();
    }
}

// Goes through the full list of all three types and asks for each resource, so a sound added to a
// list without its files fails under its own name.
TEST_F(PronunciationPagesTest, EverySoundHasItsVideoTipsPictureAndStandardReading) {
    QNetworkAccessManager network;
    // Asks for the headers only. The spy is attached before the event loop runs again, so the end
    // cannot be missed. Since a reply also finishes on an error, the status has to be 200 as well,
    // and a silent server counts as not served after five seconds.
    const auto served = [&network](const QString& address) {
        std::unique_ptr<QNetworkReply> reply(network.head(QNetworkRequest(QUrl(address))));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        return finished.wait(5000) &&
               reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    };
    for (int type = 0; type <= 2; ++type) {
        for (const QString& sound : PronunciationTrainModel::listOf(type)) {
            SCOPED_TRACE(sound.toStdString());
            // Two mappings of the same sound: the first names the video, the tips and the standard
            // reading, the second the picture and the written tip.
            const QString word = PronunciationTrainProvider::changeVideoUrl(sound);
            const QString name = PronunciationTrainProvider::changePronunciation(sound);
            EXPECT_TRUE(served(PronunciationTrainDesktopPage::videoUrlOf(word)));
            EXPECT_TRUE(served(PronunciationTrainDesktopPage::tipsUrlOf(word)));
            // The standard reading is looked up among the Qt resources, so it needs no server,
            // unlike the two media addresses above.
            EXPECT_TRUE(QFile::exists(QStringLiteral(":/") +
                                      PronunciationTrainDesktopPage::standardAudioOf(word)));
            EXPECT_TRUE(QFile::exists(
                assetResourcePath(PronunciationTrainDesktopPage::picturePathOf(name))));
            EXPECT_TRUE(pronunciationTipMap().value(name)) << "a written tip";
        }
    }
}

// Puts widgets with different parents into one coordinate system, so their rectangles can be
// compared. The window must be an ancestor of the widget, as mapTo requires.
QRect pronunciationRectIn(const QWidget* widget, const QWidget& window) {
    return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
}

TEST_F(PronunciationPagesTest, AtTheSmallestWindowTheTipsPlayerShowsAboveTheButtons) {
    // The content area of the main window at its smallest size, under its header.
    window.window.resize(1229, 708);
    // Sized from the outside in: the page takes the window's new size and the tab then takes the
    // page's.
    window.page->setGeometry(window.window.rect());
    tab->setGeometry(window.page->rect());
    auto* page = openTrainer(0, QStringLiteral("b"));
    ASSERT_NE(page, nullptr);
    settleAll();
    ASSERT_NE(page->tipsPlayer(), nullptr);
    const QRect tips = pronunciationRectIn(page->tipsPlayer(), window.window);
    // Climbs from the player through the content widget and the viewport to the scroll area. A
    // further wrapper around the player would make the cast null, and the assertion would stop the
    // test here.
    auto* details = qobject_cast<QAbstractScrollArea*>(
        page->tipsPlayer()->parentWidget()->parentWidget()->parentWidget());
    ASSERT_NE(details, nullptr);
    // The whole player has to be inside the visible part of the column without scrolling. A player
    // cut off at the edge fails, because contains() tests the full rectangle.
    EXPECT_TRUE(pronunciationRectIn(details->viewport(), window.window).contains(tips))
        << "the tips player lies outside its column's view";
    // Compared in window coordinates, since the buttons need not share a parent with the player.
    for (QWidget* button : {page->tableButton(), page->practiceButton(), page->testButton()}) {
        EXPECT_FALSE(pronunciationRectIn(button, window.window).intersects(tips));
    }
    grab(QStringLiteral("pronunciation_train_smallest_window"));
}

// Runs through three states: loading while the media clock stands still, an error while the
// service cannot be reached, and content after the retry. The video player exists in the last one
// only.
TEST_F(PronunciationPagesTest, TheTrainerShowsLoadingThenAnErrorWithARetryThatLoads) {
    // The content waits a second of the media clock after the chapters came.
    ones().to([this] {
        return new PronunciationTrainDesktopPage({1, QStringLiteral("an")},
                                                 testNormalExamServices(), trainerServices());
    });
    // Pumps without settling. With settleAll() the wait on the media clock could end, and the
    // loading view would be gone before it is checked.
    pump();
    auto* page = top<PronunciationTrainDesktopPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isLoading());
    ASSERT_NE(page->loadState(), nullptr);
    EXPECT_EQ(page->loadState()->status(), DesktopLoadStatus::loading);
    EXPECT_EQ(page->videoPlayer(), nullptr);
    grab(QStringLiteral("pronunciation_train_loading"));
    navigator()->pop();
    settleAll();

    ServiceSettings dead = serviceSettings();
    // Copied before the base address is changed, so it still holds the settings to put back.
    const ServiceSettings working = dead;
    dead.apiBase = QStringLiteral("http://127.0.0.1:9/");
    TestAppContext::current().useSettings(dead);
    page = openTrainer(1, QStringLiteral("an"));
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isLoading());
    EXPECT_TRUE(page->loadFailed());
    ASSERT_NE(page->loadState(), nullptr);
    EXPECT_EQ(page->loadState()->status(), DesktopLoadStatus::error);
    EXPECT_EQ(page->videoPlayer(), nullptr) << "no content before a load";
    grab(QStringLiteral("pronunciation_train_error"));

    // The working settings must be back before the tap, because the retry is meant to succeed on
    // the same page that failed.
    TestAppContext::current().useSettings(working);
    tapper.tap(page->loadState()->retryButton());
    settleAll();
    EXPECT_FALSE(page->loadFailed());
    EXPECT_EQ(page->loadState(), nullptr);
    ASSERT_NE(page->videoPlayer(), nullptr);
    EXPECT_TRUE(page->videoPlayer()->url().endsWith("/an.mp4"));
}

// The guard is measured from the accepted switch. At 1499 ms a sound and a type are both refused,
// each with a toast, and at 1500 ms the sound is accepted. As that is just 1 ms after the
// refusals, a refused tap evidently does not start the guard anew.
TEST_F(PronunciationPagesTest, ASwitchWithinOneAndAHalfSecondsIsRefusedAndTheRowSnapsBack) {
    auto* page = openTrainer(0, QStringLiteral("b"));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->videoPlayer(), nullptr);

    tapper.tap(page->soundTab(3));  // "f", accepted: the first switch
    // Read before any time passes, so it is the moment of the accepted tap, from which the 1499 ms
    // are counted.
    const qint64 accepted = media.scheduler.nowMs();
    media.scheduler.advance(kSwitchSteps);
    EXPECT_EQ(pronunciationTrainer().getPronunciation(), "f");
    EXPECT_TRUE(page->videoPlayer()->url().endsWith("/f.mp4"));
    // The selection is stored as soon as the switch is through, with the type next to the sound,
    // because an index or a name alone would not say which list it belongs to.
    EXPECT_EQ(storedLearn(), (nlohmann::ordered_json{{"trainType", 0}, {"pronunciation", "f"}}));

    // The steps already used 300 ms, so this moves on by the other 1199 and lands exactly 1 ms
    // before the guard ends.
    media.scheduler.advance(accepted + 1499 - media.scheduler.nowMs());
    tapper.tap(page->soundTab(5));
    EXPECT_EQ(toasts, QStringList{"视频加载中，请勿频繁切换"});
    EXPECT_EQ(pronunciationTrainer().getPronunciation(), "f");
    // The tap may move the row by itself, so the shown index is checked apart from the provider:
    // it has to return to 3, the place of "f".
    EXPECT_EQ(page->shownSoundIndex(), 3) << "the row is back on the selected sound";
    EXPECT_TRUE(page->videoPlayer()->url().endsWith("/f.mp4"));
    tapper.tap(typeTab(page, 1));
    EXPECT_EQ(toasts.size(), 2);
    EXPECT_EQ(pronunciationTrainer().state().trainType, 0)
        << "a refused type change keeps the type";

    media.scheduler.advance(1);  // 1500 ms
    tapper.tap(page->soundTab(5));
    media.scheduler.advance(kSwitchSteps);
    EXPECT_EQ(toasts.size(), 2);
    EXPECT_EQ(pronunciationTrainer().getPronunciation(), "t");
    EXPECT_EQ(page->shownSoundIndex(), 5);
    EXPECT_TRUE(page->videoPlayer()->url().endsWith("/t.mp4"));
    EXPECT_EQ(storedLearn()["pronunciation"], "t");

    // While the reload is pending a further switch is refused, however late.
    media.scheduler.advance(PronunciationTrainDesktopPage::kSwitchGuardMs);
    // Started directly, one after the other, with no media time between them. The first is
    // accepted and still pending when the second comes, so the third toast belongs to sound 8 and
    // the result is "l", at index 7.
    appContext().tasks().start(page->changeSound(7));
    appContext().tasks().start(page->changeSound(8));
    EXPECT_EQ(toasts.size(), 3);
    media.scheduler.advance(kSwitchSteps);
    EXPECT_EQ(pronunciationTrainer().getPronunciation(), "l");
    // Lets the load begun by the last switch end before the fixture is taken down.
    settleNetwork();
}

// Starts in the middle of the finals, at "ing", so that index 0 after a change cannot be a
// leftover. The order 0, 2, 1 makes each tap a real change of type.
TEST_F(PronunciationPagesTest, ATypeChangeSelectsTheFirstSoundOfTheNewType) {
    auto* page = openTrainer(1, QStringLiteral("ing"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pronunciationTrainer().getPronunciation(), "ing");
    const struct {
        int type;
        const char* first;
        const char* media;
    } cases[] = {{0, "b", "b"}, {2, "第一声", "yin"}, {1, "a", "a"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Waits out the guard before each tap. Otherwise the rounds after the first would be
        // refused as too quick.
        media.scheduler.advance(PronunciationTrainDesktopPage::kSwitchGuardMs);
        tapper.tap(typeTab(page, c.type));
        media.scheduler.advance(kSwitchSteps);
        EXPECT_EQ(pronunciationTrainer().state().trainType, c.type);
        EXPECT_EQ(pronunciationTrainer().state().tabItemIndex, 0);
        EXPECT_EQ(pronunciationTrainer().getPronunciation(), QString::fromUtf8(c.first));
        EXPECT_EQ(page->shownSoundIndex(), 0);
        EXPECT_TRUE(page->videoPlayer()->url().endsWith("/" + QString::fromUtf8(c.media) + ".mp4"));
        EXPECT_EQ(storedLearn(),
                  (nlohmann::ordered_json{{"trainType", c.type}, {"pronunciation", c.first}}));
        // The words come over the network, so they may be compared only after the load has ended.
        settleNetwork();
        ASSERT_TRUE(reading().state().currentContent);
        // The content id carries the type and the sound's index after the prefix. For the tones it
        // is "PCFYB0918-2-0".
        EXPECT_EQ(reading().state().currentContent->contentId,
                  QStringLiteral("PCFYB0918-%1-0").arg(c.type));
    }
    // No toast in three rounds means that no switch was refused on the way.
    EXPECT_TRUE(toasts.isEmpty());
}

TEST_F(PronunciationPagesTest, OnePlayerPlaysAtATime) {
    auto* page = openTrainer(0, QStringLiteral("m"));
    ASSERT_NE(page, nullptr);
    CompareVideoDesktopPlayer* video = page->videoPlayer();
    ASSERT_NE(video, nullptr);
    // The fake engine is started directly, which puts the video into the playing state without
    // going through its controls.
    auto* engine = qobject_cast<FakeMediaEngine*>(video->controller().videoController());
    ASSERT_NE(engine, nullptr);
    engine->play();
    ASSERT_TRUE(video->controller().isPlaying());

    appContext().tasks().start(page->standardPlayer()->onTap());
    // A short step is enough for the tap's task to pause the video and start the reading. It also
    // leaves the reading still playing for the next check.
    media.scheduler.advance(10);
    EXPECT_FALSE(video->controller().isPlaying()) << "the standard reading pauses the video";
    EXPECT_TRUE(audio.isPlaying());

    tapper.tap(page->tableButton());
    // Checked before the page change has settled, so the silence comes from the button itself and
    // not from the closing page.
    media.scheduler.advance(10);
    EXPECT_FALSE(audio.isPlaying()) << "every button pauses the audio first";
    settleAll();
}

// The same button has two effects, depending on whether a table is already open below. If so, it
// returns to that very widget, and if not, it puts a new table in the trainer's place.
TEST_F(PronunciationPagesTest, TheTableButtonGoesBackToTheTableOrReplacesThePageWithIt) {
    // From the table: back to it, its highlight kept.
    ones().to(PronunciationTableDesktopPageBuilder::pageOf({}, kTableName));
    settleAll();
    auto* table = top<PronunciationTableDesktopPage>();
    ASSERT_NE(table, nullptr);
    // The table's title has a line break where the trainer's item has none. Index 32 below shows
    // that the two forms lead to the same sound.
    tapper.tap(syllableTable(table)->headerCell(columnOf("ueng\n(ong)")));
    settleAll();
    auto* page = top<PronunciationTrainDesktopPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pronunciationTrainer().state().tabItemIndex, 32);
    tapper.tap(page->tableButton());
    settleAll();
    // The same pointer as before: a new table would have cleared the highlight checked next.
    EXPECT_EQ(top<PronunciationTableDesktopPage>(), table);
    EXPECT_TRUE(syllableTable(table)->headerCell(columnOf("ueng\n(ong)"))->isActive());
    EXPECT_EQ(ones().pageNames(), QStringList{kTableName});
    navigator()->pop();
    settleAll();

    // From elsewhere: the table takes the trainer's place, and back leads past it.
    ones().clearPageNames();
    // Remembered in order to show that the trainer is gone: one pop from the new table has to lead
    // here.
    const Route* before = navigator()->currentRoute();
    page = openTrainer(0, QStringLiteral("zh"));
    ASSERT_NE(page, nullptr);
    tapper.tap(page->tableButton());
    settleAll();
    ASSERT_NE(top<PronunciationTableDesktopPage>(), nullptr);
    EXPECT_EQ(ones().pageNames(), QStringList{kTableName});
    // A newly built table starts without a highlight, unlike the one returned to above.
    EXPECT_EQ(globalProvider().read(activePronunciationProvider), "-");
    navigator()->pop();
    settleAll();
    EXPECT_EQ(navigator()->currentRoute(), before);
}

// The manager is started with a limit of one minute. While the trainer holds its pause, ten
// minutes and a fired timer cause no logout. After the close the count starts from zero: nothing
// at 59 seconds, one timeout at 61.
TEST_F(PronunciationPagesTest, TheIdleLogoutWaitsWhileTheTrainerIsOpen) {
    idle.start(1);
    auto* page = openTrainer(0, QStringLiteral("b"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(idle.pauseDepth(), 1);
    idleClock.advance(std::chrono::minutes(10));
    ASSERT_NE(idleTimer, nullptr);
    idleTimer->fire();
    EXPECT_EQ(idleExpiries, 0);

    navigator()->pop();
    settleAll();
    // The pause ends when the page is destroyed, not when its route is popped. The closed route is
    // released first, and the deferred deletion is then delivered by hand, as Qt would otherwise
    // keep it for a later turn of the event loop.
    releaseClosedRoutes();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(idle.pauseDepth(), 0);
    // If the ten minutes with the trainer open had counted, this timer would already log out.
    idleClock.advance(std::chrono::seconds(59));
    idleTimer->fire();
    EXPECT_EQ(idleExpiries, 0) << "counting again from the close";
    idleClock.advance(std::chrono::seconds(2));
    idleTimer->fire();
    EXPECT_EQ(idleExpiries, 1);
}

// The learner's way through one sound: the table, the trainer, the word practice, the word test
// on the engine stand-in and its result; the practice's records link and its leaving.
TEST_F(PronunciationPagesTest, TableTrainerPracticeTestAndResult) {
    ones().to(PronunciationTableDesktopPageBuilder::pageOf({}, kTableName));
    settleAll();
    auto* table = top<PronunciationTableDesktopPage>();
    ASSERT_NE(table, nullptr);
    tapper.tap(syllableTable(table)->initialCell(rowOf("zh")));
    settleAll();
    auto* trainerPage = top<PronunciationTrainDesktopPage>();
    ASSERT_NE(trainerPage, nullptr);
    EXPECT_EQ(pronunciationTrainer().getPronunciation(), "zh");

    tapper.tap(trainerPage->practiceButton());
    settleAll();
    auto* practice = top<PronunciationPracticeDeskTopPage>();
    ASSERT_NE(practice, nullptr);
    ASSERT_TRUE(practice->arguments().content);
    // Built from type 0 and index 14, the place of "zh" among the initials. The section index
    // repeats the 14 and the chapter index the type.
    EXPECT_EQ(practice->arguments().content->contentId, "PCFYB0918-0-14");
    EXPECT_EQ(practice->arguments().sectionIndex, 14);
    EXPECT_EQ(practice->arguments().chapterIndex, 0);
    EXPECT_TRUE(practice->arguments().sortByTextLength);
    EXPECT_TRUE(practice->arguments().fileUrlPath2.endsWith("/zeltest/pronunciation/"));
    // One paragraph whose three lines hold a word each, which is why a single article widget is
    // enough.
    ASSERT_EQ(reading().state().paragraph->size(), 1u);
    EXPECT_EQ(reading().state().paragraph->front().size(), 3u) << "one word a line";
    EXPECT_EQ(practice->articleWidgets().size(), 1);
    grab(QStringLiteral("pronunciation_practice_page"));

    tapper.tap(practice->recordsLink());
    settleAll();
    // The records are asked for by content id alone: course, learning type and text stay empty,
    // since a sound belongs to no course.
    ASSERT_EQ(recordPages.size(), 1u);
    EXPECT_EQ(recordPages.front().contentId, "PCFYB0918-0-14");
    EXPECT_FALSE(recordPages.front().courseId);
    EXPECT_TRUE(recordPages.front().learnType.isEmpty());
    EXPECT_TRUE(recordPages.front().paragraph.empty());
    navigator()->pop();
    settleAll();

    engine->attempts.push_back({{{95, 90, 92}}, std::nullopt, false, 1000});
    tapper.tap(practice->testButton());
    settleAll();
    auto* test = top<ArticleReadingTestDesktopPage>();
    ASSERT_NE(test, nullptr);
    // Moves the test through its phases in order: the ready delay, the preparation, given in
    // seconds and therefore multiplied by 1000, and three seconds of reading. Submitting before
    // these have passed would not test a finished reading.
    advance(milliseconds(ArticleReadingTestDesktopPage::kReadyDelayMs));
    advance(milliseconds(ArticleReadingTestDesktopPage::kPrepareSeconds * 1000));
    advance(milliseconds(3000));
    ASSERT_NE(test->progressBar(), nullptr);
    test->progressBar()->submit();
    settle();
    advance(milliseconds(1000));
    settleAll();
    // The result takes the test's place on the stack, so the single pop below leads to the
    // practice page and not back into the test.
    ASSERT_EQ(resultPages.size(), 1u) << "the result replaces the test";
    ASSERT_TRUE(resultPages.front().aiPaper);
    EXPECT_EQ(resultPages.front().aiPaper->contentId, "PCFYB0918-0-14");
    EXPECT_TRUE(resultPages.front().afterTest);

    navigator()->pop();
    settleAll();
    ASSERT_EQ(top<PronunciationPracticeDeskTopPage>(), practice);
    navigator()->pop();
    settleAll();
    // The reading state is cleared when the practice page is destroyed, so the deletion has to be
    // carried through before the state is read.
    releaseClosedRoutes();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(reading().state().paragraph->empty()) << "leaving the practice clears it";
    // Holds both when no content is left and when a content without an id is left, so it does not
    // depend on which form the cleared state takes.
    EXPECT_FALSE(reading().state().currentContent && reading().state().currentContent->contentId);
}

}  // namespace
