#include "standin_connection.h"

#include <cctype>
#include <concepts>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <nlohmann/json.hpp>

#include "soe_online_evaluation.h"
#include "standin_router.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

namespace {

IncomingRequest toIncoming(const http::request<http::string_body>& request) {
    IncomingRequest incoming{
        std::string(request.method_string()), std::string(request.target()), {}, request.body()};
    for (const auto& field : request) {
        std::string name(field.name_string());
        for (char& c : name) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        incoming.headers[name] = std::string(field.value());
    }
    return incoming;
}

StandinReply refusal(int status, const std::string& message) {
    return {status,
            "application/json",
            nlohmann::json{{"code", status}, {"msg", message}}.dump(),
            {},
            0,
            false};
}

// Read errors that mean the peer sent something that is not HTTP, as opposed to leaving.
bool isMalformedRequest(const beast::error_code& error) {
    return error.category() == beast::error_code(http::error::bad_method).category() &&
           error != http::error::end_of_stream && error != http::error::partial_message;
}

// One connection's requests over a plain or a TLS stream.
template <typename Stream>
class HttpSession : public std::enable_shared_from_this<HttpSession<Stream>> {
public:
    template <typename... StreamArguments>
    HttpSession(StandinRouter& router, SoeOnlineService& online, const ConnectionLimits& limits,
                StreamArguments&&... streamArguments)
        : stream_(std::forward<StreamArguments>(streamArguments)...),
          delay_(stream_.get_executor()),
          router_(router),
          online_(online),
          limits_(limits) {}

    // A peer that does not complete the TLS handshake in time, or fails it, is dropped.
    void handshake() requires std::same_as<Stream, TlsStream> {
        lowest().expires_after(limits_.readTimeout);
        stream_.async_handshake(asio::ssl::stream_base::server, [self = this->shared_from_this()](
                                                                    beast::error_code error) {
            if (error) {
                logConnectionFailure("TLS handshake", beast::system_error(error));
                return;
            }
            self->readRequest();
        });
    }

    void readRequest() {
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(limits_.headerBytes));
        parser_->body_limit(limits_.bodyBytes);
        lowest().expires_after(limits_.readTimeout);
        http::async_read(stream_, buffer_, *parser_,
                         [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                             self->guarded([&] { self->onRead(error); });
                         });
    }

private:
    beast::tcp_stream& lowest() { return beast::get_lowest_layer(stream_); }

    // An exception in a step is logged and answered with a 500; the connection then ends.
    template <typename Step>
    void guarded(Step&& step) {
        try {
            step();
        } catch (const std::exception& error) {
            logConnectionFailure("request", error);
            if (!writing_ && lowest().socket().is_open()) {
                respond(refusal(500, "the stand-in failed on this request"), false);
            }
        }
    }

    void onRead(const beast::error_code& error) {
        // Limits are enforced by the parser as soon as the header shows them, before the
        // body is read.
        if (error == http::error::header_limit) {
            return respond(refusal(431, "the request header is too large"), false);
        }
        if (error == http::error::body_limit) {
            return respond(refusal(413, "the request body is too large"), false);
        }
        if (isMalformedRequest(error)) {
            return respond(refusal(400, "malformed request"), false);
        }
        if (error) {
            return;  // gone, reset or silent too long
        }
        http::request<http::string_body> request = parser_->release();
        version_ = request.version();
        const bool keepAlive = request.keep_alive();
        const IncomingRequest incoming = toIncoming(request);
        if (beast::websocket::is_upgrade(request) && SoeOnlineService::handles(incoming.target)) {
            if (auto refused = StandinRouter::refuseUndecodable(incoming)) {
                return respond(*refused, false);
            }
            if (auto refused = online_.serve(stream_, std::move(request), limits_.readTimeout)) {
                respond(*refused, false);
            }
            return;
        }
        respond(router_.handle(incoming), keepAlive);
    }

    void respond(StandinReply reply, bool keepAlive) {
        if (reply.delayMs <= 0) {
            return send(reply, keepAlive);
        }
        delay_.expires_after(std::chrono::milliseconds(reply.delayMs));
        delay_.async_wait([self = this->shared_from_this(), reply = std::move(reply),
                           keepAlive](beast::error_code error) {
            if (!error) {
                self->guarded([&] { self->send(reply, keepAlive); });
            }
        });
    }

    void send(const StandinReply& reply, bool keepAlive) {
        beast::error_code ignored;
        if (reply.closeWithoutReply) {
            lowest().socket().shutdown(tcp::socket::shutdown_both, ignored);
            return;
        }
        response_ = {static_cast<http::status>(reply.status), version_};
        response_.set(http::field::server, "sonara-standin");
        response_.set(http::field::content_type, reply.contentType);
        for (const auto& [name, value] : reply.headers) {
            response_.set(name, value);
        }
        response_.body() = reply.body;
        response_.keep_alive(keepAlive);
        response_.prepare_payload();
        // A HEAD reply announces the length of the body it leaves out.
        if (const auto length = reply.headers.find("Content-Length");
            length != reply.headers.end()) {
            response_.set(http::field::content_length, length->second);
        }
        writing_ = true;
        lowest().expires_after(limits_.readTimeout);
        http::async_write(stream_, response_,
                          [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                              self->writing_ = false;
                              self->guarded([&] { self->onWritten(error); });
                          });
    }

    void onWritten(const beast::error_code& error) {
        if (error) {
            return;
        }
        if (response_.keep_alive()) {
            return readRequest();
        }
        if constexpr (std::same_as<Stream, TlsStream>) {
            // The peer learns that the reply is complete from TLS's own closing message.
            lowest().expires_after(limits_.readTimeout);
            stream_.async_shutdown([self = this->shared_from_this()](beast::error_code) {});
        } else {
            beast::error_code ignored;
            lowest().socket().shutdown(tcp::socket::shutdown_send, ignored);
            drainThenClose();
        }
    }

    // Closing with unread bytes resets the connection, and the peer may lose the reply with it:
    // what it still sends (up to a bound) is read and dropped until it closes too.
    void drainThenClose() {
        if (drained_ >= kDrainBytes) {
            return;
        }
        buffer_.clear();
        lowest().expires_after(limits_.readTimeout);
        stream_.async_read_some(
            buffer_.prepare(kDrainChunkBytes),
            [self = this->shared_from_this()](beast::error_code error, std::size_t bytes) {
                if (!error) {
                    self->drained_ += bytes;
                    self->drainThenClose();
                }
            });
    }

    static constexpr std::size_t kDrainChunkBytes = 16 * 1024;
    static constexpr std::size_t kDrainBytes = 1024 * 1024;

    Stream stream_;
    beast::flat_buffer buffer_;
    asio::steady_timer delay_;
    std::optional<http::request_parser<http::string_body>> parser_;
    http::response<http::string_body> response_;
    unsigned version_ = 11;
    bool writing_ = false;
    std::size_t drained_ = 0;
    StandinRouter& router_;
    SoeOnlineService& online_;
    const ConnectionLimits& limits_;
};

}  // namespace

void serveConnection(tcp::socket socket, StandinRouter& router, SoeOnlineService& online,
                     const ConnectionLimits& limits) {
    std::make_shared<HttpSession<beast::tcp_stream>>(router, online, limits, std::move(socket))
        ->readRequest();
}

void serveTlsConnection(tcp::socket socket, asio::ssl::context& tls, StandinRouter& router,
                        SoeOnlineService& online, const ConnectionLimits& limits) {
    std::make_shared<HttpSession<TlsStream>>(router, online, limits, std::move(socket), tls)
        ->handshake();
}

void logConnectionFailure(std::string_view where, const std::exception& error) {
    // One write, so that the lines of several workers do not interleave.
    std::cerr << ("sonara_standin_services: " + std::string(where) + " failed: " + error.what() +
                  "\n")
              << std::flush;
}
