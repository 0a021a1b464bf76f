/*
 * Moves the exam totals between JSON and the struct, and gives them a text form and a hash.
 * Reading and writing share one field table, so fromMap and toMap use the same keys, and toJson is
 * only the dumped result of toMap. toString and hash do not use that table: each lists the fields
 * by hand. A new field therefore has to be added in three places here, while the defaulted
 * comparison in the header picks it up by itself.
 */
#include "entity/exam_score_total_info_entity.h"

#include <QHash>

#include "generated/json/base/dart_number.h"
#include "generated/json/base/record_io.h"

// Ties each JSON key to its member. The specialisation has to stand above fromMap and toMap,
// because a template must be specialised before the first use that would instantiate it.
template <>
struct records::RecordFields<ExamScoreTotalInfoEntity> {
    static constexpr auto fields = std::tuple{
        field("id", &ExamScoreTotalInfoEntity::id),
        field("levelProcess", &ExamScoreTotalInfoEntity::levelProcess),
        field("avgScore", &ExamScoreTotalInfoEntity::avgScore),
        field("avgZcsScore", &ExamScoreTotalInfoEntity::avgZcsScore),
        field("avgNasalScore", &ExamScoreTotalInfoEntity::avgNasalScore),
        field("avgToneScore", &ExamScoreTotalInfoEntity::avgToneScore),
        field("avgNlhfScore", &ExamScoreTotalInfoEntity::avgNlhfScore),
        field("avgJqxScore", &ExamScoreTotalInfoEntity::avgJqxScore),
        field("avgOtherScore", &ExamScoreTotalInfoEntity::avgOtherScore),
        field("totalDuration", &ExamScoreTotalInfoEntity::totalDuration),
        field("totalWordCount", &ExamScoreTotalInfoEntity::totalWordCount),
        field("totalWrongCount", &ExamScoreTotalInfoEntity::totalWrongCount),
        field("totalCorrectCount", &ExamScoreTotalInfoEntity::totalCorrectCount),
        field("totalExamCount", &ExamScoreTotalInfoEntity::totalExamCount),
        field("badgeType", &ExamScoreTotalInfoEntity::badgeType),
        field("wordsScoreUrl", &ExamScoreTotalInfoEntity::wordsScoreUrl),
    };
};

namespace {

// One overload per kind of field, chosen by the optional's type. An id whose text is "null" prints
// the same as an absent id, so the result suits display and not reading back.
QString examScoreTotalInfoText(const std::optional<QString>& value) {
    return value ? *value : QStringLiteral("null");
}

QString examScoreTotalInfoText(const std::optional<double>& value) {
    return value ? dart::doubleToString(*value) : QStringLiteral("null");
}

QString examScoreTotalInfoText(const std::optional<int64_t>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

// An absent value counts as 0, which leaves an exclusive or unchanged.
template <typename T>
std::size_t examScoreTotalInfoHash(const std::optional<T>& value) {
    return value ? qHash(*value) : 0;
}

}  // namespace

ExamScoreTotalInfoEntity ExamScoreTotalInfoEntity::fromMap(const nlohmann::ordered_json& map) {
    return records::readStrict<ExamScoreTotalInfoEntity>(map);
}

nlohmann::ordered_json ExamScoreTotalInfoEntity::toMap() const {
    return records::write(*this);
}

QString ExamScoreTotalInfoEntity::toJson() const {
    return QString::fromStdString(toMap().dump());
}

QString ExamScoreTotalInfoEntity::toString() const {
    QString text = QStringLiteral("ExamScoreTotalInfoEntity(");
    // The label brings its own separator, so only the first one lacks the leading comma. With
    // totalExamCount 3 and no badgeType the text contains ", totalExamCount: 3, badgeType: null".
    // Labels are read as Latin-1.
    const auto add = [&text](const char* label, const auto& value) {
        text += QLatin1String(label) + examScoreTotalInfoText(value);
    };
    add("id: ", id);
    add(", levelProcess: ", levelProcess);
    add(", avgScore: ", avgScore);
    add(", avgZcsScore: ", avgZcsScore);
    add(", avgNasalScore: ", avgNasalScore);
    add(", avgToneScore: ", avgToneScore);
    add(", avgNlhfScore: ", avgNlhfScore);
    add(", avgJqxScore: ", avgJqxScore);
    add(", avgOtherScore: ", avgOtherScore);
    add(", totalDuration: ", totalDuration);
    add(", totalWordCount: ", totalWordCount);
    add(", totalWrongCount: ", totalWrongCount);
    add(", totalCorrectCount: ", totalCorrectCount);
    add(", totalExamCount: ", totalExamCount);
    add(", badgeType: ", badgeType);
    add(", wordsScoreUrl: ", wordsScoreUrl);
    return text + u')';
}

// Equal records give equal hashes, but not the reverse: exclusive or ignores order, so swapping
// the values of two averages keeps the hash. Use operator== to decide equality.
std::size_t ExamScoreTotalInfoEntity::hash() const {
    return examScoreTotalInfoHash(id) ^ examScoreTotalInfoHash(levelProcess) ^
           examScoreTotalInfoHash(avgScore) ^ examScoreTotalInfoHash(avgZcsScore) ^
           examScoreTotalInfoHash(avgNasalScore) ^ examScoreTotalInfoHash(avgToneScore) ^
           examScoreTotalInfoHash(avgNlhfScore) ^ examScoreTotalInfoHash(avgJqxScore) ^
           examScoreTotalInfoHash(avgOtherScore) ^ examScoreTotalInfoHash(totalDuration) ^
           examScoreTotalInfoHash(totalWordCount) ^ examScoreTotalInfoHash(totalWrongCount) ^
           examScoreTotalInfoHash(totalCorrectCount) ^ examScoreTotalInfoHash(totalExamCount) ^
           examScoreTotalInfoHash(badgeType) ^ examScoreTotalInfoHash(wordsScoreUrl);
}
