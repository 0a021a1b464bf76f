#include "ws_channel.h"

#include <utility>  // Boost 1.74's awaitable needs std::exchange declared first.

#include <atomic>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "tls_client.h"

namespace quillon {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using asio::use_awaitable;

using PlainWs = websocket::stream<beast::tcp_stream>;
using TlsWs = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

std::string errorText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

template <typename Ws>
class BeastWsChannel final : public WsChannel {
public:
    BeastWsChannel() : ws_(makeStream()) {}

    ~BeastWsChannel() override {
        if (reader_.joinable()) {
            if (reader_.get_id() == std::this_thread::get_id()) {
                reader_.detach();
            } else {
                asio::post(context_, [this] { closeSocket(); });
                reader_.join();
            }
        }
    }

    WsOpenResult open(const UrlParts& url, const Headers& headers,
                      std::chrono::seconds handshakeLimit) override {
        WsOpenResult result;
        bool finished = false;
        websocket::response_type response;
        asio::co_spawn(context_, handshake(url, headers, handshakeLimit, response),
                       [&](std::exception_ptr failure) {
                           finished = true;
                           if (failure) {
                               result.error = errorText(failure);
                           }
                       });
        // Run until the handshake ends: the stream's own timers may still be pending.
        const auto deadline =
            std::chrono::steady_clock::now() + handshakeLimit + std::chrono::seconds(1);
        while (!finished && context_.run_one_until(deadline) > 0) {
        }
        context_.restart();
        if (!finished) {
            closeSocket();
            while (!finished && context_.run_one() > 0) {
            }
            context_.restart();
            result.error = "websocket handshake timed out";
        }
        if (result.error) {
            result.httpStatus = static_cast<int>(response.result_int());
        }
        return result;
    }

    std::string localAddress() const override {
        boost::system::error_code error;
        const auto endpoint = beast::get_lowest_layer(ws_).socket().local_endpoint(error);
        if (error) {
            return {};
        }
        const std::string host = endpoint.address().to_string();
        return (endpoint.address().is_v6() ? "[" + host + "]" : host) + ":" +
               std::to_string(endpoint.port());
    }

    Error sendText(std::string text) override { return send(Outgoing{std::move(text), {}, false}); }

    Error sendBinary(Bytes data) override { return send(Outgoing{{}, std::move(data), true}); }

    void expectReply(std::chrono::milliseconds wait) override {
        if (!readerRunning_) {
            pendingReplyWait_ = wait;
            return;
        }
        std::lock_guard lock(stateMutex_);
        if (!socketClosed_) {
            asio::post(context_, [this, wait] { armReplyTimer(wait); });
        }
    }

    void startReader(MessageHandler onMessage, std::function<void(bool timedOut)> closed,
                     std::shared_ptr<void> keepAlive) override {
        guard_.emplace(context_.get_executor());
        readerRunning_ = true;
        if (pendingReplyWait_) {
            armReplyTimer(*pendingReplyWait_);
        }
        asio::co_spawn(context_, readLoop(std::move(onMessage)),
                       [this, closed = std::move(closed)](std::exception_ptr) {
                           closeSocket();
                           replyTimer_.cancel();
                           {
                               std::lock_guard lock(stateMutex_);
                               socketClosed_ = true;
                               guard_.reset();
                           }
                           closed(replyOverdue_);
                       });
        reader_ = std::thread([this, keepAlive = std::move(keepAlive)] { context_.run(); });
    }

private:
    struct Outgoing {
        std::string text;
        Bytes binary;
        bool isBinary = false;
        std::shared_ptr<std::promise<Error>> written = std::make_shared<std::promise<Error>>();
    };

    Ws makeStream() {
        if constexpr (std::is_same_v<Ws, TlsWs>) {
            return Ws(context_, tlsClientContext());
        } else {
            return Ws(context_);
        }
    }

    asio::awaitable<void> handshake(UrlParts url, Headers headers, std::chrono::seconds limit,
                                    websocket::response_type& response) {
        asio::ip::tcp::resolver resolver(context_);
        const auto endpoints =
            co_await resolver.async_resolve(url.address.host, url.portOrDefault(), use_awaitable);
        auto& tcp = beast::get_lowest_layer(ws_);
        tcp.expires_after(limit);
        co_await tcp.async_connect(endpoints, use_awaitable);
        if constexpr (std::is_same_v<Ws, TlsWs>) {
            expectPeer(ws_.next_layer().native_handle(), url.address.host);
            co_await ws_.next_layer().async_handshake(asio::ssl::stream_base::client,
                                                      use_awaitable);
        }
        tcp.expires_never();
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = limit;
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        ws_.set_option(timeouts);
        ws_.set_option(websocket::stream_base::decorator(
            [headers = std::move(headers)](websocket::request_type& request) {
                for (const auto& [name, value] : headers) {
                    request.set(name, value);
                }
            }));
        co_await ws_.async_handshake(response, url.address.authority(), url.target, use_awaitable);
    }

    asio::awaitable<void> readLoop(MessageHandler onMessage) {
        for (;;) {
            beast::flat_buffer buffer;
            co_await ws_.async_read(buffer, use_awaitable);
            replyTimer_.cancel();
            onMessage(beast::buffers_to_string(buffer.data()));
        }
    }

    asio::awaitable<void> drainQueue() {
        while (!queue_.empty()) {
            Outgoing& next = queue_.front();
            Error error;
            try {
                ws_.binary(next.isBinary);
                if (next.isBinary) {
                    co_await ws_.async_write(asio::buffer(next.binary), use_awaitable);
                } else {
                    co_await ws_.async_write(asio::buffer(next.text), use_awaitable);
                }
            } catch (const std::exception& e) {
                error = e.what();
            }
            next.written->set_value(error);
            queue_.pop_front();
        }
        writing_ = false;
    }

    // Runs on the reader's thread (or on the caller's before the reader starts).
    void enqueue(Outgoing message) {
        queue_.push_back(std::move(message));
        if (!writing_) {
            writing_ = true;
            asio::co_spawn(context_, drainQueue(), [](std::exception_ptr) {});
        }
    }

    Error send(Outgoing message) {
        auto written = message.written->get_future();
        if (!readerRunning_) {
            enqueue(std::move(message));
            while (written.wait_for(std::chrono::seconds(0)) != std::future_status::ready &&
                   context_.run_one() > 0) {
            }
            context_.restart();
            return written.get();
        }
        if (context_.get_executor().running_in_this_thread()) {
            // A callback that sends: the write completes after the callback returns.
            enqueue(std::move(message));
            return std::nullopt;
        }
        {
            std::lock_guard lock(stateMutex_);
            if (socketClosed_) {
                return "websocket closed";
            }
            asio::post(context_, [this, message = std::move(message)]() mutable {
                enqueue(std::move(message));
            });
        }
        return written.get();
    }

    // Runs on the reader's thread; a new wait replaces the one pending.
    void armReplyTimer(std::chrono::milliseconds wait) {
        replyTimer_.expires_after(wait);
        replyTimer_.async_wait([this](const boost::system::error_code& error) {
            if (!error) {
                replyOverdue_ = true;
                closeSocket();
            }
        });
    }

    void closeSocket() {
        boost::system::error_code ignored;
        beast::get_lowest_layer(ws_).socket().shutdown(asio::ip::tcp::socket::shutdown_both,
                                                       ignored);
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

    asio::io_context context_;
    Ws ws_;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> guard_;
    asio::steady_timer replyTimer_{context_};
    std::optional<std::chrono::milliseconds> pendingReplyWait_;
    bool replyOverdue_ = false;
    std::deque<Outgoing> queue_;
    bool writing_ = false;
    std::atomic<bool> readerRunning_{false};
    std::mutex stateMutex_;
    bool socketClosed_ = false;
    std::thread reader_;
};

}  // namespace

std::unique_ptr<WsChannel> WsChannel::create(bool secure) {
    if (secure) {
        return std::make_unique<BeastWsChannel<TlsWs>>();
    }
    return std::make_unique<BeastWsChannel<PlainWs>>();
}

}  // namespace quillon
