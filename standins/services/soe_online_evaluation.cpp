#include "soe_online_evaluation.h"

#include <optional>
#include <sstream>

#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "audio_profile.h"
#include "engine_model.h"
#include "reference_text.h"
#include "score_pins.h"
#include "soe_online_audio.h"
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

class SoeEvaluationConnection {
public:
    SoeEvaluationConnection(websocket::stream<boost::asio::ip::tcp::socket>& socket,
                            SoeOnlineService& service, std::string path, soe::EngineModel model,
                            SoeTokenService::TokenState token)
        : socket_(socket),
          service_(service),
          path_(std::move(path)),
          model_(std::move(model)),
          token_(token) {}

    void run() {
        const std::optional<std::string> start = readText();
        if (!start) {
            return;
        }
        if (const auto failure = acceptStart(*start)) {
            send(soeFailureMessage("EvaluationError", *failure));
            return;
        }
        if (auto script = service_.state.takeScript(path_)) {
            sendScripted(script->body);
            return;
        }
        send({{"header", soeHeader("EvaluationStarted")}});
        if (const auto failure = receiveAudio()) {
            send(soeFailureMessage("EvaluationError", *failure));
            return;
        }
        if (const auto failure = evaluate()) {
            send(soeFailureMessage("EvaluationError", *failure));
            return;
        }
        send({{"header", soeHeader("EvaluationCompleted")}});
    }

private:
    std::optional<std::string> readText() {
        for (;;) {
            beast::flat_buffer buffer;
            beast::error_code error;
            socket_.read(buffer, error);
            if (error) {
                return std::nullopt;
            }
            std::string text = beast::buffers_to_string(buffer.data());
            if (socket_.got_text()) {
                service_.state.record({"WS", path_, "", {}, text});
                return text;
            }
            std::string decodeError;
            if (audio_ && !audio_->add(text, decodeError) && !audioError_) {
                audioError_ = EvaluationFailure{kBadAudio, decodeError};
            }
        }
    }

    void send(const json& message) {
        beast::error_code error;
        socket_.text(true);
        socket_.write(boost::asio::buffer(message.dump()), error);
    }

    void sendScripted(const std::string& body) {
        const json messages = json::parse(body, nullptr, false);
        if (!messages.is_array()) {
            beast::error_code error;
            socket_.text(true);
            socket_.write(boost::asio::buffer(body), error);
            return;
        }
        for (const json& message : messages) {
            send(message);
        }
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

    std::optional<EvaluationFailure> receiveAudio() {
        for (;;) {
            const std::optional<std::string> text = readText();
            if (!text) {
                return EvaluationFailure{kBadStartMessage, "the socket closed before the stop"};
            }
            const json message = json::parse(*text, nullptr, false);
            if (message.is_object() && message.contains("header") &&
                message["header"].is_object() &&
                message["header"].value("name", "") == "StopEvaluation") {
                break;
            }
        }
        if (audioError_) {
            return audioError_;
        }
        return std::nullopt;
    }

    std::optional<EvaluationFailure> evaluate() {
        std::vector<int16_t> samples;
        int sampleRate = 16000;
        std::string error;
        if (!audio_->finish(samples, sampleRate, error)) {
            return EvaluationFailure{kBadAudio, error};
        }
        soe::ScorePins pins;
        if (!soe::loadScorePins(pins, error)) {
            return EvaluationFailure{kBadAudio, error};
        }
        const soe::AudioProfile audio = soe::profileAudio(samples, sampleRate, model_.frameMs);
        json result = soe::scoreUtterance(*reference_, audio, model_, pins);
        if (result["integrity"].get<int>() == 0) {
            send(soeFailureMessage("EvaluationWarning", {kNoSpeech, "no speech heard"}));
        }
        json request = payload_;
        request.erase("params");
        request["params"] = payload_["params"];
        result["params"] = {{"connection", {{"online", true}, {"sdk", "windows"}}},
                            {"request", request}};
        send({{"header", soeHeader("EvaluationResult")}, {"payload", {{"result", result}}}});
        return std::nullopt;
    }

    websocket::stream<boost::asio::ip::tcp::socket>& socket_;
    SoeOnlineService& service_;
    std::string path_;
    soe::EngineModel model_;
    SoeTokenService::TokenState token_;
    json payload_;
    std::optional<soe::ReferenceText> reference_;
    std::optional<SoeOnlineAudio> audio_;
    std::optional<EvaluationFailure> audioError_;
};

void refuseHandshake(boost::asio::ip::tcp::socket& socket, unsigned version, http::status status,
                     const std::string& message) {
    http::response<http::string_body> response{status, version};
    response.set(http::field::content_type, "application/json");
    response.body() = json{
        {"status", std::to_string(static_cast<unsigned>(status))},
        {"message",
         message}}.dump();
    response.keep_alive(false);
    response.prepare_payload();
    beast::error_code error;
    http::write(socket, response, error);
    socket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, error);
}

}  // namespace

bool SoeOnlineService::handles(const std::string& target) {
    return pathOfTarget(target).rfind("/soe/", 0) == 0;
}

void SoeOnlineService::serve(boost::asio::ip::tcp::socket socket,
                             const http::request<http::string_body>& request) {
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
        refuseHandshake(socket, request.version(), http::status::not_found,
                        "no evaluation at " + path);
        return;
    }
    const std::string authorization(request[http::field::authorization]);
    constexpr std::string_view kBearer = "Bearer ";
    if (authorization.rfind(kBearer, 0) != 0 || authorization.size() == kBearer.size()) {
        refuseHandshake(socket, request.version(), http::status::unauthorized,
                        "a bearer token is needed");
        return;
    }
    const SoeTokenService::TokenState token = tokens.check(authorization.substr(kBearer.size()));

    websocket::stream<boost::asio::ip::tcp::socket> ws(std::move(socket));
    ws.read_message_max(16 * 1024 * 1024);
    beast::error_code acceptError;
    ws.accept(request, acceptError);
    if (acceptError) {
        return;
    }
    SoeEvaluationConnection(ws, *this, path, std::move(*model), token).run();
    ws.close(websocket::close_code::normal, acceptError);
}
