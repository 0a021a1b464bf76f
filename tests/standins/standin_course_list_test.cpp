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

QJsonObject courseAnswer(const StandinServer& server, const QString& target) {
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(server.url(target))));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    return QJsonDocument::fromJson(reply->readAll()).object();
}

int lessonsOf(const QJsonObject& course) {
    int lessons = 0;
    for (const QJsonValue& chapter : course.value("courseChapterList").toArray()) {
        lessons += static_cast<int>(chapter.toObject().value("courseContents").toArray().size());
    }
    return lessons;
}

// The study list's lesson count of a course is the one its detail page shows and plays.
TEST(StandinCourseListTest, EachListedCourseCountsTheLessonsItsDetailHolds) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    const QJsonArray courses =
        courseAnswer(server, "/nuvoPay/zelTestCourseV2/listCourseJoinNew.do?userId=123&version=5")
            .value("data")
            .toArray();
    ASSERT_FALSE(courses.isEmpty());
    for (const QJsonValue& listed : courses) {
        const QString id = listed.toObject().value("courseId").toString();
        const int count = listed.toObject().value("courseNum").toInt(-1);
        const QJsonObject header =
            courseAnswer(server, "/nuvoPay/zelTestCourseV2/getCourseJoin.do?courseId=" + id)
                .value("data")
                .toObject();
        EXPECT_EQ(count, header.value("courseNum").toInt(-2)) << id.toStdString();
        const QJsonArray details =
            courseAnswer(server,
                         "/nuvoPay/zelTestCourseV2/getTaskCourseWithTeachers.do?courseId=" + id)
                .value("data")
                .toArray();
        ASSERT_FALSE(details.isEmpty()) << id.toStdString();
        EXPECT_EQ(count, lessonsOf(details.first().toObject())) << id.toStdString();
    }
}

}  // namespace
