/*
 * Checks the popup that shows a teacher's comment on a mock exam, above all how starting the
 * comment's voice pauses the recordings of the analysis page. The two sides use separate fake
 * media setups, and the link between them is pauseAnalysis, which the popup is given as a
 * callback. Tests about playback first call openAnalysis, then playAnalysisPart, so that there is
 * a recording to be paused. Player states are read after events have been processed.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "framework/app_context.h"
#include "lib_base/controls_services.h"
#include "mock_exam/machine_result/machine_result_fixture.h"
#include "page/exam/machine_exam/machine_result/machine_result_analy_page.h"
#include "page/windows/mine/user_popup_content.h"
#include "standin_server.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "utils/file_utils.h"
#include "widget/audio_player/desktop/desktop_message_audio_player1.h"
#include "widget/audio_player/desktop/machine_result_audio_desktop_player.h"
#include "widget/text/custom_text.h"

namespace {

// Also part of the play button's object name, by which a test finds the button.
const QString kPopupVoice = QStringLiteral("https://content.example/teacher_voice.mp3");

TaskDetailComment fullComment() {
    TaskDetailComment comment;
    comment.commentTitle = QStringLiteral("模拟考试点评");
    comment.commentContent = QStringLiteral("第三题朗读节奏很好，第四题说话再围绕题目展开一些。");
    comment.commentAudio = kPopupVoice;
    comment.adminName = QStringLiteral("李老师");
    comment.createTime = 1772979936000;
    comment.newComment = 1;
    return comment;
}

// What the machine result page runs before the comment's voice.
const std::function<void()> pauseAnalysis = [] { machineResultAudioPlayControl(-1); };

// Holds an analysis page and a comment engine side by side. The page is null until a test calls
// openAnalysis, so analysisPlays and playAnalysisPart may not be used before that.
class UserPopupContentTest : public MachineResultFixture {
protected:
    UserPopupContentTest()
        : commentEngine(commentMedia.engines.factory(), commentMedia.scheduler) {}

    void SetUp() override {
        MachineResultFixture::SetUp();
        FileUtils::initFileLocalPath();
    }
    // The order matters: the page goes first so that it starts nothing more, then the running
    // tasks get up to ten seconds to end, and the base fixture is taken down last.
    void TearDown() override {
        analysis.reset();
        EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
        MachineResultFixture::TearDown();
    }

    // The analysis page with its recordings in the stand-in's storage folder.
    void openAnalysis() {
        AiPaper exam = paper();
        // The recordings' base address is the local server, so loading them needs no outside
        // network.
        exam.urlPath = server.url(QStringLiteral("/zeltest/test_org/")).toString();
        resultNotifier().setState(model(exam));
        analysis = std::make_unique<MachineResultAnalyPage>(exam, appContext().tasks(),
                                                            appContext().controls().terms, nullptr,
                                                            media.environment());
        analysis->resize(900, 1600);
        // Time on the fake scheduler is moved on by hand, so that work the page has scheduled can
        // run without a real wait.
        media.scheduler.advance(100);
    }
    bool analysisPlays() const {
        for (int part = 0; part < 4; ++part) {
            // A part may have no player, hence the null check before asking it.
            if (analysis->player(part) && analysis->player(part)->isPlaying()) {
                return true;
            }
        }
        return false;
    }
    void playAnalysisPart(int part) {
        machineResultAudioPlayControl(part);
        // The control call reaches the player through the event loop, so events are processed
        // before its state is read.
        QCoreApplication::processEvents();
        ASSERT_TRUE(analysis->player(part)->isPlaying());
    }

    StandinServer server;
    FakeMediaSetup media;
    // Must stay above commentEngine: members are built in the order of their declaration, and the
    // engine's constructor takes the factory and scheduler from this setup.
    FakeMediaSetup commentMedia;
    GlobalAudioDesktopManager commentEngine;
    std::unique_ptr<MachineResultAnalyPage> analysis;
};

TEST_F(UserPopupContentTest, TheCardShowsTheCommentWithoutAReferenceLine) {
    const _UserPopupContent popup(appContext().tasks(), fullComment(), pauseAnalysis, nullptr,
                                  &commentEngine);
    MineCommentCard* card = popup.card();
    EXPECT_EQ(card->titleText()->displayedText(), QStringLiteral("模拟考试点评"));
    EXPECT_EQ(card->adminText()->displayedText(), QStringLiteral("李老师"));
    // Stops the test if there is no player, since the next line reads its address.
    ASSERT_NE(card->audioPlayer(), nullptr);
    EXPECT_EQ(card->audioPlayer()->url(), kPopupVoice);
    EXPECT_EQ(card->referenceLine(), nullptr);
    EXPECT_EQ(popup.commentAudio().state(), std::nullopt) << "a new popup plays nothing";
}

TEST_F(UserPopupContentTest, ACommentWithoutAudioOrTextsShowsNoPlayerAndEmptyTexts) {
    // Title, content and audio stay unset. The texts must then show as empty, and without an audio
    // address the card gets no player.
    TaskDetailComment bare;
    bare.adminName = QStringLiteral("李老师");
    const _UserPopupContent popup(appContext().tasks(), bare, pauseAnalysis, nullptr,
                                  &commentEngine);
    MineCommentCard* card = popup.card();
    EXPECT_EQ(card->audioPlayer(), nullptr);
    EXPECT_EQ(card->titleText()->displayedText(), QString());
    EXPECT_EQ(card->contentText()->displayedText(), QString());
    EXPECT_EQ(card->referenceLine(), nullptr);
}

TEST_F(UserPopupContentTest, EachStartOfTheVoiceFlipsItsStateAndPausesTheAnalysis) {
    openAnalysis();
    _UserPopupContent popup(appContext().tasks(), fullComment(), pauseAnalysis, nullptr,
                            &commentEngine);
    // Each start flips the state between 0 and empty, so the third returns to 0. The analysis has
    // to be paused in all three rounds, also when the state becomes empty.
    const std::optional<int> afterStart[] = {0, std::nullopt, 0};
    int part = 0;
    for (const std::optional<int>& expected : afterStart) {
        // A different recording is started in every round. If none were playing, the check below
        // that the analysis is silent would prove nothing.
        playAnalysisPart(part++);
        popup.desktopMessageAudioPlayerStateControl();
        QCoreApplication::processEvents();
        EXPECT_EQ(popup.commentAudio().state(), expected);
        EXPECT_FALSE(analysisPlays());
    }
}

TEST_F(UserPopupContentTest, PressingThePlayerPlaysTheCommentAndSilencesTheAnalysis) {
    openAnalysis();
    playAnalysisPart(1);
    _UserPopupContent popup(appContext().tasks(), fullComment(), pauseAnalysis, nullptr,
                            &commentEngine);
    // The popup is given its size and shown first, so that the button has been laid out when it is
    // tapped.
    popup.resize(popup.sizeHint());
    popup.show();
    QCoreApplication::processEvents();
    auto* button = popup.findChild<QWidget*>(QStringLiteral("message_audio_btn_") + kPopupVoice);
    ASSERT_NE(button, nullptr);

    ControlsTapper tapper;
    tapper.tap(button);
    EXPECT_FALSE(analysisPlays());
    EXPECT_TRUE(popup.card()->audioPlayer()->isPlaying());
    // Stops the test if nothing was requested, because the next line reads through the request.
    ASSERT_TRUE(commentEngine.currentRequest());
    EXPECT_EQ(commentEngine.currentRequest()->url, kPopupVoice);

    // The comment's own pause leaves the analysis alone.
    playAnalysisPart(2);
    tapper.tap(button);
    EXPECT_FALSE(popup.card()->audioPlayer()->isPlaying());
    EXPECT_TRUE(analysis->player(2)->isPlaying());
}

TEST_F(UserPopupContentTest, GrabsThePopup) {
    QWidget page;
    // The page paints a background of its own, so that the grab shows the popup against the page
    // colour.
    page.setAutoFillBackground(true);
    page.setPalette(QPalette(QColor(0xF6, 0xF9, 0xFB)));
    // The page is the parent and deletes the popup, so the plain new needs no delete.
    auto* popup = new _UserPopupContent(appContext().tasks(), fullComment(), pauseAnalysis, &page,
                                        &commentEngine);
    popup->move(16, 16);
    // heightForWidth gives -1 for a widget whose height does not depend on its width. In that case
    // the height of the size hint is taken.
    popup->resize(popup->width(), popup->heightForWidth(popup->width()) > 0
                                      ? popup->heightForWidth(popup->width())
                                      : popup->sizeHint().height());
    // Leaves 16 on both sides of the popup, 32 in width and in height.
    page.resize(popup->width() + 32, popup->height() + 32);
    page.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(saveControlGrab(page, QStringLiteral("user_popup_content")));
}

}  // namespace
