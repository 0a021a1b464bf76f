#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket.hpp>

#include "quillon.h"
#include "quillon_harness.h"

namespace {

namespace asio = boost::asio;
namespace websocket = boost::beast::websocket;
using asio::ip::tcp;

// A loopback service that accepts one connection and then never says a word: right after the
// TCP accept, or after answering the WebSocket handshake.
class SilentService {
public:
    explicit SilentService(bool answerHandshake)
        : acceptor_(io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
        acceptor_.async_accept(
            [this, answerHandshake](boost::system::error_code error, tcp::socket socket) {
                if (error) {
                    return;
                }
                if (!answerHandshake) {
                    held_.emplace(std::move(socket));
                    return;
                }
                ws_ = std::make_unique<websocket::stream<tcp::socket>>(std::move(socket));
                ws_->async_accept([](boost::system::error_code) {});
            });
        thread_ = std::thread([this] { io_.run(); });
    }

    ~SilentService() {
        io_.stop();
        thread_.join();
    }

    std::string url() const {
        return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port());
    }

private:
    asio::io_context io_;
    tcp::acceptor acceptor_;
    std::optional<tcp::socket> held_;
    std::unique_ptr<websocket::stream<tcp::socket>> ws_;
    std::thread thread_;
};

struct SilenceCase {
    const char* name;
    bool answerHandshake;
};

void PrintTo(const SilenceCase& c, std::ostream* out) {
    *out << c.name;
}

class SilentOnlineService : public ::testing::TestWithParam<SilenceCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(storage_.isValid());
        setStoragePath(storage_.path().toStdString().c_str());
        setI18n("en");
        // A valid cached token, so that the silent service is the only peer.
        std::ofstream(storage_.filePath("zh-cmn-Hans-CN_app-1.tmp").toStdString())
            << R"({"status":"00000","data":{"token":"cached","expireTime":)"
            << std::time(nullptr) + 3600 << "}}";
    }

    QTemporaryDir storage_;
};

TEST_P(SilentOnlineService, EndsWithConnectionLostAfterTheResponseTimeOut) {
    SilentService service(GetParam().answerHandshake);
    setServerAPI(service.url().c_str());
    ParamsHolder holder;
    holder.params.evaluateMode = 1;
    holder.params.responseTimeout = 1;

    CallbackLog log;
    char* id = log.start("app-1", "secret-1", &holder.params);
    EXPECT_EQ(id != nullptr, GetParam().answerHandshake);
    ASSERT_TRUE(log.waitFor("error", 1));
    const auto events = log.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, "23111");
    EXPECT_EQ(events[0].text, "Connection lost");
    if (id != nullptr) {
        // The connection ended: its id is no longer served.
        log.stop(id);
        EXPECT_EQ(log.events().size(), 1u);
    }
    std::free(id);
}

INSTANTIATE_TEST_SUITE_P(Services, SilentOnlineService,
                         ::testing::Values(SilenceCase{"SilentAfterAccept", false},
                                           SilenceCase{"SilentAfterHandshake", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
