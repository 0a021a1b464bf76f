/*
 * Turns the per-character scores of a reading into averages for initials, finals, all tones and
 * tones 1 to 4, and uploads them as one JSON body. Comma-separated score texts are summed mark by
 * mark, each average is then reduced and weighted with the scoring inputs, and the body goes to
 * one of two exam services. Building the body is kept apart from sending it, with the time passed
 * in, so the same inputs give the same body. A separate helper averages paper scores by test.
 */
#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>

#include <QDateTime>

#include <nlohmann/json.hpp>

#include "entity/ai_paper.h"
#include "entity/core_algorithm_model.h"
#include "entity/dye_word_pin.h"
#include "generated/json/base/dart_number.h"
#include "service/exam_service.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/core_algorithm_util.h"
#include "utils/scoring_context.h"

namespace {

// Zero entries are left out of the average: 80, 0 and 60 give 140 over 2, so 70. With no positive
// entry the average is 0, which also avoids a division by zero.
struct ScoreSum {
    double sum = 0;
    int64_t count = 0;

    // Every entry adds to the sum; only positive ones count.
    void add(double value) {
        sum += value;
        if (value > 0) {
            ++count;
        }
    }
    double average() const { return count == 0 ? 0.0 : sum / static_cast<double>(count); }
};

// Throws on text that isn't a number, which abandons the whole body rather than uploading an
// average with an entry missing.
double scoreEntry(const QString& text) {
    const auto value = dart::tryParseDouble(text);
    if (!value) {
        throw std::invalid_argument("tone-score upload: not a number: " + text.toStdString());
    }
    return *value;
}

QStringList entriesOf(const QString& text) {
    return QString(text).remove(u' ').split(u',');
}

// An unset or empty text adds nothing, and gaps in a list are passed over, so "80,,60" adds two
// entries. Blanks are stripped only from lists; a single score is parsed as it stands.
void addScores(ScoreSum& target, const std::optional<QString>& scores) {
    if (!scores) {
        return;
    }
    if (!scores->contains(u',')) {
        if (!scores->isEmpty()) {
            target.add(scoreEntry(*scores));
        }
        return;
    }
    for (const QString& entry : entriesOf(*scores)) {
        if (!entry.isEmpty()) {
            target.add(scoreEntry(entry));
        }
    }
}

void addSingleTones(std::array<ScoreSum, 4>& tones, const DyeWordPin& mark) {
    if (!mark.tone) {
        return;
    }
    // A tone without a score gets "0", which leaves both the sum and the count of its tone
    // unchanged.
    const QString toneScores = mark.toneScore.value_or(QStringLiteral("0"));
    const auto addTone = [&](const QString& digit, const QString& score) {
        // digitValue() is -1 for a non-digit, so the range check drops empty, longer and
        // non-numeric entries along with digits outside 1 to 4, and keeps the index within the
        // four sums.
        const int tone = digit.size() == 1 ? digit[0].digitValue() : -1;
        if (tone >= 1 && tone <= 4) {
            tones[tone - 1].add(scoreEntry(score));
        }
    };
    if (!mark.tone->contains(u',')) {
        addTone(*mark.tone, toneScores);
        return;
    }
    const QStringList digits = entriesOf(*mark.tone);
    const QStringList scores = toneScores.split(u',');
    // Tones and scores pair up by position, so too few scores would read past the list; surplus
    // ones are ignored. Tones "3,5,1" with scores "80,70,90" add 80 to tone 3 and 90 to tone 1,
    // and skip the 5.
    if (digits.size() > scores.size()) {
        throw std::invalid_argument("tone-score upload: more tones than tone scores: " +
                                    mark.tone->toStdString());
    }
    for (qsizetype i = 0; i < digits.size(); ++i) {
        addTone(digits[i], scores[i]);
    }
}

}  // namespace

nlohmann::ordered_json AiPaperUtils::toneScoreBody(const QString& id, const DyeWordPinList& marks,
                                                   bool isNormal, const ScoringInputs& inputs,
                                                   int64_t nowMs) {
    ScoreSum initials;
    ScoreSum finals;
    ScoreSum allTones;
    std::array<ScoreSum, 4> tones{};
    for (const auto& mark : marks) {
        addScores(initials, mark->consonantScore);
        addScores(finals, mark->rhymeScore);
        addScores(allTones, mark->toneScore);
        addSingleTones(tones, *mark);
    }
    // Order matters: the average is reduced first, then multiplied by the tone or initial/final
    // factor, and the user's reduction is applied to that weighted value.
    const auto converted = [&](const ScoreSum& sums, bool isTone) {
        const double factor =
            isTone ? inputs.core.specialItemToneParams : inputs.core.specialItemCRParams;
        const double reduced =
            CoreAlgorithmUtil::getNewReducedScore(10, sums.average(), inputs.core, false);
        return CoreAlgorithmUtil::getOrgUserReduce(reduced * factor, inputs.user, false);
    };
    // Worked out once, because a body that isn't normal carries the same five values again under
    // the keys ending in "New".
    const std::array<std::pair<const char*, double>, 5> toneScores{{
        {"toneScore", converted(allTones, true)},
        {"tone1Score", converted(tones[0], true)},
        {"tone2Score", converted(tones[1], true)},
        {"tone3Score", converted(tones[2], true)},
        {"tone4Score", converted(tones[3], true)},
    }};
    nlohmann::ordered_json body{{"id", id.toStdString()},
                                {"userId", inputs.user.userId.toStdString()},
                                {"shengmuScore", converted(initials, false)},
                                {"yunmuScore", converted(finals, false)}};
    for (const auto& [key, value] : toneScores) {
        body[key] = value;
    }
    if (!isNormal) {
        for (const auto& [key, value] : toneScores) {
            body[std::string(key) + "New"] = value;
        }
    }
    body["timeStamp"] = nowMs;
    return body;
}

// Parameters are taken by value, since a coroutine can outlive the caller's arguments. A malformed
// score throws before anything is sent and reaches whoever awaits the task; an empty answer from
// the service gives false.
QCoro::Task<bool> AiPaperUtils::uploadToneScore(QString id, DyeWordPinList marks, bool isNormal,
                                                ScoringContext context) {
    const nlohmann::ordered_json body =
        toneScoreBody(id, marks, isNormal, context.inputs(), QDateTime::currentMSecsSinceEpoch());
    clog(QStringLiteral("uploadToneScore params: ") + QString::fromStdString(body.dump()));
    const JsonValue scores(body);
    if (isNormal) {
        const auto answer = co_await ExamService::uploadNormalTestToneScore(scores);
        co_return answer.has_value();
    }
    const auto answer = co_await ExamService::uploadMachineTestToneScore(scores);
    co_return answer.has_value();
}

std::vector<std::pair<QString, double>> AiPaperUtils::calculateAverageScores(
    const std::vector<AiPaper>& papers, bool isDuXue) {
    std::vector<std::pair<QString, double>> sums;
    std::vector<int64_t> counts;
    for (const AiPaper& paper : papers) {
        if ((paper.type1 == 2) != isDuXue) {
            continue;
        }
        // Papers without a test index share the key "0". A non-empty regionTestIndex takes
        // precedence, but only when isDuXue is false.
        const QString testIndex = QString::number(paper.testIndex.value_or(0));
        const QString key = !isDuXue && paper.regionTestIndex && !paper.regionTestIndex->isEmpty()
                                ? *paper.regionTestIndex
                                : testIndex;
        // A linear search instead of a map keeps groups in order of first appearance: 80 under
        // "3", 70 under "1" and 90 under "3" give ("3", 85), ("1", 70).
        auto it = std::find_if(sums.begin(), sums.end(),
                               [&](const auto& entry) { return entry.first == key; });
        if (it == sums.end()) {
            sums.emplace_back(key, 0.0);
            counts.push_back(0);
            // Found again because emplace_back may reallocate. sums and counts must grow together,
            // as the offset into one indexes the other.
            it = std::prev(sums.end());
        }
        it->second += paper.score;
        ++counts[static_cast<size_t>(it - sums.begin())];
    }
    for (size_t i = 0; i < sums.size(); ++i) {
        sums[i].second /= static_cast<double>(counts[i]);
    }
    return sums;
}
