#pragma once

#include <cstdint>
#include <functional>

#include <QString>

#include <nlohmann/json.hpp>

// The step log of one mock machine test: one line per step, "[MachineExamFlow]", the tag in
// brackets and the detail (" name=value" pairs), plus the timing profile of a test's end, kept
// from the moment the topic recording stops. Writing never fails towards the caller.
class MachineExamFlowLog {
public:
    static inline const QString kFlowLogTag = QStringLiteral("[MachineExamFlow]");

    explicit MachineExamFlowLog(std::function<int64_t()> nowMs);

    void write(const QString& tag, const QString& detail = QString());

    const nlohmann::ordered_json& flowTimings() const { return flowTimings_; }
    int64_t topicStopTime() const { return topicStopTime_; }
    // Logs the profile of the test before as "上一次的机考时间花费 " and starts an empty one.
    void startNewTest();

    // " name=value" for the detail of a line.
    static QString pair(const QString& name, const QString& value);
    static QString pair(const QString& name, int64_t value);
    static QString pair(const QString& name, int value) { return pair(name, int64_t{value}); }
    static QString pair(const QString& name, bool value);

    // What support may see of a phone number (its last 4 digits) and of a device code (a short
    // hash); empty stays empty.
    static QString maskedPhone(const QString& phone);
    static QString deviceCodeHash(const QString& deviceCode);

private:
    void recordTiming(const QString& tag);

    std::function<int64_t()> nowMs_;
    nlohmann::ordered_json flowTimings_ = nlohmann::ordered_json::object();
    int64_t topicStopTime_ = 0;
};
