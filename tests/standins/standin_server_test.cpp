#include <gtest/gtest.h>

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QStringList>
#include <QTcpSocket>

#include "standin_http.h"
#include "standin_server.h"

namespace {

class StandinServerTest : public ::testing::Test {
protected:
    // GoogleTest creates the fixture anew for each test, so scripts, logged requests and posted
    // records start from a new server object.
    StandinServer server;
};

TEST_F(StandinServerTest, StartsOnAFreeLoopbackPortAndServesFixtures) {
    ASSERT_TRUE(server.isRunning());
    // The query is there to show that the fixture is found by its path alone.
    const HttpAnswer answer = send(server.url("/standin/ping.do?ignored=1"));
    EXPECT_EQ(answer.status, 200);
    EXPECT_TRUE(QJsonDocument::fromJson(answer.body).object()["data"].toObject()["pong"].toBool());
}

// Sends `target` as written: QUrl would resolve "..".
QByteArray rawGet(quint16 port, const QByteArray& target) {
    // Returns only the status line of the answer. A failed connection gives an empty array, which
    // matches none of the status lines the test expects.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(2000)) {
        return {};
    }
    // Asking the server to close the connection lets the read loop below end when the answer is
    // complete, instead of waiting out its 2 seconds.
    socket.write("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QByteArray answer;
    while (socket.waitForReadyRead(2000)) {
        answer += socket.readAll();
    }
    return answer.left(answer.indexOf("\r\n"));
}

TEST_F(StandinServerTest, RefusesPathsOutsideTheFixtures) {
    const QByteArray targets[] = {
        "/nothing/here.do",  "/standin/../standin/ping.do", "/standin/%2e%2e/standin/ping.do",
        "/standin//ping.do", "/standin/ping.do/",           "/standin/ping.do%00"};
    // The plain path is served, so the 404s below come from how each target is spelled. Some of
    // them would lead to this same fixture if the server resolved dot segments or merged slashes.
    EXPECT_EQ(rawGet(server.port(), "/standin/ping.do"), "HTTP/1.1 200 OK");
    for (const QByteArray& target : targets) {
        EXPECT_TRUE(rawGet(server.port(), target).startsWith("HTTP/1.1 404")) << target.data();
    }
}

TEST_F(StandinServerTest, ScriptedRepliesReplaceTheFixtureForTheirCount) {
    // The script is used up request by request: two get status 500, and the third falls through to
    // the fixture.
    ASSERT_TRUE(
        server.script(StandinServer::Script("/standin/ping.do").status(500).body("{}").times(2)));
    EXPECT_EQ(send(server.url("/standin/ping.do")).status, 500);
    EXPECT_EQ(send(server.url("/standin/ping.do")).status, 500);
    EXPECT_EQ(send(server.url("/standin/ping.do")).status, 200);
}

TEST_F(StandinServerTest, ScriptedDropAndDelayReachTheClient) {
    // Qt sends a request again, twice, when the connection closes before any reply.
    ASSERT_TRUE(
        server.script(StandinServer::Script("/standin/ping.do").closeWithoutReply().times(3)));
    // The first try and both repeats use up the three drops within this one call. With fewer, a
    // repeat would reach the fixture and the error would be NoError.
    EXPECT_NE(send(server.url("/standin/ping.do")).error, QNetworkReply::NoError);
    ASSERT_TRUE(server.script(StandinServer::Script("/standin/ping.do").delayMs(1500)));
    // The client waits 300 ms for a reply held back for 1500 ms, so it gives up and reports status
    // 0.
    EXPECT_EQ(send(server.url("/standin/ping.do"), "GET", {}, 300).status, 0);
}

TEST_F(StandinServerTest, LogsRequestsUntilReset) {
    send(server.url("/standin/ping.do?a=1"), "POST", "name=x");
    // The explicit length keeps the zero byte, at which a plain string literal would end. The byte
    // 0xff cannot occur in UTF-8 text, and the log entry checked below carries this body in Base64
    // with a flag.
    send(server.url("/standin/binary.do"), "POST", QByteArray("\xff\x00\x01", 3));
    const QJsonArray requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    const QJsonObject first = requests[0].toObject();
    EXPECT_EQ(first["method"].toString(), "POST");
    EXPECT_EQ(first["path"].toString(), "/standin/ping.do");
    // The log keeps the query apart from the path and without its question mark.
    EXPECT_EQ(first["query"].toString(), "a=1");
    EXPECT_EQ(first["body"].toString(), "name=x");
    // Keys of a QJsonObject are case-sensitive, so this expects header names to be logged in lower
    // case.
    EXPECT_TRUE(first["headers"].toObject().contains("host"));
    const QJsonObject second = requests[1].toObject();
    EXPECT_TRUE(second["bodyBase64"].toBool());
    EXPECT_EQ(QByteArray::fromBase64(second["body"].toString().toLatin1()),
              QByteArray("\xff\x00\x01", 3));

    ASSERT_TRUE(server.reset());
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(StandinServerTest, HandsOutTemporaryCredentials) {
    // With no times() call the script covers one reply: the first request gets 200 seconds, the
    // second the server's usual lifetime.
    ASSERT_TRUE(server.script(
        StandinServer::Script("/nuvoPay/common/ossStsCredential.do").credentialTtlSeconds(200)));
    const QJsonObject soon =
        QJsonDocument::fromJson(send(server.url("/nuvoPay/common/ossStsCredential.do")).body)
            .object();
    const QJsonObject later =
        QJsonDocument::fromJson(send(server.url("/nuvoPay/common/ossStsCredential.do")).body)
            .object();
    EXPECT_EQ(soon["code"].toInt(), 200);
    const QJsonObject data = soon["data"].toObject();
    for (const char* key : {"accessKeyId", "accessKeySecret", "securityToken", "expiration"}) {
        EXPECT_FALSE(data[key].toString().isEmpty()) << key;
    }
    // An expiration that is missing or not an ISO date gives an invalid QDateTime, for which
    // secsTo returns 0, so the lower bounds below fail.
    const auto expiry = [](const QJsonObject& reply) {
        return QDateTime::fromString(reply["data"].toObject()["expiration"].toString(),
                                     Qt::ISODate);
    };
    // The time left is measured after the reply arrived, so it can't exceed the 200 seconds
    // granted. The lower bound of 150 leaves room for a slow run.
    const qint64 soonLeft = QDateTime::currentDateTimeUtc().secsTo(expiry(soon));
    EXPECT_GT(soonLeft, 150);
    EXPECT_LE(soonLeft, 200);
    EXPECT_GT(QDateTime::currentDateTimeUtc().secsTo(expiry(later)), 3000);
    // Two requests must not be given the same key id.
    EXPECT_NE(data["accessKeyId"], later["data"].toObject()["accessKeyId"]);
}

TEST_F(StandinServerTest, RefusesUnsignedUploads) {
    const HttpAnswer answer = send(server.url("/bucket/zeltest/a.json"), "PUT", "{}");
    EXPECT_EQ(answer.status, 403);
    EXPECT_TRUE(answer.body.contains("<Code>AccessDenied</Code>"));
    // The refused upload must not have stored anything, so reading the same address finds no file.
    EXPECT_EQ(send(server.url("/bucket/zeltest/a.json")).status, 404);
}

TEST(StandinServerOptionsTest, CredentialLifetimeIsAnOption) {
    // The lifetime is passed to the constructor, so this test builds its own server instead of
    // using the fixture's.
    StandinServer shortLived({"--credential-ttl", "120"});
    ASSERT_TRUE(shortLived.isRunning());
    const QJsonObject reply =
        QJsonDocument::fromJson(send(shortLived.url("/nuvoPay/common/ossStsCredential.do")).body)
            .object();
    const QDateTime expiry =
        QDateTime::fromString(reply["data"].toObject()["expiration"].toString(), Qt::ISODate);
    const qint64 left = QDateTime::currentDateTimeUtc().secsTo(expiry);
    // A lifetime of 120 seconds has to show as more than 60 and at most 120, which leaves up to a
    // minute for a slow run.
    EXPECT_GT(left, 60);
    EXPECT_LE(left, 120);
}

// The record pages play a part's recording from the record's folder, its id, the part's suffix
// and its audio format.
TEST_F(StandinServerTest, TheSeededExamRecordsRecordingsPlayFromTheirFolder) {
    const QJsonArray records =
        QJsonDocument::fromJson(send(server.url("/nuvoPay/scores/desktop/get.do?userId=123")).body)
            .object()["data"]
            .toArray();
    ASSERT_EQ(records.size(), 2);
    for (const QJsonValue& value : records) {
        const QJsonObject record = value.toObject();
        for (const char* part : {"_word.", "_term.", "_article.", "_topic."}) {
            // The pieces are joined as they are: the part brings its underscore and dot, but
            // nothing is put between urlPath and id, so urlPath has to end with its own slash.
            const QString address = record["urlPath"].toString() + record["id"].toString() +
                                    QLatin1String(part) + record["auFormat"].toString();
            const HttpAnswer answer = send(QUrl(address));
            EXPECT_EQ(answer.status, 200) << address.toStdString();
            // The size check turns down an answer of status 200 whose body is empty or too short
            // for a recording.
            EXPECT_GT(answer.body.size(), 1000) << address.toStdString();
        }
    }
}

}  // namespace

TEST_F(StandinServerTest, APostedMachineExamRecordIsListedUntilReset) {
    const QUrl store = server.url("/nuvoPay/scores/desktop/modifyScore.do");
    const QUrl list = server.url("/nuvoPay/scores/desktop/get.do?userId=123");
    // Fetches the list again at each call and keeps its order, so a comparison also covers where a
    // new record was put.
    const auto listedIds = [&] {
        QStringList ids;
        const QJsonArray records =
            QJsonDocument::fromJson(send(list).body).object()["data"].toArray();
        for (const QJsonValue& record : records) {
            ids << record.toObject()["id"].toString();
        }
        return ids;
    };
    const QStringList seeded = listedIds();
    ASSERT_EQ(seeded.size(), 2);

    // These refusals show in the HTTP status itself, unlike those of the delete requests, which
    // come as a code inside a 200 answer.
    const struct {
        const char* name;
        QByteArray body;
        int status;
    } refused[] = {
        {"another user", R"({"id":"9_1","userId":"9","score":70})", 403},
        {"no id", R"({"userId":"123","score":70})", 400},
        {"no JSON", "id=123_1", 400},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(send(store, "POST", c.body).status, c.status) << c.name;
    }
    EXPECT_EQ(listedIds(), seeded);

    // This post names no userId and is still accepted; the id it was stored under comes back in
    // the data.
    const HttpAnswer stored =
        send(store, "POST", R"({"id":"123_1800000000000","score":91.5,"urlPath":"x/"})");
    ASSERT_EQ(stored.status, 200);
    EXPECT_EQ(QJsonDocument::fromJson(stored.body).object()["data"].toObject()["id"].toString(),
              "123_1800000000000");
    // Posting the same paper again modifies its record.
    send(store, "POST", R"({"id":"123_1800000000000","userId":"123","score":92})");
    const QJsonArray records = QJsonDocument::fromJson(send(list).body).object()["data"].toArray();
    // Two posts with one id make 2 + 1 = 3 records, not 4, and the score read below is the later
    // 92 instead of 91.5.
    ASSERT_EQ(records.size(), 3);
    const QJsonObject added = records[2].toObject();
    EXPECT_EQ(added["id"].toString(), "123_1800000000000");
    EXPECT_EQ(added["userId"].toString(), "123");
    EXPECT_EQ(added["score"].toDouble(), 92);

    ASSERT_TRUE(server.reset());
    EXPECT_EQ(listedIds(), seeded);
}

TEST_F(StandinServerTest, APostedTrainingPaperJoinsTheOwnersTrainingPage) {
    const QUrl store = server.url("/nuvoPay/zelTest/words/saveScore.do");
    const QUrl page = server.url("/nuvoPay/zelTest/words/page.do?userId=123&trainType=1");
    // Training papers are listed under data.list and known by wid, while exam records stand
    // directly in data and are known by id.
    const auto listedWids = [&] {
        QStringList wids;
        const QJsonArray papers =
            QJsonDocument::fromJson(send(page).body).object()["data"].toObject()["list"].toArray();
        for (const QJsonValue& paper : papers) {
            wids << paper.toObject()["wid"].toString();
        }
        return wids;
    };
    const QStringList seeded = listedWids();

    const struct {
        const char* name;
        QByteArray body;
        int status;
    } refused[] = {
        {"another user", R"({"wid":"9_1","userId":"9","trainType":1})", 403},
        {"no wid", R"({"userId":"123","trainType":1})", 400},
        {"no JSON", "wid=123_1", 400},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(send(store, "POST", c.body).status, c.status) << c.name;
    }
    EXPECT_EQ(listedWids(), seeded);

    ASSERT_EQ(send(store, "POST", R"({"wid":"123_1800000000000","trainType":1,"score":80})").status,
              200);
    // The same paper posted again replaces its record.
    ASSERT_EQ(send(store, "POST",
                   R"({"wid":"123_1800000000000","userId":"123","trainType":1,"score":85})")
                  .status,
              200);
    // The paper was posted twice, first without a userId, and its wid must still appear once,
    // after the seeded ones.
    EXPECT_EQ(listedWids(), seeded + QStringList{"123_1800000000000"});
}

TEST_F(StandinServerTest, TheOwnerDeletesTheirOwnRecordsAndNoOneElses) {
    // Reads the code in the envelope, because a refused delete still answers with HTTP status 200.
    const auto code = [](const HttpAnswer& answer) {
        return QJsonDocument::fromJson(answer.body).object()["code"].toInt();
    };
    // Serves both list shapes: exam records come as an array in data, training papers in the list
    // of a data object. The key names the field that holds the id, since the two kinds use
    // different ones.
    const auto listed = [&](const QString& path, const char* key) {
        QStringList ids;
        const QJsonValue data = QJsonDocument::fromJson(send(server.url(path)).body)["data"];
        const QJsonArray records =
            data.isArray() ? data.toArray() : data.toObject()["list"].toArray();
        for (const QJsonValue& record : records) {
            ids << record.toObject()[key].toString();
        }
        return ids;
    };
    const QString exams = "/nuvoPay/scores/desktop/get.do?userId=123";
    const QString basic = "/nuvoPay/zelTest/words/page.do?userId=123&trainType=1";
    // The requests carry no userId, so the answer depends on the id alone: one starting with 456
    // is forbidden (403), 123_1 is unknown (404), and a missing id is a bad request (400).
    const struct {
        const char* name;
        QString path;
        int code;
    } refused[] = {
        {"another user's exam", "/nuvoPay/scores/desktop/delete.do?id=456_1797228000000", 403},
        {"an unknown exam", "/nuvoPay/scores/desktop/delete.do?id=123_1", 404},
        {"no id", "/nuvoPay/scores/desktop/delete.do", 400},
        {"another user's training",
         "/nuvoPay/zelTest/words/delWordScoreByWid.do?wid=456_train_basic_1797055200000", 403},
    };
    for (const auto& c : refused) {
        const HttpAnswer answer = send(server.url(c.path));
        EXPECT_EQ(answer.status, 200) << c.name;
        EXPECT_EQ(code(answer), c.code) << c.name;
    }
    // Both counts are still the seeded ones, so none of the refused requests removed anything.
    EXPECT_EQ(listed(exams, "id").size(), 2);
    EXPECT_EQ(listed(basic, "wid").size(), 1);

    EXPECT_EQ(code(send(server.url("/nuvoPay/scores/desktop/delete.do?id=123_1797228000000"))),
              200);
    // Comparing the remaining id, and not just the count, shows that the right one of the two
    // exams was deleted.
    EXPECT_EQ(listed(exams, "id"), QStringList{"123_1791957600000"});
    EXPECT_EQ(code(send(server.url("/nuvoPay/zelTest/words/delWordScoreByWid.do?wid="
                                   "123_train_basic_1797055200000"))),
              200);
    EXPECT_TRUE(listed(basic, "wid").isEmpty());

    ASSERT_TRUE(server.reset());
    EXPECT_EQ(listed(exams, "id").size(), 2);
}

TEST_F(StandinServerTest, TheRecordExplanationParameterNamesAPageOfThisServer) {
    const QJsonObject params =
        QJsonDocument::fromJson(
            send(server.url("/apps/e4b7a29c06d5831f7c2ab94e60d3f18c")).body)["params"]
            .toObject();
    // The parameter's value is a string that itself holds JSON, so it has to be parsed a second
    // time.
    const QJsonObject sheet =
        QJsonDocument::fromJson(params["sheet_explain_papers"].toString().toUtf8()).object();
    EXPECT_EQ(sheet["title"].toString(), "测试记录说明");
    EXPECT_EQ(sheet["items"].toArray().size(), 3);
    const QUrl page(sheet["url"].toString());
    EXPECT_EQ(page.port(), server.port());
    // Follows the address from the parameter, so the test fails if the page it names is not served
    // or lacks the title.
    const HttpAnswer shown = send(page);
    EXPECT_EQ(shown.status, 200);
    EXPECT_TRUE(shown.body.contains("测试记录说明"));
}

TEST_F(StandinServerTest, AHandledScriptCarriesOutTheRequestAndHoldsBackItsReply) {
    const QUrl store = server.url("/nuvoPay/scores/desktop/modifyScore.do");
    // With handled() the server carries out the post and only the answer waits 1500 ms. The
    // client, which gives up after 300 ms, sees status 0 although its record was stored.
    ASSERT_TRUE(server.script(
        StandinServer::Script("/nuvoPay/scores/desktop/modifyScore.do").handled().delayMs(1500)));
    EXPECT_EQ(send(store, "POST", R"({"id":"123_1800000000001","score":80})", 300).status, 0);
    // Looks at the server's own records, where a new exam comes last, after the seeded ones.
    const QJsonArray exams = server.records("123")["machineExams"].toArray();
    ASSERT_FALSE(exams.isEmpty());
    EXPECT_EQ(exams.last().toObject()["id"].toString(), "123_1800000000001");
}

TEST_F(StandinServerTest, ARetestPostedTwiceIsOneRecordOfItsId) {
    const QUrl store = server.url("/nuvoPay/scores/retest.do");
    const struct {
        const char* name;
        QByteArray body;
        int status;
    } refused[] = {
        {"another user", R"({"id":"9_1","userId":"9","testType":"1"})", 403},
        {"no id", R"({"userId":"123","testType":"1"})", 400},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(send(store, "POST", c.body).status, c.status) << c.name;
    }
    // Both posts use the id 123_5 and differ only in testType, so one record holding the second
    // value must be left.
    for (const char* testType : {"1", "2"}) {
        const HttpAnswer stored =
            send(store, "POST",
                 QByteArray(R"({"id":"123_5","userId":"123","testType":")") + testType + "\"}");
        ASSERT_EQ(stored.status, 200);
        EXPECT_EQ(QJsonDocument::fromJson(stored.body).object()["code"].toInt(), 200);
    }
    const QJsonArray retests = server.records("123")["retests"].toArray();
    ASSERT_EQ(retests.size(), 1);
    EXPECT_EQ(retests[0].toObject()["testType"].toString(), "2") << "the later post replaces it";
    // The retests start out empty, so after a reset none may remain.
    ASSERT_TRUE(server.reset());
    EXPECT_TRUE(server.records("123")["retests"].toArray().isEmpty());
}
