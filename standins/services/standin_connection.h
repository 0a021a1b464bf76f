#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include <boost/asio/ip/tcp.hpp>

namespace boost::asio::ssl {
class context;
}

class StandinRouter;
struct SoeOnlineService;

// What one connection may send before it is refused or dropped.
struct ConnectionLimits {
    std::size_t headerBytes = 16 * 1024;
    std::uint64_t bodyBytes = 64ull * 1024 * 1024;
    // For each read (and write): a peer that stays silent this long is dropped.
    std::chrono::milliseconds readTimeout{30000};
};

// Serves the requests of one accepted connection, one after another, without blocking the
// thread: until the peer closes, a read times out, or the connection becomes an evaluation
// socket. The socket's executor must be a strand when several threads run its context.
void serveConnection(boost::asio::ip::tcp::socket socket, StandinRouter& router,
                     SoeOnlineService& online, const ConnectionLimits& limits);

// The same over TLS with `tls`'s certificate, after the handshake; a peer that fails the
// handshake is dropped with one line on stderr.
void serveTlsConnection(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context& tls,
                        StandinRouter& router, SoeOnlineService& online,
                        const ConnectionLimits& limits);

// One line on stderr for work that failed with an exception; the server goes on.
void logConnectionFailure(std::string_view where, const std::exception& error);
