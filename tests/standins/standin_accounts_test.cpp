/*
 * Talks to a local server over HTTP and checks that logins, profile changes, phone bindings and
 * exam totals belong to one learner and last until a reset. Requests go through call(), which
 * waits in an event loop of its own and returns the decoded JSON object; logIn() and profileOf()
 * build on it. The state checked lives in the server, so the order of requests within a test
 * matters: a number, name or password sent by one request decides what later ones get. The network
 * classes need a QCoreApplication to exist before the tests run.
 */
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include "standin_server.h"

namespace {

// What the stand-in remembers of its learners for its run: the app's requests in their own
// shapes (form posts for the account forms, query parameters elsewhere).
class StandinAccountsTest : public ::testing::Test {
protected:
    // Works like a blocking call: it sends the request, spins a local loop until the reply
    // finishes, and decodes the body. An answer that is not a JSON object comes back as an empty
    // object, so readers then see 0, false or an empty string.
    QJsonObject call(const QString& path, const QByteArray& method = "GET",
                     const QByteArray& body = {},
                     const QString& type = QStringLiteral("application/x-www-form-urlencoded")) {
        QNetworkAccessManager network;
        QNetworkRequest request(server.url(path));
        if (!body.isEmpty()) {
            request.setHeader(QNetworkRequest::ContentTypeHeader, type);
        }
        QNetworkReply* reply = network.sendCustomRequest(request, method, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // Ends the wait after three seconds, so that a server that does not answer fails the
        // checks and does not hang the run.
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        loop.exec();
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        delete reply;
        return answer;
    }
    QJsonObject logIn(const QByteArray& phone, const QByteArray& type, const QByteArray& secret) {
        // The secret travels as the password in both kinds of login, and as the code too when the
        // type is "true" or "1"; otherwise the code goes out empty. Values are joined into the
        // form unescaped, so they must not contain & or %.
        return call("/nuvoPay/Login/zelTest/v3/login.do", "POST",
                    "phoneNumber=" + phone + "&type=" + type + "&password=" + secret +
                        "&verificationCode=" + (type == "true" || type == "1" ? secret : ""));
    }
    QJsonObject profileOf(const QString& userId) {
        return call("/nuvoPay/Login/zelTest/v3/getInfo.do?userId=" + userId + "&appType=6")["data"]
            .toObject();
    }

    // gtest builds a new fixture for each test, so each one starts with a server object of its
    // own.
    StandinServer server;
};

TEST_F(StandinAccountsTest, EachNumberLogsInAsItsOwnLearnerWithThePhoneBound) {
    ASSERT_TRUE(server.isRunning());
    // The rows run in order against one server and build on each other: the first new number
    // becomes 20001, the same number gets 20001 again by the other type, and the next new one gets
    // 20002. A refused login is expected to name no user, so its userId reads as an empty string.
    const struct {
        const char* name;
        QByteArray phone;
        QByteArray type;
        QByteArray secret;
        int code;
        const char* userId;
    } cases[] = {
        {"the seeded learner by password", "13900000001", "false", "e10adc39", 200, "123"},
        {"the seeded learner by code", "13900000001", "true", "123456", 200, "123"},
        {"a new number by code, type as a number", "13700000002", "1", "654321", 200, "20001"},
        {"that number again", "13700000002", "0", "anything", 200, "20001"},
        {"another new number", "13700000003", "false", "x", 200, "20002"},
        {"a code that is no number", "13700000004", "true", "12a456", 408, ""},
        {"no phone number", "1370000", "false", "x", 404, ""},
    };
    for (const auto& c : cases) {
        const QJsonObject answer = logIn(c.phone, c.type, c.secret);
        EXPECT_EQ(answer["code"].toInt(), c.code) << c.name;
        const QJsonObject user = answer["user"].toObject();
        EXPECT_EQ(user["userId"].toString(), QLatin1String(c.userId)) << c.name;
        if (c.code == 200) {
            EXPECT_TRUE(user["havePhone"].toBool()) << c.name;
            EXPECT_EQ(user["phone"].toString(), QString::fromLatin1(c.phone)) << c.name;
        }
    }
}

TEST_F(StandinAccountsTest, ProfileChangesAreKeptUntilTheRunEnds) {
    ASSERT_TRUE(server.isRunning());
    EXPECT_EQ(profileOf("123")["nickName"].toString(), QStringLiteral("练习者"));
    EXPECT_TRUE(profileOf("123")["havePhone"].toBool());
    // The seeded learner has signed in and studied before: the personal centre counts both.
    EXPECT_EQ(profileOf("123")["signNum"].toInt(), 41);
    EXPECT_EQ(profileOf("123")["duxueTotalStudyDuration"].toInt(), 117000);
    call("/nuvoPay/Login/zelTest/v2/changeName.do?userId=123&nickName=%E5%B0%8F%E6%98%8E", "POST");
    EXPECT_EQ(profileOf("123")["nickName"].toString(), QStringLiteral("小明"));
    EXPECT_EQ(logIn("13900000001", "true", "123456")["user"].toObject()["nickName"].toString(),
              QStringLiteral("小明"));

    // A new password is asked for from then on; the old one no longer logs in.
    const QByteArray digest = "e10adc3949ba59abbe56e057f20f883e";
    EXPECT_EQ(call("/nuvoPay/Login/zelTest/v2/editPassword.do?type=1&phoneNumber=13900000001&"
                   "password=" +
                       digest + "&oldPassword=&verificationCode=4321",
                   "POST")["code"]
                  .toInt(),
              200);
    EXPECT_EQ(logIn("13900000001", "false", "0000")["code"].toInt(), 405);
    EXPECT_EQ(logIn("13900000001", "false", digest)["code"].toInt(), 200);

    // Binding another number moves the learner's phone; a number taken by another is refused.
    logIn("13700000002", "true", "123456");
    // The login just above makes 13700000002 a learner's number, so binding it to 123 gives 406;
    // 13600000009 belongs to none and is accepted below.
    EXPECT_EQ(call("/zelTestDuxue/student/bindPhone?phoneNumber=13700000002&userId=123&"
                   "verificationCode=1234",
                   "POST")["code"]
                  .toInt(),
              406);
    EXPECT_EQ(call("/zelTestDuxue/student/bindPhone?phoneNumber=13600000009&userId=123&"
                   "verificationCode=1234",
                   "POST")["code"]
                  .toInt(),
              200);
    EXPECT_EQ(profileOf("123")["phone"].toString(), QStringLiteral("13600000009"));
    const QJsonArray bindings =
        call("/nuvoPay/Login/zelTest/v2/getBinding.do?userId=123")["data"].toArray();
    ASSERT_EQ(bindings.size(), 2);
    EXPECT_EQ(bindings[1].toObject()["info"].toString(), QStringLiteral("13600000009"));

    ASSERT_TRUE(server.reset());
    EXPECT_EQ(profileOf("123")["nickName"].toString(), QStringLiteral("练习者"));
    EXPECT_EQ(logIn("13900000001", "false", "0000")["code"].toInt(), 200);
}

TEST_F(StandinAccountsTest, TheExamTotalsFollowEachLearnersStoredRecords) {
    ASSERT_TRUE(server.isRunning());
    const auto totals = [this](const QString& userId) {
        const QJsonObject data =
            call("/nuvoPay/scores/desktop/getScoreTotal.do?userId=" + userId)["data"].toObject();
        return std::make_pair(data["totalExamCount"].toInt(), data["avgScore"].toDouble());
    };
    EXPECT_EQ(totals("123"), std::make_pair(2, 82.25));
    const QString newcomer =
        logIn("13700000002", "true", "123456")["user"].toObject()["userId"].toString();
    EXPECT_EQ(totals(newcomer), std::make_pair(0, 0.0));

    // The id is the learner's id, an underscore and a stamp: for learner 20001 the text begins
    // {"id":"20001_1798000000000","userId":"20001" and goes on with the score.
    const QByteArray record = R"({"id":")" + newcomer.toUtf8() + R"(_1798000000000","userId":")" +
                              newcomer.toUtf8() + R"(","score":90.5,"roomType":2})";
    EXPECT_EQ(call("/nuvoPay/scores/desktop/modifyScore.do", "POST", record,
                   QStringLiteral("application/json"))["code"]
                  .toInt(),
              200);

    EXPECT_EQ(totals(newcomer), std::make_pair(1, 90.5));
    for (const auto& [stamp, score] :
         {std::pair{"1798000100000", "80.0"}, {"1798000200000", "70.0"}}) {
        // The score is text here, so that it lands in the JSON as a bare number, and the new stamp
        // makes a new id, which adds a record beside the first.
        const QByteArray more = R"({"id":")" + newcomer.toUtf8() + "_" + stamp + R"(","userId":")" +
                                newcomer.toUtf8() + R"(","score":)" + score + "}";
        EXPECT_EQ(call("/nuvoPay/scores/desktop/modifyScore.do", "POST", more,
                       QStringLiteral("application/json"))["code"]
                      .toInt(),
                  200);
    }
    // (90.5 + 80 + 70) / 3 = 80.1666..., so the server must round before it answers for the exact
    // comparison to hold.
    EXPECT_EQ(totals(newcomer), std::make_pair(3, 80.17)) << "averaged to two decimals";
    EXPECT_EQ(totals("123"), std::make_pair(2, 82.25)) << "each learner's own";
    const QJsonArray listed =
        call("/nuvoPay/scores/desktop/get.do?userId=" + newcomer)["data"].toArray();
    ASSERT_EQ(listed.size(), 3);
    // The record stored first, with the lowest stamp, is listed first.
    EXPECT_EQ(listed[0].toObject()["score"].toDouble(), 90.5);
}

}  // namespace
