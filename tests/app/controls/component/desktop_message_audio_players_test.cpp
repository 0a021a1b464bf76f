/*
 * Checks the desktop message and progress players, which share one media engine through a manager
 * that holds the current request. A view acts on the engine or follows its position only while
 * that request is for its own address, so the tests let views take the engine from one another and
 * watch that the others neither stop, seek nor move with it. The fixture puts the manager on fake
 * engines and a hand-driven clock. The last test sets a player with an engine of its own beside a
 * shared one.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "config/size_extension.h"
#include "lib_base/widgets/tap_target.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "widget/audio_player/desktop/desktop_message_audio_player1.h"
#include "widget/audio_player/desktop/desktop_progress_audio_player.h"
#include "widget/audio_player/desktop/machine_result_audio_desktop_player.h"

namespace {

const QString kCommentA = QStringLiteral("https://content.example/comment_a.mp3");
const QString kCommentB = QStringLiteral("https://content.example/comment_b.mp3");

// The message player is white on its comment card's colour: it is grabbed on such a card.
bool saveOnCommentCard(QWidget& view, const QString& name) {
    QWidget card;
    card.setStyleSheet(QStringLiteral("background: #2BC5D6;"));
    // The card leaves 12 pixels on each side and 8 above and below: a view of 300 by 32 gets a
    // card of 324 by 48.
    card.resize(view.width() + 24, view.height() + 16);
    QWidget* formerParent = view.parentWidget();
    view.setParent(&card);
    view.move(12, 8);
    // Changing the parent hides a widget, so it has to be shown again before the grab.
    view.show();
    const bool saved = saveControlGrab(card, name);
    // The view must leave the card before the card is destroyed. A QWidget deletes its children,
    // and this view belongs to the caller's unique_ptr.
    view.setParent(formerParent);
    return saved;
}

class SharedEngineViewsTest : public ::testing::Test {
protected:
    SharedEngineViewsTest() : engineManager(setup.engines.factory(), setup.scheduler) {}

    std::unique_ptr<DesktopMessageAudioPlayer1> message(const QString& url) {
        auto view = std::make_unique<DesktopMessageAudioPlayer1>(
            url, [this] { ++onPlayCalls; }, nullptr, &engineManager);
        view->resize(300, 32);
        return view;
    }
    std::unique_ptr<DesktopProgressAudioPlayer> progress(const QString& url) {
        auto view = std::make_unique<DesktopProgressAudioPlayer>(
            url, [this] { ++onPlayCalls; }, nullptr, &engineManager);
        view->resize(360, 32);
        return view;
    }
    // The shared engine's player (the duration probes come after it).
    FakeMediaEngine& engine() { return *setup.engines.at(0); }

    // Must be declared above the manager, which is built from its engine factory and scheduler and
    // has to be destroyed before it.
    FakeMediaSetup setup;
    GlobalAudioDesktopManager engineManager;
    int onPlayCalls = 0;
};

TEST_F(SharedEngineViewsTest, DisposingAMessagePlayerLeavesAnotherViewsAudioPlaying) {
    auto closing = message(kCommentA);
    auto playing = message(kCommentB);
    playing->togglePlay();
    ASSERT_TRUE(playing->isPlaying());
    // Starting the audio may have sent stops of its own, so only the count from here on matters.
    const qsizetype stops = engine().calls.count(QStringLiteral("stop"));

    closing.reset();

    EXPECT_TRUE(engine().isPlaying());
    EXPECT_EQ(engine().calls.count(QStringLiteral("stop")), stops);
    ASSERT_TRUE(engineManager.currentRequest());
    EXPECT_EQ(engineManager.currentRequest()->url, kCommentB);
    EXPECT_TRUE(playing->isPlaying());
}

// The counterpart of the test before: here the view that goes away holds the current request, so
// the engine stops and the request is cleared.
TEST_F(SharedEngineViewsTest, DisposingTheMessagePlayerOfThePlayingAudioStopsTheEngine) {
    auto view = message(kCommentA);
    view->togglePlay();
    ASSERT_TRUE(engine().isPlaying());

    view.reset();

    EXPECT_FALSE(engine().isPlaying());
    EXPECT_FALSE(engineManager.currentRequest());
}

// Views are matched by address, not by which one was tapped. At 2500 ms of a 10 s audio both show
// a quarter, while the view of the other address has no position at all.
TEST_F(SharedEngineViewsTest, TwoMessageViewsOfOneAddressBothFollowItsPlayback) {
    auto first = message(kCommentA);
    auto second = message(kCommentA);
    auto other = message(kCommentB);
    first->togglePlay();
    engine().reachPosition(2500);

    for (auto* view : {first.get(), second.get()}) {
        EXPECT_TRUE(view->isPlaying());
        EXPECT_EQ(view->position(), 2500);
        EXPECT_DOUBLE_EQ(view->progressBar()->fraction(), 0.25);
        EXPECT_EQ(view->durationLabel()->text(), QStringLiteral("00:10"));
    }
    EXPECT_FALSE(other->isPlaying());
    EXPECT_EQ(other->position(), std::nullopt);
    EXPECT_TRUE(saveOnCommentCard(*first, QStringLiteral("desktop_message_audio_playing")));
}

TEST_F(SharedEngineViewsTest, PlayOnAMessageWhoseRequestIsStillCurrentResumes) {
    auto view = message(kCommentA);
    view->togglePlay();
    // The end of the audio clears the view's position but leaves the request current. The next
    // play therefore resumes what is loaded, and the number of loads stays the same.
    engine().complete();
    ASSERT_FALSE(view->isPlaying());
    EXPECT_EQ(view->position(), std::nullopt);
    EXPECT_TRUE(saveOnCommentCard(*view, QStringLiteral("desktop_message_audio_idle")));
    const size_t loads = engine().loads.size();

    view->togglePlay();

    EXPECT_TRUE(view->isPlaying());
    EXPECT_EQ(engine().loads.size(), loads);
}

TEST_F(SharedEngineViewsTest, AMessageWithoutUsableAddressOnlyRunsTheCallback) {
    // An address that ends in "null" counts as none, like an empty one. The tap still tells the
    // page, but no request is made and the button keeps its play image.
    for (const QString& url : {QString(), QStringLiteral("https://content.example/null")}) {
        SCOPED_TRACE(url.toStdString());
        // The fixture is shared by both rounds, so the count has to start again.
        onPlayCalls = 0;
        auto view = message(url);
        view->togglePlay();
        EXPECT_EQ(onPlayCalls, 1);
        EXPECT_FALSE(engineManager.currentRequest());
        EXPECT_EQ(view->durationLabel()->text(), QStringLiteral("00:00"));
        EXPECT_EQ(view->buttonImage(),
                  QStringLiteral("assets/image/windows/comment_ic_plag_white@2x.png"));
    }
}

TEST_F(SharedEngineViewsTest, ProgressTicksOfAReplacedRequestDoNotMoveTheBar) {
    auto tips = progress(kCommentA);
    auto comment = message(kCommentB);
    tips->tap();
    engine().reachPosition(4000);
    ASSERT_DOUBLE_EQ(tips->progressBar()->fraction(), 0.4);

    comment->togglePlay();
    // This tick belongs to the comment's audio. Had the tips view followed it, its bar would stand
    // at 0.9; it keeps the 0.4 and 00:04 of its own last tick.
    engine().reachPosition(9000);

    EXPECT_FALSE(tips->isPlaying());
    EXPECT_DOUBLE_EQ(tips->progressBar()->fraction(), 0.4);
    EXPECT_EQ(tips->positionLabel()->text(), QStringLiteral("00:04"));
}

TEST_F(SharedEngineViewsTest, TheProgressBarNeverMovesAnotherViewsAudio) {
    auto tips = progress(kCommentA);
    auto comment = message(kCommentB);
    tips->tap();
    comment->togglePlay();
    engine().reachPosition(1000);
    ASSERT_TRUE(comment->isPlaying());
    const size_t seeks = engine().seeks.size();

    // Tries both ways to the middle of the bar, the direct call with 180 of 360 and a real click.
    // The request belongs to the comment, so no seek may be sent and the position stays at 1000
    // ms.
    tips->seekByDx(180, 360);
    QTest::mouseClick(tips->progressBar(), Qt::LeftButton, {},
                      QPoint(tips->progressBar()->width() / 2, 4));

    EXPECT_EQ(engine().seeks.size(), seeks);
    EXPECT_EQ(engine().positionMs(), 1000);
    EXPECT_EQ(engineManager.currentRequest()->url, kCommentB);
    EXPECT_TRUE(engine().isPlaying());
    EXPECT_TRUE(comment->isPlaying());
}

TEST_F(SharedEngineViewsTest, DraggingTheProgressBarSeeksItsOwnAudio) {
    auto tips = progress(kCommentA);
    tips->tap();
    const int width = tips->progressBar()->width();
    ASSERT_GT(width, 0);

    QTest::mousePress(tips->progressBar(), Qt::LeftButton, {}, QPoint(width / 4, 4));
    // A move carries no button of its own; the held left button stands in the buttons argument,
    // which marks it as a drag.
    QMouseEvent drag(QEvent::MouseMove, QPointF(width * 3 / 4.0, 4), QPointF(), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tips->progressBar(), &drag);

    // One seek for the press and one for the move. Three quarters of 10 s is 7500 ms, and the
    // tolerance is the time one pixel covers plus 1 ms for rounding: 51 ms on a bar 200 pixels
    // wide.
    ASSERT_GE(engine().seeks.size(), 2u);
    EXPECT_NEAR(double(engine().seeks.back()), 7500, 10000.0 / width + 1);
    EXPECT_NEAR(double(tips->position().value_or(0)), 7500, 10000.0 / width + 1);
    // The dot must stay inside the bar, even when it is dragged far to the right.
    EXPECT_LE(tips->progressBar()->dotLeft(), width - SizeExtension::sw(8));
    // Pausing its own audio is the one pause it sends.
    tips->tap();
    EXPECT_FALSE(engine().isPlaying());
    EXPECT_TRUE(saveControlGrab(*tips, QStringLiteral("desktop_progress_audio_paused")));
}

TEST_F(SharedEngineViewsTest, TheProbedDurationShowsBeforeThePlayAndAFailedProbeLeavesZero) {
    auto known = progress(kCommentA);
    EXPECT_EQ(known->durationLabel()->text(), QStringLiteral("00:10"));

    // Set only after the first view has its duration, so that just the engine made for the second
    // one reports none.
    setup.engines.script = [](FakeMediaEngine& e) {
        e.reportDurationOnLoad = false;
        e.durationOnLoad = 0;
    };
    auto unknown = progress(kCommentB);
    setup.scheduler.advance(3000);
    EXPECT_EQ(unknown->durationLabel()->text(), QStringLiteral("00:00"));
    EXPECT_DOUBLE_EQ(unknown->progressBar()->fraction(), 0.0);
}

// The shared engine's one-at-a-time rule and that of the players on engines of their own know
// nothing of each other.
TEST_F(SharedEngineViewsTest, OwnEnginePlayersAndSharedEngineViewsDoNotStopEachOther) {
    auto comment = message(kCommentA);
    MachineResultAudioDesktopPlayer result(QStringLiteral("https://content.example/result.mp3"),
                                           nullptr, setup.environment());
    // Lets the player's own engine finish loading before the tap.
    setup.scheduler.advance(2000);
    result.playButton()->tap();
    QCoreApplication::processEvents();
    ASSERT_TRUE(result.isPlaying());

    comment->togglePlay();
    EXPECT_TRUE(comment->isPlaying());
    EXPECT_TRUE(result.isPlaying());

    // The other direction: the result is paused and started again while the shared engine plays,
    // and that start must not stop the comment.
    result.playButton()->tap();
    QCoreApplication::processEvents();
    result.playButton()->tap();
    QCoreApplication::processEvents();
    EXPECT_TRUE(result.isPlaying());
    EXPECT_TRUE(comment->isPlaying());
    EXPECT_TRUE(engine().isPlaying());
}

}  // namespace
