#include "soe_online_evaluation.h"

#include <deque>
#include <memory>
#include <optional>
#include <sstream>

#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/stream_traits.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "audio_profile.h"
#include "engine_model.h"
#include "reference_text.h"
#include "score_pins.h"
#include "soe_online_audio.h"
#include "standin_connection.h"
#include "utterance_scorer.h"

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using nlohmann::json;

namespace {

constexpr const char* kTokenInvalid = "11002";
constexpr const char* kTokenExpired = "11004";
constexpr const char* kBadStartMessage = "11008";
constexpr const char* kBadAudio = "11010";
constexpr const char* kNoSpeech = "12001";

struct EvaluationFailure {
    std::string status;
    std::string statusText;
};

json soeHeader(const std::string& name) {
    return {{"name", name},
            {"namespace", "SpeechEvaluator"},
            {"status", "00000"},
            {"statusText", "success"}};
}

json soeFailureMessage(const std::string& name, const EvaluationFailure& failure) {
    json header = soeHeader(name);
    header["status"] = failure.status;
    header["statusText"] = failure.statusText;
    return {{"header", header}};
}

// "/soe/<lang>/<mode>/v2/ws" split into language and mode.
bool splitEvaluationPath(const std::string& path, std::string& lang, std::string& mode) {
    std::vector<std::string> parts;
    std::stringstream stream(path);
    std::string part;
    while (std::getline(stream, part, '/')) {
        parts.push_back(part);
    }
    if (parts.size() != 6 || !parts[0].empty() || parts[1] != "soe" || parts[2].empty() ||
        parts[3].empty() || parts[4] != "v2" || parts[5] != "ws" ||
        parts[2].find("..") != std::string::npos) {
        return false;
    }
    lang = parts[2];
    mode = parts[3];
    return true;
}

std::string pathOfTarget(const std::string& target) {
    return target.substr(0, target.find('?'));
}

bool isStopMessage(const std::string& text) {
    const json message = json::parse(text, nullptr, false);
    return message.is_object() && message.contains("header") && message["header"].is_object() &&
           message["header"].value("name", "") == "StopEvaluation";
}

// One evaluation socket: the start message, the audio up to the stop message, then the
// answers, each step started by the one before it so that no thread waits on the peer.
template <typename Stream>
class SoeEvaluationConnection
    : public std::enable_shared_from_this<SoeEvaluationConnection<Stream>> {
public:
    SoeEvaluationConnection(Stream stream, SoeOnlineService& service, std::string path,
                            soe::EngineModel model, SoeTokenService::TokenState token)
        : socket_(std::move(stream)),
          service_(service),
          path_(std::move(path)),
          model_(std::move(model)),
          token_(token) {}

    void start(http::request<http::string_body> handshake, std::chrono::milliseconds idleTimeout) {
        handshake_ = std::move(handshake);
        // The WebSocket keeps time itself from here.
        beast::get_lowest_layer(socket_).expires_never();
        socket_.set_option(websocket::stream_base::timeout{idleTimeout, idleTimeout, false});
        socket_.read_message_max(16 * 1024 * 1024);
        socket_.async_accept(
            handshake_, [self = this->shared_from_this()](beast::error_code error) {
                if (!error) {
                    self->guarded([&] { self->readText(&SoeEvaluationConnection::onStart); });
                }
            });
    }

private:
    using TextStep = void (SoeEvaluationConnection::*)(const std::string&);

    template <typename Step>
    void guarded(Step&& step) {
        try {
            step();
        } catch (const std::exception& error) {
            logConnectionFailure("evaluation socket", error);
        }
    }

    // Reads up to the next text message, feeding binary ones to the audio; a closed, silent or
    // broken socket ends the connection here.
    void readText(TextStep next) {
        buffer_.clear();
        socket_.async_read(
            buffer_, [self = this->shared_from_this(), next](beast::error_code error, std::size_t) {
                if (!error) {
                    self->guarded([&] { self->onMessage(next); });
                }
            });
    }

    void onMessage(TextStep next) {
        std::string text = beast::buffers_to_string(buffer_.data());
        if (!socket_.got_text()) {
            std::string decodeError;
            if (audio_ && !audio_->add(text, decodeError) && !audioError_) {
                audioError_ = EvaluationFailure{kBadAudio, decodeError};
            }
            return readText(next);
        }
        service_.state.record({"WS", path_, "", {}, text});
        (this->*next)(text);
    }

    void onStart(const std::string& text) {
        if (const auto failure = acceptStart(text)) {
            return finish({soeFailureMessage("EvaluationError", *failure).dump()});
        }
        if (auto script = service_.state.takeScript(path_)) {
            return finish(scriptedMessages(script->body));
        }
        write({json{{"header", soeHeader("EvaluationStarted")}}.dump()},
              &SoeEvaluationConnection::onAudioText);
    }

    void onAudioText(const std::string& text) {
        if (!isStopMessage(text)) {
            return readText(&SoeEvaluationConnection::onAudioText);
        }
        if (audioError_) {
            return finish({soeFailureMessage("EvaluationError", *audioError_).dump()});
        }
        finish(evaluate());
    }

    static std::vector<std::string> scriptedMessages(const std::string& body) {
        const json messages = json::parse(body, nullptr, false);
        if (!messages.is_array()) {
            return {body};
        }
        std::vector<std::string> texts;
        for (const json& message : messages) {
            texts.push_back(message.dump());
        }
        return texts;
    }

    std::optional<EvaluationFailure> acceptStart(const std::string& text) {
        if (token_ == SoeTokenService::TokenState::Unknown) {
            return EvaluationFailure{kTokenInvalid, "token invalid"};
        }
        if (token_ == SoeTokenService::TokenState::Expired) {
            return EvaluationFailure{kTokenExpired, "token expired"};
        }
        const json message = json::parse(text, nullptr, false);
        if (!message.is_object() || !message.contains("header") || !message["header"].is_object() ||
            message["header"].value("name", "") != "StartEvaluation" ||
            !message.contains("payload") || !message["payload"].is_object()) {
            return EvaluationFailure{kBadStartMessage, "the first message must be StartEvaluation"};
        }
        payload_ = message["payload"];
        const std::string format = payload_.value("format", "");
        if (format != "opus_raw" && format != "mp3") {
            return EvaluationFailure{kBadStartMessage, "unsupported format \"" + format + "\""};
        }
        if (!payload_.contains("params") || !payload_["params"].is_object() ||
            !payload_["params"].contains("refText") || !payload_["params"]["refText"].is_string()) {
            return EvaluationFailure{kBadStartMessage, "\"params\" needs the text \"refText\""};
        }
        std::string error;
        reference_ = soe::parseReferenceText(payload_["params"]["refText"].get<std::string>(),
                                             model_, error);
        if (!reference_) {
            return EvaluationFailure{kBadStartMessage, error};
        }
        audio_.emplace(format == "mp3" ? SoeOnlineAudio::Format::Mp3
                                       : SoeOnlineAudio::Format::OpusRaw);
        return std::nullopt;
    }

    // The answers to the stop message: the result (after a warning when no speech was heard)
    // and the completion, or the error.
    std::vector<std::string> evaluate() {
        std::vector<int16_t> samples;
        int sampleRate = 16000;
        std::string error;
        if (!audio_->finish(samples, sampleRate, error)) {
            return {soeFailureMessage("EvaluationError", {kBadAudio, error}).dump()};
        }
        soe::ScorePins pins;
        if (!soe::loadScorePins(pins, error)) {
            return {soeFailureMessage("EvaluationError", {kBadAudio, error}).dump()};
        }
        const soe::AudioProfile audio = soe::profileAudio(samples, sampleRate, model_.frameMs);
        json result = soe::scoreUtterance(*reference_, audio, model_, pins);
        std::vector<std::string> answers;
        if (result["integrity"].get<int>() == 0) {
            answers.push_back(
                soeFailureMessage("EvaluationWarning", {kNoSpeech, "no speech heard"}).dump());
        }
        json request = payload_;
        request.erase("params");
        request["params"] = payload_["params"];
        result["params"] = {{"connection", {{"online", true}, {"sdk", "windows"}}},
                            {"request", request}};
        answers.push_back(
            json{{"header", soeHeader("EvaluationResult")}, {"payload", {{"result", result}}}}
                .dump());
        answers.push_back(json{{"header", soeHeader("EvaluationCompleted")}}.dump());
        return answers;
    }

    // Sends `messages` in order, then reads on with `next`, or closes the socket without it.
    void write(std::vector<std::string> messages, std::optional<TextStep> next) {
        outgoing_.assign(std::make_move_iterator(messages.begin()),
                         std::make_move_iterator(messages.end()));
        next_ = next;
        writeNext();
    }

    void finish(std::vector<std::string> messages) { write(std::move(messages), std::nullopt); }

    void writeNext() {
        if (outgoing_.empty()) {
            if (next_) {
                return readText(*next_);
            }
            return socket_.async_close(websocket::close_code::normal,
                                       [self = this->shared_from_this()](beast::error_code) {});
        }
        socket_.text(true);
        socket_.async_write(
            boost::asio::buffer(outgoing_.front()),
            [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                if (!error) {
                    self->outgoing_.pop_front();
                    self->guarded([&] { self->writeNext(); });
                }
            });
    }

    websocket::stream<Stream> socket_;
    SoeOnlineService& service_;
    std::string path_;
    soe::EngineModel model_;
    SoeTokenService::TokenState token_;
    http::request<http::string_body> handshake_;
    beast::flat_buffer buffer_;
    std::deque<std::string> outgoing_;
    std::optional<TextStep> next_;
    json payload_;
    std::optional<soe::ReferenceText> reference_;
    std::optional<SoeOnlineAudio> audio_;
    std::optional<EvaluationFailure> audioError_;
};

StandinReply handshakeRefusal(http::status status, const std::string& message) {
    return {static_cast<int>(status),
            "application/json",
            json{{"status", std::to_string(static_cast<unsigned>(status))}, {"message", message}}
                .dump(),
            {},
            0,
            false};
}

}  // namespace

bool SoeOnlineService::handles(const std::string& target) {
    return pathOfTarget(target).rfind("/soe/", 0) == 0;
}

template <typename Stream>
std::optional<StandinReply> SoeOnlineService::serve(Stream& stream,
                                                    http::request<http::string_body> request,
                                                    std::chrono::milliseconds idleTimeout) {
    const std::string target(request.target());
    const std::string path = pathOfTarget(target);
    RecordedRequest recorded{"GET", path, target.substr(path.size()), {}, ""};
    for (const auto& field : request) {
        std::string name(field.name_string());
        for (char& c : name) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        recorded.headers[name] = std::string(field.value());
    }
    state.record(recorded);

    std::string lang;
    std::string mode;
    std::string error;
    std::optional<soe::EngineModel> model;
    if (splitEvaluationPath(path, lang, mode)) {
        model = soe::loadEngineModel(modelFolder / lang / "config", error);
    }
    if (!model) {
        return handshakeRefusal(http::status::not_found, "no evaluation at " + path);
    }
    const std::string authorization(request[http::field::authorization]);
    constexpr std::string_view kBearer = "Bearer ";
    if (authorization.rfind(kBearer, 0) != 0 || authorization.size() == kBearer.size()) {
        return handshakeRefusal(http::status::unauthorized, "a bearer token is needed");
    }
    const SoeTokenService::TokenState token = tokens.check(authorization.substr(kBearer.size()));
    std::make_shared<SoeEvaluationConnection<Stream>>(std::move(stream), *this, path,
                                                      std::move(*model), token)
        ->start(std::move(request), idleTimeout);
    return std::nullopt;
}

template std::optional<StandinReply> SoeOnlineService::serve(beast::tcp_stream&,
                                                             http::request<http::string_body>,
                                                             std::chrono::milliseconds);
template std::optional<StandinReply> SoeOnlineService::serve(beast::ssl_stream<beast::tcp_stream>&,
                                                             http::request<http::string_body>,
                                                             std::chrono::milliseconds);
