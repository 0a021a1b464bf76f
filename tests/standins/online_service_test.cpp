#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <QDateTime>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QWebSocket>

#include <opus.h>

#include "standin_server.h"

namespace {

const QString kAppId = "3c1f5a07-92de-4b6a-a0c3-6e5d27b8f410";
const QByteArray kAppSecret = "7a04f1e92c6d3b80";
const QString kWsPath = "/soe/zh-cmn-Hans-CN/chapter/v2/ws";

QByteArray tokenSignature(const QString& appId, const QByteArray& secret, qint64 timestamp) {
    const QByteArray text =
        QStringLiteral("appId=%1&timestamp=%2").arg(appId).arg(timestamp).toUtf8();
    return QMessageAuthenticationCode::hash(text, secret, QCryptographicHash::Sha1).toBase64();
}

struct TokenAnswer {
    int httpStatus = 0;
    QJsonObject body;
};

TokenAnswer requestToken(const StandinServer& server, const QString& appId,
                         const QJsonObject& body) {
    QNetworkAccessManager network;
    QNetworkRequest request(server.url("/auth/v2/createToken/" + appId));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply* reply =
        network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    TokenAnswer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                       QJsonDocument::fromJson(reply->readAll()).object()};
    reply->abort();
    delete reply;
    return answer;
}

QJsonObject signedBody(const QString& appId, const QByteArray& secret) {
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    return {{"i18n", "zh"},
            {"sdk", "windows"},
            {"signature", QString::fromLatin1(tokenSignature(appId, secret, now))},
            {"timestamp", now}};
}

QString validToken(const StandinServer& server) {
    return requestToken(server, kAppId, signedBody(kAppId, kAppSecret))
        .body["data"]
        .toObject()["token"]
        .toString();
}

// One client connection to the evaluation socket, gathering what the service says.
class EvaluationClient {
public:
    EvaluationClient() {
        QObject::connect(&socket_, &QWebSocket::textMessageReceived, [this](const QString& text) {
            messages_.append(QJsonDocument::fromJson(text.toUtf8()).object());
            loop_.quit();
        });
        QObject::connect(&socket_, &QWebSocket::connected, &loop_, &QEventLoop::quit);
        QObject::connect(&socket_, &QWebSocket::disconnected, &loop_, &QEventLoop::quit);
    }

    bool open(const StandinServer& server, const QString& path, const QString& token) {
        QUrl url = server.url(path);
        url.setScheme("ws");
        return openAt(QNetworkRequest(url), token);
    }

    // The same over the server's TLS listener, trusting its authority.
    bool openSecure(const StandinServer& server, const QString& path, const QString& token) {
        QUrl url = server.tlsUrl(path);
        url.setScheme("wss");
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(QSslCertificate::fromPath(server.caFile()));
        socket_.setSslConfiguration(tls);
        return openAt(QNetworkRequest(url), token);
    }

    bool openAt(QNetworkRequest request, const QString& token) {
        if (!token.isNull()) {
            request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        }
        request.setRawHeader("sdk", "windows");
        socket_.open(request);
        waitUntil(
            [this] { return socket_.state() == QAbstractSocket::ConnectedState || closed(); });
        return socket_.state() == QAbstractSocket::ConnectedState;
    }

    void sendStart(const QString& refText, const QString& format = "opus_raw") {
        const QJsonObject params{{"mode", "chapter"}, {"refText", refText}};
        const QJsonObject payload{{"format", format},
                                  {"langType", "zh-cmn-Hans-CN"},
                                  {"sampleRate", 16000},
                                  {"params", params}};
        const QJsonObject header{{"name", "StartEvaluation"}, {"namespace", "SpeechEvaluator"}};
        socket_.sendTextMessage(QJsonDocument(QJsonObject{{"header", header}, {"payload", payload}})
                                    .toJson(QJsonDocument::Compact));
    }

    void sendOpus(const std::vector<int16_t>& samples) {
        int status = 0;
        OpusEncoder* encoder = opus_encoder_create(16000, 1, OPUS_APPLICATION_AUDIO, &status);
        ASSERT_EQ(status, OPUS_OK);
        for (std::size_t start = 0; start + 960 <= samples.size(); start += 960) {
            unsigned char frame[4000];
            const int length =
                opus_encode(encoder, samples.data() + start, 960, frame, sizeof frame);
            ASSERT_GT(length, 0);
            socket_.sendBinaryMessage(QByteArray(reinterpret_cast<const char*>(frame), length));
        }
        opus_encoder_destroy(encoder);
    }

    void sendStop() {
        socket_.sendTextMessage(
            R"({"header":{"name":"StopEvaluation","namespace":"SpeechEvaluator"}})");
    }

    // Waits until the service closed the socket; gives the names of all messages in order.
    QStringList namesUntilClosed() {
        waitUntil([this] { return closed(); });
        QStringList names;
        for (const QJsonObject& message : messages_) {
            names.append(message["header"].toObject()["name"].toString());
        }
        return names;
    }

    void waitForMessages(qsizetype count) {
        waitUntil([this, count] { return messages_.size() >= count || closed(); });
    }

    const QList<QJsonObject>& messages() const { return messages_; }
    bool closed() const { return socket_.state() == QAbstractSocket::UnconnectedState; }

private:
    template <typename Done>
    void waitUntil(Done done) {
        QTimer deadline;
        deadline.setSingleShot(true);
        deadline.start(5000);
        while (!done() && deadline.isActive()) {
            QTimer::singleShot(50, &loop_, &QEventLoop::quit);
            loop_.exec();
        }
    }

    QWebSocket socket_;
    QEventLoop loop_;
    QList<QJsonObject> messages_;
};

// Speech-like audio: `syllables` voiced stretches of `ms` each, parted by short silences.
std::vector<int16_t> syllableSamples(int syllables, int ms) {
    std::vector<int16_t> samples;
    for (int syllable = 0; syllable < syllables; ++syllable) {
        samples.insert(samples.end(), 16 * 80, 0);
        for (int i = 0; i < 16 * ms; ++i) {
            samples.push_back(static_cast<int16_t>(9000.0 * std::sin(i * 0.11)));
        }
    }
    return samples;
}

class OnlineServiceTest : public ::testing::Test {
protected:
    StandinServer server;
};

TEST_F(OnlineServiceTest, TokenNeedsTheSignatureOfTheKnownKeyPair) {
    ASSERT_TRUE(server.isRunning());
    struct Case {
        const char* what;
        QString appId;
        QJsonObject body;
        int httpStatus;
        QString status;
    };
    QJsonObject unsigned_ = signedBody(kAppId, kAppSecret);
    unsigned_.remove("signature");
    QJsonObject otherTime = signedBody(kAppId, kAppSecret);
    otherTime["timestamp"] = otherTime["timestamp"].toInteger() + 1;
    const Case cases[] = {
        {"good signature", kAppId, signedBody(kAppId, kAppSecret), 200, "00000"},
        {"another secret", kAppId, signedBody(kAppId, "0000000000000000"), 401, "11005"},
        {"signature of another time", kAppId, otherTime, 401, "11005"},
        {"unknown application", "other-app", signedBody("other-app", kAppSecret), 401, "11003"},
        {"no signature", kAppId, unsigned_, 400, "11001"},
    };
    for (const Case& c : cases) {
        const TokenAnswer answer = requestToken(server, c.appId, c.body);
        EXPECT_EQ(answer.httpStatus, c.httpStatus) << c.what;
        EXPECT_EQ(answer.body["status"].toString(), c.status) << c.what;
        const QJsonObject data = answer.body["data"].toObject();
        EXPECT_EQ(!data["token"].toString().isEmpty(), c.httpStatus == 200) << c.what;
        if (c.httpStatus == 200) {
            EXPECT_GT(data["expireTime"].toInteger(), QDateTime::currentSecsSinceEpoch() + 3600);
        }
    }
    EXPECT_EQ(tokenSignature("a", "b", 1).size(), 28);
}

TEST_F(OnlineServiceTest, EvaluatesOpusAudioThroughTheEngineScoring) {
    EvaluationClient client;
    ASSERT_TRUE(client.open(server, kWsPath, validToken(server)));
    client.sendStart("你(ni3)好(hao3)");
    client.waitForMessages(1);
    ASSERT_EQ(client.messages().size(), 1);
    EXPECT_EQ(client.messages()[0]["header"].toObject()["name"].toString(), "EvaluationStarted");
    client.sendOpus(syllableSamples(2, 520));
    client.sendStop();
    EXPECT_EQ(client.namesUntilClosed(),
              (QStringList{"EvaluationStarted", "EvaluationResult", "EvaluationCompleted"}));
    const QJsonObject result = client.messages()[1]["payload"].toObject()["result"].toObject();
    EXPECT_EQ(result["hypothesis"].toString(), "你好");
    EXPECT_NEAR(result["waveTime"].toInt(), 1200, 60);
    const QJsonArray characters =
        result["sentenceInfo"].toArray()[0].toObject()["characters"].toArray();
    ASSERT_EQ(characters.size(), 2);
    EXPECT_EQ(characters[1].toObject()["pinyin"].toString(), "hao");
    EXPECT_EQ(result["params"]
                  .toObject()["request"]
                  .toObject()["params"]
                  .toObject()["refText"]
                  .toString(),
              "你(ni3)好(hao3)");

    const QJsonArray seen = server.requests(kWsPath);
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen[0].toObject()["headers"].toObject()["sdk"].toString(), "windows");
}

TEST(OnlineServiceOverTlsTest, EvaluatesOverTheTlsListener) {
    StandinServer server({}, StandinServer::Tls::on);
    ASSERT_TRUE(server.isRunning());
    EvaluationClient client;
    ASSERT_TRUE(client.openSecure(server, kWsPath, validToken(server)));
    client.sendStart("你(ni3)好(hao3)");
    client.waitForMessages(1);
    client.sendOpus(syllableSamples(2, 520));
    client.sendStop();
    EXPECT_EQ(client.namesUntilClosed(),
              (QStringList{"EvaluationStarted", "EvaluationResult", "EvaluationCompleted"}));
    EXPECT_EQ(client.messages()[1]["payload"].toObject()["result"].toObject()["hypothesis"],
              "你好");
}

TEST_F(OnlineServiceTest, ReportsErrorStatusesAsEvaluationErrors) {
    struct Case {
        const char* what;
        bool validToken;
        QString format;
        QString status;
    };
    const Case cases[] = {
        {"unknown token", false, "opus_raw", "11002"},
        {"unsupported audio format", true, "wav", "11008"},
    };
    for (const Case& c : cases) {
        EvaluationClient client;
        ASSERT_TRUE(client.open(server, kWsPath, c.validToken ? validToken(server) : "forged"));
        client.sendStart("好(hao3)", c.format);
        EXPECT_EQ(client.namesUntilClosed(), QStringList{"EvaluationError"}) << c.what;
        EXPECT_EQ(client.messages()[0]["header"].toObject()["status"].toString(), c.status)
            << c.what;
    }

    StandinServer expiring({"--soe-token-ttl", "0"});
    EvaluationClient late;
    ASSERT_TRUE(late.open(expiring, kWsPath, validToken(expiring)));
    late.sendStart("好(hao3)");
    late.namesUntilClosed();
    EXPECT_EQ(late.messages().value(0)["header"].toObject()["status"].toString(), "11004");
}

TEST_F(OnlineServiceTest, AScriptReplacesTheAnswersAfterTheStart) {
    const QByteArray messages =
        R"([{"header":{"name":"EvaluationWarning","status":"12001","statusText":"w"}},)"
        R"({"header":{"name":"EvaluationError","status":"11018","statusText":"token revoked"}}])";
    ASSERT_TRUE(server.script(StandinServer::Script(kWsPath).body(messages)));
    EvaluationClient client;
    ASSERT_TRUE(client.open(server, kWsPath, validToken(server)));
    client.sendStart("好(hao3)");
    EXPECT_EQ(client.namesUntilClosed(), (QStringList{"EvaluationWarning", "EvaluationError"}));
    EXPECT_EQ(client.messages()[1]["header"].toObject()["status"].toString(), "11018");
}

TEST_F(OnlineServiceTest, RefusesTheHandshakeWithoutTokenOrForAnUnknownLanguage) {
    EvaluationClient withoutToken;
    EXPECT_FALSE(withoutToken.open(server, kWsPath, QString()));
    EvaluationClient unknownLanguage;
    EXPECT_FALSE(unknownLanguage.open(server, "/soe/xx-YY/chapter/v2/ws", validToken(server)));
}

TEST(OnlineServiceTimeoutTest, ASilentSocketIsClosedAfterTheReadTimeOut) {
    StandinServer server({"--read-timeout-ms", "300"});
    ASSERT_TRUE(server.isRunning());
    struct Case {
        const char* name;
        bool sendsStart;
        QStringList names;
    };
    const Case cases[] = {{"silent from the handshake", false, {}},
                          {"silent after the start", true, {"EvaluationStarted"}}};
    for (const Case& c : cases) {
        EvaluationClient client;
        ASSERT_TRUE(client.open(server, kWsPath, validToken(server))) << c.name;
        if (c.sendsStart) {
            client.sendStart("你好");
        }
        EXPECT_EQ(client.namesUntilClosed(), c.names) << c.name;
        EXPECT_TRUE(client.closed()) << c.name;
    }
}

}  // namespace
