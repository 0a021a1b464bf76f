/*
 * Reads the summary figures out of the local engine's JSON answer and works out how long a speaker
 * really spoke. The speaking time is a span between character starts, from which the long pauses
 * found by TestUtils::calStopTime are taken. Both sides skip punctuation and empty characters, so
 * they measure the same characters.
 */
#include "utils/test/topic_speech_figures.h"

#include <cmath>
#include <stdexcept>

#include <QJsonDocument>
#include <QJsonObject>

#include "utils/fix_number.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/test/test_utils.h"

namespace {

int64_t engineFigure(const QJsonObject& result, const QString& section, const QString& key) {
    // A missing section or key reads as 0, and halves round away from zero: 12.5 gives 13.
    return std::llround(result.value(section).toObject().value(key).toDouble());
}

bool isSpokenCharacter(const TestChar& c) {
    return c.cn && !c.cn->isEmpty() && !PhonemeUtils::isPunctuations(c.cn);
}

}  // namespace

EngineResultFigures EngineResultFigures::fromResult(const QString& result) {
    EngineResultFigures figures;
    // Must come before the parsing, which would reject an empty text as no JSON object.
    if (result.isEmpty()) {
        return figures;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.toUtf8(), &error);
    if (!document.isObject()) {
        throw std::invalid_argument("the engine result is no JSON object: " +
                                    error.errorString().toStdString());
    }
    const QJsonObject json = document.object();
    const QString audio = QStringLiteral("audioInfo");
    const QString fluency = QStringLiteral("fluency");
    figures.volume = engineFigure(json, audio, QStringLiteral("volume"));
    figures.pauses = engineFigure(json, fluency, QStringLiteral("pause"));
    figures.snr = engineFigure(json, audio, QStringLiteral("snr"));
    figures.fluency = engineFigure(json, fluency, QStringLiteral("overall"));
    figures.readCount = json.value(QStringLiteral("hypothesis")).toString().size();
    // The engine gives milliseconds: 2300 becomes 2.3.
    figures.readSeconds =
        FixNumber::fixNumber(json.value(QStringLiteral("waveTime")).toDouble() / 1000, 1);
    return figures;
}

double topicSpeakingSeconds(const std::vector<TestChar>& chars, double silentSeconds) {
    const TestChar* first = nullptr;
    const TestChar* last = nullptr;
    for (const TestChar& c : chars) {
        if (isSpokenCharacter(c)) {
            first = first ? first : &c;
            last = &c;
        }
    }
    double seconds = silentSeconds;
    if (first) {
        const int64_t firstStart = first->start.value_or(0);
        // With starts at 500 and 8500 the span is 8 seconds; one pause of 3500 ms inside it leaves
        // 4.5. A last character without a start gives a span of 0.
        seconds = double(last->start.value_or(firstStart) - firstStart) / 1000;
    }
    return seconds - TestUtils::calStopTime(chars);
}
