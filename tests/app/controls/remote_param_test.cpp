#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entity/scoring_param_snapshot.h"
#include "service/online_args/online_args_service.h"
#include "service/online_args/online_param_util.h"
#include "support/http_test_fixture.h"
#include "utils/compute_manager.h"

namespace {

using RemoteJson = nlohmann::ordered_json;

const OnlineParamHosts kRemoteHosts{"https://web.test", "https://h5.test", "https://img.test",
                                    "https://content.test"};

// Handed to the worker's compute call to report the engine set the worker itself holds. The
// argument is ignored, and -1 marks a missing set, so it cannot be mistaken for the expected grade
// of 20.
int workerMistakeGrade(const int&) {
    const auto engineSet = getIsolateEngineModel();
    return engineSet ? int(engineSet->mistake_read_grade) : -1;
}

// A fetch that answers with the texts it is given, one per call; none once they run out.
struct ScriptedArgs {
    std::vector<std::optional<QString>> replies;
    // Doubles as the number of replies handed out, which the tests use to label a failing round
    // and to know when the script is used up.
    size_t next = 0;

    // The returned function keeps a pointer to this object, so the script has to outlive the
    // utility. The tests declare it first for that reason.
    OnlineParamUtil::ArgsFetch fetch() {
        return [this]() -> QCoro::Task<std::optional<QString>> { return answer(this); };
    }
    // The script is a parameter and not a lambda capture: a coroutine's frame holds its
    // parameters, whereas captures live in the lambda object and may be gone when the coroutine
    // resumes.
    static QCoro::Task<std::optional<QString>> answer(ScriptedArgs* self) {
        co_return self->next < self->replies.size() ? self->replies[self->next++] : std::nullopt;
    }
};

QString argsReply(const char* state, const RemoteJson& params) {
    return QString::fromStdString(RemoteJson{{"state", state}, {"params", params}}.dump());
}

class RemoteParamTest : public HttpStandinTest {
protected:
    // Each target points back into the fixture. The worker is left unset, and a test that wants
    // one adds it to the returned value.
    OnlineParamTargets targets() {
        OnlineParamTargets result;
        result.publishModel = [this](const OnlineParamModel& model) {
            published = std::make_shared<OnlineParamModel>(model);
        };
        result.scoring = &scoring;
        result.storeEngineModel = [this](const RemoteJson& engine) { storedEngine = engine; };
        return result;
    }

    // Stays null until a model is published, so it also tells whether publishing happened at all.
    std::shared_ptr<OnlineParamModel> published;
    ScoringParamSnapshot scoring;
    RemoteJson storedEngine;
};

TEST_F(RemoteParamTest, TheStandinsArgumentsReachTheModelTheScoringSetsAndTheWorker) {
    ComputeManager worker;
    QCoro::waitFor(worker.initialize());
    OnlineParamTargets withWorker = targets();
    withWorker.worker = &worker;
    OnlineParamUtil util(kRemoteHosts, withWorker);

    ASSERT_TRUE(QCoro::waitFor(util.initOnlineArgs()));
    ASSERT_TRUE(published);
    EXPECT_EQ(lastRequest("/apps/" + onlineArgsAppId()).value("method").toString(), "GET");
    EXPECT_EQ(published->check_single_login_interval, "10");
    EXPECT_EQ(published->engineType, 2);
    EXPECT_EQ(published->KT_test_online, true);
    EXPECT_EQ(published->machine_exam_chapter_name, "标准考题");
    // Keys the document does not carry take their loaded defaults.
    EXPECT_EQ(published->machineFastExamSubmitDuration, "20_25_60");
    EXPECT_EQ(published->machineFullExamSubmitDuration, "40_40_60_180");
    EXPECT_EQ(published->engineModel->mistake_read_grade, 20);
    EXPECT_EQ(published->algorithmModel->coreScore, 61);
    EXPECT_EQ(scoring.current().engine->mistake_read_grade, 20);
    EXPECT_EQ(storedEngine.value("mistake_read_grade", 0), 20);
    // The same grade of 20 has now been read from the model, the scoring snapshot, the stored JSON
    // and the worker, so a target that was skipped shows up on its own line.
    EXPECT_EQ(QCoro::waitFor(worker.compute(&workerMistakeGrade, 0)), 20);
}

TEST_F(RemoteParamTest, EachReplyKeepsOrReplacesTheMapAsItShould) {
    ScriptedArgs args{
        {argsReply("successful", {{"test_engine_type", "3"}, {"switch_exam_single_test", "on"}}),
         argsReply("failed", {{"test_engine_type", "9"}}), QStringLiteral("not json"),
         argsReply("successful", {{"test_engine_type", "abc"},
                                  {"switch_exam_single_test", "yes"},
                                  {"kt_engine_param", "[1, 2]"}})}};
    OnlineParamUtil util(kRemoteHosts, targets(), args.fetch());

    struct Expected {
        int64_t engineType;
        bool singleTest;
    };
    // The failed and the unreadable replies keep the map of the first one.
    const std::vector<Expected> expected{{3, true}, {3, true}, {3, true}, {1, false}};
    // The last row shows that a successful reply replaces the map even when its values are
    // unusable: "abc" gives engine type 1 and "yes" gives false, not the 3 and true of the first
    // reply.
    for (const Expected& want : expected) {
        SCOPED_TRACE(args.next);
        // Cleared each round so that the assertion below proves a fresh publish; failed and
        // unreadable replies publish too, from the kept map.
        published.reset();
        ASSERT_TRUE(QCoro::waitFor(util.initOnlineArgs()));
        ASSERT_TRUE(published);
        EXPECT_EQ(published->engineType, want.engineType);
        EXPECT_EQ(published->switch_exam_single_test, want.singleTest);
    }
    // An engine value of the wrong shape leaves the built-in set, complete.
    EXPECT_EQ(published->engineModel->mistake_read_grade, KtOnlineParamModel{}.mistake_read_grade);
}

TEST_F(RemoteParamTest, GettersAnswerTheirFallbacksUntilASuccessfulReply) {
    ScriptedArgs args{{argsReply("failed", {{"enable_qrcode", "0"}}),
                       argsReply("successful", {{"enable_qrcode", "0"}, {"KT_test_online", "on"}}),
                       argsReply("successful", RemoteJson::array())}};
    OnlineParamUtil util(kRemoteHosts, targets(), args.fetch());
    struct Expected {
        QString qrcode;
        bool online;
    };
    // Before the first reply, after the failed one, after the successful one, and after a
    // successful one whose params are no object.
    const std::vector<Expected> expected{{"1", false}, {"1", false}, {"0", true}, {"0", true}};
    for (const Expected& want : expected) {
        SCOPED_TRACE(args.next);
        EXPECT_EQ(util.getString("enable_qrcode", "1"), want.qrcode);
        EXPECT_EQ(util.getBool("KT_test_online", false), want.online);
        // The getters are checked before the fetch, so each row describes the state left by the
        // replies before it. Four rows need three replies, and the last round only checks.
        if (args.next < args.replies.size()) {
            ASSERT_TRUE(QCoro::waitFor(util.initOnlineArgs()));
        }
    }
}

TEST_F(RemoteParamTest, NoReplyMapsNothing) {
    ScriptedArgs args;
    OnlineParamUtil util(kRemoteHosts, targets(), args.fetch());
    // No reply at all makes the call return false and touches no target, unlike a reply whose
    // state is "failed", for which it returns true.
    EXPECT_FALSE(QCoro::waitFor(util.initOnlineArgs()));
    EXPECT_FALSE(published);
    EXPECT_TRUE(storedEngine.is_null());
}

TEST_F(RemoteParamTest, StructuredParametersTakeWindowsOverridesAndDecodedTexts) {
    const OnlineParams params = QCoro::waitFor(OnlineService::initOnlineParams());
    EXPECT_EQ(params.config.value().homeTitle, "Sonara Windows版");
    EXPECT_FALSE(params.task.value().openTaskNotifyShow);
    EXPECT_EQ(params.task.value().taskNotifyShowTime, 3);
    // A section the document lacks is there with its defaults.
    EXPECT_EQ(params.testProcess.value().openTestGuidedTalk, true);
    EXPECT_TRUE(toasts_.isEmpty());
}

TEST_F(RemoteParamTest, FailedStructuredParametersStandInWithDefaults) {
    const QString path = "/apps/" + onlineParamsAppId();
    const OnlineParams defaults = OnlineParams::withDefaults();
    // Besides a server error and an HTML page, the state is tried as a wrong word, a number, null
    // and an array. The last three must be treated as failures too, without a type error escaping
    // from the JSON reader.
    const std::vector<StandinServer::Script> failures{
        StandinServer::Script(path).status(500).body("{}").times(3),
        StandinServer::Script(path).body("<html>down</html>").contentType("text/html"),
        StandinServer::Script(path).body(R"({"state": "failed", "params": {}})"),
        StandinServer::Script(path).body(R"({"state": 200, "params": {}})"),
        StandinServer::Script(path).body(R"({"state": null, "params": {}})"),
        StandinServer::Script(path).body(R"({"state": ["successful"], "params": {}})"),
    };
    for (const StandinServer::Script& failure : failures) {
        // Comes before the new script so that a reply left over from the previous failure does not
        // answer this round.
        server().reset();
        server().script(failure);
        const OnlineParams params = QCoro::waitFor(OnlineService::initOnlineParams());
        // Comparing the JSON forms covers every serialised section in one check.
        EXPECT_EQ(params.toJson(), defaults.toJson());
    }
    EXPECT_TRUE(toasts_.isEmpty());
}

}  // namespace
