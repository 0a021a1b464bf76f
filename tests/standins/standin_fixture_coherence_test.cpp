// The stand-in's class, as its fixture files describe it, read for contradictions a learner
// would notice: names of the kind a form's example uses, comments that all say the same, task
// dates and counts that disagree, records filed under the wrong lesson, lessons whose words do
// not teach their sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <nlohmann/json.hpp>

#include "standin_http.h"
#include "standin_server.h"

namespace {

using nlohmann::json;

// The fixtures' own "now": 2026-12-15 06:00 UTC.
constexpr long long kFixtureNowMs = 1797314400000;
constexpr long long kDayMs = 86400000;

std::string fixtureText(const std::string& path) {
    QFile file(QStringLiteral(SONARA_TEST_SOURCE_DIR "/../standins/services/data/") +
               QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

json fixture(const std::string& path) {
    return json::parse(fixtureText(path), nullptr, false);
}

// A surname followed by a numeral: "张三", "钱七".
bool isPlaceholderName(const std::string& name) {
    static const std::regex numbered("^.{1,3}(一|二|三|四|五|六|七|八|九|十)$");
    return std::regex_match(name, numbered);
}

TEST(StandinFixtureCoherenceTest, TheClassListReadsLikeARealClass) {
    const json ranking = fixture("records/points_ranking.json");
    const json& rows = ranking["data"]["rankStudentList"];
    ASSERT_TRUE(rows.is_array());
    std::set<std::string> names;
    const bool withAcademy = rows.at(0).contains("academyName");
    for (const json& row : rows) {
        SCOPED_TRACE(row.dump());
        const std::string name = row.value("studentName", "");
        EXPECT_FALSE(name.empty());
        EXPECT_FALSE(isPlaceholderName(name));
        EXPECT_TRUE(names.insert(name).second) << "two learners share " << name;
        EXPECT_TRUE(row.contains("point") && row.contains("className") && row.contains("orgName"));
        EXPECT_EQ(row.contains("academyName"), withAcademy) << "one school, one way of naming it";
        EXPECT_EQ(row.value("orgName", ""), rows.at(0).value("orgName", ""));
    }
}

TEST(StandinFixtureCoherenceTest, TeachersSayDifferentThingsAndTheirCommentsComeBeforeNow) {
    const json centre = fixture("records/personal_centre.json");
    std::set<std::string> contents;
    for (const json& comment : centre["comments"]) {
        SCOPED_TRACE(comment.dump());
        // Told apart by more than a number: "第1条点评：…" and "第2条点评：…" say the same.
        const std::string content =
            std::regex_replace(comment.value("commentContent", ""), std::regex("[0-9]+"), "");
        EXPECT_TRUE(contents.insert(content).second);
        EXPECT_LE(comment.value("createTime", 0LL), kFixtureNowMs);
        EXPECT_GT(comment.value("createTime", 0LL), kFixtureNowMs - 365 * kDayMs);
    }
    for (const json& award : centre["pointDetails"]) {
        EXPECT_LE(award.value("createTime", 0LL), kFixtureNowMs) << award.dump();
        EXPECT_GT(award.value("createTime", 0LL), kFixtureNowMs - 365 * kDayMs) << award.dump();
    }
}

TEST(StandinFixtureCoherenceTest, TaskDatesFollowTheirStateAndTheCountsAgreeWithTheList) {
    const json centre = fixture("records/personal_centre.json");
    std::map<std::string, long long> perState;
    long long earned = 0;
    long long laterStart = kFixtureNowMs + kDayMs;
    int laterWeek = 0;
    for (const json& task : centre["tasks"]) {
        SCOPED_TRACE(task.value("taskTitle", ""));
        const long long start = task.value("startTime", 0LL);
        const long long end = task.value("endTime", 0LL);
        const std::string state = task.value("state", "");
        EXPECT_LT(start, end);
        EXPECT_LE(start, kFixtureNowMs);
        if (state == "starting") {
            EXPECT_GT(end, kFixtureNowMs) << "a running task ends after today";
            EXPECT_EQ(task.value("expired", -1), 0);
        } else if (state == "incomplete") {
            EXPECT_LT(end, kFixtureNowMs) << "an overdue task has ended";
            EXPECT_EQ(task.value("expired", -1), 1);
        } else {
            earned += task.value("taskPoint", 0LL);
        }
        ++perState[state];
        // Newest first: an earlier start is an earlier week.
        EXPECT_LT(start, laterStart);
        laterStart = start;
        int week = 0;
        ASSERT_EQ(std::sscanf(task.value("taskTitle", "").c_str(), "第%d周任务", &week), 1);
        if (laterWeek > 0) {
            EXPECT_EQ(week, laterWeek - 1);
        }
        laterWeek = week;
    }
    const json counts = fixture("api/zelTestDuxue/task/countTaskStatusPC.json")["data"];
    EXPECT_EQ(counts.value("startingCount", -1LL), perState["starting"]);
    EXPECT_EQ(counts.value("completeCount", -1LL), perState["complete"]);
    EXPECT_EQ(counts.value("incompleteCount", -1LL), perState["incomplete"]);
    EXPECT_EQ(counts.value("taskPoints", -1LL), earned);
}

TEST(StandinFixtureCoherenceTest, EveryCourseRecordIsFiledUnderALessonOfItsCourse) {
    const json courses = fixture("records/course_details_practice.json")["courses"];
    // Each course's lessons by name, with the part of the test its texts are (0 characters,
    // 1 words, 2 passages, 3 topics).
    std::map<std::string, std::set<std::string>> lessons;
    for (const auto& [id, course] : courses.items()) {
        for (const json& tab : course["data"]) {
            for (const json& chapter : tab["chapters"]) {
                for (const json& content : chapter["contents"]) {
                    lessons[id].insert(content.value("contentName", ""));
                }
            }
        }
    }
    const std::map<std::string, int> partOfCourse = {
        {"bc-1", 0}, {"bc-2", 1}, {"bc-3", 2}, {"bc-4", 3}};
    const std::regex passage("^作品[0-9]+号$");
    for (const json& record : fixture("records/exam_records.json")["courses"]) {
        SCOPED_TRACE(record.value("id", ""));
        const std::string course = record.value("courseId", "");
        ASSERT_TRUE(partOfCourse.contains(course));
        EXPECT_EQ(record.value("subIndex", -1), partOfCourse.at(course));
        const std::string name = record.value("contentName", "");
        EXPECT_TRUE(lessons[course].contains(name) ||
                    (partOfCourse.at(course) == 2 && std::regex_match(name, passage)))
            << name;
        if (record.contains("topicTitle")) {
            EXPECT_EQ(record.value("topicTitle", ""), name);
        }
        EXPECT_LE(
            std::stoll(record["timeStamp"].is_string() ? record["timeStamp"].get<std::string>()
                                                       : record["timeStamp"].dump()),
            kFixtureNowMs);
    }
}

// The syllables of a timed lesson text: "[00:00.00]八(bā)，坡(pō)" -> "bā", "pō".
std::vector<std::string> lessonSyllables(const std::string& text) {
    std::vector<std::string> syllables;
    static const std::regex reading("\\(([^)]*)\\)");
    for (auto match = std::sregex_iterator(text.begin(), text.end(), reading);
         match != std::sregex_iterator(); ++match) {
        syllables.push_back((*match)[1]);
    }
    return syllables;
}

TEST(StandinFixtureCoherenceTest, ACharacterLessonsWordsTeachTheSoundsItIsNamedAfter) {
    const struct {
        const char* lesson;
        const char* file;
        const char* pattern;  // what every syllable of the lesson matches
    } lessons[] = {
        {"声母 b p m f", "v1/essay_0_0", "^[bpmf].*"},
        {"声母 d t n l", "v1/essay_1_0", "^[dtnl].*"},
        {"前鼻韵母 an en", "v2/essay_0_0", ".*(a|ā|á|ǎ|à|e|ē|é|ě|è)n$"},
        {"后鼻韵母 ang eng", "v2/essay_1_0", ".*(a|ā|á|ǎ|à|e|ē|é|ě|è)ng$"},
        {"平翘舌对比", "v3/essay_0_0", "^(z|c|s|zh|ch|sh)[^h].*"},
        {"边鼻音对比", "v3/essay_1_0", "^[nl].*"},
    };
    const json courses = fixture("records/course_details_practice.json")["courses"];
    std::map<std::string, std::string> fileOfLesson;
    for (const json& tab : courses["bc-1"]["data"]) {
        for (const json& chapter : tab["chapters"]) {
            for (const json& content : chapter["contents"]) {
                fileOfLesson[content.value("contentName", "")] =
                    "v" + content.value("contentVersion2", "") + "/essay_" +
                    std::to_string(content.value("contentIndex", -1)) + "_0";
            }
        }
    }
    for (const auto& lesson : lessons) {
        SCOPED_TRACE(lesson.lesson);
        EXPECT_EQ(fileOfLesson[lesson.lesson], lesson.file)
            << "each lesson reads a text of its own";
        const std::vector<std::string> syllables = lessonSyllables(
            fixtureText(std::string("content/zeltest/normal_exam/chars/") + lesson.file + ".txt"));
        ASSERT_GE(syllables.size(), 8u);
        const std::regex taught(lesson.pattern);
        for (const std::string& syllable : syllables) {
            EXPECT_TRUE(std::regex_match(syllable, taught)) << syllable;
        }
    }
}

TEST(StandinFixtureCoherenceTest, OnAnotherDayEveryDateMovesWithIt) {
    StandinServer today({QStringLiteral("--today"), QStringLiteral("2026-12-25")});
    ASSERT_TRUE(today.isRunning());
    const auto firstComment = [](const StandinServer& server) {
        const HttpAnswer answer =
            send(server.url("/nuvoPay/zelTestDuxueCommentsPC.do?userId=123&page=1&size=1"));
        return QJsonDocument::fromJson(answer.body)["data"]["list"].toArray().at(0).toObject();
    };
    const auto firstTaskDetail = [](const StandinServer& server) {
        const HttpAnswer answer = send(server.url("/nuvoPay/zelTestDuxueTaskDetailRecordsPC.do"));
        return QJsonDocument::fromJson(answer.body)["data"].toArray().at(0).toObject();
    };
    StandinServer fixtureDay;
    ASSERT_TRUE(fixtureDay.isRunning());
    constexpr double kTenDays = 10.0 * kDayMs;
    EXPECT_EQ(firstComment(today)["createTime"].toDouble() -
                  firstComment(fixtureDay)["createTime"].toDouble(),
              kTenDays);
    const QJsonObject moved = firstTaskDetail(today);
    const QJsonObject written = firstTaskDetail(fixtureDay);
    ASSERT_FALSE(written.isEmpty());
    EXPECT_EQ(moved["score"]["timeStamp"].toDouble() - written["score"]["timeStamp"].toDouble(),
              kTenDays)
        << "a fixture file served as it stands moves too";
}

}  // namespace
