/*
 * Ties the scoring parameters to their JSON keys and converts them both ways. The field table
 * pairs each key with a member pointer; fromJson() and toJson() hand the work to the records
 * templates, which are given the model type and so its table. toString() goes through toJson(), so
 * the text and the JSON cannot differ in their fields.
 */
#include "new/model/base_engine_model.h"

#include "generated/json/base/record_io.h"

// This specialisation has to stand before the first use of records::read or records::write for the
// model, since a template may not be specialised after it has been instantiated for the same type.
template <>
struct records::RecordFields<BaseEngineModel> {
    using M = BaseEngineModel;
    // A tuple rather than an array, because the member pointers differ in type: QString, int64_t
    // and std::optional<QString>. Every key is spelled exactly like its member, and the rows
    // follow the declaration order. A member added to the struct needs a row here as well; without
    // one it would still count in operator== but have no key in this table.
    static constexpr auto fields = std::tuple{
        field("testRatio", &M::testRatio),
        field("consonantScoreRatio", &M::consonantScoreRatio),
        field("rhymeScoreRatio", &M::rhymeScoreRatio),
        field("toneScoreRatio", &M::toneScoreRatio),
        field("toneGrade", &M::toneGrade),
        field("rhymeGradePhoneme", &M::rhymeGradePhoneme),
        field("consonantGradePhoneme", &M::consonantGradePhoneme),
        field("rhymeGrade", &M::rhymeGrade),
        field("consonantGrade", &M::consonantGrade),
        field("voiceAlgorithmLowScore", &M::voiceAlgorithmLowScore),
        field("voiceAlgorithmDeductionScore", &M::voiceAlgorithmDeductionScore),
        field("voiceAlgorithmBaseScore", &M::voiceAlgorithmBaseScore),
        field("useNewErAlgorithm", &M::useNewErAlgorithm),
        field("switchNewSubRatioCal", &M::switchNewSubRatioCal),
        field("scoreSubSpeedList", &M::scoreSubSpeedList),
        field("mistakeReadGrade", &M::mistakeReadGrade),
        field("lowScoreGrade", &M::lowScoreGrade),
        field("paperResultPhonemeToneScoreSection", &M::paperResultPhonemeToneScoreSection),
        field("paperResultPhonemeRhymeScoreSection", &M::paperResultPhonemeRhymeScoreSection),
        field("paperResultPhonemeConsonantScoreSection",
              &M::paperResultPhonemeConsonantScoreSection),
        field("resultToneRatio", &M::resultToneRatio),
        field("testXsSubCoefficient90", &M::testXsSubCoefficient90),
        field("testXsPhonemeNewRatio", &M::testXsPhonemeNewRatio),
        field("volumeGradeNew", &M::volumeGradeNew),
        field("resultPhonemeSub", &M::resultPhonemeSub),
        field("testPhonemeScoreLoss", &M::testPhonemeScoreLoss),
        field("testVolumeDividers3", &M::testVolumeDividers3),
        field("testVolumeDividers2", &M::testVolumeDividers2),
        field("testVolumeDividers1", &M::testVolumeDividers1),
        field("testVolumeDividers0", &M::testVolumeDividers0),
        field("testSpeedDividers4", &M::testSpeedDividers4),
        field("testSpeedDividers3", &M::testSpeedDividers3),
        field("testSpeedDividers2", &M::testSpeedDividers2),
        field("testSpeedDividers1", &M::testSpeedDividers1),
        field("testSpeedDividers12", &M::testSpeedDividers12),
        field("testSpeedDividersDefaultValue", &M::testSpeedDividersDefaultValue),
        field("countEndWrongWordLimit", &M::countEndWrongWordLimit),
        field("testSpecialMaterialSwitch", &M::testSpecialMaterialSwitch),
        field("coefficientTone3", &M::coefficientTone3),
        field("coefficientTone33", &M::coefficientTone33),
        field("coefficientTone0", &M::coefficientTone0),
        field("switchTone33New", &M::switchTone33New),
        field("testSubScoreRatio", &M::testSubScoreRatio),
        field("testConsonantScoreRatio", &M::testConsonantScoreRatio),
        field("testRhymeScoreRatio", &M::testRhymeScoreRatio),
        field("testToneScoreRatio", &M::testToneScoreRatio),
        field("testRatioXs", &M::testRatioXs),
        field("testRatioConsonant", &M::testRatioConsonant),
        field("testRatioRhyme", &M::testRatioRhyme),
        field("testRatioTone", &M::testRatioTone),
        field("testXsScoreSub549", &M::testXsScoreSub549),
        field("zelTestXsSubCoefficient90", &M::zelTestXsSubCoefficient90),
        field("testXsSpecialMaterialSwitch", &M::testXsSpecialMaterialSwitch),
        field("testDyeXs", &M::testDyeXs),
        field("testDyeXs3", &M::testDyeXs3),
    };
};

// Returns a new model by value and changes no existing one.
BaseEngineModel BaseEngineModel::fromJson(const nlohmann::ordered_json& json) {
    return records::read<BaseEngineModel>(json);
}

// The result is an ordered_json, which keeps its keys in the order they were inserted instead of
// sorting them.
nlohmann::ordered_json BaseEngineModel::toJson() const {
    return records::write(*this);
}

// dump() without an indent gives compact text on one line, encoded as UTF-8, which is what
// fromStdString expects.
QString BaseEngineModel::toString() const {
    return QString::fromStdString(toJson().dump());
}
