/*
 * Holds models by language and sessions by uuid, and takes a session through its life: a model is
 * loaded, a session opens on its language, a reset gives it a reference text, audio is appended in
 * pieces, and a result is scored from all the audio held. One mutex guards both maps and stays
 * locked until the reply is built, so scoring one session holds up work on the others. Refusals
 * are thrown as SoeFailure, and checks come before changes so that a refused request leaves the
 * maps as they were.
 */
#include "soe_engine.h"

#include <nlohmann/json.hpp>

#include "audio_profile.h"
#include "score_pins.h"
#include "soe.h"
#include "utterance_scorer.h"

namespace {

using nlohmann::json;

constexpr const char* kSoeVersion = "soe-standin-1.0.0";
// Speech from telephone to studio rates; beyond them the frame arithmetic has no meaning.
constexpr int kMinSampleRate = 8000;
constexpr int kMaxSampleRate = 48000;
// A longer reference would score for minutes and give a result no caller's buffer holds.
constexpr std::size_t kMaxReferenceUnits = 5000;

// A missing member and one of another type are refused alike; an empty string passes.
std::string requiredText(const json& request, const char* name) {
    const auto member = request.find(name);
    if (member == request.end() || !member->is_string()) {
        throw SoeFailure(SOE_ERR_BAD_REQUEST,
                         std::string("request needs the text \"") + name + "\"");
    }
    return member->get<std::string>();
}

// "sample_rate" comes as decimal text, sometimes as a number.
int sampleRateOf(const json& request) {
    const auto member = request.find("sample_rate");
    if (member == request.end()) {
        return 16000;
    }
    // The empty catch lets unreadable values drop to the same refusal as a rate out of range:
    // "abc" makes stoll throw, while "4000" parses and fails the range test.
    try {
        const long long rate =
            member->is_string() ? std::stoll(member->get<std::string>()) : member->get<long long>();
        if (rate >= kMinSampleRate && rate <= kMaxSampleRate) {
            return static_cast<int>(rate);
        }
    } catch (const std::exception&) {
    }
    throw SoeFailure(SOE_ERR_BAD_REQUEST, "\"sample_rate\" is not a rate from " +
                                              std::to_string(kMinSampleRate) + " to " +
                                              std::to_string(kMaxSampleRate) + " Hz");
}

// Starting members of a success reply about one language; the operations add their own. releaseAll
// and version concern no language and build theirs separately.
json okReply(const std::string& lang) {
    return {
        {"error_code", SOE_OK}, {"lang", lang}, {"message", "success"}, {"sample_rate", "16000"}};
}

}  // namespace

// A function-local static is built on first use, and the language makes that safe when several
// threads arrive at once.
SoeEngine& SoeEngine::instance() {
    static SoeEngine engine;
    return engine;
}

// Expects the caller to hold mutex_ and must not lock it itself, since std::mutex is not
// recursive. The reference points into the map, so it is good only while that lock is held.
const soe::EngineModel& SoeEngine::modelFor(const std::string& lang) const {
    const auto model = models_.find(lang);
    if (model == models_.end()) {
        throw SoeFailure(SOE_ERR_NO_MODEL, "model not initialised for " + lang);
    }
    return model->second;
}

// Works under the caller's lock like modelFor; the reference dies when the session is erased.
SoeEngine::Session& SoeEngine::sessionFor(const std::string& uuid) {
    const auto session = sessions_.find(uuid);
    if (session == sessions_.end()) {
        throw SoeFailure(SOE_ERR_NO_SESSION, "no session " + uuid);
    }
    return session->second;
}

// Counts afresh on each call, so releases and resets have no running total to keep right.
std::size_t SoeEngine::sessionsOf(const std::string& lang) const {
    std::size_t count = 0;
    for (const auto& [uuid, session] : sessions_) {
        count += session.lang == lang ? 1 : 0;
    }
    return count;
}

json SoeEngine::initModel(const json& request) {
    const std::string lang = requiredText(request, "lang");
    const std::string configPath = requiredText(request, "config_path");
    std::string error;
    // Loading and checking happen before the lock, so a slow load does not block other operations,
    // and a failed one leaves any model already held for the language in place.
    std::optional<soe::EngineModel> model = soe::loadEngineModel(configPath, error);
    if (!model) {
        throw SoeFailure(SOE_ERR_MODEL_CONFIG, error);
    }
    if (model->lang != lang) {
        throw SoeFailure(SOE_ERR_MODEL_CONFIG,
                         "model config " + configPath + " is for " + model->lang);
    }
    const std::lock_guard lock(mutex_);
    json reply = okReply(lang);
    reply["config_path"] = configPath;
    reply["max_conn"] = model->maxConn;
    // Replaces an earlier model of the same language. Its sessions stay and find the new model at
    // their next lookup.
    models_.insert_or_assign(lang, std::move(*model));
    return reply;
}

json SoeEngine::initSession(const json& request) {
    const std::string lang = requiredText(request, "lang");
    const std::string uuid = requiredText(request, "uuid");
    const std::lock_guard lock(mutex_);
    const soe::EngineModel& model = modelFor(lang);
    // Sessions are keyed by uuid alone, so an id in use under one language is taken for every
    // other.
    if (sessions_.count(uuid) != 0) {
        throw SoeFailure(SOE_ERR_BAD_REQUEST, "session " + uuid + " exists");
    }
    // With a limit of 2, the third session is refused: two exist already and 2 >= 2.
    if (sessionsOf(lang) >= static_cast<std::size_t>(model.maxConn)) {
        throw SoeFailure(SOE_ERR_SESSION_LIMIT, "all sessions of " + lang + " are in use");
    }
    Session session;
    session.lang = lang;
    // A bad rate throws here, before emplace, so no half-made session is left behind.
    session.sampleRate = sampleRateOf(request);
    sessions_.emplace(uuid, std::move(session));
    json reply = okReply(lang);
    reply["uuid"] = uuid;
    return reply;
}

// Starts a new utterance in an existing session, under a new id that may equal the old one. Audio
// can only be scored after this has succeeded once.
json SoeEngine::resetSession(const json& request) {
    const std::string lang = requiredText(request, "lang");
    const std::string oldId = requiredText(request, "old_id");
    const std::string newId = requiredText(request, "new_id");
    if (request.value("format", std::string("pcm")) != "pcm") {
        throw SoeFailure(SOE_ERR_BAD_REQUEST, "only \"pcm\" audio is accepted");
    }
    const auto params = request.find("params");
    if (params == request.end() || !params->is_object() || !params->contains("refText") ||
        !(*params)["refText"].is_string()) {
        throw SoeFailure(SOE_ERR_BAD_PARAMS, "\"params\" needs the text \"refText\"");
    }
    const int sampleRate = sampleRateOf(request);

    const std::lock_guard lock(mutex_);
    const soe::EngineModel& model = modelFor(lang);
    Session& old = sessionFor(oldId);
    if (old.lang != lang) {
        throw SoeFailure(SOE_ERR_NO_SESSION, "session " + oldId + " belongs to " + old.lang);
    }
    // Keeping the same id is allowed, as the entry found would be the session itself. Another
    // session's id must be refused: inserting the node under a taken key would fail and the
    // session would be lost.
    if (newId != oldId && sessions_.count(newId) != 0) {
        throw SoeFailure(SOE_ERR_BAD_REQUEST, "session " + newId + " exists");
    }
    std::string error;
    std::optional<soe::ReferenceText> reference =
        soe::parseReferenceText((*params)["refText"].get<std::string>(), model, error);
    if (!reference) {
        throw SoeFailure(SOE_ERR_BAD_PARAMS, error);
    }
    // Exactly 5000 units pass and 5001 are refused, before any work goes into preparing the
    // reference.
    if (reference->syllableCount() > kMaxReferenceUnits) {
        throw SoeFailure(
            SOE_ERR_BAD_PARAMS,
            "invalid refText: more than " + std::to_string(kMaxReferenceUnits) + " units to read");
    }
    // The reference is prepared for this rate, so the session must take the same rate below. Doing
    // it before the extract keeps the session in the map if preparation throws.
    soe::prepareReference(*reference, model, sampleRate);
    // Only an accepted reset renames the session: a refused one leaves it where it was.
    auto node = sessions_.extract(oldId);
    // A map key can be changed only while its node is out of the map; moving the node also avoids
    // copying the session.
    node.key() = newId;
    Session& session = node.mapped();
    session.sampleRate = sampleRate;
    // Without this, the next result would score the previous utterance's audio too.
    session.pcm.clear();
    session.reference = std::move(*reference);
    session.hasUtterance = true;
    sessions_.insert(std::move(node));
    json reply = okReply(lang);
    reply["uuid"] = newId;
    return reply;
}

json SoeEngine::setData(const json& request, const char* audio) {
    const std::string uuid = requiredText(request, "uuid");
    const auto size = request.find("wav_data_size");
    if (size == request.end() || !size->is_number_integer()) {
        throw SoeFailure(SOE_ERR_BAD_REQUEST, "request needs the integer \"wav_data_size\"");
    }
    const long long bytes = size->get<long long>();
    // A size of zero is accepted even with a null pointer and appends nothing.
    if (bytes < 0 || (bytes > 0 && audio == nullptr)) {
        throw SoeFailure(SOE_ERR_BAD_AUDIO,
                         "no audio for \"wav_data_size\" " + std::to_string(bytes));
    }
    const std::lock_guard lock(mutex_);
    Session& session = sessionFor(uuid);
    // The explicit length keeps zero bytes inside the samples, which a C string would end at. The
    // reply gives the running total: after pieces of 3200 and 1600 bytes it says 4800.
    session.pcm.append(audio == nullptr ? "" : audio, static_cast<std::size_t>(bytes));
    json reply = okReply(session.lang);
    reply["uuid"] = uuid;
    reply["result"] = {{"received_bytes", session.pcm.size()}};
    return reply;
}

// Leaves the session unchanged, so it can be asked again; after more setData calls it scores the
// whole longer recording. The pins are loaded on each call, before the lock is taken.
json SoeEngine::getResult(const json& request) {
    const std::string uuid = requiredText(request, "uuid");
    soe::ScorePins pins;
    std::string error;
    if (!soe::loadScorePins(pins, error)) {
        throw SoeFailure(SOE_ERR_SCORE_PINS, error);
    }
    const std::lock_guard lock(mutex_);
    const Session& session = sessionFor(uuid);
    if (!session.hasUtterance) {
        throw SoeFailure(SOE_ERR_NO_UTTERANCE, "session " + uuid + " was never reset");
    }
    // The lookup succeeds for any stored session: one opens only on a loaded model, and releasing
    // a model removes its sessions under the same lock.
    const soe::EngineModel& model = modelFor(session.lang);
    const std::vector<int16_t> samples = soe::samplesFromPcm(session.pcm);
    const soe::AudioProfile audio = soe::profileAudio(samples, session.sampleRate, model.frameMs);
    json reply = okReply(session.lang);
    reply["uuid"] = uuid;
    reply["result"] = soe::scoreUtterance(session.reference, audio, model, pins);
    return reply;
}

json SoeEngine::releaseSession(const json& request) {
    const std::string uuid = requiredText(request, "uuid");
    const std::lock_guard lock(mutex_);
    // Copied, not referenced, because the erase destroys the session that owns the text and the
    // reply still needs it.
    const std::string lang = sessionFor(uuid).lang;
    sessions_.erase(uuid);
    json reply = okReply(lang);
    reply["uuid"] = uuid;
    return reply;
}

json SoeEngine::releaseModel(const json& request) {
    const std::string lang = requiredText(request, "lang");
    const std::lock_guard lock(mutex_);
    // Called only for its throw, which refuses a language that has no model.
    modelFor(lang);
    std::erase_if(sessions_, [&lang](const auto& entry) { return entry.second.lang == lang; });
    models_.erase(lang);
    return okReply(lang);
}

json SoeEngine::releaseAll() {
    const std::lock_guard lock(mutex_);
    sessions_.clear();
    models_.clear();
    return {{"error_code", SOE_OK}, {"message", "success"}};
}

// Reads only a constant, so it takes no lock.
json SoeEngine::version() const {
    return {{"error_code", SOE_OK}, {"message", "success"}, {"version", kSoeVersion}};
}
