#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include "soe_token_service.h"
#include "standin_state.h"

// The vendor's online evaluation on /soe/<lang>/<mode>/v2/ws: a WebSocket that takes the start
// message, the audio (Opus frames or MP3 pieces) and the stop message, and answers
// "EvaluationStarted", the scores as "EvaluationResult" (through the engine stand-in's scoring)
// and "EvaluationCompleted", or "EvaluationError" with the service's status. A script for the
// path replaces the answers after the start with its body: one message, or an array of them.
struct SoeOnlineService {
    SoeTokenService& tokens;
    StandinState& state;
    std::filesystem::path modelFolder;  // <lang>/config below it

    static bool handles(const std::string& target);
    // Takes over the connection of `request`, the handshake already read, and serves it to its
    // end without blocking, dropping it after `idleTimeout` of silence. Gives the reply to send
    // instead when there is no evaluation at the path or no bearer token; the stream is then
    // left as it was.
    // Stream: a boost::beast::tcp_stream or an ssl_stream over one.
    template <typename Stream>
    std::optional<StandinReply> serve(
        Stream& stream, boost::beast::http::request<boost::beast::http::string_body> request,
        std::chrono::milliseconds idleTimeout);
};
