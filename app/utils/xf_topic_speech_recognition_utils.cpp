/*
 * Picks the text of a spoken segment, asking for a second transcription when the first text is
 * sparse for the audio's length. Both public entry points run the same two steps in order: a gate
 * weighs characters per second against a threshold, then the recognition step acts on its verdict,
 * writes a log entry and falls back to the given text when the transcription fails or comes back
 * empty. Settings and services are reached through a table of callables in the app context. The
 * saving entry point also appends text pairs to a list kept there, which grows until it is
 * cleared.
 */
#include "utils/xf_topic_speech_recognition_utils.h"

#include <QFileInfo>

#include "framework/app_context.h"
#include "generated/json/base/dart_number.h"
#include "utils/clog.h"
#include "utils/xfyun_speed_transcription_utils.h"

namespace {

// Effective characters per second, used when the parameter has no threshold or one that does not
// parse. At 0.5, a 10 s segment with 4 characters (0.4) is transcribed again and one with 5 (0.5)
// is not.
constexpr double kDefaultTextLengthPerSecond = 0.5;

struct TopicSpeechContents {
    QList<QVariantMap> entries;
};

TopicSpeechContents& topicSpeechContents() {
    return appContext().state<TopicSpeechContents>();
}

// Static because a reference is returned. It is JSON null, not an object, so without an installed
// callable the switch reads as off and the threshold as its default.
const nlohmann::ordered_json& xfTopicSpeechParam() {
    static const nlohmann::ordered_json kNoParam;
    const XfTopicSpeechCalls& calls = xfTopicSpeechCalls();
    return calls.param ? calls.param() : kNoParam;
}

bool xfTopicIsOpen() {
    const nlohmann::ordered_json& param = xfTopicSpeechParam();
    const auto found = param.is_object() ? param.find("isOpen") : param.end();
    if (!param.is_object() || found == param.end()) {
        return false;
    }
    // The number 1, true and the text "1" switch it on; any other value, such as 2 or the text
    // "true", leaves it off.
    return (found->is_number() && found->get<double>() == 1.0) ||
           (found->is_boolean() && found->get<bool>()) ||
           (found->is_string() && found->get<std::string>() == "1");
}

// The threshold read from its text form, as a number of any JSON kind prints.
double xfTopicThreshold() {
    const nlohmann::ordered_json& param = xfTopicSpeechParam();
    const auto found = param.is_object() ? param.find("textLengthPerSecond") : param.end();
    if (!param.is_object() || found == param.end()) {
        return kDefaultTextLengthPerSecond;
    }
    // dump() would put quotes around a string, so strings are taken directly; 0.8 and "0.8" then
    // reach the parser as the same characters.
    const std::string text = found->is_string() ? found->get<std::string>() : found->dump();
    return dart::tryParseDouble(QString::fromStdString(text)).value_or(kDefaultTextLengthPerSecond);
}

bool isIgnoredForLength(char32_t c) {
    static const std::u32string marks =
        U"，。！？；：“”‘’（）《》【】、—…·￥,.!?;:'()[]{}<>@#$%^&*_+=|\\/~-\"`";
    return QChar::isSpace(c) || marks.find(c) != std::u32string::npos;
}

}  // namespace

XfTopicSpeechCalls& xfTopicSpeechCalls() {
    return AppContext::current("The topic transcription calls").state<XfTopicSpeechCalls>();
}

// A reference to the live list: later appends and a clear show through it, so copy it if the
// entries must outlast a clear.
const QList<QVariantMap>& XfTopicSpeechRecognitionUtils::topicSpeechRecognitionContents() {
    return topicSpeechContents().entries;
}

void XfTopicSpeechRecognitionUtils::clearTopicSpeechRecognitionContents() {
    topicSpeechContents().entries.clear();
}

// Converting to UCS-4 first makes a character outside the basic plane count once, not as two
// surrogates. Letters count singly: "Hello, 世界！" gives 5 + 2 = 7.
int XfTopicSpeechRecognitionUtils::effectiveTextLength(const QString& text) {
    int length = 0;
    for (const char32_t c : text.toUcs4()) {
        if (!isIgnoredForLength(c)) {
            ++length;
        }
    }
    return length;
}

// 0 stands for an unknown length: the gate then refuses and the log leaves the rate blank.
QCoro::Task<double> XfTopicSpeechRecognitionUtils::_getSegmentAudioDurationSeconds(QString path) {
    const auto& measure = xfTopicSpeechCalls().audioDurationMs;
    if (!measure) {
        co_return 0.0;
    }
    const qint64 ms = co_await measure(std::move(path));
    co_return static_cast<double>(ms) / 1000.0;
}

// The checks run from cheap to costly, so the audio is measured only if the switch, the file and
// the threshold have not already settled the answer.
QCoro::Task<bool> XfTopicSpeechRecognitionUtils::_shouldUseXfTopicRecognition(QString text,
                                                                              QString path) {
    if (!xfTopicIsOpen()) {
        co_return false;
    }
    const int n = effectiveTextLength(text);
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        clog(QStringLiteral("讯飞命题说话片段转写跳过：片段文件不存在 effectiveLength=") +
             QString::number(n) + QStringLiteral(" path=") + path);
        co_return false;
    }
    // A negative threshold turns the second transcription off. Zero asks for it every time and
    // needs its own branch, because no rate is below 0.
    const double threshold = xfTopicThreshold();
    if (threshold < 0) {
        co_return false;
    }
    if (threshold == 0) {
        co_return true;
    }
    const double d = co_await _getSegmentAudioDurationSeconds(path);
    // Written as a negation so that NaN is refused along with zero and negative lengths, before
    // the division below.
    if (!(d > 0)) {
        clog(QStringLiteral(
                 "Xf topic segment transcription skipped: invalid duration effectiveLength=") +
             QString::number(n) + QStringLiteral(" path=") + path);
        co_return false;
    }
    // The division is in floating point because d is a double. An empty text gives 0 and so falls
    // below any positive threshold.
    const double perSecond = n / d;
    if (perSecond < threshold) {
        clog(QStringLiteral("Xf topic segment transcription hit: txTextLengthPerSecond=") +
             dart::doubleToString(perSecond) + QStringLiteral(" threshold=") +
             dart::doubleToString(threshold) + QStringLiteral(" duration=") +
             dart::doubleToString(d) + QStringLiteral(" effectiveLength=") + QString::number(n));
        co_return true;
    }
    co_return false;
}

// A tie keeps the first text, since the transcript must be strictly longer in effective
// characters; extra punctuation does not help it win.
QString XfTopicSpeechRecognitionUtils::_selectLongerEffectiveText(const QString& text,
                                                                  const QString& transcript) {
    const int a = effectiveTextLength(text);
    const int b = effectiveTextLength(transcript);
    const QString chosen = b > a ? transcript : text;
    clog(QStringLiteral("Xf topic segment selected text: txLength=") + QString::number(a) +
         QStringLiteral(" xfLength=") + QString::number(b) + QStringLiteral(" selected=") +
         (chosen == transcript ? QStringLiteral("xf") : QStringLiteral("tx")));
    return chosen;
}

void XfTopicSpeechRecognitionUtils::_addRecognitionLog(const QString& text, const QString& engine,
                                                       double durationSeconds) {
    const int length = effectiveTextLength(text);
    // 7 characters in 2.5 s are logged as "2.800"; with no known length the value stays empty
    // instead of dividing by zero.
    const QString perSecond =
        durationSeconds > 0 ? dart::toStringAsFixed(length / durationSeconds, 3) : QString();
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    lines.push_back(("engine=" + engine).toStdString());
    lines.push_back(("effectiveLength=" + QString::number(length)).toStdString());
    lines.push_back(("durationSeconds=" + dart::toStringAsFixed(durationSeconds, 2)).toStdString());
    lines.push_back(("textLengthPerSecond=" + perSecond).toStdString());
    lines.push_back(("text=" + text).toStdString());
    if (const auto& addCalculationLog = xfTopicSpeechCalls().addCalculationLog) {
        addCalculationLog(QStringLiteral("命题说话片段识别"), std::move(lines));
    }
}

QCoro::Task<XfTopicSpeechRecognitionResult> XfTopicSpeechRecognitionUtils::_recognizeSegmentText(
    QString text, QString path, bool use) {
    const QString tencent = QStringLiteral("腾讯");
    // Measured even when no second transcription follows, because each way out of this method logs
    // the length.
    const double d = co_await _getSegmentAudioDurationSeconds(path);
    const auto& newTranscription = xfTopicSpeechCalls().newTranscription;
    if (!use || !newTranscription) {
        _addRecognitionLog(text, tencent, d);
        co_return XfTopicSpeechRecognitionResult::tx(text);
    }
    const std::unique_ptr<XfyunSpeedTranscriptionUtils> transcription = newTranscription();
    const XfyunSpeedTranscriptionUtils::Progress progress =
        [](const XfyunStandardQueryResponse& answer) {
            clog(QStringLiteral("讯飞命题说话片段转写进度 code=") + answer.code +
                 QStringLiteral(" status=") +
                 (answer.status ? QString::number(*answer.status) : QStringLiteral("null")));
        };
    std::optional<XfyunStandardTranscriptionResult> transcribed;
    try {
        transcribed = co_await transcription->transcribeStandardFile(path, progress);
    } catch (const std::exception& error) {
        // The client is closed on both the failing and the normal way out. The failure stops here,
        // so the caller still gets a usable text.
        transcription->dispose();
        clog(QStringLiteral("讯飞命题说话片段转写失败，回退OSR文本: ") +
             QString::fromUtf8(error.what()));
        _addRecognitionLog(text, tencent, d);
        co_return XfTopicSpeechRecognitionResult::tx(text);
    }
    transcription->dispose();
    // The optional is filled by now, since the handler above returns.
    if (transcribed->text.isEmpty()) {
        clog(QStringLiteral("讯飞命题说话片段转写为空，回退OSR文本"));
        _addRecognitionLog(text, tencent, d);
        co_return XfTopicSpeechRecognitionResult::tx(text);
    }
    clog(QStringLiteral("讯飞命题说话片段转写命中 orderId=") + transcribed->orderId +
         QStringLiteral(" text=") + transcribed->text);
    // The log gets the transcript itself, even if the choice below keeps the first text.
    _addRecognitionLog(transcribed->text, QStringLiteral("讯飞标准转写"), d);
    co_return XfTopicSpeechRecognitionResult::xf(
        _selectLongerEffectiveText(text, transcribed->text), transcribed->text);
}

QCoro::Task<QString> XfTopicSpeechRecognitionUtils::recognizeSegmentTextAndSaveContent(
    QString text, QString path) {
    const bool use = co_await _shouldUseXfTopicRecognition(text, path);
    const XfTopicSpeechRecognitionResult result = co_await _recognizeSegmentText(text, path, use);
    // xfSelected means a non-empty transcript took part, not that it won. The result's txContent
    // is the chosen text, so the saved pair takes the first text from the parameter.
    if (result.xfSelected && !result.txContent.isEmpty()) {
        topicSpeechContents().entries.append(
            QVariantMap{{QStringLiteral("txContent"), text},
                        {QStringLiteral("xfContent"), result.xfContent.value_or(QString())}});
    }
    co_return result.txContent;
}

// Same choice as above, but nothing is added to the saved list.
QCoro::Task<QString> XfTopicSpeechRecognitionUtils::recognizeSegmentText(QString text,
                                                                         QString path) {
    const bool use = co_await _shouldUseXfTopicRecognition(text, path);
    const XfTopicSpeechRecognitionResult result = co_await _recognizeSegmentText(text, path, use);
    co_return result.txContent;
}
