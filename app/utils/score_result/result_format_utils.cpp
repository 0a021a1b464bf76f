/*
 * Turns an engine reply in JSON into a flat list of scored characters, and writes raw replies to
 * disk. The parsed chapter is walked sentence by sentence; each word is scored by
 * resultFormatScore and handed to resultFormatPlace, which appends one or more entries, or none,
 * to a shared list, so the loops set the reading order. Weights and factors are read once, before
 * the loops, and hold for the whole reply. Reading passes its exceptions to the caller, while
 * saving catches and logs them.
 */
#include "utils/score_result/result_format_utils.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "entity/kt_chapter_entity.h"
#include "entity/kt_online_param_model.h"
#include "entity/score_log.h"
#include "entity/test_char.h"
#include "framework/ui_presenter.h"
#include "generated/json/base/bounded_json.h"
#include "utils/clog.h"
#include "utils/file_utils.h"
#include "utils/score_result/engine_param_numbers.h"
#include "utils/score_result/engine_result_bounds.h"
#include "utils/score_result/exam_score_log.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/test/test_utils.h"

namespace {

// Initial, final and tone: the weights of the character score, or the factors on the engine's
// own scores.
struct ResultFormatTriple {
    double consonant;
    double rhyme;
    double tone;
};

// Each engine score is bounds-checked, a missing one counts as 0, and then it is multiplied by its
// factor; the total is the weighted sum of the three products. With factors of 1, weights of 0.3,
// 0.3 and 0.4 and scores of 80, 90 and 100, the total is 24 + 27 + 40 = 91.
TestChar resultFormatScore(const Word& w, const ResultFormatTriple& weights,
                           const ResultFormatTriple& factors) {
    TestChar t;
    t.py = TestUtils::signPinyin(w.pinyin.value_or(QString()), w.toneRef);
    if (w.refText) {
        t.cn = w.refText->trimmed();
    }
    t.tone = w.toneRef;
    t.start = EngineResultBounds::checkedTime(w.startTime, "startTime");
    t.end = EngineResultBounds::checkedTime(w.endTime, "endTime");
    if (w.type == u"delete") {
        t.isLoss = true;
    }
    // Has to return before front() is called below, which is undefined on an empty vector.
    if (!w.phonemes || w.phonemes->empty()) {
        // Nothing to weigh: the character counts as lost instead of failing the whole result.
        clog(QStringLiteral("engine character without phonemes, scored 0 as lost: ") +
             t.cn.value_or(QStringLiteral("null")));
        t.consonantScore = 0.0;
        t.rhymeScore = 0.0;
        t.toneScore = 0.0;
        t.score = 0.0;
        t.isLoss = true;
        return t;
    }
    const std::vector<PhonemeEntity>& phonemes = *w.phonemes;
    const PhonemeEntity& initial = phonemes.front();
    // With a single phoneme, initial and final are the same element: its score counts under both
    // weights, so a syllable without an initial can still reach the full total. Only the initial's
    // texts are left empty.
    const PhonemeEntity& final = phonemes.size() >= 2 ? phonemes[1] : phonemes.front();
    if (phonemes.size() >= 2) {
        t.consonant = initial.phoneme;
        t.recConsonant = initial.hypothesis;
    } else {
        t.consonant = QString();
        t.recConsonant = QString();
    }
    t.consonantScore =
        EngineResultBounds::checkedScore(initial.score, "score").value_or(0) * factors.consonant;
    t.rhyme = final.phoneme;
    t.rhymeScore =
        EngineResultBounds::checkedScore(final.score, "score").value_or(0) * factors.rhyme;
    t.recRhyme = final.hypothesis;
    t.recTone = w.toneSoundLike;
    t.toneScore =
        EngineResultBounds::checkedScore(w.toneScore, "toneScore").value_or(0) * factors.tone;
    t.score = *t.consonantScore * weights.consonant + *t.rhymeScore * weights.rhyme +
              *t.toneScore * weights.tone;
    // Just the final "v" itself triggers this; for "van" or "vn" the pinyin keeps its u.
    if (t.rhyme == u"v") {
        t.py->replace(u'u', u'ü');
    }
    return t;
}

TestChar resultFormatCopyAs(const TestChar& t, const QString& cn) {
    TestChar copy = t;
    copy.cn = cn;
    return copy;
}

void resultFormatPlace(const Word& w, TestChar t, std::vector<TestChar>& out) {
    const bool erhua = w.erRef == 1;
    // The r is taken off because the separate "儿" entry below carries it.
    if (erhua && t.py && t.py->endsWith(u'r')) {
        t.py->chop(1);
    }
    // Read before t may be moved into the list, as the "儿" entry still needs it.
    const double rhymeScore = t.rhymeScore.value_or(0);
    if (PhonemeUtils::containsPunctuations(t.cn)) {
        const QString cn = *t.cn;
        for (qsizetype i = 0; i < cn.size(); ++i) {
            const QString unit(cn[i]);
            // Tested ahead of the punctuation list, which contains "/" and would drop both halves.
            // The text "好//，" gives "好", "/" and "/", each with the scores of the whole word, and
            // loses the comma; a single "/" is dropped as well.
            if (cn[i] == u'/' && i + 1 < cn.size() && cn[i + 1] == u'/') {
                out.push_back(resultFormatCopyAs(t, unit));
                out.push_back(resultFormatCopyAs(t, unit));
                ++i;
            } else if (!PhonemeUtils::punctuations().contains(unit)) {
                out.push_back(resultFormatCopyAs(t, unit));
            }
        }
    } else {
        out.push_back(std::move(t));
    }
    if (erhua) {
        // The engine gives no separate score for this entry, so the final's score of the host
        // character fills all four fields, and both entries cover the same time span.
        TestChar er;
        er.cn = QStringLiteral("儿");
        er.py = QStringLiteral("r");
        er.score = rhymeScore;
        er.toneScore = rhymeScore;
        er.consonantScore = rhymeScore;
        er.rhymeScore = rhymeScore;
        er.start = w.startTime;
        er.end = w.endTime;
        out.push_back(std::move(er));
    }
}

// Logs the parameters as their original texts, not the numbers read from them, so a malformed
// value shows up here even though its built-in value was used.
void resultFormatLogFactors(const KtOnlineParamModel& engine) {
    const QString values = QStringList{engine.test_ratio_consonant_v2, engine.test_ratio_rhyme_v2,
                                       engine.test_ratio_tone_v2, engine.test_ratio}
                               .join(u',');
    addMachineExamScoreLog(ScoreLog(
        QStringLiteral("单字 声韵母/声调乘系数"), std::nullopt, JsonValue{},
        QStringLiteral(
            "test_ratio_consonant_v2,test_ratio_rhyme_v2,test_ratio_tone_v2,test_ratio_xf"),
        JsonValue(nlohmann::ordered_json(values.toStdString()))));
}

}  // namespace

std::vector<TestChar> ResultFormatUtils::getTestCharListFromResult(
    const QString& result, const KtOnlineParamModel& engine) {
    if (result.isEmpty() || result == u"null") {
        uiPresenter().toast(QStringLiteral("结果为空，请重试"));
        return {};
    }
    const auto json = BoundedJson::tryParse<nlohmann::ordered_json>(result.toStdString());
    if (!json.is_object()) {
        throw std::invalid_argument("engine result is not a JSON object");
    }
    const KTChapterEntity chapter = KTChapterEntity::fromJson(json);
    using K = KtOnlineParamModel;
    // The built-in values always read.
    const auto weights =
        *EngineParamNumbers::realsOrBuiltIn(engine, &K::test_ratio, "test_ratio", 3);
    const ResultFormatTriple factors{
        *EngineParamNumbers::realOrBuiltIn(engine, &K::test_ratio_consonant_v2,
                                           "test_ratio_consonant_v2"),
        *EngineParamNumbers::realOrBuiltIn(engine, &K::test_ratio_rhyme_v2, "test_ratio_rhyme_v2"),
        *EngineParamNumbers::realOrBuiltIn(engine, &K::test_ratio_tone_v2, "test_ratio_tone_v2")};
    std::vector<TestChar> chars;
    for (const SentenceInfo& sentence :
         chapter.sentenceInfo.value_or(std::vector<SentenceInfo>{})) {
        for (const Word& w : sentence.characters.value_or(std::vector<Word>{})) {
            resultFormatPlace(
                w, resultFormatScore(w, {weights[0], weights[1], weights[2]}, factors), chars);
        }
    }
    // Comes after the loops, so a reply that throws while being scored leaves no entry.
    resultFormatLogFactors(engine);
    return chars;
}

void ResultFormatUtils::saveEngineResultToLocalFile(const QString& result, const QString& path,
                                                    const QString& successLog,
                                                    const QString& errorLog) {
    if (result.trimmed().isEmpty()) {
        return;
    }
    try {
        auto value = BoundedJson::tryParse<nlohmann::ordered_json>(result.toStdString());
        // Text that cannot be parsed is wrapped and still written, which keeps the reply available
        // for inspection.
        if (value.is_discarded()) {
            value = nlohmann::ordered_json{{"raw", result.toStdString()}};
        }
        FileUtils::saveJsonStringToLocalFile(QString::fromStdString(value.dump(2)), path);
        clog(successLog + QStringLiteral(": ") + path);
    } catch (const std::exception& error) {
        clog(errorLog + QStringLiteral(": ") + QString::fromUtf8(error.what()));
    }
}
