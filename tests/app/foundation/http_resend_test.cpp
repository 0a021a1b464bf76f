/*
 * Checks how often a request reaches the server when the exchange goes wrong, so that a POST is
 * not carried out twice. A loopback responder counts arrivals and then stalls, closes, drips or
 * answers as told. The tests send through an HttpClient with a retry interceptor, through the
 * network access manager alone, or through the storage client, and compare the count with the verb
 * and the kind of failure. Where Qt's own resending matters, a /warm request goes first, because
 * Qt resends only over a connection that was already in use.
 */
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>
#include <QCoroTask>
#include <QEventLoop>
#include <QNetworkReply>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <nlohmann/json.hpp>

#include "http/http_client.h"
#include "http/http_network_access_manager.h"
#include "http/retry_interceptor.h"
#include "utils/oss_client.h"

using namespace std::chrono_literals;

namespace {

// What the loopback responder does with a request to any path but /warm (which it answers
// at once, keeping the connection open, so that the next request reuses it).
enum class ResendFault { slowReply, closeWithoutReply, drip, answer };

// A loopback HTTP/1.1 responder that counts the requests that reached it.
class ResendResponder {
public:
    // Port 0 is the default, so the system picks a free one. Requests are handled only after
    // start(), which lets SetUp check isListening() first.
    ResendResponder() { server_.listen(QHostAddress::LocalHost); }

    bool isListening() const { return server_.isListening(); }
    void setFault(ResendFault fault) { fault_ = fault; }
    int arrivals() const { return arrivals_; }
    QUrl url(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }

    void start() {
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                buffers_[socket].clear();  // a new socket may reuse a closed one's address
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { read(*socket); });
                // Frees the socket but leaves its entry in buffers_; the clear() above deals with
                // that entry when the address is used again.
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

private:
    // TCP may split a request or join several, so bytes are collected per socket and taken off one
    // complete request at a time. The loop ends when the rest is not a whole request; those bytes
    // wait for the next readyRead.
    void read(QTcpSocket& socket) {
        QByteArray& pending = buffers_[&socket];
        pending += socket.readAll();
        while (true) {
            const qsizetype headerEnd = pending.indexOf("\r\n\r\n");
            if (headerEnd < 0) {
                return;
            }
            // Header names may come in any letter case, so the head is lowered before the search.
            // It is a copy and stays valid when the bytes are removed from the buffer below.
            const QByteArray head = pending.left(headerEnd).toLower();
            const qsizetype lengthAt = head.indexOf("content-length:");
            // The 15 used below is the length of "content-length:". A request without this header,
            // such as a GET, counts as having no body.
            const qsizetype length =
                lengthAt < 0
                    ? 0
                    : head.mid(lengthAt + 15, head.indexOf("\r\n", lengthAt) - lengthAt - 15)
                          .trimmed()
                          .toLongLong();
            // The 4 stands for the blank line's "\r\n\r\n". With a head of 100 bytes and the 12
            // bytes of {"score":85}, nothing happens before 116 bytes have come.
            if (pending.size() < headerEnd + 4 + length) {
                return;
            }
            // The spaces around the path tie the match to the target in the request line, so a
            // longer path such as /warmer does not count.
            const bool warm = head.contains(" /warm ");
            pending.remove(0, headerEnd + 4 + length);
            if (warm) {
                socket.write(
                    "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                    "Content-Length: 2\r\n\r\n{}");
                // Skips the counter and the fault: a warm-up neither changes arrivals_ nor fails,
                // whatever fault is set.
                continue;
            }
            // Reached only with the body complete, so an arrival means a request that a real
            // server could have acted on.
            ++arrivals_;
            respond(socket);
        }
    }

    void respond(QTcpSocket& socket) {
        switch (fault_) {
            case ResendFault::slowReply:
                // The connection stays open and silent, which leaves the client's receive limit to
                // end the exchange.
                return;
            case ResendFault::closeWithoutReply:
                socket.disconnectFromHost();
                return;
            case ResendFault::answer:
                socket.write(
                    "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                    "Content-Length: 2\r\n\r\n{}");
                return;
            case ResendFault::drip:
                // Promises 100000 bytes and then sends one every 50 ms. The pauses are far below a
                // limit of 300 or 500 ms, so a check for silence does not fire and only a deadline
                // on the whole exchange ends it.
                socket.write(
                    "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"
                    "Content-Length: 100000\r\n\r\n");
                // A child of the socket, so the timer is destroyed with it and cannot write to a
                // dead one.
                auto* drip = new QTimer(&socket);
                QObject::connect(drip, &QTimer::timeout, &socket, [&socket] { socket.write("x"); });
                drip->start(50);
                return;
        }
    }

    QTcpServer server_;
    ResendFault fault_ = ResendFault::answer;
    int arrivals_ = 0;
    // A std::map keeps references to its elements valid while others are added, which the
    // reference held in read() relies on.
    std::map<QTcpSocket*, QByteArray> buffers_;
};

// A loopback address where nothing listens: the connection is refused.
QUrl resendRefusedUrl(const QString& path) {
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const quint16 port = closed.serverPort();
    closed.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path));
}

HttpOutcome resendFetch(HttpClient& client, HttpMethod method, const QUrl& url) {
    HttpRequestOptions request;
    request.method = method;
    // The full address goes in as the path, as the client is given no base here.
    request.path = url.toString();
    if (method == HttpMethod::post) {
        request.bodyKind = HttpBodyKind::json;
        request.body = JsonValue(nlohmann::ordered_json{{"score", 85}});
    }
    return QCoro::waitFor(client.fetch(std::move(request)));
}

QNetworkReply* resendFinished(QNetworkReply* reply) {
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The signal comes only once. If the reply had finished before the connect, a loop started now
    // would never quit.
    if (!reply->isFinished()) {
        loop.exec();
    }
    return reply;
}

}  // namespace

class HttpResendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Checked before anything is sent, since without a port the tests would see refused
        // connections instead of the faults they set.
        ASSERT_TRUE(responder_.isListening());
        responder_.start();
        client_.setConnectTimeout(500ms);
        client_.setReceiveTimeout(500ms);
        // One retry after 10 ms, so the client sends a request at most twice; more arrivals than
        // that come from Qt itself.
        client_.addInterceptor(std::make_shared<RetryInterceptor>(client_, kMaxRetries,
                                                                  RetryInterceptor::Delays{10ms}));
    }

    // A first exchange leaves a kept-alive connection, the one Qt itself resends over.
    void warmUp() {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(std::holds_alternative<HttpResponse>(
            resendFetch(client_, HttpMethod::get, responder_.url(QStringLiteral("/warm")))));
    }

    static constexpr int kMaxRetries = 1;
    ResendResponder responder_;
    HttpClient client_{QStringLiteral("resend")};
};

// A GET may be repeated after any of these faults, so it arrives 1 + kMaxRetries = 2 times. A POST
// that reached the server may have taken effect and must arrive once. The drip rows show the
// deadline of 2000 ms, four times the receive limit of 500 ms, and it ends each of the two GET
// attempts.
TEST_F(HttpResendTest, OnlyIdempotentOrUnsentRequestsAreSentAgain) {
    const struct {
        const char* name;
        HttpMethod method;
        std::optional<ResendFault> fault;  // none: the connection is refused
        int arrivals;
        bool orMore;  // Qt itself sends a GET again over a closed kept-alive connection
        HttpFailureKind kind;
        // An empty text means that the wording is not checked, because it comes from elsewhere
        // than the fixed messages in the other rows.
        const char* message;
    } cases[] = {
        {"GET slow", HttpMethod::get, ResendFault::slowReply, 2, false,
         HttpFailureKind::receiveTimeout, "The receiving took longer than 500 ms"},
        {"POST slow", HttpMethod::post, ResendFault::slowReply, 1, false,
         HttpFailureKind::receiveTimeout, "The receiving took longer than 500 ms"},
        {"GET closed", HttpMethod::get, ResendFault::closeWithoutReply, 2, true,
         HttpFailureKind::connectionError, ""},
        {"POST closed", HttpMethod::post, ResendFault::closeWithoutReply, 1, false,
         HttpFailureKind::connectionError, "The connection closed before the reply came"},
        {"GET drip", HttpMethod::get, ResendFault::drip, 2, false, HttpFailureKind::receiveTimeout,
         "The exchange took longer than its deadline of 2000 ms"},
        {"POST drip", HttpMethod::post, ResendFault::drip, 1, false,
         HttpFailureKind::receiveTimeout, "The exchange took longer than its deadline of 2000 ms"},
        {"GET refused", HttpMethod::get, std::nullopt, 0, false, HttpFailureKind::connectionError,
         ""},
        {"POST refused", HttpMethod::post, std::nullopt, 0, false, HttpFailureKind::connectionError,
         ""},
    };
    for (const auto& c : cases) {
        warmUp();
        // The responder and its counter serve all rows, so each row counts from where the last one
        // ended.
        const int before = responder_.arrivals();
        if (c.fault) {
            responder_.setFault(*c.fault);
        }
        const QUrl url =
            c.fault ? responder_.url(QStringLiteral("/fault")) : resendRefusedUrl("/fault");
        const HttpOutcome outcome = resendFetch(client_, c.method, url);
        const auto* failure = std::get_if<HttpFailure>(&outcome);
        ASSERT_NE(failure, nullptr) << c.name;
        EXPECT_EQ(failure->kind, c.kind) << c.name << ": " << failure->message.toStdString();
        if (*c.message) {
            EXPECT_EQ(failure->message, QString::fromUtf8(c.message)) << c.name;
        }
        const int arrivals = responder_.arrivals() - before;
        if (c.orMore) {
            EXPECT_GE(arrivals, c.arrivals) << c.name;
        } else {
            EXPECT_EQ(arrivals, c.arrivals) << c.name;
        }
        // A refused connection reached nobody, so even a POST is tried again.
        EXPECT_EQ(failure->unsent, !c.fault) << c.name;
        if (!c.fault) {
            // The arrivals cannot show this retry, as both attempts miss the responder; the count
            // carried in the failed request does.
            EXPECT_EQ(failure->request.retryCount, kMaxRetries) << c.name;
        }
        responder_.setFault(ResendFault::answer);
    }
}

TEST_F(HttpResendTest, AnsweredPostArrivesOnceWithItsBody) {
    warmUp();
    const HttpOutcome outcome =
        resendFetch(client_, HttpMethod::post, responder_.url(QStringLiteral("/fault")));
    ASSERT_TRUE(std::holds_alternative<HttpResponse>(outcome));
    EXPECT_EQ(std::get<HttpResponse>(outcome).status, 200);
    // The warm-up is not counted, and an arrival needs the full Content-Length, so 1 means one
    // POST with its whole body.
    EXPECT_EQ(responder_.arrivals(), 1);
}

// The manager of the clients that use Qt's replies directly (the plain client, storage,
// transcription, images).
TEST_F(HttpResendTest, ManagerKeepsQtFromSendingABodyOfANonIdempotentVerbAgain) {
    HttpNetworkAccessManager network(2s);
    const struct {
        const char* verb;
        bool sentAgain;
    } cases[] = {{"POST", false}, {"PATCH", false}, {"PUT", true}, {"GET", true}};
    // Each round first leaves a kept-alive connection behind, then has the responder close it on
    // the next request. There is no retry interceptor here, so a second arrival can only come from
    // below.
    for (const auto& c : cases) {
        responder_.setFault(ResendFault::answer);
        resendFinished(network.get(QNetworkRequest(responder_.url(QStringLiteral("/warm")))))
            ->deleteLater();
        responder_.setFault(ResendFault::closeWithoutReply);
        const int before = responder_.arrivals();
        QNetworkRequest request(responder_.url(QStringLiteral("/fault")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        QNetworkReply* reply = resendFinished(
            QByteArray(c.verb) == "GET"
                ? network.get(request)
                : network.sendCustomRequest(request, c.verb, QByteArray(R"({"score":85})")));
        // The responder closes on a repeated request too, so even the verbs that are sent again
        // end in an error.
        EXPECT_NE(reply->error(), QNetworkReply::NoError) << c.verb;
        const int arrivals = responder_.arrivals() - before;
        if (c.sentAgain) {
            EXPECT_GE(arrivals, 2) << c.verb;
        } else {
            EXPECT_EQ(arrivals, 1) << c.verb;
        }
        reply->deleteLater();
    }
}

TEST_F(HttpResendTest, ManagerEndsADrippingReplyAtItsDeadline) {
    HttpNetworkAccessManager network(300ms);
    responder_.setFault(ResendFault::drip);
    const std::unique_ptr<QNetworkReply> reply(
        resendFinished(network.get(QNetworkRequest(responder_.url(QStringLiteral("/fault"))))));
    const HttpOverallDeadline* deadline = HttpNetworkAccessManager::deadlineOf(*reply);
    ASSERT_NE(deadline, nullptr);
    EXPECT_TRUE(deadline->passed());
    // Four times the 300 ms given to the manager.
    EXPECT_EQ(deadline->limit(), 1200ms);
    // Any abort gives this error, so callers need passed() to tell a deadline from a cancelled
    // request.
    EXPECT_EQ(reply->error(), QNetworkReply::OperationCanceledError);
    EXPECT_EQ(responder_.arrivals(), 1);
}

TEST_F(HttpResendTest, StorageUploadWithADrippingReplyFailsAtItsDeadlineOnce) {
    OssClient storage(Clock::system(), 300ms);
    storage.init({responder_.url(QString()), QStringLiteral("bucket"), QStringLiteral("region")},
                 [] {
                     OssStsCredentialData credential;
                     credential.accessKeyId = QStringLiteral("id");
                     credential.accessKeySecret = QStringLiteral("secret");
                     credential.securityToken = QStringLiteral("token");
                     return credential;
                 });
    responder_.setFault(ResendFault::drip);
    const OssClient::PutResult result =
        QCoro::waitFor(storage.putObject(QStringLiteral("a/b.json"), QByteArray("{}")));
    // The failure comes back as a result with a text, and the upload is not tried a second time.
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, QStringLiteral("the upload took longer than its deadline of 1200 ms"));
    EXPECT_EQ(responder_.arrivals(), 1);
}

// The deadline has to grow with the number of bytes: one derived from the 15 s limit alone would
// cut off a large upload that is still moving.
TEST(HttpDeadlineRule, LeavesALargeUploadOnASlowLinkTimeToFinish) {
    // 50 MiB at 32 KiB/s takes 1600 s.
    EXPECT_GE(httpOverallDeadline(15s, 50 * 1024 * 1024), 1600s);
}
