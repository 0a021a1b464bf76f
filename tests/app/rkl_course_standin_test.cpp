#include <memory>
#include <set>

#include <gtest/gtest.h>
#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <nlohmann/json.hpp>

#include "http_test_fixture.h"
#include "page/exam/normal_exam/rkl_course/model/rklmodel.h"
#include "page/exam/normal_exam/rkl_course/utils/word_util.h"
#include "service/course_service.h"
#include "utils/ai_paper_utils.h"

namespace {

// The status and size of what the stand-in answers for `url`, read over loopback.
std::pair<int, qint64> rklStandinFetch(const QString& url) {
    // Declared before the reply because the manager is its parent: destroyed the other way round,
    // the reply would be deleted twice.
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(url))));
    // After a timeout the status attribute is unset and reads as 0, which the caller's check for
    // 200 catches.
    EXPECT_TRUE(QTest::qWaitFor([&reply] { return reply->isFinished(); }, 10000));
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            reply->readAll().size()};
}

class RklCourseStandinTest : public HttpStandinTest {
protected:
    Shell loadCourse() {
        const std::optional<QString> reply = QCoro::waitFor(CourseService::getRklCourse("rkl-1"));
        EXPECT_TRUE(reply.has_value());
        return Shell::fromJson(nlohmann::ordered_json::parse(reply.value_or("null").toStdString()));
    }
};

TEST_F(RklCourseStandinTest, TheCourseHasTwoChaptersOfTheTwoCategories) {
    const Shell shell = loadCourse();
    EXPECT_EQ(shell.data.courseId, QStringLiteral("rkl-1"));
    ASSERT_EQ(shell.data.chapters.size(), 2u);
    std::set<QString> ids;
    for (const Chapter& chapter : shell.data.chapters) {
        // A multiset keeps duplicates, so a chapter with 必练 twice fails where a set would let it
        // pass.
        std::multiset<QString> names;
        for (const auto& category : chapter.rklCategories) {
            names.insert(category->category);
            EXPECT_FALSE(category->rkls.empty()) << category->category.toStdString();
            for (const auto& content : category->rkls) {
                EXPECT_EQ(content->category, category->category);
                EXPECT_TRUE(ids.insert(content->contentId).second);
            }
        }
        EXPECT_EQ(names, (std::multiset<QString>{"必练", "拓展"}));
    }
    EXPECT_EQ(shell.data.allContents().size(), ids.size());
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
        // Starting at 0 with a strict comparison also requires the first line to start after 0;
        // equal times on two lines fail.
        int64_t previous = 0;
        for (const auto& line : lines) {
            ASSERT_TRUE(line.time.has_value());
            EXPECT_GT(*line.time, previous);
            previous = *line.time;
            EXPECT_FALSE(line.lineText().isEmpty());
            // Each word carries one syllable per character.
            for (const auto& pin : line.words) {
                const QString pinyin = pin->pinyin.value_or(QString());
                if (!pinyin.isEmpty()) {
                    // Splitting gives one part more than there are commas, so a word of two
                    // characters needs exactly one comma.
                    EXPECT_EQ(pinyin.split(u',').size(), pin->word->size())
                        << pin->word->toStdString();
                }
            }
        }
    }
}

}  // namespace
