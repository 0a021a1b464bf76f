#pragma once

#include <QTemporaryDir>
#include <QTest>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "method_call_helper.h"
#include "speech/quillon_exports.h"
#include "speech/speech_channel.h"
#include "speech/speech_evaluator.h"

// An in-process stand-in of the wrapper's export table that records every call and answers the
// way the offline engine does (start success inside `start`, the outcome inside `stop`), or as
// a test scripts it.
class FakeQuillon {
public:
    struct Failure {
        std::string code;
        std::string message;
    };

    // What one `start` was given.
    struct StartCall {
        std::string appId;
        std::string appSecret;
        EvaluationParams numbers{};  // the record with its text pointers cleared
        std::optional<std::string> format;
        std::string langType;
        std::string precision;
        std::string clientData;
        std::string userId;
        std::string paramsJson;
    };

    struct Connection {
        std::string id;
        void* userData = nullptr;
        onStartSuccess startSuccess = nullptr;
        onResult result = nullptr;
        onError error = nullptr;
    };

    // The script.
    bool startSuccessInsideStart = true;
    bool returnConnection = true;
    std::optional<Failure> errorInsideStart;
    std::optional<Failure> errorOnFeed;
    std::optional<std::string> resultOnStop;
    // Every `stop` waits inside the wrapper until `releaseStops`, as a slow engine would.
    bool holdStops = false;

    FakeQuillon() { current() = this; }
    ~FakeQuillon() { current() = nullptr; }
    FakeQuillon(const FakeQuillon&) = delete;
    FakeQuillon& operator=(const FakeQuillon&) = delete;

    host::QuillonExports exports() const {
        return {&fakeSetServerAPI, &fakeSetStoragePath, &fakeStart, &fakeStop, &fakeFeed};
    }

    std::vector<StartCall> starts() const { return locked(starts_); }
    std::vector<Connection> connections() const { return locked(connections_); }
    std::vector<std::pair<std::string, std::vector<uint8_t>>> feeds() const {
        return locked(feeds_);
    }
    std::vector<std::string> stops() const { return locked(stops_); }
    std::vector<std::string> storagePaths() const { return locked(storagePaths_); }

    void releaseStops() {
        std::lock_guard lock(mutex_);
        stopsReleased_ = true;
        stopGate_.notify_all();
    }

    // The bytes fed so far, in order, as one block.
    std::vector<uint8_t> fedBytes() const {
        std::vector<uint8_t> all;
        for (const auto& feed : feeds()) {
            all.insert(all.end(), feed.second.begin(), feed.second.end());
        }
        return all;
    }

    // Late callbacks, as the online service or a slow engine would deliver them.
    void deliverStartSuccess(size_t connection) {
        const Connection c = connections().at(connection);
        c.startSuccess(c.id.c_str(), c.userData);
    }
    void deliverResult(size_t connection, const std::string& result) {
        const Connection c = connections().at(connection);
        c.result(c.id.c_str(), c.userData, result.c_str());
    }
    void deliverError(size_t connection, const std::string& code, const std::string& message) {
        const Connection c = connections().at(connection);
        c.error(c.id.c_str(), c.userData, code.c_str(), message.c_str());
    }

private:
    static FakeQuillon*& current() {
        static FakeQuillon* instance = nullptr;
        return instance;
    }

    template <class T>
    T locked(const T& value) const {
        std::lock_guard lock(mutex_);
        return value;
    }

    std::optional<Connection> connectionFor(const char* id) const {
        std::lock_guard lock(mutex_);
        for (const Connection& connection : connections_) {
            if (id && connection.id == id) {
                return connection;
            }
        }
        return std::nullopt;
    }

    static void fakeSetServerAPI(const char*) {}

    static void fakeSetStoragePath(const char* path) {
        FakeQuillon* self = current();
        std::lock_guard lock(self->mutex_);
        self->storagePaths_.emplace_back(path);
    }

    static std::string textOf(const char* text) { return text ? text : ""; }

    static char* fakeStart(const char* appId, const char* appSecret, const EvaluationParams* params,
                           void* userData, onStartSuccess startSuccess, onResult result, onWarning,
                           onError error) {
        FakeQuillon* self = current();
        // Ids are unique in the whole test run, as the wrapper's are.
        static int nextId = 0;
        const std::string id = "fake-conn-" + std::to_string(++nextId);
        StartCall call{textOf(appId),
                       textOf(appSecret),
                       *params,
                       params->format ? std::optional<std::string>(params->format) : std::nullopt,
                       textOf(params->langType),
                       textOf(params->precision),
                       textOf(params->clientData),
                       textOf(params->userId),
                       textOf(params->paramsJson)};
        call.numbers.precision = call.numbers.clientData = call.numbers.format = nullptr;
        call.numbers.langType = call.numbers.userId = call.numbers.paramsJson = nullptr;
        {
            std::lock_guard lock(self->mutex_);
            self->starts_.push_back(call);
            self->connections_.push_back({id, userData, startSuccess, result, error});
        }
        if (self->errorInsideStart) {
            error(id.c_str(), userData, self->errorInsideStart->code.c_str(),
                  self->errorInsideStart->message.c_str());
        } else if (self->startSuccessInsideStart) {
            startSuccess(id.c_str(), userData);
        }
        return self->returnConnection ? strdup(id.c_str()) : nullptr;
    }

    static void fakeFeed(const char* connId, const void* data, int32_t length) {
        FakeQuillon* self = current();
        const auto* bytes = static_cast<const uint8_t*>(data);
        {
            std::lock_guard lock(self->mutex_);
            self->feeds_.emplace_back(textOf(connId), std::vector<uint8_t>(bytes, bytes + length));
        }
        const std::optional<Connection> connection = self->connectionFor(connId);
        if (connection && self->errorOnFeed) {
            connection->error(connId, connection->userData, self->errorOnFeed->code.c_str(),
                              self->errorOnFeed->message.c_str());
        }
    }

    static void fakeStop(const char* connId) {
        FakeQuillon* self = current();
        {
            std::unique_lock lock(self->mutex_);
            self->stops_.push_back(textOf(connId));
            if (self->holdStops) {
                self->stopGate_.wait(lock, [self] { return self->stopsReleased_; });
            }
        }
        const std::optional<Connection> connection = self->connectionFor(connId);
        if (connection && self->resultOnStop) {
            connection->result(connId, connection->userData, self->resultOnStop->c_str());
        }
    }

    mutable std::mutex mutex_;
    std::condition_variable stopGate_;
    bool stopsReleased_ = false;
    std::vector<StartCall> starts_;
    std::vector<Connection> connections_;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> feeds_;
    std::vector<std::string> stops_;
    std::vector<std::string> storagePaths_;
};

// Hands out a fixed export table, or none as when the wrapper cannot be loaded.
class FakeEngineLoader : public host::EngineLibraryLoader {
public:
    explicit FakeEngineLoader(std::optional<host::QuillonExports> table) : table_(table) {}

    std::optional<host::QuillonExports> LoadEngineLibraries() override { return table_; }

private:
    std::optional<host::QuillonExports> table_;
};

inline const host::EngineSettings kTestEngineSettings{"test-app-id", "test-app-secret",
                                                      "https://soe.test"};

// The speech channel on an engine of its own, over the fake wrapper.
class SpeechHarness {
public:
    explicit SpeechHarness(std::optional<host::QuillonExports> table)
        : evaluator(host::SpeechEvaluator::create(
              {std::make_shared<FakeEngineLoader>(table), kTestEngineSettings, temp.path()})) {
        host::RegisterCustomMethodChannel(engine, evaluator,
                                          {[] { return true; }, [] { return "uuid--serial-"; }});
    }

    runtime::MethodResponse call(const std::string& method,
                                 runtime::EncodableValue arguments = {}) {
        return callMethod(engine.messenger(), "com.kavro.nerio", method, std::move(arguments));
    }

    runtime::MethodResponse feed(size_t size, uint8_t fill) {
        return call("feed", runtime::EncodableMap{{"data", std::vector<uint8_t>(size, fill)}});
    }

    std::string status() { return replyText(call("getEvaluationStatus")); }
    std::string result() { return replyText(call("getResult")); }

    // Worker threads finish the evaluation; wait until it has left "processing".
    bool waitUntilSettled() {
        return QTest::qWaitFor([this] { return evaluator->EvaluationStatus() != "processing"; },
                               5000);
    }

    // The workers end before the fake wrapper and the temporary folder go away.
    ~SpeechHarness() { evaluator->Shutdown(); }

    QTemporaryDir temp;
    runtime::Engine engine{runtime::RuntimeProject{}};
    std::shared_ptr<host::SpeechEvaluator> evaluator;
};
