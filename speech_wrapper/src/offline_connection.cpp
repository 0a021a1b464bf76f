#include "offline_connection.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>

#include "json_text.h"
#include "machine_identity.h"
#include "settings.h"
#include "wrapper_log.h"

namespace quillon {
namespace {

constexpr std::size_t kPieceBytes = 7680;
constexpr const char* kSampleRateText = "16000";
constexpr const char* kChinese = "zh-cmn-Hans-CN";
constexpr const char* kEnglish = "en-US";

std::string langSampleRequest(const std::string& lang, const std::string* uuid) {
    JsonTextWriter w;
    w.beginObject().key("lang").string(lang).key("sample_rate").string(kSampleRateText);
    if (uuid != nullptr) {
        w.key("uuid").string(*uuid);
    }
    return w.endObject().text();
}

std::string errorCodeMessage(std::int64_t code, const std::string& message) {
    return "ErrorCode: " + std::to_string(code) + ", Message: " + message;
}

// A reference of this many characters or words gives a result of about 800 KB, within the
// result buffer of 1,024,000 bytes.
constexpr std::size_t kMaxReferenceUnits = 1000;
constexpr std::int64_t kMinSampleRate = 8000;
constexpr std::int64_t kMaxSampleRate = 48000;

// What the engine scores one by one: every character beyond ASCII (a hanzi, a mark) and every
// run of ASCII letters or digits (a word). Readings in brackets, blanks and ASCII punctuation
// add nothing to the result.
std::size_t referenceUnits(const std::string& text) {
    std::size_t units = 0;
    bool inReading = false;
    bool inWord = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (inReading) {
            inReading = c != ')';
            continue;
        }
        const bool wordByte = byte < 0x80 && std::isalnum(byte) != 0;
        units += (wordByte && !inWord) || byte >= 0xC0 ? 1 : 0;
        inWord = wordByte;
        inReading = c == '(';
    }
    return units;
}

// What the engine cannot take, or whose result would not fit the reply buffer, is refused
// before the engine's session is touched.
Error refusedByEngineLimits(const SessionParams& p, const std::string& paramsJson) {
    if (p.sampleRate < kMinSampleRate || p.sampleRate > kMaxSampleRate) {
        return "sample rate " + std::to_string(p.sampleRate) + " Hz is outside " +
               std::to_string(kMinSampleRate) + " to " + std::to_string(kMaxSampleRate) + " Hz";
    }
    const auto params = nlohmann::json::parse(paramsJson, nullptr, false);
    const auto refText = params.is_object() ? params.find("refText") : params.end();
    if (refText != params.end() && refText->is_string()) {
        const std::size_t units = referenceUnits(refText->get_ref<const std::string&>());
        if (units > kMaxReferenceUnits) {
            return "refText too long: " + std::to_string(units) +
                   " characters or words to read, at most " + std::to_string(kMaxReferenceUnits);
        }
    }
    return std::nullopt;
}

std::string flag(bool value) {
    return value ? "true" : "false";
}

std::string threeDecimals(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
    return text;
}

std::int64_t millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

}  // namespace

Error OfflineConnection::initSession() {
    const std::string& lang = params_.langType;
    EngineState& engine = EngineState::instance();
    logFile({"Offline InitSession", "status=begin", "langType=" + lang, "mode=" + mode_});
    if (engine.modelReady[lang]) {
        logFile({"Offline InitSession", "status=modelActive", "langType=" + lang});
    } else {
        logFile({"Offline InitSession", "status=modelInactive", "langType=" + lang});
        const char* other = lang == kEnglish ? kChinese : lang == kChinese ? kEnglish : nullptr;
        if (other != nullptr && engine.modelReady[other]) {
            if (Error error = releaseSoeModel(other)) {
                logFile({"Offline InitSession", "status=error",
                         lang == kEnglish ? "stage=releaseZhModel" : "stage=releaseEnModel",
                         "err=" + *error});
                notifyError("-1", *error);
                return error;
            }
        }
        if (Error error = initSoeModel(lang)) {
            notifyError("-1", *error);
            return error;
        }
    }
    if (engine.coreVersion.empty()) {
        const auto reply = nlohmann::json::parse(soe::getVersion(), nullptr, false);
        if (reply.is_object() && reply.contains("version")) {
            engine.coreVersion = textForm(reply["version"]);
        }
        logFile(
            {"Offline InitSession", "status=versionLoaded", "coreVersion=" + engine.coreVersion});
    }
    version_ = engine.coreVersion;
    firstPacket_ = true;
    id_ = makeId();
    connRegistry().set(id_, shared_from_this());
    logFile({"Offline InitSession", "status=ok", "connId=" + id_, "coreVersion=" + version_});
    return std::nullopt;
}

std::string OfflineConnection::makeId() const {
    // The record's address, with a sequence number so that a reused address gives a new id.
    static std::atomic<unsigned> sequence{0};
    char text[48];
    std::snprintf(text, sizeof text, "%llx%04x",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(this)),
                  ++sequence & 0xffffu);
    return text;
}

Error OfflineConnection::initSoeModel(const std::string& lang) {
    if (!isOnePathComponent(lang)) {
        const std::string error = "language tag is not a folder name: " + lang;
        logFile({"Offline InitModel", "status=error", "stage=configPath", "err=" + error});
        return errorCodeMessage(-1, error);
    }
    const std::string configPath =
        Settings::instance().modelPath() + "/model/soe/" + lang + "/config";
    logFile({"Offline InitModel", "status=begin", "langType=" + lang, "configPath=" + configPath});
    JsonTextWriter model;
    model.beginObject().key("config_path").string(configPath).key("lang").string(lang);
    model.key("sample_rate").string(kSampleRateText).endObject();
    const ParsedReply modelReply = parseEngineReply(soe::initModel(model.text()));
    if (!modelReply.ok()) {
        logFile(
            {"Offline InitModel", "status=error", "stage=parseResult", "err=" + modelReply.error});
        logFile({"Offline InitSession", "status=error", "stage=initModel", "errorCode=-1",
                 "message=" + modelReply.error});
        return errorCodeMessage(-1, modelReply.error);
    }
    const EngineReply& m = modelReply.reply;
    if (m.errorCode != 0) {
        logFile({"Offline InitModel", "status=error", "errorCode=" + std::to_string(m.errorCode),
                 "message=" + m.message});
        logFile({"Offline InitSession", "status=error", "stage=initModel",
                 "errorCode=" + std::to_string(m.errorCode), "message=" + m.message});
        return errorCodeMessage(m.errorCode, m.message);
    }
    logFile({"Offline InitModel", "status=ok", "maxConn=" + std::to_string(m.maxConn),
             "coreLang=" + m.lang});

    const std::string uuid = "init_" + lang;
    logFile({"Offline InitSessionCore", "status=begin", "uuid=" + uuid, "langType=" + lang});
    const ParsedReply sessionReply =
        parseEngineReply(soe::initSession(langSampleRequest(lang, &uuid)));
    if (!sessionReply.ok()) {
        logFile({"Offline InitSessionCore", "status=error", "stage=parseResult",
                 "err=" + sessionReply.error});
        logFile({"Offline InitSession", "status=error", "stage=initModel", "errorCode=-1",
                 "message=" + sessionReply.error});
        return errorCodeMessage(-1, sessionReply.error);
    }
    const EngineReply& s = sessionReply.reply;
    if (s.errorCode != 0) {
        logFile({"Offline InitSessionCore", "status=error",
                 "errorCode=" + std::to_string(s.errorCode), "message=" + s.message});
        logFile({"Offline InitSession", "status=error", "stage=initModel",
                 "errorCode=" + std::to_string(s.errorCode), "message=" + s.message});
        return errorCodeMessage(s.errorCode, s.message);
    }
    logFile({"Offline InitSessionCore", "status=ok", "uuid=" + s.uuid});
    EngineState& engine = EngineState::instance();
    engine.modelReady[lang] = true;
    engine.sessionUuid[lang] = uuid;
    return std::nullopt;
}

Error OfflineConnection::releaseSoeModel(const std::string& lang) {
    EngineState& engine = EngineState::instance();
    const ParsedReply session =
        parseEngineReply(soe::releaseSession(langSampleRequest(lang, &engine.sessionUuid[lang])));
    if (!session.ok()) {
        return session.error;
    }
    if (session.reply.errorCode != 0) {
        return session.reply.message;
    }
    const ParsedReply model = parseEngineReply(soe::releaseModel(langSampleRequest(lang, nullptr)));
    if (!model.ok()) {
        return model.error;
    }
    if (model.reply.errorCode != 0) {
        return model.reply.message;
    }
    engine.modelReady[lang] = false;
    return std::nullopt;
}

Error OfflineConnection::sendSession() {
    const SessionParams& p = params_;
    EngineState& engine = EngineState::instance();
    logFile({"Offline ResetSession", "status=begin", "connId=" + id_, "langType=" + p.langType,
             "mode=" + mode_, "paramsLen=" + std::to_string(p.paramsJson.size())});
    const std::string& current = engine.sessionUuid[p.langType];
    const std::string oldId = current.empty() ? id_ : current;
    const AdjustedParams adjusted = adjustParams(p.paramsJson);
    if (!adjusted.ok()) {
        logFile({"Offline ResetSession", "status=error", "stage=adjustParams",
                 "err=" + adjusted.error});
        notifyError("-1", adjusted.error);
        return adjusted.error;
    }
    if (Error refused = refusedByEngineLimits(p, adjusted.json)) {
        logFile({"Offline ResetSession", "status=error", "stage=checkParams", "err=" + *refused});
        notifyError("-1", *refused);
        return refused;
    }
    const std::string sampleRate = std::to_string(p.sampleRate);
    JsonTextWriter w;
    w.beginObject().key("lang").string(p.langType);
    w.key("looseness").integer(p.looseness).key("scale").integer(p.scale);
    w.key("ratio").float32(p.ratio).key("sample_rate").string(sampleRate);
    w.key("format").string("pcm").key("new_id").string(id_).key("old_id").string(oldId);
    w.key("realtime").boolean(p.realtime);
    const std::pair<const char*, std::int64_t> optional[] = {
        {"maxPrefixSilence", p.maxPrefixSilence},
        {"maxSuffixSilence", p.maxSuffixSilence},
        {"maxPrefixSilenceMs", p.maxPrefixSilenceMs},
        {"maxSuffixSilenceMs", p.maxSuffixSilenceMs},
        {"connti", p.connti}};
    for (const auto& [name, value] : optional) {
        if (value != 0) {
            w.key(name).integer(value);
        }
    }
    w.key("params").raw(adjusted.json).endObject();

    logFile({"Offline ResetSession", "status=request", "connId=" + id_, "oldId=" + oldId,
             "sampleRate=" + sampleRate, "looseness=" + std::to_string(p.looseness),
             "scale=" + std::to_string(p.scale), "ratio=" + threeDecimals(p.ratio),
             "realtime=" + flag(p.realtime)});
    const std::string replyText = soe::resetSession(w.text());
    const ParsedReply parsed = parseEngineReply(replyText);
    if (!parsed.ok()) {
        logFile(
            {"Offline ResetSession", "status=error", "stage=parseResult", "err=" + parsed.error});
        notifyError("-1", parsed.error);
        return parsed.error;
    }
    if (parsed.reply.errorCode != 0) {
        logFile({"Offline ResetSession", "status=error",
                 "errorCode=" + std::to_string(parsed.reply.errorCode),
                 "message=" + parsed.reply.message});
        notifyError(std::to_string(parsed.reply.errorCode), parsed.reply.message);
        return parsed.reply.message;
    }
    // Only an accepted reset renamed the engine's session; after a refused one the next start
    // still finds it under its old name.
    engine.sessionUuid[p.langType] = id_;
    sessionConfig_ = {p.looseness, sampleRate, p.scale, p.ratio, adjusted.json};
    logFile({"Offline ResetSession", "status=ok", "connId=" + id_, "uuid=" + parsed.reply.uuid});
    return std::nullopt;
}

void OfflineConnection::runEvaluate() {
    notifyStartSuccess();
}

Error OfflineConnection::feed(Bytes piece) {
    Bytes pcm;
    if (params_.isMp3()) {
        pcm = decodeMp3(piece);
    } else if (firstPacket_) {
        firstPacket_ = false;
        pcm = removeWaveHeader(piece);
    } else {
        pcm = std::move(piece);
    }
    Error error = setSoeData(pcm);
    if (error) {
        notifyError("-1", *error);
    }
    return error;
}

Error OfflineConnection::setSoeData(const Bytes& bytes) {
    ++setDataCalls_;
    setDataTotalBytes_ += static_cast<std::int64_t>(bytes.size());
    for (std::size_t offset = 0; offset < bytes.size(); offset += kPieceBytes) {
        const std::size_t length = std::min(kPieceBytes, bytes.size() - offset);
        if (length == kPieceBytes) {
            ++setDataChunks_;
        } else {
            setDataTailBytes_ += static_cast<std::int64_t>(length);
        }
        Bytes next(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                   bytes.begin() + static_cast<std::ptrdiff_t>(offset + length));
        if (heldPiece_) {
            Bytes ready = std::move(*heldPiece_);
            heldPiece_.reset();
            if (Error error = sendPiece(std::move(ready), false)) {
                return error;
            }
        }
        heldPiece_ = std::move(next);
    }
    return std::nullopt;
}

Error OfflineConnection::sendPiece(Bytes piece, bool lastPacket) {
    JsonTextWriter w;
    w.beginObject()
        .key("bool_last_packet")
        .boolean(lastPacket)
        .key("lang")
        .string(params_.langType);
    w.key("sample_rate").string(kSampleRateText);
    w.key("wav_data_size").integer(static_cast<std::int64_t>(piece.size()));
    w.key("uuid").string(id_).endObject();
    const ParsedReply parsed = parseEngineReply(soe::setData(w.text(), piece));
    if (parsed.ok()) {
        return std::nullopt;
    }
    const char* stage =
        piece.size() == kPieceBytes ? "stage=parseChunkResult err=" : "stage=parseTailResult err=";
    logSetDataSummary("error", stage + parsed.error);
    return parsed.error;
}

void OfflineConnection::logSetDataSummary(const std::string& status, const std::string& detail) {
    if (setDataLogged_) {
        return;
    }
    setDataLogged_ = true;
    const std::string counts[] = {"connId=" + id_, "calls=" + std::to_string(setDataCalls_),
                                  "totalBytes=" + std::to_string(setDataTotalBytes_),
                                  "chunks=" + std::to_string(setDataChunks_),
                                  "tailBytes=" + std::to_string(setDataTailBytes_)};
    if (detail.empty()) {
        logFile({"Offline SetData", "status=" + status, counts[0], counts[1], counts[2], counts[3],
                 counts[4]});
    } else {
        logFile({"Offline SetData", "status=" + status, counts[0], counts[1], counts[2], counts[3],
                 counts[4], "detail=" + detail});
    }
}

Error OfflineConnection::stop() {
    logFile({"Offline Stop", "status=begin", "connId=" + id_});
    if (heldPiece_) {
        Bytes last = std::move(*heldPiece_);
        heldPiece_.reset();
        if (Error error = sendPiece(std::move(last), true)) {
            notifyError("-1", *error);
            return error;
        }
    }
    logSetDataSummary("ok", "");

    const auto started = std::chrono::steady_clock::now();
    const std::string& lang = params_.langType;
    logFile({"Offline GetResult", "status=begin", "connId=" + id_, "langType=" + lang});
    ParsedReply parsed = parseEngineReply(soe::getResult(langSampleRequest(lang, &id_)));
    if (parsed.ok() && !parsed.reply.result.is_null() && !parsed.reply.result.is_object()) {
        parsed.error = "engine result is not a JSON object";
    }
    const std::string duration = "duration_ms=" + std::to_string(millisecondsSince(started));
    if (!parsed.ok()) {
        logFile({"Offline GetResult", "status=error", "connId=" + id_, "langType=" + lang, duration,
                 "err=" + parsed.error});
        logFile({"GetResult", "connId=" + id_, "langType=" + lang, duration, "errorCode=-1"});
        logFile({"Offline Stop", "status=error", "stage=getResult", "connId=" + id_,
                 "err=" + parsed.error});
        notifyError("-1", parsed.error);
        return parsed.error;
    }
    const EngineReply& reply = parsed.reply;
    const std::string code = std::to_string(reply.errorCode);
    logFile({"Offline GetResult", "status=ok", "connId=" + id_, "langType=" + lang, duration,
             "errorCode=" + code, "message=" + reply.message});
    logFile({"GetResult", "connId=" + id_, "langType=" + lang, duration, "errorCode=" + code});
    if (reply.errorCode != 0) {
        logFile({"Offline Stop", "status=error", "stage=getResult", "connId=" + id_,
                 "errorCode=" + code, "message=" + reply.message});
        notifyError(code, reply.message);
        return reply.message;
    }
    if (!reply.result.is_object()) {
        const std::string error = "engine reply has no result";
        logFile(
            {"Offline Stop", "status=error", "stage=getResult", "connId=" + id_, "err=" + error});
        notifyError("-1", error);
        return error;
    }
    const std::string text = resultText(reply.result);
    connRegistry().remove(id_);
    logFile({"Offline Stop", "status=resultReady", "connId=" + id_,
             "resultLen=" + std::to_string(text.size())});
    notifyResult(text);
    logFile({"Offline Stop", "status=ok", "connId=" + id_});
    return std::nullopt;
}

std::string OfflineConnection::resultText(const nlohmann::json& result) const {
    nlohmann::json withParams = result;
    withParams["params"] = nullptr;
    JsonTextWriter w;
    w.beginObject();
    for (const auto& [name, member] : withParams.items()) {
        w.key(name);
        if (name != "params") {
            w.value(member);
            continue;
        }
        w.beginObject().key("connection").beginObject();
        w.key("core").string(version_).key("sdk").string("windows");
        w.key("version").string("2.2.0.1").key("gateway").string("");
        w.key("appId").string(appId_).key("userId").string("");
        w.key("deviceId").string(getMacAddr()).key("online").boolean(false).endObject();
        w.key("request").beginObject();
        w.key("connectTimeout").integer(15).key("responseTimeout").integer(15);
        w.key("langType").string(params_.langType).key("format").string("pcm");
        w.key("looseness").integer(sessionConfig_.looseness);
        w.key("sampleRate").string(sessionConfig_.sampleRate);
        w.key("scale").integer(sessionConfig_.scale).key("ratio").float32(sessionConfig_.ratio);
        w.key("params").raw(sessionConfig_.params).endObject();
        w.endObject();
    }
    return w.endObject().text();
}

}  // namespace quillon
