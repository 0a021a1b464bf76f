#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "framework/app_context.h"
#include "framework/vodu_vodez.h"
#include "lib_base/slidable/slidable.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/tap_target.h"
#include "mock_exam/exam_flow_end_to_end_fixture.h"
#include "new/base/page_builders/machine_exam_result_record_page_builder.h"
#include "new/utils/session_services.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_record.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_page.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "page/windows/exam/page/exam_desktop_page.h"
#include "support/clog_messages.h"
#include "support/test_navigation.h"

namespace {

using MachineExamFlowEndToEnd = ExamFlowEndToEnd;

TEST_F(MachineExamFlowEndToEnd, AFullExamFromTheLoginWindowEndsOnItsResultPage) {
    signInThroughLoginWindow();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(testNavigation().mainTabHost()->currentTabIndex(), 1);
    // The exam tab's root page under the one content navigator.
    QWidget* tabRoot = examNavigator()->routes().first()->page();
    EXPECT_TRUE(qobject_cast<ExamDesktopPage*>(tabRoot) || tabRoot->findChild<ExamDesktopPage*>());

    // The exam home on the exam tab's navigator, with the paper the stand-in serves.
    Navigator* exam = examNavigator();
    MachineExamPage* home = openExamHome();
    ASSERT_NE(home, nullptr);
    const MachineExamModel paperShown = globalProvider().read(machineExamProvider);
    grab(*root, QStringLiteral("exam_flow_home"));
    if (ExamIntroPlayer* video = home->introPlayer()) {
        video->pressClose();
        grab(*root, QStringLiteral("exam_flow_home_without_video"));
    }

    // The full test from the bottom bar opens the test page on the same navigator.
    tapper.tap(home->findChild<QWidget*>(QStringLiteral("fullTest")));
    auto* page = waitForPage<MachineTestPage>(false);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(examNavigator(), exam);
    EXPECT_EQ(exam->routes().size(), 3);
    ASSERT_TRUE(QTest::qWaitFor([this] { return test().state().aiPaper != nullptr; }, 5000));
    const QString paperId = test().state().aiPaper->id;
    EXPECT_TRUE(paperId.startsWith(QString::fromLatin1(kFlowUserId) + u'_'));

    // Part 0: the text-size panel, preparation, recording, "提交" once the submit delay is over.
    ASSERT_EQ(currentPart(), 0);
    ASSERT_NE(page->progressBar(), nullptr);
    grab(*root, QStringLiteral("exam_flow_part0"));
    QWidget* sizeButton =
        page->findChild<QWidget*>(QStringLiteral("assets/image/exam/actionbar_ic_fontsize.png"));
    ASSERT_NE(sizeButton, nullptr);
    tapper.tap(sizeButton);
    ASSERT_NE(page->sizePanel(), nullptr);
    grab(*root, QStringLiteral("exam_flow_text_size_panel"));
    // The panel's switch takes one change each half second.
    QTest::qWait(600);
    tapText(*page->sizePanel(), QStringLiteral("确定"));
    EXPECT_EQ(page->sizePanel(), nullptr);

    seconds(9);
    TestProgressBar* bar = page->progressBar();
    ASSERT_TRUE(bar->testing());
    ASSERT_TRUE(speak(9)) << "the recorder never started";
    EXPECT_FALSE(bar->submitEnabled());
    seconds(1);
    ASSERT_TRUE(bar->submitEnabled());
    tapText(*bar, QStringLiteral("提交"));
    ASSERT_TRUE(driveUntil([this] { return currentPart() == 1; })) << "part 0 never moved on";
    EXPECT_EQ(test().state().wordTest->time, 10);

    // Part 1: left to its time limit, 2:30 in a full test.
    grab(*root, QStringLiteral("exam_flow_part1"));
    seconds(6);
    bar = page->progressBar();
    ASSERT_TRUE(bar->testing());
    EXPECT_EQ(bar->timeText(), QStringLiteral("02:30"));
    ASSERT_TRUE(speak(150)) << "the recorder never started";
    ASSERT_TRUE(driveUntil([this] { return currentPart() == 2; })) << "part 1 never moved on";
    EXPECT_EQ(test().state().termTest->time, 150);

    // Part 2: the passage, submitted after the delay.
    grab(*root, QStringLiteral("exam_flow_part2"));
    seconds(6);
    bar = page->progressBar();
    ASSERT_TRUE(bar->testing());
    ASSERT_TRUE(speak(10)) << "the recorder never started";
    tapText(*bar, QStringLiteral("提交"));
    ASSERT_TRUE(driveUntil([this] { return currentPart() == 3; })) << "part 2 never moved on";

    // Part 3: a topic chosen, prepared, then spoken to the time limit.
    SpeechWidget* topic = page->speechWidget();
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(page->progressBar(), nullptr);
    grab(*root, QStringLiteral("exam_flow_topic_choose"));
    const QString chosen = paperShown.topic.value(1);
    tapText(*topic, chosen);
    EXPECT_EQ(topic->currentStep(), 1);
    EXPECT_EQ(test().state().aiPaper->topicTitle, chosen);
    grab(*root, QStringLiteral("exam_flow_topic_prepare"));
    seconds(37);
    EXPECT_EQ(topic->currentStep(), 2);
    ASSERT_NE(page->progressBar(), nullptr);
    clock->advance(0);
    QCoreApplication::processEvents();
    ASSERT_TRUE(page->progressBar()->testing());
    grab(*root, QStringLiteral("exam_flow_topic_answer"));
    ASSERT_TRUE(speakTalk(180));

    // Scored, saved, uploaded: the result page takes the test page's place. Pinned to full
    // marks, each reading part keeps its score less its fixed deduction above 60 (94, 93 and
    // 94.1). The engine hears the talk's one unbroken tone as a single syllable, so the
    // transcript's timed characters cover under 30 s: the estimate is of type 1 and the talk
    // scores 90.9. By the ratios 0.27, 0.27, 0.26 and 0.2:
    // 25.38 + 25.11 + 24.466 + 18.18 = 93.136.
    MachineResultDesktopPageState* result = waitForScoredResult();
    ASSERT_NE(result, nullptr) << "no result page";
    grab(*root, QStringLiteral("exam_flow_result"));
    const AiPaper& paper = *test().state().aiPaper;
    EXPECT_EQ(result->args().aiPaper.id, paperId);
    EXPECT_EQ(paper.wordScore, 94.0);
    EXPECT_EQ(paper.termScore, 93.0);
    EXPECT_EQ(paper.articleScore, 94.1);
    EXPECT_EQ(paper.topicScore, 90.9);
    EXPECT_EQ(paper.estimateType, 1);
    EXPECT_EQ(paper.score, 93.1);
    EXPECT_EQ(result->scoreText(), QStringLiteral("预估分数93.1分"));
    EXPECT_EQ(result->gradeText(), QStringLiteral("一级乙等"));

    // The paper and the marks of all four parts in the database: every reading part's, and of
    // the talk's four transcribed segments those the engine heard (the one unbroken tone is a
    // single syllable, so few or none).
    const qsizetype talkMarks = 4 * QString::fromUtf8(StandinRecognitionTexts::kTranscript).size();
    const auto readingMarks =
        static_cast<qsizetype>(paperShown.dyeWordPins.size() + paperShown.dyeTermPins.size() +
                               paperShown.dyeArticlePins.size());
    EXPECT_EQ(storedPaperScores(paperId), std::vector<double>{93.1});
    const auto storedMarks = static_cast<qsizetype>(
        DyeWordPinDao(appContext().database()).getDyeWordPinListByAiPaper(paperId).size());
    EXPECT_GE(storedMarks, readingMarks);
    EXPECT_LE(storedMarks, readingMarks + talkMarks);

    // The recordings, the result file and the talk's transcript in storage.
    for (const QString part : {"_word.mp3", "_term.mp3", "_article.mp3", "_topic.mp3"}) {
        const PublicObject recording = stored(paperId + part);
        EXPECT_EQ(recording.status, 200) << part.toStdString();
        EXPECT_GT(recording.body.size(), 0) << part.toStdString();
    }
    const PublicObject marks = stored(QStringLiteral("result/kt_93.1_") + paperId + ".json");
    ASSERT_EQ(marks.status, 200);
    EXPECT_TRUE(QJsonDocument::fromJson(marks.body).object().contains("topicResult"));
    const PublicObject transcript = stored("result/" + paperId + "_topic_recognition.json");
    ASSERT_EQ(transcript.status, 200);
    // The talk went up in four segments, cut every 50 s, each recognised and transcribed.
    const QJsonArray segments = QJsonDocument::fromJson(transcript.body).array();
    EXPECT_EQ(segments.size(), 4);
    for (const QJsonValue& segment : segments) {
        EXPECT_EQ(segment.toObject()["txContent"].toString(), StandinRecognitionTexts::kSentence);
        EXPECT_EQ(segment.toObject()["xfContent"].toString(), StandinRecognitionTexts::kTranscript);
    }

    // The record posted for the signed-in learner.
    const QJsonObject posted = lastPost(QStringLiteral("/nuvoPay/scores/desktop/modifyScore.do"));
    EXPECT_EQ(posted["id"].toString(), paperId);
    EXPECT_EQ(posted["score"].toDouble(), 93.1);
    const PublicObject listed = fetchPublicObject(
        server.url(QStringLiteral("/nuvoPay/scores/desktop/get.do?userId=") + kFlowUserId)
            .toString());
    const QJsonArray records = QJsonDocument::fromJson(listed.body).object()["data"].toArray();
    ASSERT_FALSE(records.isEmpty());
    EXPECT_EQ(records.last().toObject()["id"].toString(), paperId);

    // Back on the exam tab the record page lists the new exam first, and its card opens the
    // result from the database.
    sessionStore().putBool(PreferenceKeys::showedDeleteMachineTestRecordDialog, true);
    ones().to(MachineExamResultRecordPageBuilder::pageOf(
        {0}, QStringLiteral("MachineExamResultRecordPage")));
    auto* recordPage = waitForPage<MachineExamResultRecordPage>(false);
    ASSERT_NE(recordPage, nullptr);
    MachineExamRecord* list = recordPage->recordList(0);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([list] { return !list->cards().isEmpty(); }, 10000));
    const auto& recordList =
        globalProvider().read(machineExamResultRecordProvider).machineResultList;
    ASSERT_TRUE(recordList && !recordList->empty());
    EXPECT_EQ(recordList->front().id, paperId);
    auto* card = qobject_cast<TapTarget*>(list->cards().first()->child());
    ASSERT_NE(card, nullptr);
    card->tap();
    auto* reopened = waitForPage<MachineResultDesktopPageState>(false);
    ASSERT_NE(reopened, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [reopened] { return reopened->scoreText() == QStringLiteral("预估分数93.1分"); }, 10000));
    EXPECT_EQ(reopened->gradeText(), QStringLiteral("一级乙等"));
}

// The window closed while a part is recorded: the exam quits, its page rebuilt as an interrupted
// one while the window's tree still stands, and the window goes.
TEST_F(MachineExamFlowEndToEnd, TheWindowGoneDuringAnExamQuitsItAndGoesWhole) {
    signInThroughLoginWindow();
    ASSERT_FALSE(HasFatalFailure());
    MachineExamPage* home = openExamHome();
    ASSERT_NE(home, nullptr);
    tapper.tap(home->findChild<QWidget*>(QStringLiteral("fullTest")));
    auto* page = waitForPage<MachineTestPage>(false);
    ASSERT_NE(page, nullptr);
    seconds(9);
    ASSERT_NE(page->progressBar(), nullptr);
    ASSERT_TRUE(page->progressBar()->testing());
    testing::internal::CaptureStdout();
    root.reset();
    const std::vector<std::string> logged = clogMessages(testing::internal::GetCapturedStdout());
    EXPECT_NE(std::find(logged.begin(), logged.end(), "[MachineExamFlow][08-quitExam-end]"),
              logged.end());
}

}  // namespace
