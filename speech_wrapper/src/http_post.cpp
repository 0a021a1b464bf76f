#include "http_post.h"

#include <utility>  // Boost 1.74's awaitable needs std::exchange declared first.

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include "settings.h"
#include "tls_client.h"

namespace quillon {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::use_awaitable;

template <typename Stream>
asio::awaitable<std::string> sendAndReceive(Stream& stream,
                                            const http::request<http::string_body>& req) {
    co_await http::async_write(stream, req, use_awaitable);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    co_await http::async_read(stream, buffer, response, use_awaitable);
    co_return std::move(response.body());
}

asio::awaitable<std::string> postOnce(UrlParts url, std::string body,
                                      std::chrono::seconds connectLimit) {
    const auto executor = co_await asio::this_coro::executor;
    asio::ip::tcp::resolver resolver(executor);
    const auto endpoints =
        co_await resolver.async_resolve(url.address.host, url.portOrDefault(), use_awaitable);

    http::request<http::string_body> req{http::verb::post, url.target, 11};
    req.set(http::field::host, url.address.authority());
    req.set(http::field::content_type, "application/json");
    req.body() = std::move(body);
    req.prepare_payload();

    if (!url.address.secure) {
        beast::tcp_stream stream(executor);
        stream.expires_after(connectLimit);
        co_await stream.async_connect(endpoints, use_awaitable);
        stream.expires_never();
        co_return co_await sendAndReceive(stream, req);
    }
    beast::ssl_stream<beast::tcp_stream> stream(executor, tlsClientContext());
    expectPeer(stream.native_handle(), url.address.host);
    beast::get_lowest_layer(stream).expires_after(connectLimit);
    co_await beast::get_lowest_layer(stream).async_connect(endpoints, use_awaitable);
    co_await stream.async_handshake(asio::ssl::stream_base::client, use_awaitable);
    beast::get_lowest_layer(stream).expires_never();
    co_return co_await sendAndReceive(stream, req);
}

}  // namespace

HttpPostResult postJson(const std::string& url, const std::string& body,
                        std::chrono::seconds connectLimit, std::chrono::seconds totalLimit) {
    const auto parts = splitUrl(url);
    if (!parts) {
        return {std::nullopt, "invalid URL " + url};
    }
    HttpPostResult result;
    asio::io_context context;
    bool finished = false;
    asio::co_spawn(context, postOnce(*parts, body, connectLimit),
                   [&](std::exception_ptr failure, std::string text) {
                       finished = true;
                       if (!failure) {
                           result.body = std::move(text);
                           return;
                       }
                       try {
                           std::rethrow_exception(failure);
                       } catch (const std::exception& e) {
                           result.error = e.what();
                       }
                   });
    const auto deadline = std::chrono::steady_clock::now() + totalLimit;
    while (!finished && context.run_one_until(deadline) > 0) {
    }
    if (!finished) {
        result.error = "request timed out";
    }
    return result;
}

}  // namespace quillon
