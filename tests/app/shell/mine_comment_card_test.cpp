/*
 * Builds comment cards straight from a set of input fields and checks what they show, with fake
 * audio in place of real sound. The fixture hands out ready-made fields, a test changes the few it
 * is about, and the card takes them over by move. The cards share one playing-index notifier and
 * one audio engine with the fixture, so a test can act as another card by writing to the notifier.
 * The last test only draws the card to an image for looking at.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QLayout>
#include <QTest>

#include "framework/app_context.h"
#include "http/network_session.h"
#include "page/windows/mine/mine_comment_card.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/test_app_context.h"
#include "widget/audio_player/desktop/desktop_message_audio_player1.h"
#include "widget/text/custom_text.h"

namespace {

const QString kCommentVoice = QStringLiteral("https://content.example/comment_voice.mp3");
// 2026-03-08 14:25:36 UTC.
constexpr int64_t kCommentMoment = 1772979936;

class MineCommentCardTest : public ::testing::Test {
protected:
    MineCommentCardTest() : engine(media.engines.factory(), media.scheduler) {
        // A word-training record is made for the logged-in learner.
        auto session = std::make_shared<FixedNetworkSession>();
        session->setUserId(QStringLiteral("u7"));
        TestAppContext::current().useNetworkSession(session);
    }

    // Each call returns a new set of fields, but the notifier and the engine in it are the
    // fixture's own. Voice, score and index stay at their defaults, so a test that needs them sets
    // them before moving the fields into a card.
    MineCommentCard::Fields fields() {
        MineCommentCard::Fields made;
        made.adminName = QStringLiteral("王老师");
        made.commentTitle = QStringLiteral("朗读短文点评");
        made.commentContent = QStringLiteral("整体流畅，注意“一”的变调和轻声。");
        // The moment is given in milliseconds here, 1772979936000, while the constant counts
        // seconds; the card accepts both, as a later test checks.
        made.createTime = kCommentMoment * 1000;
        made.commentPosition = QStringLiteral("模拟考试 2026-03-08");
        made.commentPositionType = 1;
        made.playingIndex = playing;
        made.audioEngine = &engine;
        return made;
    }

    // Must stay above the engine: members are constructed in the order they are declared, and the
    // engine's constructor already uses the factory and the scheduler of this one.
    FakeMediaSetup media;
    GlobalAudioDesktopManager engine;
    // Empty at first, meaning that no comment is marked as playing; a number in it is the index of
    // the playing card.
    std::shared_ptr<CommentPlayingIndexNotifier> playing =
        std::make_shared<CommentPlayingIndexNotifier>(std::nullopt);
};

TEST_F(MineCommentCardTest, ShowsTheControlsItsInputsAskFor) {
    // The last three columns are the expected controls. The position type decides them, not the
    // records: -1 hides the reference even when both records are set, 3 shows the line without its
    // arrow, and 2 shows both with no record at all.
    const struct {
        const char* name;
        QString audio;
        int positionType;
        bool score;
        bool wordsScore;
        bool player;
        bool reference;
        bool arrow;
    } cases[] = {
        {"voice and a mock exam", kCommentVoice, 1, true, false, true, true, true},
        {"no voice", QString(), 1, true, false, false, true, true},
        {"refers to nothing", kCommentVoice, -1, true, false, true, false, false},
        {"refers to nothing though records are set", QString(), -1, true, true, false, false,
         false},
        {"a word training", QString(), 3, false, true, false, true, false},
        {"no record at all", QString(), 2, false, false, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fetched anew in each round, because the card constructor below is given the previous set
        // by move and a record set for one case must not reach the next.
        MineCommentCard::Fields given = fields();
        given.commentAudio = c.audio;
        given.commentPositionType = c.positionType;
        if (c.score) {
            given.score = AiPaper();
        }
        if (c.wordsScore) {
            given.wordsScore = TrainAiPaper();
        }
        const MineCommentCard card(appContext().tasks(), std::move(given));
        EXPECT_EQ(card.audioPlayer() != nullptr, c.player);
        EXPECT_EQ(card.referenceLine() != nullptr, c.reference);
        EXPECT_EQ(card.referenceArrow() != nullptr, c.arrow);
        EXPECT_EQ(card.titleText()->displayedText(), QStringLiteral("朗读短文点评"));
        EXPECT_EQ(card.adminText()->displayedText(), QStringLiteral("王老师"));
    }
}

TEST_F(MineCommentCardTest, WithoutDecorationTheColumnHasNoFrameMarginOrSpacing) {
    MineCommentCard::Fields framed = fields();
    const MineCommentCard withFrame(appContext().tasks(), std::move(framed));
    EXPECT_NE(withFrame.layout()->contentsMargins(), QMargins());
    // With decoration the title sits in an inner box, so its parent is not the card; without it
    // the title is a direct child, as the second half of the test expects.
    EXPECT_NE(withFrame.titleText()->parentWidget(), &withFrame) << "inside the bordered box";

    MineCommentCard::Fields bare = fields();
    bare.needDecoration = false;
    const MineCommentCard plain(appContext().tasks(), std::move(bare));
    EXPECT_EQ(plain.layout()->contentsMargins(), QMargins());
    EXPECT_EQ(plain.titleText()->parentWidget(), &plain);
}

TEST_F(MineCommentCardTest, SecondsAndMillisecondsOfOneMomentShowTheSameMinute) {
    // The expected text is made in local time, like the card's, so the test passes in any time
    // zone.
    const QString expected =
        QDateTime::fromSecsSinceEpoch(kCommentMoment).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    // The second stamp is 1772979936999, the same second in milliseconds with 999 more. Reading it
    // as seconds would give a date far in the future, and the extra part must not push the minute
    // on.
    for (const int64_t stamp : {kCommentMoment, kCommentMoment * 1000 + 999}) {
        MineCommentCard::Fields given = fields();
        given.createTime = stamp;
        const MineCommentCard card(appContext().tasks(), std::move(given));
        EXPECT_EQ(card.timeText()->displayedText(), expected) << stamp;
    }
}

TEST_F(MineCommentCardTest, TheReferenceOpensTheMockExamBeforeTheArticleTest) {
    AiPaper exam;
    exam.id = QStringLiteral("machine-1");
    AiPaper article;
    article.id = QStringLiteral("article-1");
    // When both records are set the mock exam wins. In the last case the id is never compared,
    // since there is no target to take it from.
    const struct {
        const char* name;
        std::optional<AiPaper> score;
        std::optional<AiPaper> bcscore;
        std::optional<TestResultType> type;
        QString id;
    } cases[] = {
        {"both", exam, article, TestResultType::machine, exam.id},
        {"mock exam", exam, std::nullopt, TestResultType::machine, exam.id},
        {"article", std::nullopt, article, TestResultType::article, article.id},
        {"neither", std::nullopt, std::nullopt, std::nullopt, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto target = MineCommentCard::referencedRecord(c.score, c.bcscore);
        // Has to stop the test on a mismatch: the lines below dereference the expected type
        // whenever a target exists, which is only valid once both are known to agree.
        ASSERT_EQ(target.has_value(), c.type.has_value());
        if (target) {
            EXPECT_EQ(target->first, *c.type);
            EXPECT_EQ(target->second.id, c.id);
        }
    }
}

TEST_F(MineCommentCardTest, AnotherCardStartingKeepsThisPlayerAndItsAudio) {
    MineCommentCard::Fields given = fields();
    given.commentAudio = kCommentVoice;
    given.index = 2;
    int started = 0;
    // The callback holds a reference to the counter, so the counter is declared before the card
    // and outlives it.
    given.onPlay = [&started] { ++started; };
    MineCommentCard card(appContext().tasks(), std::move(given));
    DesktopMessageAudioPlayer1* player = card.audioPlayer();
    ASSERT_NE(player, nullptr);
    // Playing is expected right after the start, without running the event loop in between.
    appContext().tasks().start(player->togglePlay());
    ASSERT_TRUE(player->isPlaying());
    EXPECT_GE(started, 1);

    // Index 5 is not this card's 2, so it stands for another card starting. The events are then
    // processed to let the card react before it is checked that it kept the same player object,
    // still playing the same address.
    playing->setState(5);
    QCoreApplication::processEvents();
    EXPECT_EQ(card.audioPlayer(), player);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->url(), kCommentVoice);
    // Waits for the play task to end while the card and the counter still exist; both go away with
    // this scope.
    EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
}

TEST_F(MineCommentCardTest, GrabsTheCardWithAndWithoutVoice) {
    for (const bool voice : {true, false}) {
        MineCommentCard::Fields given = fields();
        given.commentAudio = voice ? kCommentVoice : QString();
        QWidget page;
        page.setAutoFillBackground(true);
        page.setPalette(QPalette(Qt::white));
        // The page owns the card through the parent link and deletes it when the page leaves the
        // scope, so the card needs no deletion of its own.
        auto* card = new MineCommentCard(appContext().tasks(), std::move(given), &page);
        const int width = 420;
        // A widget without a height-for-width rule answers -1, and then the size hint gives the
        // height. The card starts 12 pixels down and the page is made 12 pixels taller to match,
        // so nothing is cut off in the image.
        card->setGeometry(0, 12, width,
                          card->heightForWidth(width) > 0 ? card->heightForWidth(width)
                                                          : card->sizeHint().height());
        page.resize(width, card->height() + 12);
        page.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(saveControlGrab(page, voice ? QStringLiteral("mine_comment_card_voice")
                                                : QStringLiteral("mine_comment_card_plain")));
    }
}

}  // namespace
