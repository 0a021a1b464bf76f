/*
 * Exercises the character practice of the courses pager at two levels. The plain test feeds timed
 * text straight into a logic object and compares the parsed sections, words and time spans with a
 * table. The fixture tests open the practice from a video in the list, queue scores or failures on
 * a fake engine, then drive the real buttons and pages. They read the outcome back from the
 * practice's state, the widgets, the engine's call log and the toasts. Attempts have to be queued
 * before a recording starts, and section numbers count from zero throughout.
 */
#include "courses/courses_prone/courses_prone_fixture.h"

#include "config/size_extension.h"
#include "lib_base/widgets/tap_target.h"
#include "new/component/audio_play_and_recording/audio_play_and_recording_component.h"
#include "support/test_app_context.h"
#include "utils/test/evaluation_run.h"
#include "widget/text/article_widget.h"

namespace {

using Ms = std::chrono::milliseconds;

// The word keeps a blank that stands before its bracket, and the pinyin is the bracket's content
// with the blanks between syllables turned into commas: "(liao3 jie3)" becomes "liao3,jie3".
struct ExpectedWord {
    const char* word;
    const char* pinyin;
};

struct TimedTextCase {
    const char* name;
    const char* text;
    std::vector<std::pair<const char*, std::vector<ExpectedWord>>> sections;
    // Start and end in milliseconds; entry i is expected under key i of the duration map. A
    // section's end is the next section's tag, so there is one span fewer than there are sections.
    std::vector<std::pair<qint64, qint64>> spans;
};

// The tags read as minutes, seconds and hundredths. For example, [00:05:20] is 5 s plus 20
// hundredths, so 5200 ms, and [01:02:03] is 60000 + 2000 + 30 = 62030 ms.
TEST(WordCharacterPracticeTextTest, SectionsWordsAndSpansComeFromTheTimedText) {
    const std::vector<TimedTextCase> cases = {
        {"a blank before the bracket stays with the word",
         "[00:00:00]了解 (liao3 jie3) 学习(xue2 xi2)",
         {{"00:00:00", {{"了解 ", "liao3,jie3"}, {"学习", "xue2,xi2"}}}},
         {}},
        {"a token without a bracket is no word",
         "[00:00:00]你好 世界(shi4 jie4)\n[00:05:20]春(chun1)",
         {{"00:00:00", {{"世界", "shi4,jie4"}}}, {"00:05:20", {{"春", "chun1"}}}},
         {{0, 5200}}},
        {"four tags time three sections; lines without a tag are skipped",
         "[00:00:00]一(yi1)\n\nno tag here\n[00:01:50]二(er4)\n[01:02:03]三(san1)\n"
         "[01:03:00]四(si4)",
         {{"00:00:00", {{"一", "yi1"}}},
          {"00:01:50", {{"二", "er4"}}},
          {"01:02:03", {{"三", "san1"}}},
          {"01:03:00", {{"四", "si4"}}}},
         {{0, 1500}, {1500, 62030}, {62030, 63000}}},
    };
    for (const TimedTextCase& c : cases) {
        // The evaluation run gets a null engine because this test parses text and never records.
        WordCharacterPracticeLogic logic(std::make_shared<WordCharacterPracticeState>(),
                                         EvaluationRun(nullptr, {}), testPreferences());
        logic.applyText(QString::fromUtf8(c.text));
        const WordCharacterPracticeState& state = logic.state();
        // These size checks are fatal because the loops below index into both lists; a mismatch
        // would otherwise read past an end.
        ASSERT_EQ(state.resultMap.size(), c.sections.size()) << c.name;
        ASSERT_EQ(state.testString.size(), c.sections.size()) << c.name;
        for (size_t s = 0; s < c.sections.size(); ++s) {
            EXPECT_EQ(state.resultMap[s].first, QString::fromUtf8(c.sections[s].first)) << c.name;
            EXPECT_EQ(state.testString[s].first, QString::fromUtf8(c.sections[s].first)) << c.name;
            EXPECT_FALSE(state.testString[s].second.isEmpty()) << c.name;
            const DyeWordPinList& pins = state.resultMap[s].second;
            ASSERT_EQ(pins.size(), c.sections[s].second.size()) << c.name;
            // One reference word per pin, or the marks land on the wrong characters.
            EXPECT_EQ(size_t(state.testString[s].second.count(u',') + 1), pins.size()) << c.name;
            for (size_t w = 0; w < pins.size(); ++w) {
                EXPECT_EQ(pins[w]->word, QString::fromUtf8(c.sections[s].second[w].word)) << c.name;
                EXPECT_EQ(pins[w]->pinyin, QString::fromUtf8(c.sections[s].second[w].pinyin))
                    << c.name;
                // Parsing leaves the mark unset, which differs from a mark with an empty code;
                // marks come from an evaluation.
                EXPECT_FALSE(pins[w]->dye.has_value()) << c.name;
            }
        }
        ASSERT_EQ(state.durationMap.size(), qsizetype(c.spans.size())) << c.name;
        for (size_t i = 0; i < c.spans.size(); ++i) {
            // A lookup with a missing key yields a default pair of zeros, and as no expected span
            // ends at zero, a wrong key still shows up here.
            EXPECT_EQ(state.durationMap.value(int(i)).first, Ms(c.spans[i].first)) << c.name;
            EXPECT_EQ(state.durationMap.value(int(i)).second, Ms(c.spans[i].second)) << c.name;
        }
    }
}

class WordCharacterPracticeTest : public CoursesProneTest {
protected:
    // The practice of the pager's video at `position`, with its sections.
    WordCharacterPracticeComponent* practiceAt(int position, size_t sections) {
        // Kept in a member because tests also need the pager itself, for screen grabs and for its
        // current item.
        pager_ = openPagerFromList(position);
        if (!pager_) {
            return nullptr;
        }
        return openPractice(*pager_->currentItem(), sections);
    }

    // Makes one complete recording with two taps on the same button. Queue the engine's attempt
    // first. A fatal check here leaves only this helper, so the calling test carries on.
    void record(WordCharacterPracticeComponent& panel) {
        AudioPlayAndRecordingComponent* row = panel.recordingRow();
        row->recordButton()->tap();
        // The button toggles, so the second tap may come only once the first has brought the row
        // into the recording phase.
        ASSERT_TRUE(runUntil([&] { return phase(panel) == AudioPlayAndRecordingType::recording; }));
        row->recordButton()->tap();
        // Callers inspect marks, toasts and paths straight after this, so the helper waits until
        // the row is idle again.
        ASSERT_TRUE(runUntil([&] { return phase(panel) == AudioPlayAndRecordingType::none; }));
    }

    static AudioPlayAndRecordingType phase(const WordCharacterPracticeComponent& panel) {
        return panel.recordingRow()->logic().state().state.value();
    }
    static QString myRecording(const WordCharacterPracticeComponent& panel) {
        return panel.recordingRow()->logic().state().recordPath.value();
    }
    static void turnTo(WordCharacterPracticeComponent& panel, int page) {
        panel.pages()->moveTo(page);
        // Lets queued events run, so that what depends on the page is up to date before the caller
        // checks it.
        QCoreApplication::processEvents();
    }

    CoursesProneVideoPage* pager_ = nullptr;
};

TEST_F(WordCharacterPracticeTest, RecordingTheSecondSectionMarksItAndShowsItsLegendOnItsPage) {
    WordCharacterPracticeComponent* panel = practiceAt(0, 3);
    ASSERT_NE(panel, nullptr);
    // A reference to the live state, not a snapshot: the checks below rely on seeing it change.
    const WordCharacterPracticeState& state = panel->logic().state();
    EXPECT_NE(panel->swipeHint(), nullptr);
    EXPECT_EQ(panel->sectionBars().size(), 3);
    EXPECT_FALSE(panel->legend()->isVisibleTo(panel));
    saveControlGrab(*pager_, QStringLiteral("courses_prone_practice_before"));

    turnTo(*panel, 1);
    EXPECT_EQ(state.pageIndex.value(), 1);
    // One attempt holds the score groups, an optional raw text from the engine, whether stopping
    // fails, and a number. The second group is low, so at least one character has to come out with
    // a code containing 2.
    engine->attempts = {{{{90, 90, 90}, {40, 40, 40}}, std::nullopt, false, 1000}};
    record(*panel);
    ASSERT_FALSE(engine->references.isEmpty());
    // The engine must be given the reference words of the section on show, index 1, and the file
    // name carries the same index.
    EXPECT_EQ(engine->references.last(), state.testString[1].second);
    EXPECT_TRUE(engine->paths.last().endsWith(QStringLiteral("/articleTrain_1.mp3")));
    EXPECT_EQ(engine->types.back(), 1);
    ASSERT_TRUE(state.articleLines.contains(1));
    EXPECT_FALSE(state.articleLines.contains(0));
    bool red = false;
    for (const LineContentEntity& line : state.articleLines[1]) {
        for (const auto& pin : line.wordList) {
            // A pin without a mark counts as an empty code here, so it cannot satisfy the search.
            red = red || pin->dye.value_or(QString()).contains(u'2');
        }
    }
    EXPECT_TRUE(red) << "the low-scored characters are marked wrong";
    EXPECT_TRUE(state.showTip.value());
    EXPECT_TRUE(panel->legend()->isVisibleTo(panel));
    EXPECT_EQ(myRecording(*panel), engine->paths.last());
    EXPECT_EQ(panel->pages()->currentCard()->objectName(), QStringLiteral("practiceSection1"));
    saveControlGrab(*pager_, QStringLiteral("courses_prone_practice_after"));

    // Legend and recording belong to a section, not to the panel: they vanish on an unread page
    // and return with the page that was read.
    turnTo(*panel, 0);
    EXPECT_FALSE(panel->legend()->isVisibleTo(panel));
    EXPECT_TRUE(myRecording(*panel).isEmpty());
    turnTo(*panel, 1);
    EXPECT_TRUE(panel->legend()->isVisibleTo(panel));
    EXPECT_EQ(myRecording(*panel), engine->paths.last());
}

TEST_F(WordCharacterPracticeTest, AnEngineErrorIsToldAndLeavesTheSectionUnread) {
    WordCharacterPracticeComponent* panel = practiceAt(0, 3);
    ASSERT_NE(panel, nullptr);
    const WordCharacterPracticeState& state = panel->logic().state();
    // A good reading first fills section 0, so the first failing case shows that a failure also
    // removes earlier marks.
    engine->attempts = {PinnedScoreTrainEngine::uniform(90)};
    record(*panel);
    ASSERT_TRUE(state.articleLines.contains(0));

    const struct {
        const char* name;
        PinnedScoreTrainEngine::Attempt attempt;
    } cases[] = {
        {"an engine error", {{}, QStringLiteral("Error: the engine stopped"), false, 1000}},
        {"no result", {{}, QStringLiteral("<html>busy</html>"), false, 1000}},
        {"a failing stop", {{}, std::nullopt, true, 1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Toasts pile up across cases, and the check below wants exactly one.
        toasts.clear();
        engine->attempts = {c.attempt};
        record(*panel);
        EXPECT_EQ(toasts, QStringList{QStringLiteral("评测失败，请重试")});
        EXPECT_FALSE(state.articleLines.contains(0));
        EXPECT_FALSE(state.mergedFilePath.contains(0));
        EXPECT_FALSE(state.showTip.value());
        EXPECT_TRUE(myRecording(*panel).isEmpty());
    }
}

TEST_F(WordCharacterPracticeTest, AnEngineThatDoesNotStartLeavesTheButtonIdle) {
    class NotStarting : public PinnedScoreTrainEngine {
    public:
        QCoro::Task<bool> startRecordChecked(QString, QString, int) override { co_return false; }
    };
    // Replaced before the practice opens, so the panel never meets the fixture's usual engine.
    engine = std::make_shared<NotStarting>();
    WordCharacterPracticeComponent* panel = practiceAt(0, 3);
    ASSERT_NE(panel, nullptr);
    panel->recordingRow()->recordButton()->tap();
    // An absent change cannot be waited for, so the test lets a fixed time pass and then looks.
    run(200);
    EXPECT_EQ(phase(*panel), AudioPlayAndRecordingType::none);
    EXPECT_EQ(engine->stops, 0);
}

TEST_F(WordCharacterPracticeTest, StandardReadingPlaysTheSectionsSpanOfTheVideo) {
    WordCharacterPracticeComponent* panel = practiceAt(0, 3);
    ASSERT_NE(panel, nullptr);
    turnTo(*panel, 1);
    // Remembered to show further down that the reading uses a player that already exists instead
    // of creating another.
    const size_t before = engines.created.size();
    panel->recordingRow()->standardButton()->tap();
    FakeMediaEngine* player = nullptr;
    const QString video =
        server_.baseUrl().resolved(QUrl("content/video/prone/lesson_1.mp4")).toString();
    ASSERT_TRUE(runUntil([&] {
        for (const auto& made : engines.created) {
            // Entries can be null, hence the first test. The right player is the one whose latest
            // load is this lesson's video and which has been told to seek.
            if (made && !made->seeks.empty() && !made->loads.empty() &&
                made->loads.back().location == video) {
                player = made.data();
            }
        }
        return player != nullptr;
    }));
    EXPECT_EQ(player->seeks.back(), 1500);
    EXPECT_EQ(engines.created.size(), before);
    player->reachPosition(3000);
    ASSERT_TRUE(runUntil([&] { return !player->isPlaying(); })) << "stops at the section's end";

    // The last section has no end: nothing plays.
    turnTo(*panel, 2);
    // An unchanged seek count is the sign that the tap started no reading.
    const size_t seeks = player->seeks.size();
    panel->recordingRow()->standardButton()->tap();
    run(100);
    EXPECT_EQ(player->seeks.size(), seeks);
}

TEST_F(WordCharacterPracticeTest, SectionCountDecidesTheHintAndTheBarWidth) {
    struct Case {
        // The position of the video in the list; its lesson must have the given number of
        // sections. With one section there is neither hint nor bar, so the width of 0 is not
        // compared.
        int video;
        size_t sections;
        bool hint;
        int barWidth;
    };
    for (const Case& c :
         {Case{1, 1, false, 0}, Case{2, 6, true, qRound(SizeExtension::setWidth(30))},
          Case{3, 3, true, qRound(SizeExtension::setWidth(40))}}) {
        WordCharacterPracticeComponent* panel = practiceAt(c.video, c.sections);
        ASSERT_NE(panel, nullptr) << c.video;
        EXPECT_EQ(panel->swipeHint() != nullptr, c.hint) << c.video;
        EXPECT_EQ(panel->sectionBars().size(), c.hint ? qsizetype(c.sections) : 0) << c.video;
        if (c.hint) {
            EXPECT_EQ(panel->sectionBars().front()->width(), c.barWidth) << c.video;
        }
        // The next round opens its video from the list again, so the tab has to be back at its
        // first page.
        while (tabNavigator().canPop()) {
            tabNavigator().pop();
        }
        ASSERT_TRUE(runUntil([&] { return !tabNavigator().canPop(); }));
    }
}

TEST_F(WordCharacterPracticeTest, CleanReturnsToTheFirstSectionWithoutMarksOrRecording) {
    WordCharacterPracticeComponent* panel = practiceAt(0, 3);
    ASSERT_NE(panel, nullptr);
    turnTo(*panel, 2);
    engine->attempts = {PinnedScoreTrainEngine::uniform(50)};
    record(*panel);
    ASSERT_TRUE(panel->logic().state().showTip.value());

    // "重新播放" cleans the practice and closes it; the next opening starts afresh.
    CoursesProneVideoItem* item = pager_->currentItem();
    tap(item->playButton());
    // From here the old panel pointer must not be used; the item stays, and the panel is fetched
    // anew from it.
    ASSERT_TRUE(runUntil([&] { return item->practice() == nullptr; }));
    panel = openPractice(*item, 3);
    ASSERT_NE(panel, nullptr);
    const WordCharacterPracticeState& state = panel->logic().state();
    EXPECT_EQ(state.pageIndex.value(), 0);
    // The stored index and the page widget are checked separately, as one could be reset without
    // the other.
    EXPECT_EQ(panel->pages()->index(), 0);
    EXPECT_TRUE(state.articleLines.isEmpty());
    EXPECT_TRUE(state.mergedFilePath.isEmpty());
    EXPECT_FALSE(panel->legend()->isVisibleTo(panel));
    EXPECT_TRUE(myRecording(*panel).isEmpty());
    EXPECT_EQ(state.resultMap.size(), 3u) << "the sections stay";
}

}  // namespace
