#include <functional>

#include <gtest/gtest.h>
#include <QCoroTask>
#include <nlohmann/json.hpp>

#include "constant/test_config.h"
#include "entity/ai_paper.h"
#include "service/course_service.h"
#include "service/exam_service.h"
#include "service/login_service.h"
#include "service/task_service.h"
#include "service/train_serivce.h"
#include "service/user_service.h"
#include "support/http_test_fixture.h"

using Json = nlohmann::ordered_json;
using Script = StandinServer::Script;

namespace {

using Call = std::function<void()>;

template <typename T>
void runCall(QCoro::Task<T>&& task) {
    QCoro::waitFor(std::move(task));
}

struct ServiceCase {
    const char* name;
    Call call;
    const char* method;
    const char* path;
    const char* query;              // as sent, in order
    const char* referer = nullptr;  // the "referer" header, for the JSON-header calls
};

}  // namespace

class ApiServicesTest : public HttpStandinTest {
protected:
    void SetUp() override {
        HttpStandinTest::SetUp();
        session_->setClassId(QStringLiteral("7"));
    }
};

TEST_F(ApiServicesTest, EachCallSendsItsPathMethodAndQuery) {
    const ServiceCase cases[] = {
        {"getTopicKeywords", [] { runCall(ExamService::getTopicKeywords("我的家乡")); }, "GET",
         "/nuvoPay/zelLearnCourse/mtshKeywords.do", "title=%E6%88%91%E7%9A%84%E5%AE%B6%E4%B9%A1"},
        {"getMachineRecords", [] { runCall(ExamService::getMachineRecords(30)); }, "GET",
         "/nuvoPay/scores/desktop/get.do",
         "userId=123&minVersion=1&channel=pc&maxVersion=13&day=30"},
        {"getMachineExamScoreTotalInfo",
         [] { runCall(ExamService::getMachineExamScoreTotalInfo()); }, "GET",
         "/nuvoPay/zelTest/words/desktop/totalInfo.do", "userId=123"},
        {"getTestMachineVersion", [] { runCall(ExamService::getTestMachineVersion()); }, "GET",
         "/nuvoPay/scores/pc/testMachineVersion.do", ""},
        {"getAllAreaPaperList", [] { runCall(ExamService::getAllAreaPaperList()); }, "GET",
         "/nuvoPay/regionTestMachine/v2/query.do", "appType=zelTest"},
        {"getBasicRecords", [] { runCall(ExamService::getBasicRecords()); }, "GET",
         "/nuvoPay/scores/baseCourse/get.do", "userId=123&minVersion=1&maxVersion=13&day=60"},
        {"getBasicRecords prefix", [] { runCall(ExamService::getBasicRecords("bc_")); }, "GET",
         "/nuvoPay/scores/baseCourse/get.do",
         "userId=123&minVersion=1&maxVersion=13&day=60&courseIdPrefix=bc_"},
        {"deleteBasicRecords hostile id",
         [] { runCall(ExamService::deleteBasicRecords("1&day=0")); }, "GET",
         "/nuvoPay/scores/baseCourse/delete.do", "id=1%26day%3D0"},
        {"deleteMachineExamRecord", [] { runCall(ExamService::deleteMachineExamRecord("77")); },
         "GET", "/nuvoPay/scores/desktop/delete.do", "id=77"},
        {"getSchoolCourseDetail", [] { runCall(CourseService::getSchoolCourseDetail("c1")); },
         "GET", "/zelTestDuxue/course/client/detail", "userId=123&courseId=c1"},
        {"getVideoCourseList", [] { runCall(CourseService::getVideoCourseList()); }, "GET",
         "/nuvoPay/zelTestCourseV2/listCourseJoinNew.do",
         "userId=123&version=5&channel=pc&region=&classId=7"},
        {"getNormalExamCourseChapter",
         [] { runCall(CourseService::getNormalExamCourseChapter("c1")); }, "GET",
         "/nuvoPay/zelTestBaseCourse/v3/getBaseCourseDetail.do",
         "userId=123&courseId=c1&appType=zelTest-android&courseType=1"},
        {"getSchoolTrainingDetail", [] { runCall(CourseService::getSchoolTrainingDetail("a1")); },
         "GET", "/zelTestDuxue/audioCourse/client/detail", "userId=123&courseId=a1"},
        {"getSchoolCourseList", [] { runCall(CourseService::getSchoolCourseList()); }, "GET",
         "/zelTestDuxue/course/client/list", "userId=123"},
        {"getRklCourse", [] { runCall(CourseService::getRklCourse("r1")); }, "GET",
         "/nuvoPay/zelTestBaseCourse/getBaseCourseDetailWithRkl.do", "courseId=r1"},
        {"getVideoCourseChapter", [] { runCall(CourseService::getVideoCourseChapter("v1")); },
         "GET", "/nuvoPay/zelTestCourseV2/getCourseWithTeachers.do", "courseId=v1&userId=123"},
        {"getVideoCourseDetail", [] { runCall(CourseService::getVideoCourseDetail("v1")); }, "GET",
         "/nuvoPay/zelTestCourseV2/getCourseJoin.do", "courseId=v1&userId=123&region="},
        {"getBackgroundMusicList", [] { runCall(CourseService::getBackgroundMusicList()); }, "GET",
         "/zelTestDuxue/backgroundMusic/client/list", "userId=123"},
        {"getAllNormalExamBaseCourse", [] { runCall(CourseService::getAllNormalExamBaseCourse()); },
         "GET", "/nuvoPay/zelTestBaseCourse/v3/listAllBaseCourse.do", "version=10"},
        {"getSchoolTrainingList", [] { runCall(CourseService::getSchoolTrainingList()); }, "GET",
         "/zelTestDuxue/audioCourse/client/list", "userId=123"},
        {"getTrainAiPaper", [] { runCall(TrainService::getTrainAiPaper(2)); }, "GET",
         "/nuvoPay/zelTest/words/page.do", "userId=123&trainType=2&pageSize=1000&pageNum=1",
         "https://www.kavro.example/"},
        {"getFrequentWord", [] { runCall(TrainService::getFrequentWord()); }, "GET",
         "/nuvoPay/zelTest/words/desktop/totalInfo.do", "userId=123"},
        {"deleteTrainAiPaper", [] { runCall(TrainService::deleteTrainAiPaper("w 1")); }, "GET",
         "/nuvoPay/zelTest/words/delWordScoreByWid.do", "wid=w%201", "https://www.kavro.example/"},
        {"getCountTaskStatus", [] { runCall(UserService::getCountTaskStatus("9")); }, "GET",
         "/zelTestDuxue/task/countTaskStatusPC", "userId=9"},
        {"getPointDetail", [] { runCall(UserService::getPointDetail(3, "9")); }, "GET",
         "/zelTestDuxue/student/pointDetails", "userId=9&page=3&size=10"},
        {"getDuxuePoints", [] { runCall(UserService::getDuxuePoints("9")); }, "GET",
         "/zelTestSocial/Ranks/duxuePoints.do", "userId=9"},
        {"getUserScoreTotal", [] { runCall(UserService::getUserScoreTotal("9")); }, "GET",
         "/nuvoPay/scores/desktop/getScoreTotal.do", "userId=9"},
        {"getDuxueComment", [] { runCall(UserService::getDuxueComment(2, 1, "9")); }, "GET",
         "/nuvoPay/zelTestDuxueCommentsPC.do", "userId=9&status=1&page=2&size=10"},
        {"getToneAvgScores", [] { runCall(UserService::getToneAvgScores("9")); }, "GET",
         "/zelTestDuxue/student/toneAvgScores", "userId=9"},
        {"getWeekDailyMaxScores", [] { runCall(UserService::getWeekDailyMaxScores("9")); }, "GET",
         "/nuvoPay/scores/weekDailyMaxScores.do", "userId=9"},
        {"getUserInfo", [] { runCall(UserService::getUserInfo("9")); }, "GET",
         "/nuvoPay/Login/zelTest/v3/getInfo.do", "userId=9&appType=6"},
        {"updateUserProfile", [] { runCall(UserService::updateUserProfile("小明&")); }, "GET",
         "/nuvoPay/Login/zelTest/v2/changeName.do", "userId=123&nickName=%E5%B0%8F%E6%98%8E%26"},
        {"bindPhone", [] { runCall(UserService::bindPhone("9", "13800000000", "1234")); }, "POST",
         "/zelTestDuxue/student/bindPhone",
         "phoneNumber=13800000000&userId=9&verificationCode=1234"},
        {"getSocialUser", [] { runCall(UserService::getSocialUser("9")); }, "GET",
         "/zelTestSocial/community/getUserByDeviceId.do", "deviceId=9"},
        {"inviteDetails", [] { runCall(UserService::inviteDetails("9")); }, "GET",
         "/zelTestSocial/Ranks/inviteDetails.do", "userId=9"},
        {"userInviteInfo", [] { runCall(UserService::userInviteInfo("9")); }, "GET",
         "/nuvoPay/Login/zelTest/v3/userInviteInfo.do", "userId=9"},
        {"queryTasksPC", [] { runCall(TaskService::queryTasksPC(1, 2)); }, "GET",
         "/nuvoPay/zelTestDuxueTasksPC.do", "userId=123&page=2&size=5&status=1"},
        {"taskCompletionReminder",
         [] { runCall(TaskService::taskCompletionReminder("d1", 50, 90)); }, "GET",
         "/zelTestDuxue/task/taskCompletionReminder",
         "studentTaskDetailId=d1&score=90.0&progressRate=50"},
        {"taskSingleComment", [] { runCall(TaskService::taskSingleComment("", "w1", "", "")); },
         "GET", "/nuvoPay/zelTestDuxueScoreCommentPC.do",
         "userId=123&scoreId=&wordsScoreWid=w1&bcScoreId=&taskId="},
        {"taskDetailRecord", [] { runCall(TaskService::taskDetailRecord("d1", 3)); }, "GET",
         "/nuvoPay/zelTestDuxueTaskDetailRecordsPC.do", "userId=123&studentTaskDetailId=d1&type=3"},
        {"getCode", [] { runCall(LoginService::getCode(1, "13800000000")); }, "GET",
         "/nuvoPay/Login/zelTest/v2/sendSms.do", "phoneNumber=13800000000&type=1"},
        {"checkRegistrations", [] { runCall(LoginService::checkRegistrations("13800000000")); },
         "GET", "/nuvoPay/Login/zelTest/v3/checkRegistrations.do", "phoneNumber=13800000000"},
        {"editPassword",
         [] {
             runCall(LoginService::editPassword(1, "13800000000",
                                                "e10adc3949ba59abbe56e057f20f883e", "", "4321"));
         },
         "POST", "/nuvoPay/Login/zelTest/v2/editPassword.do",
         "type=1&phoneNumber=13800000000&password=e10adc3949ba59abbe56e057f20f883e&oldPassword=&"
         "verificationCode=4321"},
    };
    for (const ServiceCase& c : cases) {
        ASSERT_TRUE(server().reset());
        c.call();
        const QJsonArray seen = server().requests();
        ASSERT_EQ(seen.size(), 1) << c.name;
        const QJsonObject request = seen.at(0).toObject();
        EXPECT_EQ(request.value("method").toString(), QLatin1String(c.method)) << c.name;
        EXPECT_EQ(request.value("path").toString(), QLatin1String(c.path)) << c.name;
        EXPECT_EQ(request.value("query").toString(), QLatin1String(c.query)) << c.name;
        EXPECT_EQ(headerOf(request, "referer-token"), settings_.makerWebUrl) << c.name;
        if (c.referer) {
            EXPECT_EQ(headerOf(request, "referer"), QLatin1String(c.referer)) << c.name;
            EXPECT_EQ(headerOf(request, "accept"), QStringLiteral("application/json")) << c.name;
        }
        if (QLatin1String(c.method) == QLatin1String("POST")) {
            EXPECT_TRUE(request.value("body").toString().isEmpty()) << c.name;
        }
    }
}

TEST_F(ApiServicesTest, RecordsAndDataComeBackFromTheFixtures) {
    const auto papers = QCoro::waitFor(ExamService::getMachineRecords(30));
    ASSERT_TRUE(papers);
    EXPECT_EQ(papers->size(), 2u);
    const auto keywords = QCoro::waitFor(ExamService::getTopicKeywords("家乡"));
    ASSERT_TRUE(keywords);
    EXPECT_EQ(keywords->json(), Json("家乡,风景,童年"));
    const auto registered = QCoro::waitFor(LoginService::checkRegistrations("13800000000"));
    ASSERT_TRUE(registered);
    EXPECT_EQ(Json::parse(registered->toStdString())["code"], 406);
}

TEST_F(ApiServicesTest, UploadsSendTheirBodies) {
    const auto stored = QCoro::waitFor(
        ExamService::uploadMachineTestToneScore(JsonValue(Json{{"id", 5}, {"tone1", 90.0}})));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->code, 200);
    EXPECT_EQ(stored->data.json(), (Json{{"code", 200}}));
    EXPECT_EQ(Json::parse(lastRequest("/nuvoPay/scores/saveScoreExtra.do")
                              .value("body")
                              .toString()
                              .toStdString()),
              (Json{{"id", 5}, {"tone1", 90.0}}));

    const struct {
        Json form;
        std::optional<QString> taskId;
        Json sentTaskId;
    } cases[] = {
        {Json{{"wid", "w1"}}, QStringLiteral("t9"), Json("t9")},
        {Json{{"wid", "w1"}, {"duxueStudentTaskDetailId", "own"}}, QStringLiteral("t9"),
         Json("own")},
        {Json{{"wid", "w1"}}, std::nullopt, Json()},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(server().reset());
        QCoro::waitFor(TrainService::uploadTrainAiPaper(JsonValue(c.form), c.taskId));
        const Json body = Json::parse(lastRequest("/nuvoPay/zelTest/words/saveScore.do")
                                          .value("body")
                                          .toString()
                                          .toStdString());
        EXPECT_EQ(body.value("duxueStudentTaskDetailId", Json()), c.sentTaskId);
        EXPECT_EQ(body["wid"], "w1");
    }
}

TEST_F(ApiServicesTest, WordScoreUrlIsSetOnlyForTheNumber200) {
    const QString path = QStringLiteral("/nuvoPay/zelTest/words/desktop/setWordsUrl.do");
    const struct {
        const char* body;
        const char* contentType;
        bool set;
    } cases[] = {
        {R"({"code":200})", "application/json", true},
        {R"({"code":"200"})", "application/json", false},
        {R"({"code":500})", "application/json", false},
        {"not json", "text/plain", false},
        {"[200]", "application/json", false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(server().script(Script(path).contentType(c.contentType).body(c.body)));
        EXPECT_EQ(QCoro::waitFor(TrainService::setWordScoreUrl("https://c/x.json")), c.set)
            << c.body;
    }
    const Json sent = Json::parse(lastRequest(path).value("body").toString().toStdString());
    EXPECT_EQ(sent, (Json{{"userId", "123"}, {"wordsScoreUrl", "https://c/x.json"}}));
}

TEST(TestConfig, PracticeWordKeyHoldsTheUserId) {
    EXPECT_EQ(getFrequentWrongWordOssPath("123"),
              "zeltest/train/word_score/123_words_desktop.json");
    EXPECT_EQ(getFrequentWrongWordOssPath(""), "zeltest/train/word_score/_words_desktop.json");
}
