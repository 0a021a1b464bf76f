/*
 * Turns a paper into the form its records carry and uses that form to find, count and average
 * them. The three factories build keys; `names()` is the one test of whether a record belongs to a
 * key, and `scoreIn()` joins count and average into what is shown.
 */
#include "page/exam/machine_exam/machine_exam_paper_key.h"

#include <algorithm>

#include "entity/ai_paper.h"
#include "generated/json/base/dart_number.h"
#include "utils/ai_paper_utils.h"

MachineExamPaperKey MachineExamPaperKey::defaultPaper(int index) {
    return {index + kDefaultOffset, 0, QString()};
}

MachineExamPaperKey MachineExamPaperKey::organisationPaper(int index) {
    return {index, kOrganisationType, QString()};
}

MachineExamPaperKey MachineExamPaperKey::regionalPaper(const QString& label) {
    return {kRegionalTestIndex, 0, label};
}

bool MachineExamPaperKey::names(const AiPaper& record) const {
    if (isRegional()) {
        // The label alone decides here; the record's index and type are not compared.
        return record.regionTestIndex.value_or(QString()) == regionTestIndex;
    }
    // The label must be empty, so that a regional record never counts for a default or
    // organisation paper.
    return record.testIndex.value_or(0) == testIndex && record.type1 == type1 &&
           record.regionTestIndex.value_or(QString()).isEmpty();
}

int MachineExamPaperKey::countIn(const std::vector<AiPaper>& records) const {
    return static_cast<int>(std::count_if(records.begin(), records.end(),
                                          [this](const AiPaper& record) { return names(record); }));
}

double MachineExamPaperKey::averageIn(const std::vector<AiPaper>& records) const {
    // Averages are looked up by text: the label of a regional paper, else the stored index, such
    // as "103" for default paper 3.
    const QString key = isRegional() ? regionTestIndex : QString::number(testIndex);
    for (const auto& [paper, average] :
         AiPaperUtils::calculateAverageScores(records, isOrganisation())) {
        if (paper == key) {
            return average;
        }
    }
    return 0;
}

MachineExamPaperScore MachineExamPaperKey::scoreIn(const std::vector<AiPaper>& records) const {
    MachineExamPaperScore score;
    // Rounded through text, so 86.666 becomes 86.67.
    score.avgScore = dart::toStringAsFixed(averageIn(records), 2).toDouble();
    score.testCount = countIn(records);
    score.currentWrongTabIndex = score.testCount == 0 ? WrongTabIndex::others : WrongTabIndex::mine;
    return score;
}
