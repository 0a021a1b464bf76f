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
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(server.url(target))));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    return QJsonDocument::fromJson(reply->readAll()).object().value("data");
}

TEST(StandinPersonalCentreTest, ListsAreCutByStatusAndPage) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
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
        EXPECT_EQ(data.value("total").toInt(-1), c.total) << c.target;
        for (const QJsonValue row : data.value("list").toArray()) {
            // The seed's own bookkeeping stays on the server.
            EXPECT_FALSE(row.toObject().contains("state") || row.toObject().contains("read"));
        }
    }
    const QJsonObject comments =
        personalCentreData(server, "/nuvoPay/zelTestDuxueCommentsPC.do?status=1&page=1").toObject();
    EXPECT_EQ(comments.value("unread").toInt(), 5);
}

TEST(StandinPersonalCentreTest, TheReminderAndTheCommentAnswerByTheIdSent) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    const QString reminder =
        QStringLiteral("/zelTestDuxue/task/taskCompletionReminder?studentTaskDetailId=%1");
    EXPECT_EQ(personalCentreData(server, reminder.arg(103))
                  .toObject()
                  .value("studentTaskComplete")
                  .toInt(),
              1);
    EXPECT_EQ(personalCentreData(server, reminder.arg(999)).toObject().value("targetCount").toInt(),
              3);

    const QString comment = QStringLiteral(
        "/nuvoPay/zelTestDuxueScoreCommentPC.do?userId=1&scoreId=%1&wordsScoreWid=&bcScoreId=%2"
        "&taskId=");
    EXPECT_EQ(personalCentreData(server, comment.arg("", "bc-11"))
                  .toObject()
                  .value("adminName")
                  .toString(),
              QStringLiteral("王老师"));
    EXPECT_TRUE(personalCentreData(server, comment.arg("unknown", "")).isNull());
}

}  // namespace
