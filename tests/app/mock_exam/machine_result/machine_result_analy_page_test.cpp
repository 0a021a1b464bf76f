/*
 * Checks the page that shows an exam's parts with their texts, marks and recordings, by driving it
 * through shared provider state and reading back its widgets. A case prepares the paper and, where
 * needed, a local file, a scripted storage reply or a remote switch, then publishes the result
 * model and opens the page. The page gets a fake media setup whose scheduler the tests advance by
 * hand. The answer on whether the topic recording can be played lands in a provider map keyed by
 * paper id, and an open page follows changes to that map.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWheelEvent>

#include "common/provider/app_providers.h"
#include "entity/online_param_model.h"
#include "framework/app_context.h"
#include "lib_base/controls_services.h"
#include "lib_base/widgets/tap_target.h"
#include "mock_exam/machine_result/machine_result_fixture.h"
#include "page/exam/machine_exam/machine_exam_upload_path_utils.h"
#include "page/exam/machine_exam/machine_result/machine_result_analy_page.h"
#include "service/online_args/online_param_provider.h"
#include "standin_server.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/idle_tasks.h"
#include "utils/file_utils.h"
#include "widget/audio_player/desktop/machine_result_audio_desktop_player.h"
#include "widget/text/article_widget.h"

namespace {

const QString kTopicObject = QStringLiteral("/zeltest/test_org/p2026a_topic.mp3");

class MachineResultAnalyPageTest : public MachineResultFixture {
protected:
    // Empties the map of topic answers, because the provider is global and the tests share the
    // paper id p2026a: a true left in it could bring in the topic before this test's own check has
    // run.
    void SetUp() override {
        MachineResultFixture::SetUp();
        FileUtils::initFileLocalPath();
        globalProvider().readNotifier(validTopicAudioNotifier).setState({});
    }

    // The exam with its recordings in the stand-in's storage folder.
    AiPaper storedPaper() {
        AiPaper exam = paper();
        exam.urlPath = server.url(QStringLiteral("/zeltest/test_org/")).toString();
        return exam;
    }

    // Publishes the model before building the page, so the first build already has the marks. The
    // caller owns the page; as a local of the test body it is destroyed before TearDown runs and
    // before the media and server members go.
    std::unique_ptr<MachineResultAnalyPage> openPage(const AiPaper& exam) {
        resultNotifier().setState(model(exam));
        auto page = std::make_unique<MachineResultAnalyPage>(exam, appContext().tasks(),
                                                             appContext().controls().terms, nullptr,
                                                             media.environment());
        page->resize(900, 1600);
        // This step is short of the topic check: the tests that expect its answer advance another
        // 1000 first.
        media.scheduler.advance(100);
        return page;
    }

    // The folder is made first because opening a file for writing does not create its parents. A
    // failed ASSERT leaves only this helper, and the test body carries on.
    static void writeLocalRecording(const AiPaper& exam, int part) {
        const QString path = MachineExamUploadPathUtils::getAudioPath(exam, part);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("ID3");
    }

    void TearDown() override {
        // Empty unless the test called useRemoteSwitch, so other tests leave the remote state
        // alone.
        if (savedRemote_) {
            globalProvider().readNotifier(onlineParamProvider).setState(*savedRemote_);
        }
        MachineResultFixture::TearDown();
    }

    // Copies the whole remote state for TearDown, then changes just the topic switch in a second
    // copy. Call it once per test: a second call would save the already changed state as the one
    // to restore.
    void useRemoteSwitch(const QString& value) {
        OnlineParamProvider& remote = globalProvider().readNotifier(onlineParamProvider);
        savedRemote_ = remote.state();
        OnlineParamModel next = remote.state();
        next.topic_estimate_switch = value;
        remote.setState(std::move(next));
    }

    std::optional<OnlineParamModel> savedRemote_;

    StandinServer server;
    FakeMediaSetup media;
};

// Waits until the check has written its final answer for the paper.
bool waitForTopicAnswer(const QString& paperId, bool expected) {
    // Gives false after five seconds without the expected answer. The condition is tested before
    // any waiting, so a wait for false can end before a check has run; use this helper for true.
    return QTest::qWaitFor([&] { return isValidTopicAudio(paperId) == expected; }, 5000);
}

TEST_F(MachineResultAnalyPageTest, ARecordingComesFromTheLocalFileWhenPresentElseFromStorage) {
    const AiPaper exam = storedPaper();
    writeLocalRecording(exam, 0);
    // Only part 0 was written to disk, so it resolves to a local path, while part 1 falls through
    // to the storage folder plus its file name.
    EXPECT_EQ(MachineResultAnalyPage::getResultAudioUrl(exam, 0),
              MachineExamUploadPathUtils::getAudioPath(exam, 0));
    EXPECT_EQ(MachineResultAnalyPage::getResultAudioUrl(exam, 1),
              server.url(QStringLiteral("/zeltest/test_org/p2026a_term.mp3")).toString());

    AiPaper notUploaded = exam;
    // Without a storage folder the lookup still returns the bare file name, not an empty string.
    notUploaded.urlPath.reset();
    EXPECT_EQ(MachineResultAnalyPage::getResultAudioUrl(notUploaded, 2),
              QStringLiteral("p2026a_article.mp3"));

    // An id that cannot name a file gives neither a path nor an address.
    AiPaper unsafe = exam;
    unsafe.id = QStringLiteral("../p2026a");
    // The storage folder is still set on this copy, so the empty address shows that such an id
    // rules out the fallback to storage as well as the local path.
    EXPECT_EQ(MachineResultAnalyPage::getLocalAudioPathIfExists(unsafe, 0), std::nullopt);
    EXPECT_EQ(MachineResultAnalyPage::getResultAudioUrl(unsafe, 0), QString());

    auto page = openPage(exam);
    ASSERT_NE(page->player(0), nullptr);
    EXPECT_EQ(page->player(0)->audioUrl(), MachineExamUploadPathUtils::getAudioPath(exam, 0));
    EXPECT_EQ(page->player(1)->audioUrl(),
              server.url(QStringLiteral("/zeltest/test_org/p2026a_term.mp3")).toString());
}

TEST_F(MachineResultAnalyPageTest, OneRecordingPlaysAtATimeAndMinusOnePausesThemAll) {
    auto page = openPage(storedPaper());
    for (int part = 0; part < 4; ++part) {
        ASSERT_NE(page->player(part), nullptr) << part;
    }
    // The control takes a part index and no page. Starting part 3 further down must also stop part
    // 1, and events are run before the players are read so that queued work is done.
    machineResultAudioPlayControl(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->player(1)->isPlaying());
    machineResultAudioPlayControl(3);
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->player(1)->isPlaying());
    EXPECT_TRUE(page->player(3)->isPlaying());

    // A word sheet opened in the first parts silences the page.
    page->onShowWordSheet();
    QCoreApplication::processEvents();
    for (int part = 0; part < 4; ++part) {
        EXPECT_FALSE(page->player(part)->isPlaying()) << part;
    }

    // The newer of two pages is the one controlled; none after both have gone.
    auto newer = openPage(storedPaper());
    // Both pages are alive here, and starting part 0 must reach the newer one alone.
    machineResultAudioPlayControl(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(newer->player(0)->isPlaying());
    EXPECT_FALSE(page->player(0)->isPlaying());
    // The newer page goes first, then the older. The last call has no result to check: it has to
    // return quietly with no page left to control.
    newer.reset();
    page.reset();
    machineResultAudioPlayControl(-1);
}

TEST_F(MachineResultAnalyPageTest, AnEstimatedTopicWithoutAPlayableRecordingShowsNoPlayer) {
    AiPaper exam = storedPaper();
    exam.estimateType = 1;
    auto page = openPage(exam);
    media.scheduler.advance(1000);
    // No reply is scripted for the topic object. Waiting for the request and then for the idle
    // tasks makes the false below the outcome of a finished check, not of one that has yet to
    // start.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests(kTopicObject).isEmpty(); }, 5000));
    ASSERT_TRUE(waitForIdleTasks());
    EXPECT_FALSE(isValidTopicAudio(exam.id));

    // The topic section stays without its player: four sections, the estimate marks and the title
    // are there, but the topic text is not.
    EXPECT_EQ(page->sectionTitles().size(), 4);
    EXPECT_EQ(page->player(3), nullptr);
    EXPECT_NE(page->player(2), nullptr);
    EXPECT_NE(page->sectionEstimateTag(), nullptr);
    EXPECT_NE(page->estimateNote(), nullptr);
    EXPECT_EQ(page->topicTitles(), QStringList{"我的家乡"});
    EXPECT_FALSE(page->showsTopicText());
    ASSERT_NE(page->bannerEstimateTag(), nullptr);
    EXPECT_EQ(page->bannerLabels().back(), QStringLiteral("命题说话"));
    EXPECT_TRUE(saveControlGrab(*page, QStringLiteral("machine_result_analy_estimated_topic")));
}

TEST_F(MachineResultAnalyPageTest, AnEstimatedTopicWhoseStorageCopyPlaysGetsItsPlayer) {
    // Scripted before the page opens, so the check finds it. An audio/mpeg type with a one-byte
    // body is enough to count as playable here.
    ASSERT_TRUE(server.script(
        StandinServer::Script(kTopicObject).contentType(QStringLiteral("audio/mpeg")).body("x")));
    AiPaper exam = storedPaper();
    exam.estimateType = 3;
    auto page = openPage(exam);
    // There is no player until the answer is in; it then appears on the page that is already open.
    EXPECT_EQ(page->player(3), nullptr);
    media.scheduler.advance(1000);
    ASSERT_TRUE(waitForTopicAnswer(exam.id, true));
    ASSERT_NE(page->player(3), nullptr);
    EXPECT_EQ(page->estimateNote() != nullptr, true);
    // Type 3 is estimated but its banner cell carries no tag.
    EXPECT_EQ(page->bannerEstimateTag(), nullptr);
}

TEST_F(MachineResultAnalyPageTest, ALocalTopicRecordingSkipsTheNetworkCheck) {
    AiPaper exam = storedPaper();
    exam.estimateType = 1;
    writeLocalRecording(exam, 3);
    auto page = openPage(exam);
    media.scheduler.advance(1000);
    ASSERT_TRUE(waitForTopicAnswer(exam.id, true));
    // Read after the answer is true, so an empty request list means the check finished without the
    // network, not that it is still to come.
    EXPECT_TRUE(server.requests(kTopicObject).isEmpty());
    ASSERT_NE(page->player(3), nullptr);
}

TEST_F(MachineResultAnalyPageTest, ALateAnswerForAnotherExamDoesNotShowThisExamsTopic) {
    useRemoteSwitch(QStringLiteral("off"));
    auto page = openPage(storedPaper());
    // setState replaces the whole map. An entry for another id leaves the page at three sections;
    // one for p2026a brings the fourth without reopening the page.
    globalProvider().readNotifier(validTopicAudioNotifier).setState({{"another", true}});
    EXPECT_EQ(page->sectionTitles().size(), 3);
    globalProvider().readNotifier(validTopicAudioNotifier).setState({{"p2026a", true}});
    EXPECT_EQ(page->sectionTitles().size(), 4);
}

TEST_F(MachineResultAnalyPageTest, WithTheSwitchOffTheTopicWaitsForItsRecording) {
    useRemoteSwitch(QStringLiteral("off"));
    ASSERT_TRUE(server.script(
        StandinServer::Script(kTopicObject).contentType(QStringLiteral("audio/mpeg")).body("x")));
    auto page = openPage(storedPaper());
    // Here the whole topic is held back, from the sections and the banner alike, whereas an
    // estimated topic keeps its section and lacks only the player.
    EXPECT_EQ(page->sectionTitles(),
              (QStringList{"一.读单音节字词", "二.读多音节词语", "三.朗读短文"}));
    EXPECT_EQ(page->bannerLabels().size(), 3);
    media.scheduler.advance(1000);
    ASSERT_TRUE(waitForTopicAnswer("p2026a", true));
    EXPECT_EQ(page->sectionTitles().size(), 4);
    EXPECT_EQ(page->bannerLabels().size(), 4);
}

TEST_F(MachineResultAnalyPageTest, AFastTestNeverShowsTheTopic) {
    AiPaper exam = storedPaper();
    exam.roomType = 1;
    auto page = openPage(exam);
    // The same answer brings in the fourth section of an ordinary paper, so the three found here
    // are due to roomType 1.
    globalProvider().readNotifier(validTopicAudioNotifier).setState({{exam.id, true}});
    EXPECT_EQ(page->sectionTitles().size(), 3);
    EXPECT_EQ(page->bannerLabels().size(), 3);
    EXPECT_EQ(page->player(3), nullptr);
}

TEST_F(MachineResultAnalyPageTest, TheEstimateTagAndNotesFollowTheEstimateType) {
    // Types 1 and 3 mark the section as estimated and hide the topic text; they differ only in the
    // banner tag, which 3 lacks. Types 4 and 0 show the text without marks, and 4 adds the tips.
    const struct {
        int64_t type;
        bool sectionTag;
        bool note;
        bool bannerTag;
        bool text;
        bool tips;
    } cases[] = {
        {1, true, true, true, false, false},
        {3, true, true, false, false, false},
        {4, false, false, false, true, true},
        {0, false, false, false, true, false},
    };
    for (const auto& c : cases) {
        AiPaper exam = storedPaper();
        exam.estimateType = c.type;
        auto page = openPage(exam);
        EXPECT_EQ(page->sectionEstimateTag() != nullptr, c.sectionTag) << c.type;
        EXPECT_EQ(page->estimateNote() != nullptr, c.note) << c.type;
        EXPECT_EQ(page->bannerEstimateTag() != nullptr, c.bannerTag) << c.type;
        EXPECT_EQ(page->showsTopicText(), c.text) << c.type;
        EXPECT_EQ(page->tipsNote() != nullptr, c.tips) << c.type;
    }
}

TEST_F(MachineResultAnalyPageTest, TopicTitlesDropBlankOnesAndTheSecondNeedsChoiceThree) {
    // A title of spaces counts as blank, so with choice 3 the second title then stands alone. With
    // choice 1 the second is dropped even though it is filled in.
    const struct {
        int64_t choose;
        const char* first;
        const char* second;
        QStringList titles;
    } cases[] = {
        {3, "我的家乡", "", {"我的家乡"}},
        {3, "我的家乡", "我的朋友", {"我的家乡", "我的朋友"}},
        {1, "我的家乡", "我的朋友", {"我的家乡"}},
        {3, "   ", "我的朋友", {"我的朋友"}},
    };
    for (const auto& c : cases) {
        AiPaper exam = storedPaper();
        exam.topicChoose = c.choose;
        exam.topicTitle = QString(c.first);
        exam.topicTitle2 = QString(c.second);
        auto page = openPage(exam);
        EXPECT_EQ(page->topicTitles(), c.titles) << c.first << "/" << c.second;
    }
}

TEST_F(MachineResultAnalyPageTest, EachPartShowsItsTextOnlyWithItsOwnMarks) {
    const AiPaper exam = storedPaper();
    resultNotifier().setState(model(exam));
    MachineResultAnalyPage full(exam, appContext().tasks(), appContext().controls().terms, nullptr,
                                media.environment());
    EXPECT_EQ(full.findChildren<ArticleWidget*>().size(), 4);

    MachineResultModel noTerms = model(exam);
    noTerms.termPins->clear();
    noTerms.wordPins->clear();
    resultNotifier().setState(noTerms);
    // Widgets replaced by the rebuild may still await deferred deletion and would be found by
    // findChildren. Flushing those deletions first leaves only the live ones: four less the two
    // parts whose pins were cleared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The passage keeps its text although the first part has no marks.
    EXPECT_EQ(full.findChildren<ArticleWidget*>().size(), 2);
}

TEST_F(MachineResultAnalyPageTest, TheBannerTagOpensAndClosesTheExplanation) {
    AiPaper exam = storedPaper();
    exam.estimateType = 1;
    auto page = openPage(exam);
    page->show();
    ASSERT_NE(page->bannerEstimateTag(), nullptr);
    auto* tag = qobject_cast<TapTarget*>(page->bannerEstimateTag());
    ASSERT_NE(tag, nullptr);
    tag->tap();
    ASSERT_NE(page->estimateExplainOverlay(), nullptr);
    EXPECT_TRUE(saveControlGrab(*page, QStringLiteral("machine_result_analy_estimate_bubble")));
    tag->tap();
    EXPECT_EQ(page->estimateExplainOverlay(), nullptr);

    // A scroll closes it.
    tag->tap();
    QWidget* layer = page->estimateExplainOverlay();
    ASSERT_NE(layer, nullptr);
    // A vertical delta of -120 is one notch of a standard wheel. sendEvent delivers it to the
    // overlay directly, so the result can be read at once; do not use the layer pointer after
    // this.
    QWheelEvent wheel(QPointF(10, 10), layer->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(layer, &wheel);
    EXPECT_EQ(page->estimateExplainOverlay(), nullptr);
}

}  // namespace
