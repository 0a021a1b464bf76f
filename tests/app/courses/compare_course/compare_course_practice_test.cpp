/*
 * Checks the practice page of a compare course and the provider that feeds it with words and a
 * reading. The provider tests hand in fixed items and look at how a title picks an item, how marks
 * split it into lines and what happens when two openings overlap. The page tests use the global
 * provider, which outlives the page: leaving must clear it, and words still on their way from an
 * earlier opening must not appear in the next. Audio runs on fake engines whose loading can be
 * held back, so a test can act before the reading is ready.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <QFileInfo>
#include <QTest>

#include "entity/score_log.h"
#include "framework/global_providers.h"
#include "framework/service_settings.h"
#include "new/base/article_audio_key.h"
#include "page/exam/compare_course/compare_course_practice_provider.h"
#include "page/exam/compare_course/compare_course_table.h"
#include "page/windows/practice/page/compare_course/compare_course_practice_desk_top_page.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/courses_services_fixture.h"
#include "support/exam_home_fixture.h"
#include "utils/core_algorithm_util.h"
#include "widget/audio_player/desktop/compare_course_practice_audio_desktop_player.h"
#include "widget/text/article_widget.h"

namespace {

const QString kReadingFolder = QStringLiteral("zelexam/audio/compare_1/");

// Two courses' items: the second marks the words that start a line.
const QStringList kMarkedItems{
    QStringLiteral("南方{1}(nán,fāng) 蓝天{1}(lán,tiān)"),
    QStringLiteral("自主{1}(zì,zhǔ) 杂志{1}(zá,zhì) #资助{1}(zī,zhù) 组织{1}(zǔ,zhī) "
                   "#尊重{1}(zūn,zhòng)"),
};

// Takes the list by value, so the coroutine frame owns it and the words stay valid for as long as
// the task exists.
QCoro::Task<QStringList> practiceFixedItems(QStringList items) {
    co_return items;
}

CompareCoursePracticeProvider::ItemsSource practiceItemsOf(QStringList items) {
    // The lambda is not a coroutine itself. Captures belong to the lambda object and not to a
    // coroutine frame, so it passes a copy on to a function that is one.
    return [items] { return practiceFixedItems(items); };
}

// The words of each line entry; an entry holds exactly one line.
std::vector<QStringList> practiceLineWords(const CompareCoursePracticeModel& model) {
    // Flattens each entry to its words for an easy comparison. A pin without a word becomes an
    // empty string, which keeps its place visible.
    std::vector<QStringList> entries;
    for (const std::vector<LineContentEntity>& entry : *model.lines) {
        EXPECT_EQ(entry.size(), 1u);
        QStringList words;
        for (const LineContentEntity& line : entry) {
            for (const auto& pin : line.wordList) {
                words << pin->word.value_or(QString());
            }
        }
        entries.push_back(words);
    }
    return entries;
}

// The instance the page fills and clears. The provider tests make their own, so their words do not
// end up here.
CompareCoursePracticeProvider& comparePractice() {
    return globalProvider().readNotifier(compareCoursePracticeProvider);
}

class CompareCoursePracticeProviderTest : public MachineExamStandinTest {};

}  // namespace

// Both spellings of ü lead to the same letter: u with a combining diaeresis gives ie-ve, and the
// single character gives vn-iong.
TEST_F(CompareCoursePracticeProviderTest, TheReadingOfACourseIsItsTitleWithUmlautWrittenV) {
    const struct {
        QString title;
        const char* file;
    } cases[] = {
        {QStringLiteral("n-l"), "n-l.mp3"},
        {QStringLiteral("ie-u\u0308e"), "ie-ve.mp3"},
        {QStringLiteral("\u00FCn-iong"), "vn-iong.mp3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareCoursePracticeProvider::referenceAudioUrl(c.title),
                  serviceSettings().contentBase + kReadingFolder + c.file)
            << c.file;
    }
    // The stand-in content host serves the reading of every course.
    for (const QString& title : compare_course::courseTitles()) {
        const QString url = CompareCoursePracticeProvider::referenceAudioUrl(title);
        const QString file = url.mid(url.lastIndexOf(u'/') + 1);
        EXPECT_TRUE(QFileInfo::exists(
            QStringLiteral(SONARA_TEST_SOURCE_DIR "/../standins/services/data/content/") +
            kReadingFolder + file))
            << file.toStdString();
    }
}

// A # before a word starts a new entry, so the second item splits into 2, 2 and 1 words. The
// title's position picks the item: n-l is at 0 and z-zh at 1, while r-y at 5 is past the two items
// and gets the last one. A title outside the table has no position and gives no lines.
TEST_F(CompareCoursePracticeProviderTest, MarkedWordsStartNewLineEntries) {
    const struct {
        const char* name;
        QString title;
        std::vector<QStringList> lines;
    } cases[] = {
        {"marks split the item",
         QStringLiteral("z-zh"),
         {{"自主", "杂志"}, {"资助", "组织"}, {"尊重"}}},
        {"an unmarked item is one entry", QStringLiteral("n-l"), {{"南方", "蓝天"}}},
        {"a course past the items reads the last one",
         QStringLiteral("r-y"),
         {{"自主", "杂志"}, {"资助", "组织"}, {"尊重"}}},
        {"an unknown title has no words", QStringLiteral("x-y"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CompareCoursePracticeProvider provider(compare_course::courseTitles(),
                                               practiceItemsOf(kMarkedItems));
        // The calculation log is shared by the whole process. One entry is put in first so that
        // the check at the end shows initData emptying it.
        CoreAlgorithmUtil::calculationLog.push_back(ScoreLog(QStringLiteral("earlier test")));
        QCoro::waitFor(provider.initData(c.title));
        EXPECT_EQ(practiceLineWords(provider.state()), c.lines);
        // The reading is offered even without words.
        EXPECT_EQ(provider.state().mp3Url,
                  CompareCoursePracticeProvider::referenceAudioUrl(c.title));
        EXPECT_TRUE(CoreAlgorithmUtil::calculationLog.empty());
    }
}

// Expects three entries from two overlapping openings. If the first one's words were simply
// appended when they arrived, there would be six.
TEST_F(CompareCoursePracticeProviderTest, WordsOfAnEarlierOpeningAreNeverAdded) {
    const std::vector<QStringList> once{{"自主", "杂志"}, {"资助", "组织"}, {"尊重"}};
    for (const bool clearedBetween : {true, false}) {
        SCOPED_TRACE(clearedBetween ? "left and opened again" : "opened again");
        CompareCoursePracticeProvider provider(compare_course::courseTitles(),
                                               practiceItemsOf(kMarkedItems));
        // The first opening waits on the worker while the second starts.
        QCoro::Task<void> first = provider.initData(QStringLiteral("z-zh"));
        // In the first pass the state is cleared while the first opening is still under way, in
        // the second it is not. Neither may let the late words through.
        if (clearedBetween) {
            provider.clear();
            EXPECT_TRUE(provider.state().mp3Url.isEmpty());
        }
        QCoro::Task<void> second = provider.initData(QStringLiteral("z-zh"));
        // Both tasks are waited for, the outdated one too, because its late finish is what could
        // add the words twice. Tasks can be moved but not copied.
        QCoro::waitFor(std::move(first));
        QCoro::waitFor(std::move(second));
        EXPECT_EQ(practiceLineWords(provider.state()), once);
    }
}

namespace {

// The practice page of the fixture learner in a shown window, its players on fake engines.
class CompareCoursePracticePageTest : public ExamHomeStandinTest {
protected:
    // The page uses the media environment and the window of this fixture, so it goes before either
    // is taken down. The QPointer is null if a test has already deleted the page, and deleting
    // null does nothing.
    void TearDown() override {
        delete page_;
        ExamHomeStandinTest::TearDown();
    }

    CompareCoursePracticeDeskTopPage* open(const QString& title, int64_t courseId) {
        page_ = new CompareCoursePracticeDeskTopPage({title, courseId}, testCoursesServices(),
                                                     &window.window, media_.environment());
        page_->setGeometry(window.window.rect());
        page_->show();
        // Waits for the address of the reading and not for the words, which may still be on their
        // way when this returns. Tests that need words wait for the article widgets as well.
        EXPECT_TRUE(
            QTest::qWaitFor([] { return !comparePractice().state().mp3Url.isEmpty(); }, 5000));
        return page_;
    }
    // Lets the words arrive and the players' waits run out.
    void settle() {
        // Several turns, because events handled in one turn can start a wait that needs the next
        // advance to run out.
        for (int turn = 0; turn < 3; ++turn) {
            media_.scheduler.advance(1000);
            QCoreApplication::processEvents();
        }
        waitForTasks();
    }

    FakeMediaSetup media_;
    ControlsTapper tapper_;
    QPointer<CompareCoursePracticeDeskTopPage> page_;
};

}  // namespace

TEST_F(CompareCoursePracticePageTest, ShowsTheCourseWordsAndPlaysItsReadingUnderTheArticleKey) {
    CompareCoursePracticeDeskTopPage* page = open(QStringLiteral("n-l"), 0);
    ASSERT_TRUE(QTest::qWaitFor([page] { return !page->articleWidgets().isEmpty(); }, 5000));
    settle();
    const auto& lines = *comparePractice().state().lines;
    ASSERT_FALSE(lines.empty());
    // The page makes one article widget for each line entry.
    EXPECT_EQ(page->articleWidgets().size(), static_cast<qsizetype>(lines.size()));
    const DyeWordPinList& shown = page->articleWidgets().front()->wordList();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                            [](const auto& pin) { return pin->word == QStringLiteral("南方"); }));

    CompareCoursePracticeAudioDesktopPlayer* player = page->audioPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->courseName(), QStringLiteral("n-l"));
    const std::optional<ArticleAudioState> audio = articleAudioKey().currentState();
    ASSERT_TRUE(audio.has_value());
    // The player registers itself under the shared article key, and the entry must point to this
    // page's player and not to another.
    EXPECT_EQ(audio->desktopPlayer(), player);
    ASSERT_NE(media_.engines.last(), nullptr);
    // Exactly one load: a second would mean that the reading was started twice for one opening.
    ASSERT_EQ(media_.engines.last()->loads.size(), 1u);
    EXPECT_EQ(media_.engines.last()->loads.front().location,
              serviceSettings().contentBase + kReadingFolder + "n-l.mp3");
    EXPECT_TRUE(player->isPlaying());
    const QStringList texts = examHomeTexts(page);
    for (const char* text : {"n-l", "试题测验", "视频讲解"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    }
    ASSERT_TRUE(saveControlGrab(window.window, QStringLiteral("compare_course_practice_page")));
}

TEST_F(CompareCoursePracticePageTest, OpeningAgainShowsOnlyTheWordsOfTheNewOpening) {
    CompareCoursePracticeDeskTopPage* first = open(QStringLiteral("n-l"), 0);
    ASSERT_TRUE(QTest::qWaitFor([first] { return !first->articleWidgets().isEmpty(); }, 5000));
    // Copied before the page is deleted, because deleting it empties the list this count comes
    // from.
    const size_t once = comparePractice().state().lines->size();
    delete first;
    // Left: the list and the address are gone for the next opening.
    EXPECT_TRUE(comparePractice().state().lines->empty());
    EXPECT_TRUE(comparePractice().state().mp3Url.isEmpty());

    // Left again before the words of this opening arrive.
    delete open(QStringLiteral("n-l"), 0);
    CompareCoursePracticeDeskTopPage* again = open(QStringLiteral("n-l"), 0);
    ASSERT_TRUE(QTest::qWaitFor([again] { return !again->articleWidgets().isEmpty(); }, 5000));
    settle();
    // The same number as in the first opening, so neither that one nor the abandoned one has added
    // its lines.
    EXPECT_EQ(comparePractice().state().lines->size(), once);
    EXPECT_EQ(again->articleWidgets().size(), static_cast<qsizetype>(once));
}

// A pause asked for during loading has nothing to stop yet, so the page remembers it and applies
// it once the reading has started. The pass without a test shows that playback otherwise goes on.
TEST_F(CompareCoursePracticePageTest, ATestAskedForBeforeTheReadingLoadedPausesItWhenLoadingEnds) {
    for (const bool testFirst : {true, false}) {
        SCOPED_TRACE(testFirst ? "test asked for while loading" : "no test");
        // Set before the page opens, since the engine must already hold its load when the page
        // asks for one. The load then stays pending until finishLoad().
        media_.engines.script = [](FakeMediaEngine& engine) {
            engine.loadMode = FakeMediaEngine::LoadMode::hold;
        };
        CompareCoursePracticeDeskTopPage* page = open(QStringLiteral("h-f"), 7);
        ASSERT_TRUE(QTest::qWaitFor([page] { return page->audioPlayer() != nullptr; }, 5000));
        FakeMediaEngine* engine = media_.engines.last();
        ASSERT_TRUE(QTest::qWaitFor([engine] { return !engine->loads.empty(); }, 5000));
        if (testFirst) {
            tapper_.tap(page->testButton());
            EXPECT_TRUE(page->needPauseAudio());
        }
        engine->finishLoad();
        settle();
        // Playback is started in both passes; the pause follows it and does not prevent it.
        EXPECT_NE(engine->calls.indexOf(QStringLiteral("play")), -1);
        EXPECT_EQ(page->audioPlayer()->isPlaying(), !testFirst);
        // Compares the positions of the last calls. Without a pause lastIndexOf gives -1, which is
        // never greater than the position of play, so the result is false as expected.
        EXPECT_EQ(engine->calls.lastIndexOf(QStringLiteral("pause")) >
                      engine->calls.lastIndexOf(QStringLiteral("play")),
                  testFirst);
        // The request is used up once applied, so it cannot pause a later playback.
        EXPECT_FALSE(page->needPauseAudio());
        delete page;
        // Lets work left over from the deleted page finish before the next pass opens another one.
        settle();
    }
}
