/*
 * Drives a running StandinServer through the requests for course tests, training papers and the
 * word file, and checks that what is posted comes back in later reads. The fixture's helpers
 * unwrap the JSON envelope, so the tests compare its code and data directly. Apart from one
 * read-only check, the tests note the seeded state first, change it with a post or a delete, then
 * read again and compare. Two of them also reset the server and expect the seeded state back.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QUrl>

#include "standin_server.h"

namespace {

// What the stand-in keeps of a learner's training, course tests and word file for its run, asked
// for in the app's shapes: JSON posts for records, query parameters for reads.
class StandinLearningRecordsTest : public ::testing::Test {
protected:
    // Takes the target first, while server.send wants the method first. A reply that is not a JSON
    // object gives an empty object, so its code reads as 0 and its list as empty, and an expected
    // 200, 403 or 404 fails.
    QJsonObject call(const QString& target, const QByteArray& method = "GET",
                     const QByteArray& body = {}) {
        return QJsonDocument::fromJson(server.send(method, target, body)).object();
    }
    // Keeps the order of the reply, since the tests compare positions as well as ids. The extra
    // query is joined on after day=60, so it has to begin with an ampersand.
    QStringList courseIds(const QString& query = QString()) {
        QStringList ids;
        const QJsonArray records =
            call("/nuvoPay/scores/baseCourse/get.do?userId=123&day=60" + query)["data"].toArray();
        for (const QJsonValue& record : records) {
            ids << record.toObject()["id"].toString();
        }
        return ids;
    }

    // GoogleTest builds a new fixture for each test, so each one starts with a server object of
    // its own.
    StandinServer server;
};

TEST_F(StandinLearningRecordsTest, ACourseTestRecordIsListedOpenedAndDeletedLikeTheSeededOnes) {
    ASSERT_TRUE(server.isRunning());
    const QStringList seeded = courseIds();
    ASSERT_EQ(seeded.size(), 6);
    EXPECT_EQ(call("/nuvoPay/scores/baseCourse/get.do?userId=9")["code"].toInt(), 403)
        << "a learner nobody logged in as has no records";

    const QJsonObject stored = call(
        "/nuvoPay/scores/baseCourse/modifyScore.do", "POST",
        R"({"id":"123_1800000000000","userId":"123","courseId":"QSEH1511","score":88.5,)"
        R"("contentName":"作品7号","wordResult":"zeltest/test_org_bc/123_1800000000000.json"})");
    EXPECT_EQ(stored["code"].toInt(), 200);
    EXPECT_EQ(courseIds(), seeded + QStringList{"123_1800000000000"}) << "newest last";
    // The prefix is matched against courseId, here QSEH1511, and not against the record's id.
    EXPECT_EQ(courseIds("&courseIdPrefix=QSEH"), QStringList{"123_1800000000000"});

    const QJsonObject opened =
        call("/nuvoPay/scores/baseCourse/getOne.do?id=123_1800000000000")["data"].toObject();
    EXPECT_EQ(opened["score"].toDouble(), 88.5);
    EXPECT_EQ(opened["contentName"].toString(), "作品7号");
    // QUrl reports port -1 for a relative path, so this fails if wordResult comes back just as it
    // was posted.
    EXPECT_EQ(QUrl(opened["wordResult"].toString()).port(), server.port())
        << "its result file is an address on this server";
    const QJsonObject seededOne =
        call("/nuvoPay/scores/baseCourse/getOne.do?id=bc-21")["data"].toObject();
    EXPECT_EQ(seededOne["score"].toDouble(), 75.5);
    EXPECT_EQ(QUrl(seededOne["wordResult"].toString()).port(), server.port());
    EXPECT_EQ(call("/nuvoPay/scores/baseCourse/getOne.do?id=123_1")["code"].toInt(), 404);

    // A seeded and a posted id go through the same delete call, and the list is read again after
    // each.
    for (const char* id : {"bc-11", "123_1800000000000"}) {
        EXPECT_EQ(
            call(QStringLiteral("/nuvoPay/scores/baseCourse/delete.do?id=") + id)["code"].toInt(),
            200)
            << id;
        EXPECT_FALSE(courseIds().contains(id)) << id;
    }
    EXPECT_EQ(call("/nuvoPay/scores/baseCourse/delete.do?id=bc-11")["code"].toInt(), 404)
        << "deleted once";

    // The seeded bc-11 was deleted above, so matching the first list takes undoing a delete, not
    // just dropping what was posted.
    ASSERT_TRUE(server.reset());
    EXPECT_EQ(courseIds(), seeded);
}

// The records table names a record's category by its part, a topic record by its topic.
TEST_F(StandinLearningRecordsTest, EverySeededCourseRecordCarriesWhatNamesItsCategory) {
    ASSERT_TRUE(server.isRunning());
    const QJsonArray records =
        call("/nuvoPay/scores/baseCourse/get.do?userId=123&day=60")["data"].toArray();
    ASSERT_FALSE(records.isEmpty());
    for (const QJsonValue& listed : records) {
        const QJsonObject record = listed.toObject();
        // A missing or non-numeric subIndex becomes -1 and fails the range check; the usual
        // default of 0 would pass as a valid part.
        const int part = record["subIndex"].toInt(-1);
        EXPECT_TRUE(part >= 0 && part <= 3) << record["id"].toString().toStdString();
        if (part == 3) {
            EXPECT_FALSE(record["topicTitle"].toString().isEmpty())
                << record["id"].toString().toStdString();
        }
    }
}

// A null courseId must break neither the list nor the prefix filter: without a prefix both new
// records are listed, with nc-9 only the second.
TEST_F(StandinLearningRecordsTest, ARecordWithoutCourseStillLetsEveryCourseRecordBeListed) {
    ASSERT_TRUE(server.isRunning());
    const QStringList seeded = courseIds();
    // A tongue-twister test's record names no course.
    ASSERT_EQ(call("/nuvoPay/scores/baseCourse/modifyScore.do", "POST",
                   R"({"id":"123_1800000000001","userId":"123","courseId":null,)"
                   R"("contentId":"rkl-1-01","score":89.7})")["code"]
                  .toInt(),
              200);
    ASSERT_EQ(call("/nuvoPay/scores/baseCourse/modifyScore.do", "POST",
                   R"({"id":"123_1800000000002","userId":"123","courseId":"nc-9",)"
                   R"("contentId":"nc-9-0-0","score":71.6})")["code"]
                  .toInt(),
              200);
    EXPECT_EQ(courseIds(), seeded + (QStringList{"123_1800000000001", "123_1800000000002"}));
    EXPECT_EQ(courseIds("&courseIdPrefix=nc-9"), QStringList{"123_1800000000002"});
}

TEST_F(StandinLearningRecordsTest, AStoredTrainingOpensByItsWidAndCountsInItsPageTotals) {
    ASSERT_TRUE(server.isRunning());
    const auto page = [this] {
        return call("/nuvoPay/zelTest/words/page.do?userId=123&trainType=2&pageSize=1000&pageNum=1")
            ["data"]
                .toObject();
    };
    const QJsonObject before = page();
    EXPECT_EQ(before["total"].toInt(), 1);
    EXPECT_EQ(before["totalWordCount"].toInt(), 2);

    ASSERT_EQ(call("/nuvoPay/zelTest/words/saveScore.do", "POST",
                   R"({"wid":"123_1800000000000","userId":"123","trainType":2,"score":90.5,)"
                   R"("wordCount":6,"wordsUrl":"zeltest/train/result/kt_90.5_123_1.json"})")["code"]
                  .toInt(),
              200);
    const QJsonObject after = page();
    EXPECT_EQ(after["total"].toInt(), 2);
    EXPECT_EQ(after["totalWordCount"].toInt(), 8);
    // The average goes by papers, not words: (64.5 + 90.5) / 2 = 77.5, while weighting by their 2
    // and 6 words would give 84.
    EXPECT_DOUBLE_EQ(after["avgScore"].toDouble(), (64.5 + 90.5) / 2);

    const QJsonObject opened =
        call("/nuvoPay/zelTest/words/getOne.do?wid=123_1800000000000&userId=123")["data"]
            .toObject();
    EXPECT_EQ(opened["score"].toDouble(), 90.5);
    EXPECT_EQ(QUrl(opened["wordsUrl"].toString()).port(), server.port());
    // The query carries no trainType, so wid and userId have to be enough to find a paper that is
    // not on the trainType=2 page read above.
    EXPECT_EQ(
        call(
            "/nuvoPay/zelTest/words/getOne.do?wid=123_train_basic_1797055200000&userId=123")["data"]
            .toObject()["score"]
            .toDouble(),
        82.0)
        << "a seeded one";
    EXPECT_EQ(call("/nuvoPay/zelTest/words/getOne.do?wid=123_2&userId=123")["code"].toInt(), 404);
}

TEST_F(StandinLearningRecordsTest, TheSeededLearnerStartsWithAWordFileUntilANewOneIsRegistered) {
    ASSERT_TRUE(server.isRunning());
    // Asks the server anew at each call, so the result follows both setWordsUrl.do and the reset.
    const auto address = [this] {
        return call("/nuvoPay/zelTest/words/desktop/totalInfo.do?userId=123")["data"]
            .toObject()["wordsScoreUrl"]
            .toString();
    };
    const QUrl seeded(address());
    ASSERT_EQ(seeded.port(), server.port());
    // server.send takes a target on the server, so only the path of the full address is passed on.
    const QJsonArray words = QJsonDocument::fromJson(server.send("GET", seeded.path())).array();
    ASSERT_EQ(words.size(), 2);
    EXPECT_EQ(words[0].toObject()["we"].toInt(), 2) << "a frequently wrong word";
    EXPECT_EQ(words[1].toObject()["c"].toInt(), 1) << "a collected word";

    // Only the address is registered; the test uploads no file to it and expects the same string
    // back.
    const QString own = server.url("/zeltest/train/word_score/123_words_desktop.json").toString();
    EXPECT_EQ(call("/nuvoPay/zelTest/words/desktop/setWordsUrl.do", "POST",
                   R"({"userId":"123","wordsScoreUrl":")" + own.toUtf8() + R"("})")["code"]
                  .toInt(),
              200);
    EXPECT_EQ(address(), own);

    ASSERT_TRUE(server.reset());
    EXPECT_EQ(QUrl(address()), seeded);
}

}  // namespace
