// Requests a hostile client or a broken network sends: the server answers or drops them and
// keeps serving everyone else.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpSocket>

#include <functional>
#include <memory>
#include <vector>

#include "standin_http.h"
#include "standin_server.h"
#include "utils/oss_request_signer.h"

namespace {

constexpr int kWaitMs = 5000;

// Sends `bytes` as written on a fresh connection and gives the reply's status line, empty when
// the server closed without one.
QByteArray statusLineFor(quint16 port, const QByteArray& bytes) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(kWaitMs)) {
        return {};
    }
    socket.write(bytes);
    QByteArray answer;
    while (!answer.contains("\r\n") && socket.waitForReadyRead(kWaitMs)) {
        answer += socket.readAll();
    }
    answer += socket.readAll();
    return answer.left(answer.indexOf("\r\n"));
}

QByteArray get(const QByteArray& target, const QByteArray& extraHeaders = {}) {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders + "\r\n";
}

int pingStatus(const StandinServer& server) {
    return send(server.url("/standin/ping.do")).status;
}

TEST(StandinHostileRequestsTest, TextThatIsNotUtf8GetsA400AndTheServerStaysUp) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    const QByteArray upgrade =
        "Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n";
    struct Case {
        const char* name;
        QByteArray request;
    };
    const Case cases[] = {
        {"raw byte in the path", get("/standin/\xff.do")},
        {"escaped byte in the path", get("/standin/%FF.do")},
        {"escaped surrogate in the path", get("/standin/%ED%A0%80.do")},
        {"overlong form in the path", get("/standin/%C0%AF.do")},
        {"raw byte in the query", get("/standin/ping.do?name=\xfe")},
        {"cut sequence in the query", get("/standin/ping.do?name=\xe4\xb8")},
        {"raw byte in a header", get("/standin/ping.do", "X-Name: \xc3\x28\r\n")},
        {"control endpoint", get("/__standin/%FF")},
        {"evaluation socket", get("/soe/%FF/chapter/v2/ws", upgrade)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(statusLineFor(server.port(), c.request), "HTTP/1.1 400 Bad Request") << c.name;
    }
    EXPECT_EQ(pingStatus(server), 200);
    // The log still reads: none of the refused requests reached it.
    const QJsonArray logged = server.requests();
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged[0].toObject()["path"].toString(), "/standin/ping.do");
}

TEST(StandinHostileRequestsTest, BodiesThatAreNotUtf8StayInTheLogAsBase64) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    const QByteArray bodies[] = {"\xed\xa0\x80", "\xc0\xaf", "\xf4\x90\x80\x80", "ok\xe4\xb8"};
    for (const QByteArray& body : bodies) {
        send(server.url("/standin/ping.do"), "POST", body);
    }
    const QJsonArray logged = server.requests();
    ASSERT_EQ(logged.size(), qsizetype(std::size(bodies)));
    for (qsizetype i = 0; i < logged.size(); ++i) {
        const QJsonObject entry = logged[i].toObject();
        EXPECT_TRUE(entry["bodyBase64"].toBool()) << i;
        EXPECT_EQ(QByteArray::fromBase64(entry["body"].toString().toLatin1()), bodies[i]) << i;
    }
    EXPECT_EQ(pingStatus(server), 200);
}

TEST(StandinHostileRequestsTest, OversizedRequestsAreRefusedBeforeTheirBodyIsRead) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    QByteArray manyHeaders;
    for (int i = 0; i < 4000; ++i) {
        manyHeaders += "X-Field-" + QByteArray::number(i) + ": v\r\n";
    }
    struct Case {
        const char* name;
        QByteArray request;
        QByteArray statusLine;
    };
    // No body follows the header: the answer cannot wait for it.
    const Case cases[] = {
        {"one long header",
         get("/standin/ping.do", "X-Long: " + QByteArray(64 * 1024, 'a') + "\r\n"),
         "HTTP/1.1 431 Request Header Fields Too Large"},
        {"many headers", get("/standin/ping.do", manyHeaders),
         "HTTP/1.1 431 Request Header Fields Too Large"},
        {"declared body of a terabyte",
         "PUT /zeltest/big.bin HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: "
         "1099511627776\r\n\r\n",
         "HTTP/1.1 413 Payload Too Large"},
        {"chunk of four gigabytes",
         "POST /standin/ping.do HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n"
         "100000000\r\n",
         "HTTP/1.1 413 Payload Too Large"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(statusLineFor(server.port(), c.request), c.statusLine) << c.name;
    }
    EXPECT_EQ(pingStatus(server), 200);
}

TEST(StandinHostileRequestsTest, SizeLimitsAreOptions) {
    StandinServer server({"--max-header-bytes", "2048", "--max-body-bytes", "1000"});
    ASSERT_TRUE(server.isRunning());
    EXPECT_EQ(send(server.url("/standin/ping.do"), "POST", QByteArray(1000, 'a')).status, 200);
    EXPECT_EQ(send(server.url("/standin/ping.do"), "POST", QByteArray(1001, 'a')).status, 413);
    QNetworkRequest longHeader(server.url("/standin/ping.do"));
    longHeader.setRawHeader("X-Long", QByteArray(4096, 'a'));
    EXPECT_EQ(send(longHeader).status, 431);
}

TEST(StandinHostileRequestsTest, SilentConnectionsAreDroppedAfterTheReadTimeOut) {
    StandinServer server({"--read-timeout-ms", "200"});
    ASSERT_TRUE(server.isRunning());
    struct Case {
        const char* name;
        QByteArray sent;
    };
    const Case cases[] = {
        {"nothing sent", ""},
        {"header cut short", "GET /standin/ping.do HTTP/1.1\r\nHost: 127."},
        {"body cut short",
         "POST /standin/ping.do HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 10\r\n\r\nabc"},
        {"idle after a reply", get("/standin/ping.do")},
    };
    for (const Case& c : cases) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, server.port());
        ASSERT_TRUE(socket.waitForConnected(kWaitMs)) << c.name;
        socket.write(c.sent);
        // The server keeps quiet or answers once, then closes; a connection it kept would stay
        // open until the wait ran out.
        while (socket.state() == QAbstractSocket::ConnectedState &&
               socket.waitForReadyRead(kWaitMs)) {
            socket.readAll();
        }
        EXPECT_NE(socket.state(), QAbstractSocket::ConnectedState) << c.name;
    }
    EXPECT_EQ(pingStatus(server), 200);
}

int threadCount(qint64 processId) {
    return static_cast<int>(QDir(QStringLiteral("/proc/%1/task").arg(processId))
                                .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                .size());
}

TEST(StandinHostileRequestsTest, AFixedPoolServesManyStalledConnections) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    std::vector<std::unique_ptr<QTcpSocket>> stalled;
    for (int i = 0; i < 64; ++i) {
        auto& socket = stalled.emplace_back(std::make_unique<QTcpSocket>());
        socket->connectToHost(QHostAddress::LocalHost, server.port());
        ASSERT_TRUE(socket->waitForConnected(kWaitMs));
        socket->write("GET /standin/ping.do HTTP/1.1\r\n");
        socket->flush();
    }
    // Every stalled connection has been taken up once a later one is answered.
    EXPECT_EQ(pingStatus(server), 200);
    EXPECT_GT(threadCount(server.processId()), 0);
    EXPECT_LT(threadCount(server.processId()), 16);
}

TEST(StandinHostileRequestsTest, ThePoolSizeIsAnOption) {
    StandinServer server({"--workers", "2"});
    ASSERT_TRUE(server.isRunning());
    EXPECT_EQ(pingStatus(server), 200);
    // The two workers and the one that waits for the harness to close standard input.
    EXPECT_EQ(threadCount(server.processId()), 3);
}

TEST(StandinHostileRequestsTest, ScriptedStatusOutsideTheHttpRangeIsRefused) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    struct Case {
        int status;
        bool accepted;
    };
    const Case cases[] = {{-1, false}, {0, false},   {99, false},   {100, true},
                          {599, true}, {600, false}, {1000, false}, {70000, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(server.script(StandinServer::Script("/standin/ping.do").status(c.status)),
                  c.accepted)
            << c.status;
        ASSERT_TRUE(server.reset());
    }
    EXPECT_EQ(pingStatus(server), 200);
}

TEST(StandinHostileRequestsTest, TheLogKeepsOnlyTheStartOfLargeBodies) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    // Three-byte characters, so that a cut in the middle of one would show.
    const QByteArray text = QString(400 * 1024, QChar(0x4e2d)).toUtf8();
    const QByteArray binary(1024 * 1024, '\xff');
    send(server.url("/standin/text.do"), "POST", text);
    send(server.url("/standin/binary.do"), "POST", binary);
    const QJsonArray logged = server.requests();
    ASSERT_EQ(logged.size(), 2);

    const QJsonObject textEntry = logged[0].toObject();
    EXPECT_FALSE(textEntry["bodyBase64"].toBool());
    const QByteArray keptText = textEntry["body"].toString().toUtf8();
    EXPECT_FALSE(keptText.isEmpty());
    EXPECT_LE(keptText.size(), 64 * 1024);
    EXPECT_TRUE(text.startsWith(keptText));
    EXPECT_TRUE(textEntry["bodyTruncated"].toBool());
    EXPECT_EQ(textEntry["bodySize"].toInteger(), text.size());

    const QJsonObject binaryEntry = logged[1].toObject();
    const QByteArray keptBinary = QByteArray::fromBase64(binaryEntry["body"].toString().toLatin1());
    EXPECT_FALSE(keptBinary.isEmpty());
    EXPECT_LE(keptBinary.size(), 64 * 1024);
    EXPECT_TRUE(binary.startsWith(keptBinary));
    EXPECT_EQ(binaryEntry["bodySize"].toInteger(), binary.size());
}

// Uploads signed the way the app signs them, with the credentials the server hands out.
class StandinStorageTest : public ::testing::Test {
protected:
    struct Upload {
        QString bucket = "zeltest";
        QString key = "uploads/a.json";
        QByteArray bytes = "{\"a\":1}";
        QByteArray payloadHash = "UNSIGNED-PAYLOAD";
        QDateTime signedAt = QDateTime::currentDateTimeUtc();
    };

    void SetUp() override {
        ASSERT_TRUE(server.isRunning());
        const QJsonObject data =
            QJsonDocument::fromJson(send(server.url("/nuvoPay/common/ossStsCredential.do")).body)
                .object()["data"]
                .toObject();
        accessKeyId = data["accessKeyId"].toString();
        accessKeySecret = data["accessKeySecret"].toString();
        securityToken = data["securityToken"].toString().toUtf8();
        ASSERT_FALSE(accessKeyId.isEmpty());
    }

    HttpAnswer put(const Upload& upload) const {
        OssRequestSigner::Request signing{"PUT", upload.bucket, upload.key, {}};
        signing.headers = {{"content-type", "application/json"},
                           {"x-oss-security-token", securityToken},
                           {"x-oss-date", OssRequestSigner::timestamp(upload.signedAt)},
                           {"x-oss-content-sha256", upload.payloadHash}};
        const OssRequestSigner signer(accessKeyId, accessKeySecret, "cn-hangzhou");
        QNetworkRequest request(server.url('/' + upload.bucket + '/' + upload.key));
        for (const auto& [name, value] : signing.headers) {
            request.setRawHeader(name, value);
        }
        request.setRawHeader("authorization", signer.authorization(signing, upload.signedAt));
        return send(request, "PUT", upload.bytes);
    }

    HttpAnswer read(const Upload& upload) const {
        return send(server.url('/' + upload.bucket + '/' + upload.key));
    }

    StandinServer server;
    QString accessKeyId;
    QString accessKeySecret;
    QByteArray securityToken;
};

TEST_F(StandinStorageTest, PayloadHashAndSigningTimeAreChecked) {
    const auto now = QDateTime::currentDateTimeUtc();
    const QByteArray bytes = "{\"a\":1}";
    const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    struct Case {
        const char* name;
        QByteArray payloadHash;
        QDateTime signedAt;
        int status;
        const char* code;
    };
    const Case cases[] = {
        {"unsigned payload", "UNSIGNED-PAYLOAD", now, 200, ""},
        {"hash of the bytes sent", hash, now, 200, ""},
        {"hash of other bytes",
         QCryptographicHash::hash("{\"a\":2}", QCryptographicHash::Sha256).toHex(), now, 400,
         "InvalidDigest"},
        {"hash in capitals", hash.toUpper(), now, 400, "InvalidDigest"},
        {"signed 14 minutes ago", "UNSIGNED-PAYLOAD", now.addSecs(-14 * 60), 200, ""},
        {"signed 20 minutes ago", "UNSIGNED-PAYLOAD", now.addSecs(-20 * 60), 403,
         "RequestTimeTooSkewed"},
        {"signed 20 minutes ahead", "UNSIGNED-PAYLOAD", now.addSecs(20 * 60), 403,
         "RequestTimeTooSkewed"},
        {"signed a day ago", "UNSIGNED-PAYLOAD", now.addDays(-1), 403, "RequestTimeTooSkewed"},
    };
    for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i) {
        const Case& c = cases[i];
        Upload upload;
        upload.key = QStringLiteral("uploads/%1.json").arg(i);
        upload.bytes = bytes;
        upload.payloadHash = c.payloadHash;
        upload.signedAt = c.signedAt;
        const HttpAnswer answer = put(upload);
        EXPECT_EQ(answer.status, c.status) << c.name;
        const HttpAnswer stored = read(upload);
        if (c.status == 200) {
            EXPECT_EQ(stored.status, 200) << c.name;
            EXPECT_EQ(stored.body, bytes) << c.name;
        } else {
            EXPECT_TRUE(answer.body.contains(QByteArray("<Code>") + c.code + "</Code>"))
                << c.name << " " << answer.body.data();
            EXPECT_EQ(stored.status, 404) << c.name;
        }
    }
}

TEST_F(StandinStorageTest, AnUploadNeverReplacesAFixtureReply) {
    const HttpAnswer fixture = send(server.url("/standin/ping.do"));
    ASSERT_EQ(fixture.status, 200);
    Upload upload;
    upload.bucket = "standin";
    upload.key = "ping.do";
    upload.bytes = "replaced";
    const HttpAnswer answer = put(upload);
    EXPECT_EQ(answer.status, 409);
    EXPECT_TRUE(answer.body.contains("<Code>FileAlreadyExists</Code>"));
    EXPECT_EQ(send(server.url("/standin/ping.do")).body, fixture.body);

    // Beside the fixture, the same bucket stores as usual.
    upload.key = "elsewhere.json";
    EXPECT_EQ(put(upload).status, 200);
    EXPECT_EQ(read(upload).body, "replaced");
}

// The ping fixture over TLS, from a client that trusts the server's authority.
int tlsPingStatus(const StandinServer& server) {
    QNetworkRequest request(server.tlsUrl("/standin/ping.do"));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(QSslCertificate::fromPath(server.caFile()));
    request.setSslConfiguration(tls);
    return send(request).status;
}

TEST(StandinHostileRequestsTest, ClientsThatFailTheTlsHandshakeAreDroppedAndTheServerGoesOn) {
    StandinServer server({"--read-timeout-ms", "300", "--workers", "2"}, StandinServer::Tls::on);
    ASSERT_TRUE(server.isRunning());
    ASSERT_NE(server.tlsPort(), 0);
    EXPECT_EQ(tlsPingStatus(server), 200);
    const QUrl untrusted = server.tlsUrl("/standin/ping.do");
    const struct {
        const char* name;
        std::function<bool()> failsTheHandshake;
    } cases[] = {
        {"plain HTTP",
         [&] { return statusLineFor(server.tlsPort(), get("/standin/ping.do")).isEmpty(); }},
        {"bytes that are no TLS",
         [&] { return statusLineFor(server.tlsPort(), QByteArray(600, '\x16')).isEmpty(); }},
        {"an unknown authority",
         [&] { return send(untrusted).error == QNetworkReply::SslHandshakeFailedError; }},
        {"silence",
         [&] {
             // More than the workers, silent past the read time-out.
             std::vector<std::unique_ptr<QTcpSocket>> silent;
             for (int i = 0; i < 3; ++i) {
                 silent.push_back(std::make_unique<QTcpSocket>());
                 silent.back()->connectToHost(QHostAddress::LocalHost, server.tlsPort());
                 silent.back()->waitForConnected(kWaitMs);
             }
             return !silent.back()->waitForReadyRead(1000) &&
                    silent.back()->state() != QAbstractSocket::ConnectedState;
         }},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.failsTheHandshake()) << c.name;
        EXPECT_EQ(tlsPingStatus(server), 200) << c.name;
        EXPECT_EQ(pingStatus(server), 200) << c.name;
    }
}

}  // namespace
