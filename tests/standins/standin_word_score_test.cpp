/*
 * Runs a StandinServer in-process and talks to it over real HTTP, checking how the word totals
 * answer combines registered file addresses with exam averages. Each request goes through one
 * blocking helper that returns the reply's JSON object, and the tests read the code and data
 * fields from it. Registrations and added scores live in the server between requests, so the order
 * of calls within a test matters; reset() brings back the seeded state.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "standin_server.h"

namespace {

const QString kTotals = QStringLiteral("/nuvoPay/zelTest/words/desktop/totalInfo.do");
const QString kRegister = QStringLiteral("/nuvoPay/zelTest/words/desktop/setWordsUrl.do");

// The decoded reply of a GET, or of a POST when a form body is given.
QJsonObject wordScoreAnswer(const StandinServer& server, const QString& target,
                            const QByteArray& form = {}) {
    QNetworkAccessManager network;
    QNetworkRequest request(server.url(target));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    // An empty form selects GET, so this helper cannot send a POST without a body. The reply is
    // declared after its manager and therefore destroyed first, which detaches it from that parent
    // and avoids a double delete.
    std::unique_ptr<QNetworkReply> reply(form.isEmpty() ? network.get(request)
                                                        : network.post(request, form));
    // The request only progresses while an event loop runs, so finished cannot fire before the
    // connection below is made.
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // A body that is not a JSON object gives an empty object here, so a failed request shows up as
    // code 0 or as missing fields.
    return QJsonDocument::fromJson(reply->readAll()).object();
}

// The fallback text tells an absent wordsScoreUrl from an empty one: comparing with "" passes only
// if the key is present and holds an empty string.
QString registeredAddress(const StandinServer& server, const QString& userId) {
    return wordScoreAnswer(server, kTotals + QStringLiteral("?userId=") + userId)
        .value("data")
        .toObject()
        .value("wordsScoreUrl")
        .toString(QStringLiteral("<missing>"));
}

TEST(StandinWordScoreTest, TotalsNameTheFileRegisteredForTheSameUser) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    EXPECT_EQ(registeredAddress(server, "7"), "");

    const QJsonObject registered = wordScoreAnswer(
        server, kRegister,
        "userId=7&wordsScoreUrl=http%3A%2F%2Fhost%2Fzeltest%2Ftrain%2Fword_score%2F7.json");
    EXPECT_EQ(registered.value("code").toInt(), 200);
    EXPECT_EQ(registeredAddress(server, "7"), "http://host/zeltest/train/word_score/7.json");
    EXPECT_EQ(registeredAddress(server, "8"), "") << "another user has no file";

    const QJsonObject totals = wordScoreAnswer(server, kTotals + QStringLiteral("?userId=7"));
    EXPECT_EQ(totals.value("code").toInt(), 200);
    EXPECT_EQ(totals.value("data").toObject().value("totalCount").toInt(), 12)
        << "the rest of the totals stay the fixture's";
    // isNull() is false for an absent key, so the answer must carry avgScore as an explicit null.
    EXPECT_TRUE(totals.value("data").toObject().value("avgScore").isNull())
        << "a user without mock exams has no average";
    EXPECT_EQ(wordScoreAnswer(server, kTotals + QStringLiteral("?userId=123"))
                  .value("data")
                  .toObject()
                  .value("avgScore")
                  .toDouble(),
              82.25)
        << "the average of the seeded learner's two mock exams";

    ASSERT_TRUE(server.reset());
    EXPECT_EQ(registeredAddress(server, "7"), "");
}

TEST(StandinWordScoreTest, TotalsAverageEachCategoryOverTheExamsThatCarryIt) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    const auto totals = [&server](const QString& userId) {
        return wordScoreAnswer(server, kTotals + QStringLiteral("?userId=") + userId)
            .value("data")
            .toObject();
    };
    // The seeded learner's two exams, then a third that carries one category only.
    const QJsonObject seeded = totals("123");
    EXPECT_DOUBLE_EQ(seeded.value("avgZcsScore").toDouble(), 78.75);
    EXPECT_DOUBLE_EQ(seeded.value("avgNasalScore").toDouble(), 73.75);
    // The JSON travels through the form parameter and keeps the form content type. It adds a third
    // exam with zcsScore 60 and no other category.
    ASSERT_EQ(wordScoreAnswer(server, QStringLiteral("/nuvoPay/scores/desktop/modifyScore.do"),
                              R"({"id":"123_1800000000000","userId":"123","score":70.0,)"
                              R"("zcsScore":60.0})")
                  .value("code")
                  .toInt(),
              200);
    const QJsonObject after = totals("123");
    struct Case {
        const char* name;
        double average;
    };
    // Only the first average moves: (2 * 78.75 + 60) / 3 = 72.5. The others still divide by two,
    // as an exam lacking a category must not count as zero.
    for (const Case& c :
         {Case{"avgZcsScore", 72.5}, Case{"avgNasalScore", 73.75}, Case{"avgToneScore", 85.25},
          Case{"avgNlhfScore", 82.75}, Case{"avgJqxScore", 86.5}, Case{"avgOtherScore", 84.25}}) {
        EXPECT_DOUBLE_EQ(after.value(c.name).toDouble(), c.average) << c.name;
    }
    EXPECT_FALSE(totals("7").contains("avgZcsScore")) << "no exams, no category averages";
    ASSERT_TRUE(server.reset());
    EXPECT_DOUBLE_EQ(totals("123").value("avgZcsScore").toDouble(), 78.75);
}

TEST(StandinWordScoreTest, ARegistrationWithoutUserOrAddressIsRefused) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    // One form lacks the user, one has an empty address, one lacks both. The 400 is read from the
    // JSON body, not the HTTP status.
    for (const QByteArray& form : {QByteArray("wordsScoreUrl=http%3A%2F%2Fhost%2Fa.json"),
                                   QByteArray("userId=7&wordsScoreUrl="), QByteArray("x=1")}) {
        EXPECT_EQ(wordScoreAnswer(server, kRegister, form).value("code").toInt(), 400)
            << form.toStdString();
    }
    EXPECT_EQ(registeredAddress(server, "7"), "");
}

}  // namespace
