/*
 * Scores a sentence recording from the engine's raw JSON text. The shared converter is tried
 * first, and a plain reading of the JSON takes over when it yields no characters. Whichever list
 * results is re-weighted in place, then averaged over its Chinese characters and checked for
 * incorrect records. Re-weighting must come before both totals, because they read the scores it
 * rewrites. Failures are logged and end in fewer characters or an empty evaluation.
 */
#include "page/sentence_800/sentence_learning/widgets/sentence_practice_evaluation.h"

#include <algorithm>
#include <array>
#include <exception>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "entity/kt_online_param_model.h"
#include "entity/test_subject.h"
#include "generated/json/base/bounded_json.h"
#include "generated/json/base/dart_number.h"
#include "network/sentence_800/sentence_models.h"
#include "utils/console_print.h"
#include "utils/score_result/engine_result_bounds.h"
#include "utils/stack_trace.h"
#include "utils/test/evaluation_run.h"
#include "utils/test/test_engine_utils.h"

namespace {

using EvalJson = nlohmann::ordered_json;

constexpr double kEvalPassScore = 80;
constexpr size_t kEvalLoggedChars = 10;
// Initial, final and tone weights when a part of "test_ratio" is not a number.
constexpr std::array<double, 3> kEvalDefaultWeights{0.4, 0.4, 0.2};

void evalLog(const QString& line) {
    printToConsole(QStringLiteral("[sentence800] ") + line);
}

QString evalError(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

// One Chinese unit anywhere in the text is enough; an absent or empty text is not Chinese.
bool evalIsChinese(const std::optional<QString>& text) {
    if (!text) {
        return false;
    }
    return std::any_of(text->cbegin(), text->cend(), sentence800::isSentenceChineseUnit);
}

// A field that is present and not null.
const EvalJson* evalField(const EvalJson& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

[[noreturn]] void evalWrongType(const char* key, const char* expected) {
    throw std::invalid_argument(std::string("\"") + key + "\" is not " + expected);
}

QString evalText(const EvalJson& object, const char* key, const QString& fallback = QString()) {
    const EvalJson* value = evalField(object, key);
    if (!value) {
        return fallback;
    }
    if (!value->is_string()) {
        evalWrongType(key, "a text");
    }
    return QString::fromStdString(value->get<std::string>());
}

int64_t evalWholeNumber(const EvalJson& object, const char* key) {
    const EvalJson* value = evalField(object, key);
    if (!value) {
        return 0;
    }
    // Stricter than evalNumber(): a JSON value written as 3.0 is a float and is rejected here.
    if (!value->is_number_integer()) {
        evalWrongType(key, "an integer");
    }
    return value->get<int64_t>();
}

double evalNumber(const EvalJson& object, const char* key) {
    const EvalJson* value = evalField(object, key);
    if (!value) {
        return 0;
    }
    if (!value->is_number()) {
        evalWrongType(key, "a number");
    }
    return value->get<double>();
}

// The result's own non-blank "audioUrl", untrimmed, else `fallback`.
QString evalAudioOf(const QString& rawResult, const QString& fallback) {
    const EvalJson json = BoundedJson::tryParse<EvalJson>(rawResult.toStdString());
    if (!json.is_object()) {
        return fallback;
    }
    const EvalJson* audio = evalField(json, "audioUrl");
    if (!audio || !audio->is_string()) {
        return fallback;
    }
    const QString text = QString::fromStdString(audio->get<std::string>());
    return text.trimmed().isEmpty() ? fallback : text;
}

// The converter's characters; none when it fails.
std::vector<TestChar> evalConvertedChars(const QString& rawResult,
                                         const KtOnlineParamModel& engine) {
    try {
        // A converter that throws and one that finds nothing both give an empty list, which is
        // what sends the caller to the direct reading.
        return EvaluationRun::scoredChars(EngineReply::read(rawResult), engine);
    } catch (const std::exception& error) {
        evalLog(QStringLiteral("getTestCharListFromResult error: ") + evalError(error));
        evalLog(QStringLiteral("rawResult parse failed, content omitted"));
        return {};
    }
}

std::vector<TestChar> evalDirectChars(const QString& rawResult) {
    evalLog(QStringLiteral("testChars empty, using direct JSON fallback"));
    try {
        return SentencePracticeEvaluation::_parseTestCharsDirectly(rawResult);
    } catch (const std::exception& error) {
        // One wrongly typed value discards the characters already read, so the result is empty
        // rather than partial.
        evalLog(QStringLiteral("direct JSON fallback error: ") + evalError(error));
        return {};
    }
}

void evalLogChars(const std::vector<TestChar>& chars) {
    evalLog(QStringLiteral("testChars parsed: %1 items").arg(chars.size()));
    // Logs at most the first ten characters, so a long sentence does not flood the console.
    for (size_t i = 0; i < std::min(chars.size(), kEvalLoggedChars); ++i) {
        const TestChar& c = chars[i];
        evalLog(
            QStringLiteral("char %1: %2 score=%3 isLoss=%4")
                .arg(i)
                .arg(c.cn.value_or(QString()), dart::doubleToString(c.score.value_or(0)),
                     c.isLoss.value_or(false) ? QStringLiteral("true") : QStringLiteral("false")));
    }
}

// The weights of "test_ratio"; none when it has fewer than three parts.
std::optional<std::array<double, 3>> evalWeights(const KtOnlineParamModel& engine) {
    const QStringList parts = engine.test_ratio.split(u'_');
    if (parts.size() < 3) {
        return std::nullopt;
    }
    std::array<double, 3> weights{};
    for (size_t i = 0; i < weights.size(); ++i) {
        // Each unreadable part takes its own default: "0.5_x_0.3" gives 0.5, 0.4 and 0.3. Parts
        // after the third are ignored, and the weights are used as given, without scaling their
        // sum to 1.
        weights[i] = dart::tryParseDouble(parts[qsizetype(i)]).value_or(kEvalDefaultWeights[i]);
    }
    return weights;
}

// Tests presence, not value, so a sub-score of 0 still counts as having one.
bool evalHasSubScore(const TestChar& c) {
    return c.consonantScore || c.rhymeScore || c.toneScore;
}

}  // namespace

SentencePracticeEvaluation SentencePracticeEvaluation::_buildEvaluationResult(
    const QString& rawResult, const QString& defaultAudio) {
    const QString audio = evalAudioOf(rawResult, defaultAudio);
    evalLog(QStringLiteral("rawResult length: %1").arg(rawResult.size()));
    // Holding the shared pointer keeps one set of parameters alive for both the conversion and the
    // re-weighting.
    const std::shared_ptr<const KtOnlineParamModel> engine = TestEngineUtils::engineModel();
    std::vector<TestChar> chars = evalConvertedChars(rawResult, *engine);
    if (chars.empty()) {
        chars = evalDirectChars(rawResult);
    }
    try {
        _applySentence800CharScoreDeductions(chars, *engine);
        evalLogChars(chars);
        double sum = 0;
        int64_t count = 0;
        for (const TestChar& c : chars) {
            // Other records stay in the list but affect neither the mean nor the total. The
            // incorrect count below does include them, so it can exceed the total.
            if (evalIsChinese(c.cn)) {
                sum += c.score.value_or(0);
                ++count;
            }
        }
        // Without Chinese characters the score is 0 instead of a division by zero.
        const double score = count == 0 ? 0 : sum / double(count);
        evalLog(QStringLiteral("sentence score: ") + dart::doubleToString(score));
        // Counted before the list is moved into the result on the next line.
        const int64_t incorrect = _countFallbackIncorrectChars(chars);
        return {rawResult, audio, score, count, incorrect, std::move(chars)};
    } catch (const std::exception& error) {
        evalLog(QStringLiteral("_buildEvaluationResult 异常: ") + evalError(error));
        evalLog(QStringLiteral("stack: ") + currentStackTrace());
        return {rawResult, defaultAudio, 0, 0, 0, {}};
    }
}

std::vector<TestChar> SentencePracticeEvaluation::_parseTestCharsDirectly(
    const QString& rawResult) {
    const EvalJson json = BoundedJson::tryParse<EvalJson>(rawResult.toStdString());
    if (!json.is_object()) {
        return {};
    }
    const EvalJson* sentences = evalField(json, "sentenceInfo");
    if (!sentences || !sentences->is_array()) {
        return {};
    }
    std::vector<TestChar> chars;
    for (const EvalJson& sentence : *sentences) {
        const EvalJson* characters =
            sentence.is_object() ? evalField(sentence, "characters") : nullptr;
        // A malformed sentence is skipped on its own, and the remaining ones are still read.
        if (!characters || !characters->is_array()) {
            continue;
        }
        for (const EvalJson& character : *characters) {
            if (!character.is_object()) {
                continue;
            }
            const QString cn = evalText(character, "refText").trimmed();
            // Drops punctuation, Latin text and blank entries, so every record from this reading
            // is Chinese.
            if (!evalIsChinese(cn)) {
                continue;
            }
            TestChar c;
            c.cn = cn;
            // The score and the two times pass through the bounds helpers before being stored.
            c.score = EngineResultBounds::checkedScore(evalNumber(character, "overall"), "overall");
            c.py = evalText(character, "pinyin");
            c.tone = evalWholeNumber(character, "toneRef");
            // A missing type falls back to "normal", which means not lost.
            c.isLoss = evalText(character, "type", QStringLiteral("normal")) == u"delete";
            c.start = EngineResultBounds::checkedTime(evalWholeNumber(character, "startTime"),
                                                      "startTime");
            c.end =
                EngineResultBounds::checkedTime(evalWholeNumber(character, "endTime"), "endTime");
            chars.push_back(std::move(c));
        }
    }
    return chars;
}

void SentencePracticeEvaluation::_applySentence800CharScoreDeductions(
    std::vector<TestChar>& chars, const KtOnlineParamModel& engine) {
    if (chars.empty()) {
        return;
    }
    const std::optional<std::array<double, 3>> weights = evalWeights(engine);
    if (!weights) {
        return;
    }
    for (TestChar& c : chars) {
        // A record read without sub-scores (the direct reading) keeps its overall score.
        if (!evalIsChinese(c.cn) || !evalHasSubScore(c)) {
            continue;
        }
        // The group lookups work on a copy taken before any change, so replacing the first
        // sub-score cannot influence how the next two are computed. Absent initials and finals
        // become empty strings in the copy only.
        TestChar grouped = c;
        grouped.consonant = c.consonant.value_or(QString());
        grouped.rhyme = c.rhyme.value_or(QString());
        // A sub-score that is absent or 0 is left as it is and adds nothing to the sum below.
        if (c.consonantScore.value_or(0) > 0) {
            c.consonantScore = TestSubject::getConsonantScoreByRatio(grouped, engine);
        }
        if (c.rhymeScore.value_or(0) > 0) {
            c.rhymeScore = TestSubject::getRhymeScoreByRatio(grouped, engine);
        }
        if (c.toneScore.value_or(0) > 0) {
            c.toneScore = TestSubject::getToneScoreByRatio(grouped, engine);
        }
        // With weights 0.4, 0.4 and 0.2, sub-scores of 90, 80 and 100 give 36 + 32 + 20 = 88. If
        // the first is absent it counts as 0 and the score falls to 52, as the other weights are
        // not raised to compensate.
        c.score = c.consonantScore.value_or(0) * (*weights)[0] +
                  c.rhymeScore.value_or(0) * (*weights)[1] +
                  c.toneScore.value_or(0) * (*weights)[2];
    }
}

int64_t SentencePracticeEvaluation::_countFallbackIncorrectChars(
    const std::vector<TestChar>& chars) {
    return std::count_if(chars.begin(), chars.end(), [](const TestChar& c) {
        // The limit itself passes: 80 is correct and 79.9 is not. A lost record is incorrect
        // whatever its score.
        return c.isLoss.value_or(false) || c.score.value_or(0) < kEvalPassScore;
    });
}
