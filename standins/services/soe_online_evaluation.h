#pragma once

#include <filesystem>

#include <boost/asio/ip/tcp.hpp>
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
    // Serves one upgraded connection to its end; the request is the handshake already read.
    void serve(boost::asio::ip::tcp::socket socket,
               const boost::beast::http::request<boost::beast::http::string_body>& request);
};
