#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <nlohmann/json.hpp>

class XfyunSpeedTranscriptionUtils;

// The text of one proposition-speaking segment: the sentence-recognition text, or the longer of
// it and a second transcription.
struct XfTopicSpeechRecognitionResult {
    QString txContent;
    bool xfSelected = false;
    std::optional<QString> xfContent;

    static XfTopicSpeechRecognitionResult tx(const QString& text) { return {text, false, {}}; }
    static XfTopicSpeechRecognitionResult xf(const QString& chosen, const QString& transcript) {
        return {chosen, true, transcript};
    }
};

// What the choice reads and writes beyond the text: the remote "xf_topic_speech_param", the
// scoring calculation log, a segment's length and a client for its second transcription. The
// composition root installs them all; until then the switch is off and nothing is logged.
struct XfTopicSpeechCalls {
    std::function<const nlohmann::ordered_json&()> param;
    std::function<void(const QString& title, nlohmann::ordered_json lines)> addCalculationLog;
    // Whole milliseconds of a segment's audio; 0 when unknown.
    std::function<QCoro::Task<qint64>(QString path)> audioDurationMs;
    std::function<std::unique_ptr<XfyunSpeedTranscriptionUtils>()> newTranscription;
};

XfTopicSpeechCalls& xfTopicSpeechCalls();

// Decides per segment whether the sentence-recognition text is too thin for the segment's
// length and, when it is, has the segment transcribed a second time and keeps the longer text.
// The switch and the threshold are the remote "xf_topic_speech_param".
class XfTopicSpeechRecognitionUtils {
public:
    // Also keeps both texts of a segment whose second transcription took part in the choice.
    static QCoro::Task<QString> recognizeSegmentTextAndSaveContent(QString text, QString path);
    static QCoro::Task<QString> recognizeSegmentText(QString text, QString path);

    // {"txContent", "xfContent"} of each segment whose second transcription was used, in the
    // order their handling finished; uploaded with the exam.
    static const QList<QVariantMap>& topicSpeechRecognitionContents();
    static void clearTopicSpeechRecognitionContents();

    // Code points left without white space and punctuation.
    static int effectiveTextLength(const QString& text);

    static QCoro::Task<bool> _shouldUseXfTopicRecognition(QString text, QString path);
    static QCoro::Task<XfTopicSpeechRecognitionResult> _recognizeSegmentText(QString text,
                                                                             QString path,
                                                                             bool use);
    static QString _selectLongerEffectiveText(const QString& text, const QString& transcript);
    static void _addRecognitionLog(const QString& text, const QString& engine,
                                   double durationSeconds);
    static QCoro::Task<double> _getSegmentAudioDurationSeconds(QString path);
};
