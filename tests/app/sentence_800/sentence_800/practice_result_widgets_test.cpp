/*
 * Checks the cards, grid and score figures that show a practice round, from plain item data up to
 * shown widgets. The first three tests put a ResultSentenceItem straight through its display
 * rules. The others share a fixture that builds _SentenceAudioController on a fake media
 * environment, so a tap on a card ends as a load, seek or stop recorded by a fake engine. Segment
 * ends run on the fixture's scheduler, which the tests advance by hand, so playback can be checked
 * to the millisecond.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QTest>

#include "framework/app_context.h"
#include "framework/service_settings.h"
#include "framework/task_set.h"
#include "lib_audio_record/media_engine.h"
#include "lib_base/widgets/image_item.h"
#include "page/sentence_800/practice_result/result_sentence_item.h"
#include "page/sentence_800/practice_result/widgets/result_sentence_card.h"
#include "page/sentence_800/practice_result/widgets/result_sentence_grid.h"
#include "page/sentence_800/practice_result/widgets/result_stats_row.h"
#include "page/sentence_800/practice_result/widgets/score_display_section.h"
#include "page/sentence_800/practice_result/widgets/sentence_audio_controller.h"
#include "page/sentence_800/widgets/sentence_bubble_tooltip.h"
#include "page/sentence_800/widgets/sentence_display.h"
#include "sentence_800/sentence_800/sentence_widget_frame.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/event_loop_settle.h"
#include "support/sentence_800/sentence_task_outcome.h"

namespace {

// Expected only where a sentence is marked mastered and has no readings; the other combinations
// tested get the plain no-recording tip.
const QString kManualTip = QStringLiteral("本句已手动标记“已掌握”，没有进行发音朗读练习。");

// The arguments are what the display rules depend on; the rest is fixed. Sentence number 12 ends
// up in the teacher's audio address, and the segment from 1200 to 3400 ms gives the playback test
// its 2200 ms.
ResultSentenceItem reviewItem(bool mastered, int64_t readTimes, const QString& audioUrl,
                              const QString& score = QStringLiteral("86.5")) {
    ResultSentenceItem item;
    item.sentenceNumber = QStringLiteral("12");
    item.score = score;
    item.sentence = QStringLiteral("你好很高");
    item.pinyin = QStringLiteral("nǐ hǎo hěn gāo");
    item.mastered = mastered;
    item.readTimes = readTimes;
    item.audioUrl = audioUrl;
    item.audioStartMs = 1200;
    item.audioEndMs = 3400;
    // The last figure is the character's score, chosen to reach all three colour bands: 92 and 88
    // in the top one, 71 in the middle, 40 in the lowest.
    item.chars = {{"你", "nǐ", "0", 92},
                  {"好", "hǎo", "1", 71},
                  {"很", "hěn", "2", 40},
                  {"高", "gāo", "0", 88}};
    return item;
}

// A manual mark decides the status text even when readings exist. Own audio needs a reading as
// well as an address: the first row has an address but zero readings and still can't play.
// Highlighting is off only for the row that is mastered and never read.
TEST(ResultSentenceItemRules, TheStatusAndTheOwnAudioFollowManualMarksAndReadings) {
    const QString audio = QStringLiteral("https://oss.example/round.mp3");
    const struct {
        const char* name;
        bool mastered;
        int64_t readTimes;
        QString audioUrl;
        const char* status;
        bool canPlay;
        QString tip;
        bool highlight;
    } cases[] = {
        {"mastered, never read", true, 0, audio, "手动标记“已掌握”", false, kManualTip, false},
        {"mastered and read", true, 2, audio, "手动标记“已掌握”", true, "暂无录音", true},
        {"read, no recording", false, 1, QString(), "朗读1次", false, "暂无录音", true},
        {"never read", false, 0, QString(), "未朗读", false, "暂无录音", true},
        {"read three times", false, 3, audio, "朗读3次", true, "暂无录音", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ResultSentenceItem item = reviewItem(c.mastered, c.readTimes, c.audioUrl);
        EXPECT_EQ(item.statusLabel(), QString::fromUtf8(c.status));
        EXPECT_EQ(item.canPlayMyAudio(), c.canPlay);
        EXPECT_EQ(item.disabledMyAudioTip(), c.tip);
        EXPECT_EQ(item.shouldHighlightChars(), c.highlight);
        // The same colour is expected for each status; its leading byte 0xBF is the alpha, so the
        // text is about 75% opaque.
        EXPECT_EQ(item.statusTextColor(), QColor::fromRgba(0xBF203D40));
    }
}

// Both sides of each limit are tried: 80.0 belongs to the top band and 79.9 to the middle, 60.0 to
// the middle and 59.9 to the lowest. The score is text, so "--" is possible too and must fall into
// the lowest band.
TEST(ResultSentenceItemRules, TheScoreColourBandsAndAScoreThatIsNoNumber) {
    const struct {
        const char* score;
        QRgb color;
    } cases[] = {
        {"100.0", 0xFF2BC5D6}, {"80.0", 0xFF2BC5D6}, {"79.9", 0xFFFFA501}, {"60.0", 0xFFFFA501},
        {"59.9", 0xFFFF5259},  {"0.0", 0xFFFF5259},  {"--", 0xFFFF5259},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(reviewItem(false, 1, {}, QString::fromUtf8(c.score)).scoreBgColor(),
                  QColor::fromRgba(c.color));
    }
}

TEST(ResultSentenceItemRules, TheCharactersStandInForAMissingTextAndPinyin) {
    ResultSentenceItem item = reviewItem(false, 1, {});
    EXPECT_EQ(item.displayChinese(), QStringLiteral("你好很高"));
    // With both texts gone the values must come from chars: the characters are joined without a
    // gap, the pinyin with one space between syllables.
    item.sentence.clear();
    item.pinyin.clear();
    EXPECT_EQ(item.displayChinese(), QStringLiteral("你好很高"));
    EXPECT_EQ(item.displayPinyin(), QStringLiteral("nǐ hǎo hěn gāo"));

    // copyWith sets the favourite flag on the copy alone. The size and end time checks guard
    // against a field being dropped when the item is copied.
    const ResultSentenceItem copy = item.copyWith(true);
    EXPECT_TRUE(copy.favorited);
    EXPECT_FALSE(item.favorited);
    EXPECT_EQ(copy.chars.size(), item.chars.size());
    EXPECT_EQ(copy.audioEndMs, item.audioEndMs);
}

class ResultWidgetsTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so media is ready whenever the factory is called.
    // The lambda captures this, so it must not be called once the fixture is gone.
    ResultWidgetsTest() {
        appContext().state<_SentenceAudioController>(
            [this] { return std::make_unique<_SentenceAudioController>(media.environment()); });
    }
    // Settling in the destructor body lets queued work finish while media and tapper still exist,
    // since members are destroyed after the body.
    ~ResultWidgetsTest() override { settleEventLoop(); }

    _SentenceAudioController& controller() { return _SentenceAudioController::shared(); }
    // Dereferences the newest engine, and last() is null until something has been played, so a
    // test must play or check last() first.
    FakeMediaEngine& player() { return *media.engines.last(); }
    void advance(qint64 ms) { advanceAndSettle(media.scheduler, ms); }

    FakeMediaSetup media;
    ControlsTapper tapper;
};

// Compares three cards: marked but never read, marked and read twice, and read once without a
// recording. Only the second has a usable own-audio button.
TEST_F(ResultWidgetsTest, AManuallyMasteredSentenceNeverReadShowsNoScoreColoursOrOwnAudio) {
    ResultSentenceCard card(appContext().tasks(),
                            reviewItem(true, 0, QStringLiteral("https://oss.example/r.mp3")), {});
    EXPECT_EQ(card.scorePill(), nullptr);
    EXPECT_EQ(card.statusText(), QStringLiteral("手动标记“已掌握”"));
    EXPECT_TRUE(card.sentenceDisplay()->cells().size() == 4);
    // The item still carries character scores of 92, 71, 40 and 88, yet each cell must keep the
    // plain text colour because highlighting is off.
    for (const SentenceDisplay::Cell& cell : card.sentenceDisplay()->cells()) {
        EXPECT_EQ(cell.color, QColor::fromRgba(0xFF203D40));
    }
    _ActionButton* mine = card.myAudioButton();
    EXPECT_FALSE(mine->isActionEnabled());
    // A disabled button has no tap area, so the click below goes to the button itself. No engine
    // may come into being from it.
    EXPECT_EQ(mine->tapArea(), nullptr);
    EXPECT_TRUE(mine->icon().endsWith(QStringLiteral("hearvideo_ic_myread_d.png")));
    ASSERT_NE(mine->tooltip(), nullptr);
    QTest::mouseClick(mine, Qt::LeftButton);
    EXPECT_EQ(media.engines.last(), nullptr);

    // Read as well: the pill, the colours and the own audio come back.
    ResultSentenceCard read(appContext().tasks(),
                            reviewItem(true, 2, QStringLiteral("https://oss.example/r.mp3")), {});
    ASSERT_NE(read.scorePill(), nullptr);
    EXPECT_EQ(read.statusText(), QStringLiteral("手动标记“已掌握”"));
    // Cell 1 scored 71 and takes the middle band's colour; cell 2 scored 40 and takes the lowest
    // band's. These are the bands used for the sentence score.
    EXPECT_EQ(read.sentenceDisplay()->cells().at(1).color, QColor::fromRgba(0xFFFFA501));
    EXPECT_EQ(read.sentenceDisplay()->cells().at(2).color, QColor::fromRgba(0xFFFF5259));
    EXPECT_TRUE(read.myAudioButton()->isActionEnabled());
    EXPECT_EQ(read.myAudioButton()->tooltip(), nullptr);

    ResultSentenceCard silent(appContext().tasks(), reviewItem(false, 1, QString()), {});
    EXPECT_FALSE(silent.myAudioButton()->isActionEnabled());
    ASSERT_NE(silent.myAudioButton()->tooltip(), nullptr);
    EXPECT_TRUE(silent.myAudioButton()->icon().endsWith(QStringLiteral("_d.png")));
}

TEST_F(ResultWidgetsTest, TheCardsButtonsPlayTheTeachersAudioAndTheOwnSegment) {
    ResultSentenceCard card(appContext().tasks(),
                            reviewItem(false, 1, QStringLiteral("https://oss.example/r.mp3")), {});
    // The card is given its size for a width of 360 before it is shown, so the buttons have their
    // places when the tapper aims at them.
    card.resize(360, card.heightForWidth(360));
    card.show();
    tapper.tap(card.standardButton()->tapArea());
    ASSERT_NE(media.engines.last(), nullptr);
    ASSERT_EQ(player().loads.size(), 1u);
    // The teacher's recording is addressed by sentence number under the content base and played
    // from its beginning, hence no seek.
    EXPECT_EQ(player().loads.back().kind, MediaSource::Kind::url);
    EXPECT_EQ(player().loads.back().location,
              serviceSettings().contentBase + QStringLiteral("zelTest/sentence/audio/12.mp3"));
    EXPECT_TRUE(player().seeks.empty());

    tapper.tap(card.myAudioButton()->tapArea());
    ASSERT_EQ(player().loads.size(), 2u);
    EXPECT_EQ(player().loads.back().location, QStringLiteral("https://oss.example/r.mp3"));
    // The own recording is the round's audio, so playback has to jump to where this sentence
    // starts. The single entry also shows that the teacher's audio added no seek.
    EXPECT_EQ(player().seeks, std::vector<qint64>{1200});
    EXPECT_TRUE(player().isPlaying());
    // The segment lasts 3400 - 1200 = 2200 ms: at 2199 it must still play, and one millisecond
    // later it must have stopped with no end left pending.
    advance(2199);
    EXPECT_TRUE(player().isPlaying());
    advance(1);
    EXPECT_FALSE(player().isPlaying());
    EXPECT_FALSE(controller().hasPendingEnd());
    // One player for every card.
    EXPECT_EQ(media.engines.created.size(), 1u);
}

TEST_F(ResultWidgetsTest, ANewPlayStopsTheSegmentBeforeAndItsEnd) {
    // A local path must load as a file, unlike the web addresses elsewhere. The segment leaves an
    // end pending 4000 ms ahead.
    settle(controller().play(QStringLiteral("/tmp/round.mp3"), 1000, 5000));
    FakeMediaEngine& engine = player();
    EXPECT_EQ(engine.loads.back().kind, MediaSource::Kind::file);
    ASSERT_TRUE(controller().hasPendingEnd());
    // Forgets the calls of the first play, so that entry 0 below is the first thing the second
    // play does. The stop has to come before the new load.
    engine.calls.clear();

    settle(controller().play(QStringLiteral("https://cdn.example/a.mp3")));
    EXPECT_EQ(engine.calls.value(0), QStringLiteral("stop"));
    EXPECT_FALSE(controller().hasPendingEnd());
    EXPECT_TRUE(engine.isPlaying());
    // The first segment's end no longer stops the second sound.
    advance(5000);
    // 5000 ms is past the 4000 ms at which the first segment would have ended, so an end left over
    // from it would have stopped this sound.
    EXPECT_TRUE(engine.isPlaying());
}

// An end equal to the start, an end before it and 0 to 0 all mean no end. The start still counts:
// 800 and 2000 cause a seek, while 0 causes none.
TEST_F(ResultWidgetsTest, ASegmentEndNotAfterItsStartPlaysToTheEnd) {
    const struct {
        qint64 start;
        qint64 end;
        std::vector<qint64> seeks;
    } cases[] = {{800, 800, {800}}, {2000, 500, {2000}}, {0, 0, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        settle(controller().play(QStringLiteral("https://oss.example/r.mp3"), c.start, c.end));
        EXPECT_EQ(player().seeks, c.seeks);
        EXPECT_FALSE(controller().hasPendingEnd());
        // A minute on the hand-driven clock is far beyond the values in the table, so an end
        // scheduled by mistake would show up here.
        advance(60000);
        EXPECT_TRUE(player().isPlaying());
        // Seeks pile up on the engine; clearing them lets the next case compare its own list
        // alone.
        player().seeks.clear();
    }
}

TEST_F(ResultWidgetsTest, SevenCardsMakeFourRowsAndTheLastKeepsToTheLeftHalf) {
    std::vector<ResultSentenceItem> items;
    for (int index = 0; index < 7; ++index) {
        // Mixes the states so that rows hold unlike cards: index 0 is mastered and never read, 1
        // is read once, 2 is neither, and 3 is mastered and read.
        ResultSentenceItem item = reviewItem(index % 3 == 0, index % 2, QString());
        item.sentenceNumber = QString::number(index + 1);
        items.push_back(item);
    }
    std::vector<QString> favourites;
    auto* grid = new ResultSentenceGrid(appContext().tasks(), items,
                                        [&favourites](const ResultSentenceItem& item) {
                                            favourites.push_back(item.sentenceNumber);
                                        });
    const auto frame = sentenceWidgetFrame(grid, 760);
    frame->show();
    settleEventLoop();
    // Two cards to a row: seven fill three rows and leave index 6 alone in the fourth.
    EXPECT_EQ(grid->rowCount(), 4);
    ASSERT_EQ(grid->cards().size(), 7u);
    const QWidget* first = grid->cards().at(0);
    const QWidget* second = grid->cards().at(1);
    const QWidget* last = grid->cards().at(6);
    EXPECT_EQ(last->x(), first->x());
    EXPECT_EQ(last->width(), first->width());
    // The lone card must not stretch over the row. Its width stays below half the grid's because
    // the two columns have a gap between them.
    EXPECT_LT(last->width(), grid->width() / 2);
    EXPECT_GT(second->x(), first->x() + first->width());
    // Index 4 opens the third row, so the last card has to lie below it.
    EXPECT_GT(last->y(), grid->cards().at(4)->y());

    // A plain tap: two in a row both reach the action.
    QTest::mouseClick(grid->cards().at(2)->favoriteChip(), Qt::LeftButton);
    QTest::mouseClick(grid->cards().at(2)->favoriteChip(), Qt::LeftButton);
    // The card at index 2 has sentence number 3. Its number appears twice because neither tap is
    // swallowed as a repeat.
    EXPECT_EQ(favourites, (std::vector<QString>{"3", "3"}));
    EXPECT_TRUE(saveControlGrab(*frame, QStringLiteral("sentence_result_grid")));
}

TEST_F(ResultWidgetsTest, TheScoreBlockAndTheFigures) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    auto* section =
        new ScoreDisplaySection(QStringLiteral("87.3"), QStringLiteral("恭喜你完成今日句子训练！"));
    auto* stats =
        new ResultStatsRow(QStringLiteral("80.5"), QStringLiteral("40.0%"), QStringLiteral("3"));
    layout->addWidget(section);
    layout->addWidget(stats);
    // The badge holds the bare score, while the line beside it adds the wording and the unit.
    EXPECT_EQ(section->badge()->score(), QStringLiteral("87.3"));
    EXPECT_EQ(section->info()->scoreLine(), QStringLiteral("本次得分：87.3分"));
    ASSERT_EQ(stats->items().size(), 3u);
    const char* labels[] = {"上次得分", "掌握度", "掌握句子"};
    const char* figures[] = {"80.5", "40.0%", "3"};
    // The figures must come out in the order of the constructor's arguments, each under its own
    // fixed label and with its text unchanged.
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(stats->items()[index]->label(), QString::fromUtf8(labels[index]));
        EXPECT_EQ(stats->items()[index]->figure(), QString::fromUtf8(figures[index]));
    }
    // The last score carries no help icon, while the count of mastered sentences does.
    EXPECT_EQ(stats->items()[0]->helpIcon(), nullptr);
    ASSERT_NE(stats->items()[2]->helpIcon(), nullptr);
    const auto frame = sentenceWidgetFrame(column, 760);
    frame->show();
    EXPECT_TRUE(saveControlGrab(*frame, QStringLiteral("sentence_result_score")));
}

}  // namespace
