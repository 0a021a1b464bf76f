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
#include <QRegularExpression>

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

// A lesson that lists characters or words: a comma between two of them would be one more item of
// the list, read and scored like a word.
TEST(StandinFixtureCoherenceTest, ALessonListHoldsItsItemsAndNoPunctuation) {
    const char* lists[] = {
        "content/zeltest/normal_exam/chars/v1/essay_0_0.txt",
        "content/zeltest/normal_exam/chars/v1/essay_1_0.txt",
        "content/zeltest/normal_exam/chars/v2/essay_0_0.txt",
        "content/zeltest/normal_exam/chars/v2/essay_1_0.txt",
        "content/zeltest/normal_exam/chars/v3/essay_0_0.txt",
        "content/zeltest/normal_exam/chars/v3/essay_1_0.txt",
        "content/zeltest/normal_exam/words/v1/essay_0_0.txt",
        "content/zeltest/normal_exam/words/v1/essay_1_0.txt",
        "content/zeltest/task_course/v1/essay_0_0.txt",
        "content/zeltest/task_course/v1/essay_1_0.txt",
    };
    static const std::regex punctuation("，|。|、|；|！|？|,");
    for (const char* list : lists) {
        const std::string text = fixtureText(list);
        ASSERT_FALSE(text.empty()) << list;
        EXPECT_FALSE(std::regex_search(text, punctuation)) << list << ": " << text;
    }
}

// The tone of a tone-marked syllable, 0 for one without a mark.
int fixtureToneOf(const QString& syllable) {
    const QString marks[] = {QStringLiteral("āēīōūǖ"), QStringLiteral("áéíóúǘ"),
                             QStringLiteral("ǎěǐǒǔǚ"), QStringLiteral("àèìòùǜ")};
    for (int tone = 1; tone <= 4; ++tone) {
        for (const QChar letter : marks[tone - 1]) {
            if (syllable.contains(letter)) {
                return tone;
            }
        }
    }
    return 0;
}

// A passage changes the tone of a word on its own: a 一 or 不 written as a word of one character
// must carry the reading that the word after it gives, as its spoken reading after "@" or as
// its own.
TEST(StandinFixtureCoherenceTest, ALone一Or不ReadsAsTheWordAfterItMakesIt) {
    const char* texts[] = {
        "content/zeltest/normal_exam/passage/v1/essay_0_0.txt",
        "content/zeltest/normal_exam/passage/v1/essay_1_0.txt",
        "content/zeltest/normal_exam/passage/v1/essay_2_0.txt",
        "content/zeltest/normal_exam/passage/teacher/t1.txt",
        "content/zeltest/normal_exam/video/v1/essay_0_0.txt",
        "content/zeltest/normal_exam/video/teacher/v1.txt",
        "content/zeltest/test_machine/pc/v3/test_machine.xml",
    };
    // A word, its reading, and the reading marks after it.
    static const QRegularExpression unit(QStringLiteral("(\\p{Han}+)\\(([^)]*)\\)(?:「[^」]*」)*"));
    int checked = 0;
    for (const char* path : texts) {
        const QString text = QString::fromStdString(fixtureText(path));
        ASSERT_FALSE(text.isEmpty()) << path;
        std::vector<QRegularExpressionMatch> units;
        for (auto found = unit.globalMatch(text); found.hasNext();) {
            units.push_back(found.next());
        }
        for (std::size_t i = 0; i + 1 < units.size(); ++i) {
            const QString word = units[i].captured(1);
            const bool adjacent = units[i].capturedEnd() == units[i + 1].capturedStart();
            if ((word != u"一" && word != u"不") || !adjacent) {
                continue;
            }
            const QString before = i > 0 ? units[i - 1].captured(1) : QString();
            if (word == u"一" && (before.endsWith(u'第') || before.endsWith(u'初'))) {
                continue;
            }
            const QString reading = units[i].captured(2);
            const QString next = units[i + 1].captured(2);
            const int nextTone =
                fixtureToneOf(next.section(QRegularExpression(QStringLiteral("[ ,@]")), 0, 0));
            const QString spoken = reading.mid(reading.indexOf(u'@') + 1);
            // Between a verb said twice («听一听») it is neutral; «一闪一闪» repeats 一 with it.
            const QString after = units[i + 1].captured(1);
            const bool repeatsBefore = i > 1 && units[i - 2].captured(1) == word;
            if (!before.isEmpty() && before.back() == after.front() && !repeatsBefore) {
                EXPECT_EQ(spoken, word == u"一" ? QStringLiteral("yi") : QStringLiteral("bu"))
                    << path << ": " << units[i].captured(0).toStdString();
                ++checked;
                continue;
            }
            const QString expected =
                word == u"一" ? (nextTone == 4 ? QStringLiteral("yí") : QStringLiteral("yì"))
                              : (nextTone == 4 ? QStringLiteral("bú") : QStringLiteral("bù"));
            EXPECT_EQ(spoken, expected) << path << ": " << units[i].captured(0).toStdString()
                                        << units[i + 1].captured(0).toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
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
