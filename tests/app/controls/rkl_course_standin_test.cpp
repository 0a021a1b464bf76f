#include <memory>
#include <set>

#include <gtest/gtest.h>
#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <nlohmann/json.hpp>

#include "generated/json/base/json_convert.h"
#include "new/model/rklmodel.h"
#include "page/exam/normal_exam/rkl_course/utils/word_util.h"
#include "service/course_service.h"
#include "support/http_test_fixture.h"
#include "utils/ai_paper_utils.h"

namespace {

// The status and size of what the stand-in answers for `url`, read over loopback.
std::pair<int, qint64> rklStandinFetch(const QString& url) {
    // Declared before the reply so that it is destroyed after it. The manager is the reply's
    // parent and would otherwise delete an object the unique pointer still owns.
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(url))));
    EXPECT_TRUE(QTest::qWaitFor([&reply] { return reply->isFinished(); }, 10000));
    // A reply that never got an HTTP status yields 0 here, because the missing attribute converts
    // to 0.
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            reply->readAll().size()};
}

class RklCourseStandinTest : public HttpStandinTest {
protected:
    // The reply to the course request for `courseId`, as the pages decode it.
    static nlohmann::ordered_json courseReply(const QString& courseId) {
        const std::optional<QString> reply = QCoro::waitFor(CourseService::getRklCourse(courseId));
        EXPECT_TRUE(reply.has_value());
        // A missing reply is parsed as JSON null, so the failed expectation above is reported
        // without reading an empty optional.
        return nlohmann::ordered_json::parse(reply.value_or("null").toStdString());
    }
    static Shell loadCourse() { return Shell::fromJson(courseReply("RKL240801")); }
};

TEST_F(RklCourseStandinTest, TheCourseHasEightChaptersOfTheTwoCategoriesInEitherOrder) {
    const Shell shell = loadCourse();
    EXPECT_EQ(shell.data.courseId, QStringLiteral("RKL240801"));
    ASSERT_EQ(shell.data.chapters.size(), 8u);
    std::set<QString> ids;
    std::set<QStringList> orders;
    std::set<int64_t> difficulties;
    for (const Chapter& chapter : shell.data.chapters) {
        QStringList names;
        for (const auto& category : chapter.rklCategories) {
            names << category->category;
            EXPECT_FALSE(category->rkls.empty()) << category->category.toStdString();
            for (const auto& content : category->rkls) {
                EXPECT_EQ(content->category, category->category);
                // The set spans all chapters, so an id repeated in another chapter fails as well.
                // It also makes the later size comparison meaningful: the flattened list has to
                // hold as many contents as there are distinct ids.
                EXPECT_TRUE(ids.insert(content->contentId).second);
                difficulties.insert(content->difficulty);
            }
        }
        // A multiset ignores the order but not the count, so a chapter with the same category
        // twice fails.
        EXPECT_EQ(std::multiset<QString>(names.begin(), names.end()),
                  (std::multiset<QString>{"必练", "拓展"}));
        // The names are kept in the order read, so the two categories can give just two different
        // lists; finding two proves that both orders occur.
        orders.insert(names);
    }
    EXPECT_EQ(orders.size(), 2u);
    EXPECT_EQ(shell.data.allContents().size(), ids.size());
    // Each of the three labels, and a value outside 1 and 2 besides 3.
    EXPECT_TRUE(difficulties.contains(1) && difficulties.contains(2) && difficulties.contains(3));
    EXPECT_GT(difficulties.size(), 3u);
}

TEST_F(RklCourseStandinTest, ABrokenCourseReplyFailsTheStrictReaderNamingTheKey) {
    const struct {
        const char* courseId;
        const char* key;
    } cases[] = {{"RKL-DIFFICULTY-REAL", "difficulty"}, {"RKL-SUCCESS-TEXT", "success"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.courseId);
        const nlohmann::ordered_json reply = courseReply(c.courseId);
        // The reply itself reports success, so what makes the reader throw lies in the named
        // field.
        EXPECT_EQ(reply.value("code", 0), 200);
        try {
            (void)Shell::fromJson(reply);
            // Reached only when the reader accepts the broken reply. An exception of another type
            // is not caught below and fails the test as well.
            ADD_FAILURE() << "read";
        } catch (const JsonConvertError& error) {
            EXPECT_NE(std::string(error.what()).find(c.key), std::string::npos) << error.what();
        }
    }
    // Any other course gets the whole course.
    EXPECT_EQ(Shell::fromJson(courseReply("rkl-1")).data.chapters.size(), 8u);
}

TEST_F(RklCourseStandinTest, EveryContentHasItsReadingAndATimedTextThatParses) {
    for (const auto& content : loadCourse().data.allContents()) {
        SCOPED_TRACE(content->contentId.toStdString());
        const auto [status, bytes] = rklStandinFetch(content->audioUrl);
        EXPECT_EQ(status, 200);
        EXPECT_GT(bytes, 0);

        const QString text = QCoro::waitFor(AiPaperUtils::getRawStringByUrl(content->txtUrl));
        ASSERT_FALSE(text.isEmpty());
        const rkl::LineContentList lines = WordUtil::itemRaw2words(text);
        ASSERT_GE(lines.size(), 2u);
        // Starting from 0 with a strict comparison means the first line must be timed above 0 and
        // two lines may not share a time.
        int64_t previous = 0;
        for (const auto& line : lines) {
            ASSERT_TRUE(line.time.has_value());
            EXPECT_GT(*line.time, previous);
            previous = *line.time;
            EXPECT_FALSE(line.lineText().isEmpty());
            // Each word carries one syllable per character.
            for (const auto& pin : line.words) {
                // Words without pinyin are skipped, since splitting an empty string still gives
                // one part. For a two-character word, "ni,hao" splits into two and passes.
                const QString pinyin = pin->pinyin.value_or(QString());
                if (!pinyin.isEmpty()) {
                    EXPECT_EQ(pinyin.split(u',').size(), pin->word->size())
                        << pin->word->toStdString();
                }
            }
        }
    }
}

}  // namespace
