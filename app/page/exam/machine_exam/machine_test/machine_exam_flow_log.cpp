/*
 * Writes the step lines of a mock test and, from the same tags, builds a timing profile as a JSON
 * object. Each written tag is first logged and then looked up in a fixed rule table, which either
 * stores a moment or the time passed since an earlier one. Timing begins with the tag of the topic
 * recording's stop; until then tags are logged but not timed. The profile collects entries until a
 * new test logs and empties it.
 */
#include "page/exam/machine_exam/machine_test/machine_exam_flow_log.h"

#include <exception>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <QCryptographicHash>

#include "utils/clog.h"

namespace {

enum class FlowTimingKind { start, span };

// One entry of the timing profile: a start stores the time, a span the time since its
// `from` entry (or since the topic stopped when `from` is empty).
struct FlowTimingRule {
    // Compared with the whole tag, so a tag that differs in one character is logged but not timed.
    std::string_view tag;
    std::string_view entry;
    FlowTimingKind kind;
    // Names the `entry` of a start rule, not its tag, because the profile is searched by entry.
    std::string_view from;
    bool logsProfile;
};

// The start entries are constants because the rule that stores a moment and the span that reads it
// must use the very same key.
constexpr std::string_view kTopicStopStart = "04-stopRecording-topicStop-start";
constexpr std::string_view kTopicStopEntry = "命题说话停止录音时间";
constexpr std::string_view kEngineStart = "引擎开始处理命题说话";
constexpr std::string_view kCheckStart = "开始校验命题说话有效时长";
constexpr std::string_view kCalStart = "开始计算结果";
constexpr std::string_view kLocalStart = "开始更新本地结果";
constexpr std::string_view kUploadStart = "开始上传结果";
constexpr std::string_view kTotalStart = "开始获取机考简要数据";
constexpr std::string_view kWordsStart = "开始保存错误字词";
constexpr std::string_view kRouteStart = "开始跳转结果页";

using K = FlowTimingKind;
// Each tag appears once, as the search ends at the first match. A span with an empty `from` counts
// from the topic stop; the two result route rules also log the profile.
constexpr FlowTimingRule kFlowTimingRules[] = {
    {"04-stopRecording-topicStop-end", "命题说话语音识别结束 花费 (相对于停止录音)", K::span, "",
     false},
    {"04-stopRecording-engineResult-start", kEngineStart, K::start, "", false},
    {"04-stopRecording-engineResult-end", "引擎结束处理命题说话 花费 (相对于开始引擎开始处理)",
     K::span, kEngineStart, false},
    {"04-stopRecording-end", "结束计算 花费 (相对于停止录音)", K::span, "", false},
    {"05-checkReadOk-start", kCheckStart, K::start, "", false},
    {"05-checkReadOk-topicEffectiveTimeOk",
     "结束校验命题说话有效时长 花费 (相对于开始校验命题说话有效时长)", K::span, kCheckStart, false},
    {"08-next-calResult-start", kCalStart, K::start, "", false},
    {"08-next-calResult-end", "结束计算结果 花费 (相对于开始计算)", K::span, kCalStart, false},
    {"08-next-updateLocalResult-start", kLocalStart, K::start, "", false},
    {"08-next-updateLocalResult-end", "结束更新本地结果 花费", K::span, kLocalStart, false},
    {"08-next-uploadResult-start", kUploadStart, K::start, "", false},
    {"08-next-uploadResult-end", "结束上传结果 花费", K::span, kUploadStart, false},
    {"08-next-refreshMachineExamScoreTotal-start", kTotalStart, K::start, "", false},
    {"08-next-refreshMachineExamScoreTotal-end", "结束获取机考简要数据 花费", K::span, kTotalStart,
     false},
    {"08-next-delayedRefresh-start", kWordsStart, K::start, "", false},
    {"08-next-updateTrainWords-end", "结束保存错误字词 花费", K::span, kWordsStart, false},
    {"08-next-delayedRefresh-end", "结束延迟刷新数据 花费 (相对于开始保存错误字词)", K::span,
     kWordsStart, false},
    {"08-next-machineResultRoute-start", kRouteStart, K::start, "", true},
    {"08-next-machineResultRoute-end", "结束跳转结果页", K::span, kRouteStart, true},
};

std::string flowText(std::string_view text) {
    return std::string(text);
}

}  // namespace

MachineExamFlowLog::MachineExamFlowLog(std::function<int64_t()> nowMs) : nowMs_(std::move(nowMs)) {}

void MachineExamFlowLog::write(const QString& tag, const QString& detail) {
    try {
        // The line goes out before the timing, so it is kept even when the timing throws.
        clog(kFlowLogTag + u'[' + tag + u']' + detail);
        recordTiming(tag);
    } catch (const std::exception& error) {
        clog(QStringLiteral("machineExamFlowClog exception ") + QString::fromUtf8(error.what()));
    } catch (...) {
        clog(QStringLiteral("machineExamFlowClog exception unknown"));
    }
}

void MachineExamFlowLog::recordTiming(const QString& tag) {
    const std::string name = tag.toStdString();
    if (name == kTopicStopStart) {
        // A value other than 0 switches the timing on for the tags that follow. The profile's
        // first entry is this absolute time, not a duration.
        topicStopTime_ = nowMs_();
        flowTimings_[flowText(kTopicStopEntry)] = topicStopTime_;
        return;
    }
    if (topicStopTime_ == 0) {
        return;
    }
    const int64_t now = nowMs_();
    for (const FlowTimingRule& rule : kFlowTimingRules) {
        if (rule.tag != name) {
            continue;
        }
        // Nothing is stored unless the clock has moved past the stop. With the stop at 1000, a
        // step at 1000 is dropped, while one at 1250 gives a span of 250.
        if (topicStopTime_ >= now) {
            return;
        }
        if (rule.kind == FlowTimingKind::start) {
            flowTimings_[flowText(rule.entry)] = now;
        } else if (rule.from.empty()) {
            flowTimings_[flowText(rule.entry)] = now - topicStopTime_;
        } else {
            // The start entry holds an absolute time: a start at 1300 and an end at 1420 store
            // 120. Without that entry the throw ends in `write`, which logs it and returns
            // normally.
            const auto start = flowTimings_.find(flowText(rule.from));
            if (start == flowTimings_.end()) {
                throw std::runtime_error("no entry " + flowText(rule.from));
            }
            flowTimings_[flowText(rule.entry)] = now - start->get<int64_t>();
        }
        // Comes after the store, so the logged profile already contains this step's own entry.
        if (rule.logsProfile) {
            clog(QStringLiteral("机考时间花费 ") + QString::fromStdString(flowTimings_.dump()));
        }
        return;
    }
}

void MachineExamFlowLog::startNewTest() {
    // The old profile must be logged before it is replaced, since nothing else keeps it.
    clog(QStringLiteral("上一次的机考时间花费 ") + QString::fromStdString(flowTimings_.dump()));
    flowTimings_ = nlohmann::ordered_json::object();
    // Back to 0, so the new test's early steps are not measured against the previous test's stop.
    topicStopTime_ = 0;
}

QString MachineExamFlowLog::pair(const QString& name, const QString& value) {
    return u' ' + name + u'=' + value;
}

QString MachineExamFlowLog::pair(const QString& name, int64_t value) {
    return pair(name, QString::number(value));
}

QString MachineExamFlowLog::pair(const QString& name, bool value) {
    return pair(name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

QString MachineExamFlowLog::maskedPhone(const QString& phone) {
    if (phone.isEmpty()) {
        return phone;
    }
    // A number ending in 5678 becomes "***5678"; the stars are always three, whatever the length.
    return QStringLiteral("***") + phone.right(4);
}

QString MachineExamFlowLog::deviceCodeHash(const QString& deviceCode) {
    if (deviceCode.isEmpty()) {
        return deviceCode;
    }
    const QByteArray digest =
        QCryptographicHash::hash(deviceCode.toUtf8(), QCryptographicHash::Sha256).toHex();
    // The first 8 of the 64 hex digits: the same code gives the same text each time, so lines of
    // one device can be matched, though two codes could share it.
    return QString::fromLatin1(digest.left(8));
}
