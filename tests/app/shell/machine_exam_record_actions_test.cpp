#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QStringList>
#include <QTest>

#include "database/app_database.h"
#include "database/db_helper.h"
#include "database/entity_registry.h"
#include "database/train_ai_paper_dao.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "http/network_session.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "page/home/frequent_wrong_word/frequent_word_provider.h"
#include "standin_server.h"
#include "support/machine_exam_standin_fixture.h"
#include "support/paper_ids.h"
#include "support/scoped_train_sheet_opener.h"
#include "utils/toast_utils.h"

namespace {

// The part of a record id before the first underscore is the user id. A deletion compares it with
// the signed-in user, so 123 may delete these records but not one that starts with 456.
const QString kActionsExam = QStringLiteral("123_1797228000000");
const QString kActionsBasic = QStringLiteral("123_train_basic_1797055200000");
const QString kActionsDeletePath = QStringLiteral("/nuvoPay/scores/desktop/delete.do");

AiPaper actionPaper(const QString& id) {
    AiPaper paper;
    paper.id = id;
    paper.timeStamp = 1797228000000;
    paper.score = 88.5;
    return paper;
}

// Asks the table directly instead of the provider, so that a record gone from the list but still
// stored is noticed.
bool actionRowStored(const QString& id) {
    return !AppDatabase::instance()
                .database()
                ->query("SELECT id FROM ai_paper WHERE id = ?", {id.toStdString()})
                .empty();
}

// The record store's actions against the stand-in, with the fixture learner's records.
class MachineExamRecordActionsTest : public MachineExamStandinTest {
protected:
    // The provider member is built before SetUp runs, so it exists before the user is signed in
    // here. A failed ASSERT in SetUp keeps the test body from running.
    void SetUp() override {
        MachineExamStandinTest::SetUp();
        initializeEntityRegistry();
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        signIn({{"userId", "123"}});
        auto session = std::make_shared<FixedNetworkSession>();
        session->setUserId(QStringLiteral("123"));
        TestAppContext::current().useNetworkSession(session);
        // toastContext ties the connection to the fixture's life; without it a later toast would
        // reach a lambda whose fixture is gone.
        QObject::connect(&toastUtils(), &ToastUtils::shown, &toastContext,
                         [this](const ToastEntry& entry) { toasts << entry.message; });
    }

    void TearDown() override {
        // A background task still running would otherwise go on while the fixture's members are
        // destroyed.
        EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
    }

    // The exam listed and stored, as a load leaves it.
    void listExam(const QString& id) {
        // Puts a new list with this one exam in place of the old one; earlier entries are not
        // kept.
        MachineExamResultRecordModel next = provider.state();
        next.machineResultList =
            std::make_shared<std::vector<AiPaper>>(std::vector<AiPaper>{actionPaper(id)});
        provider.setState(std::move(next));
        // A case that keeps its row is followed by one that inserts the same id again, so the
        // insert has to accept an id already present.
        DBHelper::insertAll(appContext().database(), std::vector<AiPaper>{actionPaper(id)});
    }

    void answerDeletion(const QByteArray& body) {
        ASSERT_TRUE(server.script(StandinServer::Script(kActionsDeletePath).body(body)));
    }

    MachineExamResultRecordProvider provider{installedMockExamServices()};
    QObject toastContext;
    QStringList toasts;
};

TEST_F(MachineExamRecordActionsTest, AMockExamGoesOnlyWhenTheServiceAnswersTheNumber200) {
    // The code must be the JSON number 200: the text "200" fails, though it still appears in the
    // toast. A msg with visible text is shown as received, spaces included, while a blank one
    // gives the general text with the code. A body that is not JSON has no code to show.
    const struct {
        const char* name;
        std::optional<QByteArray> answer;  // none: the stand-in's own
        const char* id;
        bool deleted;
        const char* toast;  // none when deleted
    } cases[] = {
        {"the number 200", R"({"code":200,"msg":"ok"})", "123_1800000000001", true, nullptr},
        {"the text 200", R"({"code":"200"})", "123_1800000000001", false,
         "删除失败，请稍后重试 (200)"},
        {"500 with blank msg", R"({"code":500,"msg":"  "})", "123_1800000000001", false,
         "删除失败，请稍后重试 (500)"},
        {"500 with a msg", R"({"code":500,"msg":" 服务繁忙 "})", "123_1800000000001", false,
         " 服务繁忙 "},
        {"no JSON", "<html>", "123_1800000000001", false, "删除失败，请稍后重试"},
        {"another user's record", std::nullopt, "456_1797228000000", false, "不能删除他人的成绩"},
        {"the stand-in's deletion", std::nullopt, "123_1797228000000", true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server.reset());
        // The toasts are compared as a whole list below, so a message of the round before must not
        // remain.
        toasts.clear();
        const QString id = QString::fromLatin1(c.id);
        listExam(id);
        if (c.answer) {
            answerDeletion(*c.answer);
        }
        bool succeeded = false;
        // waitFor runs the event loop until the deletion has ended, so the local flag outlives the
        // callback that sets it.
        QCoro::waitFor(
            provider.deleteRecord(TestResultType::machine, id, [&succeeded] { succeeded = true; }));
        EXPECT_EQ(succeeded, c.deleted);
        EXPECT_EQ(paperIds(*provider.state().machineResultList).contains(id), !c.deleted);
        EXPECT_EQ(actionRowStored(id), !c.deleted);
        // The toast texts are Chinese and need UTF-8 decoding, whereas the ids are plain ASCII.
        EXPECT_EQ(toasts, c.toast ? QStringList{QString::fromUtf8(c.toast)} : QStringList());
    }
}

// The script covers ten requests, so a repeated attempt meets the same dropped connection. The
// list comparison also requires that one toast appears, not one for each attempt.
TEST_F(MachineExamRecordActionsTest, AFailedRequestShowsTheGeneralTextWithoutACode) {
    listExam(kActionsExam);
    ASSERT_TRUE(
        server.script(StandinServer::Script(kActionsDeletePath).closeWithoutReply().times(10)));
    QCoro::waitFor(provider.deleteRecord(TestResultType::machine, kActionsExam));
    EXPECT_EQ(toasts, QStringList{QStringLiteral("删除失败，请稍后重试")});
    EXPECT_EQ(paperIds(*provider.state().machineResultList), QStringList{kActionsExam});
}

TEST_F(MachineExamRecordActionsTest, ATrainingLeavesBothListsBeforeTheServiceIsAsked) {
    QCoro::waitFor(provider.getTrainListOnline());
    ASSERT_EQ(provider.state().basicTrainResultList->size(), 1u);
    // Empty means that no publish without the training was seen; 0 means that one was seen before
    // the service got a request. The final comparison needs this difference.
    std::optional<size_t> requestsAtFirstPublish;
    provider.addListener(
        [&](const MachineExamResultRecordModel&, const MachineExamResultRecordModel& next) {
            if (!requestsAtFirstPublish && next.basicTrainResultList->empty()) {
                requestsAtFirstPublish =
                    server.requests(QStringLiteral("/nuvoPay/zelTest/words/delWordScoreByWid.do"))
                        .size();
            }
        });
    bool succeeded = false;
    // The id belongs to the basic list but the kind passed is intensityTrain, so the record must
    // be found by its id in either list. The one intensive training stays, in the list and in the
    // table.
    QCoro::waitFor(provider.deleteRecord(TestResultType::intensityTrain, kActionsBasic,
                                         [&succeeded] { succeeded = true; }));
    EXPECT_EQ(requestsAtFirstPublish, std::optional<size_t>(0));
    EXPECT_TRUE(succeeded);
    EXPECT_TRUE(provider.state().basicTrainResultList->empty());
    EXPECT_EQ(provider.state().intensityResultList->size(), 1u);
    EXPECT_TRUE(TrainAiPaperDao(appContext().database()).getAllTrainAiPaper().size() == 1u);
}

// For the word kind the callback reports success and the row is gone, although the service gets no
// deletion request.
TEST_F(MachineExamRecordActionsTest, ANormalExamTestIsRemovedLocallyOnly) {
    DBHelper::insertAll(appContext().database(),
                        std::vector<AiPaper>{actionPaper(QStringLiteral("123_word_1"))});
    bool succeeded = false;
    QCoro::waitFor(provider.deleteRecord(TestResultType::word, QStringLiteral("123_word_1"),
                                         [&succeeded] { succeeded = true; }));
    EXPECT_TRUE(succeeded);
    EXPECT_FALSE(actionRowStored(QStringLiteral("123_word_1")));
    EXPECT_TRUE(server.requests(kActionsDeletePath).isEmpty());
}

TEST_F(MachineExamRecordActionsTest, TheActionButtonOfEachKind) {
    std::vector<std::pair<TrainType, bool>> sheets;
    // The opener replaces the real sheet while it lives. It is declared after sheets and so
    // destroyed before the vector its lambda writes to.
    const ScopedTrainSheetOpener sheetOpener(
        [&sheets](TrainType type, const TrainBottomSheetOptions& options) {
            sheets.emplace_back(type, options.enterFromRecords);
        });
    EXPECT_EQ(provider.getActionButtonTitle(TestResultType::machine), QStringLiteral("前往测试"));
    EXPECT_EQ(provider.getActionButtonTitle(TestResultType::basicTrain),
              QStringLiteral("基础训练"));
    EXPECT_EQ(provider.getActionButtonTitle(TestResultType::intensityTrain),
              QStringLiteral("强化训练"));
    EXPECT_EQ(provider.getActionButtonTitle(TestResultType::article), QStringLiteral("去训练"));

    // With an exam listed, the machine button changes its title, and calling the action returns
    // that same title.
    listExam(kActionsExam);
    EXPECT_EQ(provider.getActionButtonTitle(TestResultType::machine),
              QStringLiteral("想要更真实评分吗"));
    EXPECT_EQ(provider.onCallActionButton(TestResultType::machine),
              std::optional<QString>(QStringLiteral("想要更真实评分吗")));

    provider.onCallActionButton(TestResultType::basicTrain);
    // No words are collected yet, so this call gives a toast and opens no sheet. That is why two
    // sheets are expected at the end although three training calls are made.
    provider.onCallActionButton(TestResultType::intensityTrain);
    EXPECT_EQ(toasts, QStringList{QStringLiteral("暂无可强化训练的字词")});
    FrequentWordProvider& words = globalProvider().readNotifier(frequentWordProvider);
    FrequentWordModel collected;
    // One default-constructed word is enough, since it makes the collection non-empty.
    collected.collectAll.emplace_back();
    words.setState(std::move(collected));
    provider.onCallActionButton(TestResultType::intensityTrain);
    EXPECT_EQ(sheets, (std::vector<std::pair<TrainType, bool>>{{TrainType::basic, true},
                                                               {TrainType::intensity, true}}));
}

}  // namespace
