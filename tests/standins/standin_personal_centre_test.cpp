/*
 * Checks the answers behind the personal centre: paged lists, task reminders, score comments,
 * point awards and the points ranking. Each test starts its own StandinServer, so the expected
 * ranks and totals count from the seeded data. Reads go through one helper that blocks on a local
 * event loop and returns the envelope's data. Awards and the rename are posted directly, and later
 * reads of the ranking or the history show their effect.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "standin_server.h"

namespace {

// The envelope's data of a GET to the stand-in.
QJsonValue personalCentreData(const StandinServer& server, const QString& target) {
    QNetworkAccessManager network;
    // Declared after the manager, so the reply is destroyed first. The manager is the reply's
    // parent and would otherwise delete it before the unique_ptr does so again.
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(server.url(target))));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // A body that is not a JSON object, or has no data, gives Undefined. That converts to an empty
    // object but does not count as null.
    return QJsonDocument::fromJson(reply->readAll()).object().value("data");
}

TEST(StandinPersonalCentreTest, ListsAreCutByStatusAndPage) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    // The total counts rows after the status filter and before paging. With 23 rows in pages of
    // 10, page 3 holds 23 - 20 = 3, and page 9 holds none but still reports 23.
    const struct {
        const char* target;
        int rows;
        int total;
    } cases[] = {
        {"/zelTestDuxue/student/pointDetails?userId=1&page=3&size=10", 3, 23},
        {"/zelTestDuxue/student/pointDetails?userId=1&page=9&size=10", 0, 23},
        {"/nuvoPay/zelTestDuxueCommentsPC.do?userId=1&status=2&page=1&size=10", 5, 5},
        {"/nuvoPay/zelTestDuxueCommentsPC.do?userId=1&status=0&page=2&size=10", 3, 13},
        {"/nuvoPay/zelTestDuxueTasksPC.do?userId=1&page=1&size=5&status=3", 5, 6},
        {"/nuvoPay/zelTestDuxueTasksPC.do?userId=1&page=2&size=5&status=1", 5, 12},
    };
    for (const auto& c : cases) {
        const QJsonObject data = personalCentreData(server, c.target).toObject();
        EXPECT_EQ(data.value("list").toArray().size(), c.rows) << c.target;
        // The -1 makes a missing total fail. It also guards the case with 0 rows, where a missing
        // list would have the expected size too.
        EXPECT_EQ(data.value("total").toInt(-1), c.total) << c.target;
        for (const QJsonValue row : data.value("list").toArray()) {
            // The seed's own bookkeeping stays on the server.
            EXPECT_FALSE(row.toObject().contains("state") || row.toObject().contains("read"));
        }
    }
    // This request leaves out userId and size, and the unread count has to come in the same data
    // object as the list.
    const QJsonObject comments =
        personalCentreData(server, "/nuvoPay/zelTestDuxueCommentsPC.do?status=1&page=1").toObject();
    EXPECT_EQ(comments.value("unread").toInt(), 5);
}

TEST(StandinPersonalCentreTest, TheReminderAndTheCommentAnswerByTheIdSent) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    const QString reminder =
        QStringLiteral("/zelTestDuxue/task/taskCompletionReminder?studentTaskDetailId=%1");
    // The two ids are checked through different fields. A missing field reads as 0, which is
    // neither of the expected values.
    EXPECT_EQ(personalCentreData(server, reminder.arg(103))
                  .toObject()
                  .value("studentTaskComplete")
                  .toInt(),
              1);
    EXPECT_EQ(personalCentreData(server, reminder.arg(999)).toObject().value("targetCount").toInt(),
              3);

    // The request names every kind of score id and leaves the unused ones empty, so the server has
    // to go by the one that is filled in. Passing both values to a single arg call fills %1 and %2
    // together.
    const QString comment = QStringLiteral(
        "/nuvoPay/zelTestDuxueScoreCommentPC.do?userId=1&scoreId=%1&wordsScoreWid=&bcScoreId=%2"
        "&taskId=");
    EXPECT_EQ(personalCentreData(server, comment.arg("", "bc-11"))
                  .toObject()
                  .value("adminName")
                  .toString(),
              QStringLiteral("王老师"));
    // Only an explicit JSON null passes here; an envelope without data would give Undefined, for
    // which isNull is false.
    EXPECT_TRUE(personalCentreData(server, comment.arg("unknown", "")).isNull());
}

TEST(StandinPersonalCentreTest, AwardedPointsLeadTheHistoryAndRaiseTheLearnersRank) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    // Returns the code inside the envelope, not the HTTP status; a reply that is not a JSON object
    // counts as 0.
    const auto award = [&server](const QByteArray& body) {
        QNetworkAccessManager network;
        QNetworkRequest request(server.url("/zelTestDuxue/student/uploadPoint.do"));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        std::unique_ptr<QNetworkReply> reply(network.post(request, body));
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        return QJsonDocument::fromJson(reply->readAll()).object().value("code").toInt();
    };
    const QString ranking = QStringLiteral("/zelTestSocial/Ranks/duxuePoints.do?userId=123");
    const QJsonObject before = personalCentreData(server, ranking).toObject();
    EXPECT_EQ(before.value("rank").toInt(), 2);
    EXPECT_EQ(before.value("point").toInt(), 98);

    // Twelve mock exams and a tongue twister; then awards the app never sends.
    for (int exam = 0; exam < 12; ++exam) {
        EXPECT_EQ(award(R"({"userId":"123","sourceType":4})"), 200);
    }
    EXPECT_EQ(award(R"({"userId":"123","sourceType":7})"), 200);
    // The four bodies fail for different reasons: a sourceType outside the accepted ones, no
    // userId, a sourceType sent as a string instead of a number, and text that is not JSON.
    for (const char* refused : {R"({"userId":"123","sourceType":8})", R"({"sourceType":4})",
                                R"({"userId":"123","sourceType":"4"})", "not json"}) {
        EXPECT_EQ(award(refused), 400) << refused;
    }
    const QJsonObject after = personalCentreData(server, ranking).toObject();
    // Each exam brings 2 points and the tongue twister 1, so 98 + 24 + 1 = 123. The refused awards
    // must add nothing.
    EXPECT_EQ(after.value("point").toInt(), 98 + 12 * 2 + 1);
    EXPECT_EQ(after.value("rank").toInt(), 1) << "past the leader's 120";

    const QJsonObject history =
        personalCentreData(server, "/zelTestDuxue/student/pointDetails?userId=123&page=1&size=10")
            .toObject();
    // Each accepted award adds one row, 12 + 1 = 13, and the refused ones add none.
    EXPECT_EQ(history.value("total").toInt(), 23 + 13);
    // The newest row comes first, so this is the tongue twister, which was awarded last and is
    // worth 1 point.
    const QJsonObject newest = history.value("list").toArray().first().toObject();
    EXPECT_EQ(newest.value("amount").toInt(), 1);
    EXPECT_EQ(newest.value("source").toString(),
              QStringLiteral("完成一次绕口令测试，获得积分奖励"));
    EXPECT_EQ(personalCentreData(server, "/zelTestDuxue/student/pointDetails?userId=1&page=1")
                  .toObject()
                  .value("total")
                  .toInt(),
              23)
        << "another learner's history has only the seeded rows";
}

TEST(StandinPersonalCentreTest, EveryRankingOfALearnerAgreesWithItsOwnRow) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    QNetworkAccessManager network;
    QNetworkRequest request(server.url("/zelTestDuxue/student/uploadPoint.do"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // Three exams lift learner 123 from 98 to 104 points, which changes the total but leaves the
    // rank at 2.
    for (int exam = 0; exam < 3; ++exam) {
        std::unique_ptr<QNetworkReply> reply(
            network.post(request, QByteArray(R"({"userId":"123","sourceType":4})")));
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const struct {
        const char* userId;
        int rank;
        // Learner 999 stands for someone outside the ranking: rank and points are 0, yet the list
        // itself must still come back in full.
        int point;
    } learners[] = {{"123", 2, 98 + 3 * 2}, {"205", 6, 61}, {"999", 0, 0}};
    for (const auto& learner : learners) {
        SCOPED_TRACE(learner.userId);
        const QString id = QString::fromLatin1(learner.userId);
        // The personal centre asks for the whole list, the points page for pages of 15.
        const QJsonObject whole =
            personalCentreData(server, "/zelTestSocial/Ranks/duxuePoints.do?userId=" + id)
                .toObject();
        QJsonArray paged;
        // Two pages of 15 cover the 20 rows as 15 + 5. Joined in order, they must equal the list
        // fetched without paging.
        for (const char* page : {"1", "2"}) {
            const QJsonObject part =
                personalCentreData(server, QStringLiteral("/zelTestSocial/Ranks/duxuePoints.do"
                                                          "?userId=%1&page=%2&size=15")
                                               .arg(id, page))
                    .toObject();
            // Zero is a real answer for learner 999, so a missing field has to read as something
            // else, here -1.
            EXPECT_EQ(part.value("rank").toInt(-1), learner.rank);
            EXPECT_EQ(part.value("point").toInt(-1), learner.point);
            for (const QJsonValue row : part.value("rankStudentList").toArray()) {
                paged.append(row);
            }
        }
        EXPECT_EQ(whole.value("rank").toInt(-1), learner.rank);
        EXPECT_EQ(whole.value("point").toInt(-1), learner.point);
        EXPECT_EQ(whole.value("rankStudentList").toArray(), paged);
        // Stops the test before the rows are indexed by rank if the list is not complete.
        ASSERT_EQ(paged.size(), 20);
        // Ranks count from 1 and rows from 0, so rank 6 is row 5. Rank 0 has no row and would give
        // index -1.
        if (learner.rank > 0) {
            const QJsonObject own = paged.at(learner.rank - 1).toObject();
            EXPECT_EQ(own.value("zelTestUserId").toString(), id);
            EXPECT_EQ(own.value("point").toInt(), learner.point);
        }
    }
    const QJsonObject mine =
        personalCentreData(server, "/zelTestSocial/Ranks/duxuePoints.do?userId=123").toObject();
    EXPECT_EQ(mine.value("rankStudentList").toArray().at(1).toObject().value("studentName"),
              QStringLiteral("练习者"))
        << "the learner's row carries the learner's name";
}

TEST(StandinPersonalCentreTest, ARenamedLearnerIsRankedByTheNameTheyChose) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    QNetworkAccessManager network;
    QNetworkRequest rename(server.url(
        QStringLiteral("/nuvoPay/Login/zelTest/v2/"
                       "changeName.do?userId=123&nickName=%E6%9E%97%E6%99%93%E6%A2%85")));
    // The new name travels percent-encoded in the query, so the body stays empty.
    std::unique_ptr<QNetworkReply> reply(network.post(rename, QByteArray()));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_EQ(reply->error(), QNetworkReply::NoError);

    const QJsonArray rows =
        personalCentreData(server, "/zelTestSocial/Ranks/duxuePoints.do?userId=123")
            .toObject()
            .value("rankStudentList")
            .toArray();
    ASSERT_GE(rows.size(), 2);
    // Without awards learner 123 keeps the seeded rank 2, which is row 1; row 0 belongs to the
    // leader.
    EXPECT_EQ(rows.at(1).toObject().value("studentName"), QStringLiteral("林晓梅"));
    EXPECT_NE(rows.at(0).toObject().value("studentName"), QStringLiteral("林晓梅"))
        << "only the learner's own row follows the rename";
}

}  // namespace
