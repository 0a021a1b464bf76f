#include "online_connection.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "json_text.h"
#include "machine_identity.h"
#include "token_client.h"
#include "wrapper_log.h"

namespace quillon {
namespace {

constexpr std::chrono::seconds kHandshakeLimit{45};
// How long the service may stay silent when it owes an answer, unless the connection's
// response time-out says otherwise.
constexpr std::chrono::seconds kDefaultResponseWait{30};

std::string memberText(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    return found == object.end() ? std::string() : textForm(*found);
}

bool rejectsToken(const std::string& status) {
    return status == "11002" || status == "11004" || status == "11018" || status == "11019";
}

}  // namespace

std::string getWsUrl(const std::string& lang, const std::string& mode) {
    const std::string url = Settings::instance().wsBaseUrl() + percentEncodeSegment(lang) + "/" +
                            percentEncodeSegment(mode) + "/v2/ws";
    console("ws url: " + url);
    return url;
}

std::string getStartJson(const SessionParams& p) {
    JsonTextWriter w;
    w.beginObject().key("header").beginObject();
    w.key("name").string("StartEvaluation").key("namespace").string("SpeechEvaluator").endObject();
    w.key("payload").beginObject();
    w.key("audioUrl").boolean(p.audioUrl);
    w.key("connectTimeout").integer(p.connectTimeout);
    w.key("connti").integer(p.connti);
    w.key("format").string(p.onlineFormat);
    w.key("langType").string(p.langType);
    w.key("looseness").integer(p.looseness);
    w.key("maxPrefixSilence").integer(p.maxPrefixSilence);
    w.key("maxPrefixSilenceMs").integer(p.maxPrefixSilenceMs);
    w.key("maxSuffixSilence").integer(p.maxSuffixSilence);
    w.key("maxSuffixSilenceMs").integer(p.maxSuffixSilenceMs);
    w.key("mini").integer(p.mini);
    w.key("precision").string(p.precision);
    w.key("ratio").float32(p.ratio);
    w.key("realtime").boolean(p.realtime);
    w.key("responseTimeout").integer(p.responseTimeout);
    w.key("sampleRate").integer(p.sampleRate);
    w.key("scale").integer(p.scale);
    w.key("params").raw(p.paramsJson);
    return w.endObject().endObject().text();
}

std::string getStopJson() {
    JsonTextWriter w;
    w.beginObject().key("header").beginObject();
    w.key("name").string("StopEvaluation").key("namespace").string("SpeechEvaluator");
    return w.endObject().endObject().text();
}

Error OnlineConnection::initSession() {
    const auto token = getToken(params_.langType, appId_, appSecret_);
    if (!token) {
        return std::string("getToken failed");
    }
    const WsChannel::Headers headers = {{"Authorization", "Bearer " + *token},
                                        {"sdk", "windows"},
                                        {"version", "1.4.2.2"},
                                        {"os", "windows"},
                                        {"deviceId", getMacAddr()}};
    const auto url = splitUrl(getWsUrl(params_.langType, mode_));
    auto channel = WsChannel::create(url && url->address.secure);
    const auto handshakeLimit = std::min(kHandshakeLimit, responseWait());
    const WsOpenResult opened = url ? channel->open(*url, headers, handshakeLimit)
                                    : WsOpenResult{std::string("invalid websocket URL"), 0};
    if (opened.error) {
        notifyConnectionLost();
        return opened.error;
    }
    channel_ = std::move(channel);
    encoder_ = std::make_unique<OpusFrameEncoder>();
    id_ = appId_ + channel_->localAddress();
    connRegistry().set(id_, shared_from_this());
    return std::nullopt;
}

Error OnlineConnection::sendSession() {
    const std::string message = getStartJson(params_);
    logFile({"Send StartMsg", "connId=" + id_, "msg=" + message});
    channel_->expectReply(responseWait());
    return channel_->sendText(message);
}

std::chrono::seconds OnlineConnection::responseWait() const {
    return params_.responseTimeout > 0 ? std::chrono::seconds(params_.responseTimeout)
                                       : kDefaultResponseWait;
}

void OnlineConnection::notifyConnectionLost() const {
    const bool chinese = Settings::instance().i18nLanguage() == "zh";
    notifyError("23111", chinese ? "连接失败" : "Connection lost");
}

void OnlineConnection::runEvaluate() {
    auto self = std::static_pointer_cast<OnlineConnection>(shared_from_this());
    channel_->startReader([this](const std::string& message) { dispatch(message); },
                          [this](bool timedOut) {
                              connRegistry().remove(id_);
                              // A silent service must not leave the caller waiting for ever.
                              if (timedOut) {
                                  notifyConnectionLost();
                              }
                          },
                          self);
}

void OnlineConnection::dispatch(const std::string& message) const {
    const auto document = nlohmann::json::parse(message, nullptr, false);
    if (!document.is_object() || !document.contains("header") || !document["header"].is_object()) {
        return;
    }
    const nlohmann::json& header = document["header"];
    const std::string name = memberText(header, "name");
    if (name == "EvaluationStarted") {
        notifyStartSuccess();
    } else if (name == "EvaluationResult") {
        notifyResult(message);
    } else if (name == "EvaluationWarning") {
        notifyWarning(memberText(header, "status"), memberText(header, "statusText"));
    } else if (name == "EvaluationError") {
        const std::string status = memberText(header, "status");
        if (rejectsToken(status)) {
            removeToken(params_.langType, appId_);
        }
        notifyError(status, memberText(header, "statusText"));
    }
}

Error OnlineConnection::feed(Bytes piece) {
    if (params_.isMp3()) {
        return channel_->sendBinary(std::move(piece));
    }
    const Bytes pcm = removeWaveHeader(piece);
    saveBuf_.insert(saveBuf_.end(), pcm.begin(), pcm.end());
    return sendFrames();
}

Error OnlineConnection::sendFrames() {
    if (!encoder_->ok()) {
        return encoder_->error();
    }
    while (saveBuf_.size() >= kOpusFrameBytes) {
        const Bytes frame = encoder_->encode(std::span(saveBuf_).first(kOpusFrameBytes));
        saveBuf_.erase(saveBuf_.begin(), saveBuf_.begin() + kOpusFrameBytes);
        if (frame.empty()) {
            continue;
        }
        if (Error error = channel_->sendBinary(frame)) {
            return error;
        }
    }
    return std::nullopt;
}

Error OnlineConnection::stop() {
    if (!params_.isMp3() && !saveBuf_.empty()) {
        saveBuf_.resize(kOpusFrameBytes, 0);
        // A lost last frame still lets the service score what it has.
        sendFrames();
        saveBuf_.clear();
    }
    logFile({"Get StopMsg", "connId=" + id_});
    // Armed before the message goes out, so that an early answer cannot come first.
    channel_->expectReply(responseWait());
    return channel_->sendText(getStopJson());
}

}  // namespace quillon
