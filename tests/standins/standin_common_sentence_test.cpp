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

const QString kService = QStringLiteral("/zelTestDuxue/commonSentence/");

// The decoded reply of a GET, or of a POST when a JSON body is given.
QJsonObject commonSentenceAnswer(const StandinServer& server, const QString& target,
                                 const QByteArray& json = {}) {
    QNetworkAccessManager network;
    QNetworkRequest request(server.url(kService + target));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    std::unique_ptr<QNetworkReply> reply(json.isEmpty() ? network.get(request)
                                                        : network.post(request, json));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    return QJsonDocument::fromJson(reply->readAll()).object();
}

// Refusals come in the envelope, with the code saying why.
TEST(StandinCommonSentenceTest, BadRequestsAreRefusedInTheEnvelope) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    const struct {
        const char* target;
        QByteArray body;
        int code;
    } cases[] = {
        {"dailyList", {}, 400},
        {"dailyList?userId=456", {}, 403},
        {"toggleFavorite?userId=123", {}, 405},
        {"userStat", R"({"userId":"123"})", 405},
        {"toggleFavorite", "not json", 400},
        {"toggleFavorite", R"({"userId":"123"})", 400},
        {"toggleFavorite", R"({"userId":"456","sentenceNumber":"1"})", 403},
        {"toggleFavorite", R"({"userId":"123","sentenceNumber":"61"})", 404},
        {"toggleMastered", R"({"userId":"123","sentenceNumber":"1","practiceType":"weekly"})", 400},
        {"deletePracticeRecord", R"({"userId":"123","practiceId":"sentence_9_1"})", 404},
        {"finishRound", R"({"userId":"123","practiceId":"p1","practiceType":"all"})", 400},
    };
    for (const auto& c : cases) {
        const QJsonObject answer = commonSentenceAnswer(server, c.target, c.body);
        EXPECT_FALSE(answer.value("success").toBool(true)) << c.target;
        EXPECT_EQ(answer.value("code").toInt(), c.code) << c.target << " " << c.body.data();
    }
}

TEST(StandinCommonSentenceTest, MarksFlipAndAResetRestoresTheSeed) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    const auto favourites = [&server] {
        return commonSentenceAnswer(server, "favoriteList?userId=123&pageNum=1&pageSize=800")
            .value("data")
            .toObject()
            .value("total")
            .toInt();
    };
    const int seeded = favourites();
    const QByteArray toggle = R"({"userId":"123","sentenceNumber":"2"})";
    EXPECT_TRUE(commonSentenceAnswer(server, "toggleFavorite", toggle)
                    .value("data")
                    .toObject()
                    .value("favorited")
                    .toBool());
    EXPECT_EQ(favourites(), seeded + 1);
    EXPECT_FALSE(commonSentenceAnswer(server, "toggleFavorite", toggle)
                     .value("data")
                     .toObject()
                     .value("favorited")
                     .toBool(true));
    EXPECT_EQ(favourites(), seeded);

    const QJsonObject all = commonSentenceAnswer(server, "allList?userId=123&pageNum=2&pageSize=25")
                                .value("data")
                                .toObject();
    EXPECT_EQ(all.value("total").toInt(), 60);
    EXPECT_EQ(all.value("list").toArray().size(), 25);
    EXPECT_EQ(all.value("list").toArray().first().toObject().value("sentenceNumber"), "26");

    commonSentenceAnswer(server, "toggleFavorite", toggle);
    ASSERT_TRUE(server.reset());
    EXPECT_EQ(favourites(), seeded);
}

// A learner who logged in by another number has marks, rounds and figures of their own.
TEST(StandinCommonSentenceTest, EachLearnerKeepsTheirOwnMarksAndRounds) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    const QString newcomer = QJsonDocument::fromJson(server.send(
        "POST", "/nuvoPay/Login/zelTest/v3/login.do",
        "phoneNumber=13700000002&type=true&password=123456&verificationCode=123456",
        QStringLiteral("application/x-www-form-urlencoded")))["user"]
                                 .toObject()["userId"]
                                 .toString();
    ASSERT_FALSE(newcomer.isEmpty());
    const QByteArray user = newcomer.toUtf8();
    const auto data = [&server](const QString& target) {
        return commonSentenceAnswer(server, target).value("data").toObject();
    };
    const auto favourites = [&data](const QString& userId) {
        return data("favoriteList?pageNum=1&pageSize=800&userId=" + userId).value("total").toInt();
    };
    const auto rounds = [&data](const QString& userId) {
        return data("practiceRecords?userId=" + userId).value("total").toInt();
    };
    const int seededFavourites = favourites("123");
    const int seededRounds = rounds("123");
    ASSERT_GT(seededFavourites, 0);
    ASSERT_GT(seededRounds, 0);

    EXPECT_EQ(favourites(newcomer), 0);
    EXPECT_EQ(rounds(newcomer), 0);
    EXPECT_EQ(data("dailyList?userId=" + newcomer).value("roundId").toString(),
              "round_" + newcomer + "_20261215");
    const QJsonObject fresh = data("userStat?userId=" + newcomer);
    EXPECT_EQ(fresh.value("masteredCount").toInt(-1), 0);
    EXPECT_EQ(fresh.value("practiceDays").toInt(-1), 0);

    commonSentenceAnswer(server, "toggleFavorite",
                         R"({"userId":")" + user + R"(","sentenceNumber":"2"})");
    const QJsonObject finished = commonSentenceAnswer(
        server, "finishRound",
        R"({"userId":")" + user +
            R"(","practiceId":"p1","practiceType":"daily","score":77.5,"sentences":[]})");
    EXPECT_EQ(finished.value("code").toInt(), 200);
    EXPECT_EQ(favourites(newcomer), 1);
    EXPECT_EQ(rounds(newcomer), 1);
    EXPECT_EQ(data("userStat?userId=" + newcomer).value("lastScore").toDouble(), 77.5);
    EXPECT_EQ(favourites("123"), seededFavourites) << "the fixture learner's marks stay";
    EXPECT_EQ(rounds("123"), seededRounds);
}

}  // namespace
