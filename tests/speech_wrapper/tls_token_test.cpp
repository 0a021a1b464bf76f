#include <gtest/gtest.h>

#include <utility>

#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include "quillon.h"
#include "quillon_harness.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

// Answers token requests over TLS with the certificate it is given, on loopback.
class TlsTokenServer {
public:
    TlsTokenServer(const std::string& certificate, const std::string& key)
        : tls_(asio::ssl::context::tls_server),
          acceptor_(context_, {asio::ip::make_address("127.0.0.1"), 0}) {
        tls_.use_certificate_chain_file(certificate);
        tls_.use_private_key_file(key, asio::ssl::context::pem);
        thread_ = std::thread([this] { serve(); });
    }
    ~TlsTokenServer() {
        stopping_ = true;
        boost::system::error_code ignored;
        asio::ip::tcp::socket wake(context_);
        wake.connect(acceptor_.local_endpoint(), ignored);
        thread_.join();
    }

    unsigned short port() const { return acceptor_.local_endpoint().port(); }
    int tokenRequests() const { return tokenRequests_; }

private:
    void serve() {
        while (!stopping_) {
            asio::ip::tcp::socket socket(context_);
            boost::system::error_code error;
            acceptor_.accept(socket, error);
            if (error || stopping_) {
                continue;
            }
            beast::ssl_stream<asio::ip::tcp::socket> stream(std::move(socket), tls_);
            stream.handshake(asio::ssl::stream_base::server, error);
            if (error) {
                continue;
            }
            beast::flat_buffer buffer;
            http::request<http::string_body> request;
            http::read(stream, buffer, request, error);
            if (error) {
                continue;
            }
            tokenRequests_ += request.method() == http::verb::post ? 1 : 0;
            http::response<http::string_body> response{http::status::ok, 11};
            response.body() = R"({"status":"00000","data":{"token":"tls-token","expireTime":)" +
                              std::to_string(std::time(nullptr) + 3600) + "}}";
            response.prepare_payload();
            http::write(stream, response, error);
        }
    }

    asio::io_context context_;
    asio::ssl::context tls_;
    asio::ip::tcp::acceptor acceptor_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> tokenRequests_{0};
    std::thread thread_;
};

bool makeCertificate(const QString& folder, const QString& name) {
    QProcess openssl;
    openssl.start("openssl",
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                   "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                   folder + "/" + name + ".key", "-out", folder + "/" + name + ".pem"});
    return openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit &&
           openssl.exitCode() == 0;
}

// The token request goes over TLS when the configured URL says https, and only to a peer whose
// certificate the trust store, or the program's extra authority, vouches for.
TEST(TlsTokenRequest, ReachesOnlyAVerifiedPeer) {
    QTemporaryDir folder;
    ASSERT_TRUE(makeCertificate(folder.path(), "trusted"));
    ASSERT_TRUE(makeCertificate(folder.path(), "extra"));
    ASSERT_TRUE(makeCertificate(folder.path(), "stranger"));
    // Read when the library makes its one TLS context, at its first TLS request.
    ::setenv("SSL_CERT_FILE", (folder.path() + "/trusted.pem").toLocal8Bit().constData(), 1);
    ::setenv("SONARA_EXTRA_CA_FILE", (folder.path() + "/extra.pem").toLocal8Bit().constData(), 1);
    setStoragePath(folder.path().toStdString().c_str());
    ParamsHolder holder;
    holder.params.evaluateMode = 1;

    for (const auto& [name, reached] :
         {std::pair{"stranger", false}, std::pair{"trusted", true}, std::pair{"extra", true}}) {
        const QString base = folder.path() + "/" + name;
        TlsTokenServer server((base + ".pem").toStdString(), (base + ".key").toStdString());
        setServerAPI(("https://127.0.0.1:" + std::to_string(server.port())).c_str());
        // An app of its own for each peer, so that no token cached before stands in.
        const std::string app = std::string("tls-") + name;
        CallbackLog log;
        char* id = log.start(app.c_str(), "secret", &holder.params);
        EXPECT_EQ(id, nullptr);
        std::free(id);
        EXPECT_EQ(server.tokenRequests(), reached ? 1 : 0) << name;
        std::ifstream cache(folder.path().toStdString() + "/zh-cmn-Hans-CN_" + app + ".tmp");
        EXPECT_EQ(cache.is_open(), reached) << name;
    }
}

}  // namespace
