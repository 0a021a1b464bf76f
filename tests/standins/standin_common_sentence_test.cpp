/*
 * Checks the sentence practice endpoints of the local server: refusals, favourite and mastered
 * marks, paging, handed-in rounds and the figures computed from them. Requests go through
 * commonSentenceAnswer(), which picks GET or POST by whether a body is given; later helpers read
 * today's round or one listed sentence and hand in rounds. The figures are checked for the seeded
 * learner 123 and for learners made by logging in with a new number. Each test starts a server of
 * its own, and the order of rounds within a test matters, since averages, marks and the last round
 * depend on what came before.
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

const QString kService = QStringLiteral("/zelTestDuxue/commonSentence/");

// The decoded reply of a GET, or of a POST when a JSON body is given.
QJsonObject commonSentenceAnswer(const StandinServer& server, const QString& target,
                                 const QByteArray& json = {}) {
    QNetworkAccessManager network;
    QNetworkRequest request(server.url(kService + target));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // An empty body means GET, so an empty POST cannot be sent from here. The reply is declared
    // after the manager that is its parent and so is destroyed before it; the other order would
    // free it twice.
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
    // 456 is no known learner (403), and sentence 61 lies beyond the 60 there are (404). The two
    // 405 rows use the wrong method: toggleFavorite without a body goes out as GET, userStat with
    // one as POST. In the finishRound rows 400 stands for missing fields or for a sentence entry
    // that is not an object with a number and a score.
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
        {"finishRound",
         R"({"userId":"123","practiceId":"p1","practiceType":"all","score":80,"sentences":[1]})",
         400},
        {"finishRound",
         R"({"userId":"123","practiceId":"p1","practiceType":"all","score":80,)"
         R"("sentences":[{"sentenceNumber":"1"}]})",
         400},
        {"finishRound",
         R"({"userId":"123","practiceId":"p1","practiceType":"all","score":80,)"
         R"("sentences":[{"sentenceNumber":"61","score":80}]})",
         404},
    };
    for (const auto& c : cases) {
        const QJsonObject answer = commonSentenceAnswer(server, c.target, c.body);
        // Defaults to true, so that an answer without the field fails here too.
        EXPECT_FALSE(answer.value("success").toBool(true)) << c.target;
        EXPECT_EQ(answer.value("code").toInt(), c.code) << c.target << " " << c.body.data();
    }
    EXPECT_EQ(commonSentenceAnswer(server, "practiceRecords?userId=123")
                  .value("data")
                  .toObject()
                  .value("total")
                  .toInt(),
              4)
        << "a refused round is not stored";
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
    // Sentence 2 must be unmarked in the seed: the same request sets the mark the first time and
    // clears it the second.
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
    // Pages count from 1: page 2 of 25 skips 25 sentences and starts at number 26, which is a JSON
    // string, so a number 26 would not compare equal.
    EXPECT_EQ(all.value("list").toArray().first().toObject().value("sentenceNumber"), "26");

    // Leaves a mark set, so that the reset has something to undo.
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
    // With a seed of zero the checks below could not tell the newcomer's lists from the fixture
    // learner's.
    ASSERT_GT(seededFavourites, 0);
    ASSERT_GT(seededRounds, 0);

    EXPECT_EQ(favourites(newcomer), 0);
    EXPECT_EQ(rounds(newcomer), 0);
    // The day in the round id is written out, so the server has to take it from a fixed day and
    // not from the clock.
    EXPECT_EQ(data("dailyList?userId=" + newcomer).value("roundId").toString(),
              "round_" + newcomer + "_20261215");
    const QJsonObject fresh = data("userStat?userId=" + newcomer);
    // The default of -1 keeps a missing field from passing as 0.
    EXPECT_EQ(fresh.value("masteredCount").toInt(-1), 0);
    EXPECT_EQ(fresh.value("practiceDays").toInt(-1), 0);

    commonSentenceAnswer(server, "toggleFavorite",
                         R"({"userId":")" + user + R"(","sentenceNumber":"2"})");
    // An empty sentence list is accepted, unlike the malformed ones above: the round is counted
    // and lastScore takes the round's own score.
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

// A learner who logged in by another number, to start from no practice at all.
QString newLearner(StandinServer& server) {
    return QJsonDocument::fromJson(
               server.send("POST", "/nuvoPay/Login/zelTest/v3/login.do",
                           "phoneNumber=13700000003&type=true&password=123456&"
                           "verificationCode=123456",
                           QStringLiteral("application/x-www-form-urlencoded")))["user"]
        .toObject()["userId"]
        .toString();
}

// The numbers of today's round, as the service lists them.
QStringList todaysNumbers(const StandinServer& server, const QString& userId) {
    QStringList numbers;
    for (const QJsonValue sentence : commonSentenceAnswer(server, "dailyList?userId=" + userId)
                                         .value("data")
                                         .toObject()
                                         .value("sentences")
                                         .toArray()) {
        // Keeps the service's order, which the tests rely on when they pick sentences by position.
        numbers << sentence.toObject().value("sentenceNumber").toString();
    }
    return numbers;
}

// The sentence with `number` of a learner's whole list.
QJsonObject listedSentence(const StandinServer& server, const QString& userId,
                           const QString& number) {
    // Asks the server anew on each call, so it shows the marks as they stand after the latest
    // round. A page of 800 is far more than the 60 sentences, so one request is enough.
    for (const QJsonValue sentence :
         commonSentenceAnswer(server, "allList?pageNum=1&pageSize=800&userId=" + userId)
             .value("data")
             .toObject()
             .value("list")
             .toArray()) {
        if (sentence.toObject().value("sentenceNumber").toString() == number) {
            return sentence.toObject();
        }
    }
    // With no match the object is empty; the tests that expect false therefore read with a default
    // of true.
    return {};
}

// Hands in a round of the learner's with one score per sentence.
void handIn(const StandinServer& server, const QString& userId, const QString& practiceId,
            const QString& practiceType, const QList<QPair<QString, double>>& scores) {
    QJsonArray sentences;
    for (const auto& [number, score] : scores) {
        sentences.append(QJsonObject{{"sentenceNumber", number}, {"score", score}});
    }
    // The round's own score is 80 whatever the sentences got, so the averages the tests expect
    // have to come from the sentence scores.
    const QJsonObject round{{"userId", userId},
                            {"practiceId", practiceId},
                            {"practiceType", practiceType},
                            {"score", 80},
                            {"sentences", sentences}};
    const QJsonObject answer = commonSentenceAnswer(
        server, "finishRound", QJsonDocument(round).toJson(QJsonDocument::Compact));
    // ASSERT needs a function returning void and leaves just this helper; the failure is recorded,
    // but the calling test runs on.
    ASSERT_EQ(answer.value("code").toInt(), 200) << answer.value("msg").toString().toStdString();
}

// What the learner read shows in the tab's four figures, the lists' marks and averages.
TEST(StandinCommonSentenceTest, HandedInRoundsMoveTheFiguresAndTheMarks) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    const QString learner = newLearner(server);
    ASSERT_FALSE(learner.isEmpty());
    const auto stat = [&server, &learner] {
        return commonSentenceAnswer(server, "userStat?userId=" + learner).value("data").toObject();
    };
    const QStringList today = todaysNumbers(server, learner);
    ASSERT_EQ(today.size(), 20);
    // Gives today's sentences one common score except for a single number: todayScored(80, best,
    // 95) makes nineteen of 80 and one of 95.
    const auto todayScored = [&today](double score, const QString& number, double itsScore) {
        QList<QPair<QString, double>> scores;
        for (const QString& each : today) {
            scores.append({each, each == number ? itsScore : score});
        }
        return scores;
    };
    // Neither first nor last: the first sentence serves as the ordinary one to compare with, and
    // the last is dropped from the partial round below.
    const QString best = today.at(1);

    // All of today's sentences read, one of them at the mastery threshold.
    handIn(server, learner, "round-1", "daily", todayScored(80, best, 95));
    QJsonObject figures = stat();
    EXPECT_EQ(figures.value("practicedCount").toInt(), 20);
    EXPECT_EQ(figures.value("avgScore").toInt(), 81) << "(19 x 80 + 95) / 20 = 80.75";
    EXPECT_EQ(figures.value("masteredCount").toInt(), 1);
    EXPECT_EQ(figures.value("practiceDays").toInt(), 1);
    EXPECT_TRUE(listedSentence(server, learner, best).value("mastered").toBool());
    EXPECT_FALSE(listedSentence(server, learner, today.at(0)).value("mastered").toBool(true));
    EXPECT_EQ(listedSentence(server, learner, best).value("avgScore").toInt(), 95);
    EXPECT_TRUE(listedSentence(server, learner, best).value("practicedLastRound").toBool());

    // Today again: the same day, each sentence's average over its two rounds.
    handIn(server, learner, "round-2", "daily", todayScored(70, best, 70));
    figures = stat();
    EXPECT_EQ(figures.value("practicedCount").toInt(), 20);
    EXPECT_EQ(figures.value("avgScore").toInt(), 75) << "(19 x 75 + 82.5) / 20 = 75.375";
    EXPECT_EQ(figures.value("practiceDays").toInt(), 1) << "a day counts once";
    EXPECT_EQ(figures.value("masteredCount").toInt(), 1) << "a lower score keeps the mark";
    // (95 + 70) / 2 = 82.5, rounded up to 83.
    EXPECT_EQ(listedSentence(server, learner, best).value("avgScore").toInt(), 83);

    // Handed in again under its id, the round replaces its first scores.
    handIn(server, learner, "round-2", "daily", todayScored(90, best, 90));
    figures = stat();
    // (80 + 90) / 2 = 85; had round-2 been added a second time, it would be (80 + 70 + 90) / 3 =
    // 80.
    EXPECT_EQ(listedSentence(server, learner, today.at(0)).value("avgScore").toInt(), 85);
    // The marks go by the score of one round and not by the average: 90 is enough for a mark,
    // though the average of nineteen of these sentences is 85.
    EXPECT_EQ(figures.value("masteredCount").toInt(), 20);

    // A free round of one other sentence, and a daily round that leaves one out.
    handIn(server, learner, "round-3", "all", {{"60", 40}});
    QList<QPair<QString, double>> partial = todayScored(50, best, 50);
    partial.removeLast();
    handIn(server, learner, "round-4", "daily", partial);
    figures = stat();
    EXPECT_EQ(figures.value("practicedCount").toInt(), 21);
    EXPECT_EQ(figures.value("practiceDays").toInt(), 1);
    EXPECT_FALSE(listedSentence(server, learner, "60").value("mastered").toBool(true));
    // practicedLastRound looks at round-4 alone: sentence 60 was in round-3 and today's last in
    // rounds 1 and 2, but neither was in round-4.
    EXPECT_FALSE(listedSentence(server, learner, "60").value("practicedLastRound").toBool(true));
    EXPECT_FALSE(
        listedSentence(server, learner, today.last()).value("practicedLastRound").toBool(true));
    EXPECT_TRUE(
        listedSentence(server, learner, today.first()).value("practicedLastRound").toBool());
}

// The fixture learner's figures start from the seed's sentences and go on from there.
TEST(StandinCommonSentenceTest, TheFixtureLearnersFiguresGoOnFromTheSeed) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    const auto stat = [&server] {
        return commonSentenceAnswer(server, "userStat?userId=123").value("data").toObject();
    };
    const QJsonObject seeded = stat();
    EXPECT_EQ(seeded.value("practicedCount").toInt(), 18);
    EXPECT_EQ(seeded.value("avgScore").toInt(), 83);
    EXPECT_EQ(seeded.value("masteredCount").toInt(), 9);
    EXPECT_EQ(seeded.value("practiceDays").toInt(), 3);
    // A sentence not yet practised has no avgScore at all, not a zero.
    EXPECT_FALSE(listedSentence(server, "123", "30").contains("avgScore"));

    QList<QPair<QString, double>> scores;
    for (const QString& number : todaysNumbers(server, "123")) {
        // 85 lies below the mastery threshold, so the mastered count must stay at 9.
        scores.append({number, 85});
    }
    handIn(server, "123", "round-today", "daily", scores);
    const QJsonObject after = stat();
    EXPECT_EQ(after.value("practicedCount").toInt(), 20) << "two of today's were new";
    // The three seeded days do not include the server's today, so this round adds a fourth.
    EXPECT_EQ(after.value("practiceDays").toInt(), 4);
    EXPECT_EQ(after.value("masteredCount").toInt(), 9);
    // The seeded 92 weighs as one round, and 88.5 is rounded up.
    EXPECT_EQ(listedSentence(server, "123", "1").value("avgScore").toInt(), 89) << "(92 + 85) / 2";

    ASSERT_TRUE(server.reset());
    // Compares the objects whole, so a figure not named above must be back too.
    EXPECT_EQ(stat(), seeded);
}

}  // namespace
