#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include "entity/dye_word_pin.h"
#include "new/model/home_model.h"

// The ranking of the learner's weak sounds from the marks of mock-exam results: the confusable
// pairs and the catalogue's initials and finals, each by the average of its scores. Every
// ranking keeps its own tables, so two rankings never mix their marks.
namespace weak_sound_ranking {

// What one ranking publishes on the home dashboard.
struct Result {
    // The pairs with an average above 0, weakest first; initial pairs before final pairs on
    // equal averages, each in course order.
    std::vector<SoundScore> allSortedScores;
    // The first six keys of allSortedScores.
    QStringList currentCompareCourseSort;
    // Every key of allSortedScores.
    QStringList trainPageCompareCourseSort;
    // The keys of _sortPronunciationScores.
    QStringList trainPagePronunciationSort;
};

Result rank(const std::vector<DyeWordPin>& marks);

// The pairs with an average above 0, as in Result::allSortedScores.
std::vector<SoundScore> sortCompareCoursePairs(const std::vector<DyeWordPin>& marks);
// The initials and finals that have scores, with their averages (0 included), weakest first;
// equal averages keep catalogue order, initials before finals. Logs the outcome.
std::vector<SoundScore> _sortPronunciationScores(const std::vector<DyeWordPin>& marks);

// A score text read as a number: none for an absent, blank or non-numeric text, or one that
// is not finite. Blanks around the number are allowed.
std::optional<double> _compareCourseScore(const std::optional<QString>& text);
// The score at `index` of a text of scores joined by ","; none when there is no such part or
// it is not a number.
std::optional<double> _compareCourseScoreAt(const std::optional<QString>& text, qsizetype index);
// The catalogue key of an initial or final as the phoneme utilities write it ("ong" is
// "ueng(ong)", "y" and "w" are no initial and give the empty text); other forms unchanged.
QString _pronunciationKey(const QString& form);

// Logs the phoneme utilities' initials and finals that the catalogue lacks, and the reverse.
void _checkPronunciationCatalogKeys();
// Logs the keys that are neither an initial nor a final of the catalogue.
void _checkPronunciationSortKeys(const QStringList& keys);

// The marks of a word-result object: its "wordResult" list, then its "termResult" list.
// Throws when either list is missing or holds an element that is not a mark object.
std::vector<DyeWordPin> getWordPins(const nlohmann::ordered_json& wordResult);

// A word-result file read into marks, or why it could not be.
struct WordResultMarks {
    std::vector<DyeWordPin> marks;
    // Set when the text is not JSON or its lists are not marks.
    std::optional<QString> error;
};
// A text that is not a JSON object gives no marks, and an error only when it is not JSON.
// Pure: runs on the compute worker.
WordResultMarks readWordResultMarks(const QString& text);

}  // namespace weak_sound_ranking
