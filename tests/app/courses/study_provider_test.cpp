#include <gtest/gtest.h>

#include <QCoroTask>
#include <QTest>

#include <nlohmann/json.hpp>

#include "entity/online_parameters_model.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "framework/task_set.h"
#include "main/app_init.h"
#include "new/pages/study/study_provider.h"
#include "support/course_pages_fixture.h"
#include "support/http_test_fixture.h"
#include "support/provider_container.h"

namespace {

using StudyTestJson = nlohmann::ordered_json;

// A course without an id shows up as "?", so it still counts in the size checks and can't be
// mistaken for a missing course.
QStringList idsOf(const std::vector<VideoCourseEntity>& courses) {
    QStringList ids;
    for (const VideoCourseEntity& course : courses) {
        ids << course.courseId.value_or(QStringLiteral("?"));
    }
    return ids;
}

// An empty optional leaves the key out of the JSON altogether, which is a different input from a
// key holding null or zero. The id doubles as the title.
StudyTestJson studyCourse(const char* id, std::optional<int> vipPresentType,
                          std::optional<int> courseType = 1, bool regional = false) {
    StudyTestJson course = {{"courseId", id}, {"title", id}};
    if (vipPresentType) {
        course["vipPresentType"] = *vipPresentType;
    }
    if (courseType) {
        course["courseType"] = *courseType;
    }
    if (regional) {
        // The double braces make nlohmann build an object with one key; a single pair of braces
        // would give an array of two strings.
        course["courseRegion"] = {{"coverList", "cover.png"}};
    }
    return course;
}

// Present type 2 with course type 1, or with none as in the text case, is basic; a missing present
// type or course type 3 makes an expert video. The regional switch only decides whether a regional
// basic course is listed among the basic ones.
TEST(StudyCourseSectionsTest, EachCourseLandsInTheSectionItsTypesChoose) {
    const struct {
        const char* name;
        StudyTestJson course;
        bool openRegional;
        QStringList basic;
        QStringList expert;
    } cases[] = {
        {"basic course", studyCourse("b", 2), false, {"b"}, {}},
        {"basic type 3 is an expert video", studyCourse("t3", 2, 3), false, {}, {"t3"}},
        {"no present type is an expert video", studyCourse("e", std::nullopt), false, {}, {"e"}},
        {"present type 3 is listed nowhere", studyCourse("v3", 3), true, {}, {}},
        {"hidden expert course", studyCourse("DWYC0604", std::nullopt), false, {}, {}},
        {"regional basic course, switch off", studyCourse("r", 2, 1, true), false, {}, {}},
        {"regional basic course, switch on", studyCourse("r", 2, 1, true), true, {"r"}, {}},
        {"present type as text",
         StudyTestJson{{"courseId", "s"}, {"vipPresentType", "2"}},
         false,
         {"s"},
         {}},
    };
    for (const auto& c : cases) {
        const StudyCourseSections sections =
            studyCourseSections(StudyTestJson::array({c.course}), c.openRegional);
        // The full list keeps the course even when neither section takes it, as with the hidden,
        // type 3 and switched-off regional cases.
        EXPECT_EQ(idsOf(sections.videoList).size(), 1) << c.name;
        EXPECT_EQ(idsOf(sections.vipVideoList), c.basic) << c.name;
        EXPECT_EQ(idsOf(sections.paidVideoList), c.expert) << c.name;
    }
}

TEST(StudyCourseSectionsTest, AnAnswerOfTheWrongShapeIsRefused) {
    // These are null, an object, an array whose element is no object, and a string. An empty array
    // is a valid answer and must not throw, which the last check of the test covers.
    const StudyTestJson answers[] = {StudyTestJson(), StudyTestJson::object(),
                                     StudyTestJson::array({1}), StudyTestJson("list")};
    for (const StudyTestJson& answer : answers) {
        EXPECT_THROW(studyCourseSections(answer, true), std::runtime_error) << answer.dump();
    }
    EXPECT_TRUE(studyCourseSections(StudyTestJson::array(), true).videoList.empty());
}

// Both providers against the stand-in's course lists.
class StudyProviderTest : public HttpStandinTest {
protected:
    // The base class is set up first, and the container is installed before every test, ahead of
    // the first access to a provider.
    void SetUp() override {
        HttpStandinTest::SetUp();
        installProviderContainer();
    }
    // Loads started by loadIfNeed are not awaited by their caller, so work may still be running
    // when a test body ends. Waiting up to ten seconds for the task count to reach zero keeps it
    // from running on into the next test, and a task that hangs is reported as a failure.
    void TearDown() override {
        EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
    }

    // Both accessors return a StudyProvider, but through different provider keys, so they reach
    // two instances with separate state.
    static StudyProvider& school() { return globalProvider().readNotifier(studyProvider); }
    static StudyProvider& study() {
        return globalProvider().readNotifier(course_detail_provider::studyProvider);
    }
    // Wraps the data in the success envelope, so the HTTP reply is a success whatever the data is;
    // a null or misshapen value then tests the reading of the answer and not the transport. The
    // delay keeps a reply pending while the test does something else.
    static bool scriptData(const QString& path, const StudyTestJson& data, int delayMs = 0) {
        const StudyTestJson reply = {
            {"success", true}, {"code", 200}, {"msg", "ok"}, {"data", data}};
        return server().script(StandinServer::Script(path)
                                   .body(QByteArray::fromStdString(reply.dump()))
                                   .delayMs(delayMs));
    }
    static int requestCount(const QString& path) {
        return static_cast<int>(server().requests(path).size());
    }

    static inline const QString& kCoursesPath = course_lists::kCoursesPath;
    static inline const QString& kSchoolCoursesPath = course_lists::kSchoolCoursesPath;
    static inline const QString& kSchoolTrainingsPath = course_lists::kSchoolTrainingsPath;
};

TEST_F(StudyProviderTest, TheTwoProvidersLoadAndKeepTheirOwnLists) {
    QCoro::waitFor(study().getCourseList());
    EXPECT_EQ(study().state().courseLoadStatus, DesktopLoadStatus::success);
    EXPECT_EQ(idsOf(study().state().vipVideoList), QStringList({"JC01", "JC02", "JC03"}));
    EXPECT_EQ(idsOf(study().state().paidVideoList), QStringList({"ZJ01", "ZJ02", "ZJ03"}));
    // Eight courses are kept in all while the sections hold three each, so two of them belong to
    // neither section.
    EXPECT_EQ(study().state().videoList.size(), 8u);
    // Loading is also the status before any load was asked for, so here it shows that the other
    // provider was not touched.
    EXPECT_EQ(school().state().courseLoadStatus, DesktopLoadStatus::loading);
    EXPECT_TRUE(school().state().vipVideoList.empty());

    QCoro::waitFor(school().getSchoolCourseList());
    QCoro::waitFor(school().getSchoolTrainingList());
    EXPECT_EQ(school().state().schoolVideoList.size(), 5u);
    EXPECT_EQ(school().state().schoolTrainingList.size(), 4u);
    EXPECT_TRUE(study().state().schoolVideoList.empty());
    EXPECT_TRUE(study().state().schoolTrainingList.empty());
    EXPECT_EQ(study().state().schoolCourseLoadStatus, DesktopLoadStatus::loading);
}

// A course's cover is courseIconV3 when present and falls back to courseIcon, as s1 and s2 show.
// An empty list is a success and replaces the old one, whereas an error leaves the old list in
// place.
TEST_F(StudyProviderTest, SchoolCoursesFollowTheAnswer) {
    const StudyTestJson iconOnly = {{"courseId", "s1"}, {"courseIcon", "icon.png"}};
    const StudyTestJson bothIcons = {
        {"courseId", "s2"}, {"courseIcon", "icon.png"}, {"courseIconV3", "v3.png"}};
    const struct {
        const char* name;
        std::optional<StudyTestJson> data;  // none: the request fails
        DesktopLoadStatus status;
        QStringList ids;
        QStringList covers;
    } cases[] = {
        {"icons",
         StudyTestJson::array({iconOnly, bothIcons}),
         DesktopLoadStatus::success,
         {"s1", "s2"},
         {"icon.png", "v3.png"}},
        {"empty list", StudyTestJson::array(), DesktopLoadStatus::success, {}, {}},
        // Failures keep what the last load found; the client gives no answer for a reply
        // without data either.
        {"failed request", std::nullopt, DesktopLoadStatus::error, {"s1"}, {"icon.png"}},
        {"no data", StudyTestJson(), DesktopLoadStatus::error, {"s1"}, {"icon.png"}},
        {"not a list", StudyTestJson::object(), DesktopLoadStatus::error, {"s1"}, {"icon.png"}},
        {"element not an object",
         StudyTestJson::array({1}),
         DesktopLoadStatus::error,
         {"s1"},
         {"icon.png"}},
    };
    for (const auto& c : cases) {
        // Every case first loads the list with s1 alone, so that "kept" and "replaced" can be told
        // apart and no case depends on the one before it.
        scriptData(kSchoolCoursesPath, StudyTestJson::array({iconOnly}));
        QCoro::waitFor(school().getSchoolCourseList());
        // No value means an HTTP 500, while a JSON null is a value and is sent as a normal reply
        // with null data.
        if (c.data) {
            scriptData(kSchoolCoursesPath, *c.data);
        } else {
            server().script(StandinServer::Script(kSchoolCoursesPath).status(500));
        }
        QCoro::waitFor(school().getSchoolCourseList());
        EXPECT_EQ(school().state().schoolCourseLoadStatus, c.status) << c.name;
        EXPECT_EQ(idsOf(school().state().schoolVideoList), c.ids) << c.name;
        QStringList covers;
        for (const VideoCourseEntity& course : school().state().schoolVideoList) {
            covers << course.courseIconV3.value_or(QString());
        }
        EXPECT_EQ(covers, c.covers) << c.name;
    }
}

// The number 7 is dropped without failing the list, and the text "12" is read as the number 12.
// Unlike the school courses, a failed load here clears what was loaded before.
TEST_F(StudyProviderTest, SchoolTrainingsSkipWhatIsNoObjectAndFailToAnEmptyList) {
    scriptData(kSchoolTrainingsPath,
               StudyTestJson::array({StudyTestJson{{"courseId", "a1"}, {"contentNum", "12"}}, 7}));
    QCoro::waitFor(school().getSchoolTrainingList());
    ASSERT_EQ(school().state().schoolTrainingList.size(), 1u);
    EXPECT_EQ(school().state().schoolTrainingList[0].contentNum, 12);

    server().script(StandinServer::Script(kSchoolTrainingsPath).status(500));
    QCoro::waitFor(school().getSchoolTrainingList());
    EXPECT_TRUE(school().state().schoolTrainingList.empty());
}

TEST_F(StudyProviderTest, ACourseLoadIsJoinedAndLoadIfNeedSkipsOnlyAfterASuccess) {
    // Both loads start before either is awaited, which is what lets the second join the first;
    // awaiting them one after the other would test two separate loads. The tasks are moved because
    // a QCoro task can't be copied.
    auto first = study().getCourseList();
    auto second = study().getCourseList();
    QCoro::waitFor(std::move(first));
    QCoro::waitFor(std::move(second));
    EXPECT_EQ(requestCount(kCoursesPath), 1);

    // loadIfNeed gives nothing to await here, so the test waits until no task is running before it
    // counts. An unchanged count then means that no request was sent.
    study().loadIfNeed();
    EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
    EXPECT_EQ(requestCount(kCoursesPath), 1);

    server().script(StandinServer::Script(kCoursesPath).status(500));
    QCoro::waitFor(study().getCourseList());
    EXPECT_EQ(study().state().courseLoadStatus, DesktopLoadStatus::error);
    EXPECT_EQ(study().state().vipVideoList.size(), 3u);  // kept from the last success
    // The count is taken after the failure and not assumed, so the next check measures only what
    // loadIfNeed adds.
    const int afterFailure = requestCount(kCoursesPath);
    study().loadIfNeed();
    EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
    EXPECT_EQ(requestCount(kCoursesPath), afterFailure + 1);
    EXPECT_EQ(study().state().courseLoadStatus, DesktopLoadStatus::success);
}

TEST_F(StudyProviderTest, LoggingOutEmptiesBothProviders) {
    QCoro::waitFor(study().getCourseList());
    QCoro::waitFor(school().getSchoolCourseList());
    QCoro::waitFor(school().getSchoolTrainingList());
    // Makes sure there is something to clear; otherwise the empty lists below would prove nothing.
    ASSERT_FALSE(school().state().schoolTrainingList.empty());

    QCoro::waitFor(clearUserData());
    // The statuses must return to loading along with the lists, so a cleared provider doesn't
    // report a success with nothing in it.
    for (StudyProvider* provider : {&study(), &school()}) {
        const StudyModel& model = provider->state();
        EXPECT_EQ(model.courseLoadStatus, DesktopLoadStatus::loading);
        EXPECT_EQ(model.schoolCourseLoadStatus, DesktopLoadStatus::loading);
        EXPECT_TRUE(model.videoList.empty() && model.vipVideoList.empty() &&
                    model.paidVideoList.empty() && model.schoolVideoList.empty() &&
                    model.schoolTrainingList.empty());
    }
}

TEST_F(StudyProviderTest, ALoadOverTakenByALogoutPublishesNothing) {
    // The 300 ms delay holds the answer back so that the logout can run while the request is still
    // pending.
    scriptData(kSchoolTrainingsPath, StudyTestJson::array({StudyTestJson{{"courseId", "late"}}}),
               300);
    auto pending = school().getSchoolTrainingList();
    QCoro::waitFor(clearUserData());
    // The old load is awaited after the logout so that its late answer has had its chance to be
    // published; checking earlier would pass even if the list were filled afterwards.
    QCoro::waitFor(std::move(pending));
    EXPECT_TRUE(school().state().schoolTrainingList.empty());
}

}  // namespace
