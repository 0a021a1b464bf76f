#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "entity/exam_score_total_info_entity.h"

// A ranked sound: a confusable pair key, or an initial or final of the catalogue, with the
// average of its scores.
struct SoundScore {
    QString key;
    double average = 0.0;

    friend bool operator==(const SoundScore&, const SoundScore&) = default;
};

// The best mock-exam score of each day of a week, Monday at index 0.
using WeekScores = std::array<int64_t, 7>;

// The fixed sound catalogue of the home dashboard and the compare course. The finals write ü
// precomposed (U+00FC); the pair key of ie against üe is spelt with the combining diaeresis
// (u U+0308), so lookups by that key must use exactly that sequence.
namespace home_catalogue {

// The 21 initials, "b" to "s".
const QStringList& pronunciationInitials();
// The 34 finals, "a" to "iong".
const QStringList& pronunciationFinals();
// The 20 confusable pair keys in course order: the 8 initial pairs first, then the 12 final
// pairs.
const QStringList& compareCourseKeys();
// How many of compareCourseKeys, from the front, are initial pairs.
constexpr qsizetype initialPairCount = 8;
// Each pair key with its course title, in the catalogue's own order.
const std::vector<std::pair<QString, QString>>& compareCourseTitles();

}  // namespace home_catalogue

// The home dashboard's state. A new state is a copy of the current one with fields replaced;
// the copies share the day list, which the week load writes into in place. Fields in
// declaration order.
struct HomeModel {
    ExamScoreTotalInfoEntity examScoreTotalInfoEntity{};
    std::shared_ptr<WeekScores> currentWeekMachineRecords = std::make_shared<WeekScores>();
    // The number of the learner's frequent wrong words and the share of each sound group.
    int totalNumber = 0;
    double flatTongueRatio = 0.0;
    double noseWordsRatio = 0.0;
    double nlhfWordsRatio = 0.0;
    double jqxWordsRatio = 0.0;
    double otherWordsRatio = 0.0;
    // Raised to make the watchers rebuild.
    int64_t triggerRefresh = 0;
    // The ranked confusable pairs, weakest first.
    std::vector<SoundScore> allSortedScores{};
    // The up to six weakest pairs.
    QStringList currentCompareCourseSort{};
    // Every ranked pair, weakest first.
    QStringList trainPageCompareCourseSort{};
    // The initials and finals with scores, weakest first.
    QStringList trainPagePronunciationSort{};
    QStringList pronunciationInitials = home_catalogue::pronunciationInitials();
    QStringList pronunciationFinals = home_catalogue::pronunciationFinals();
    QStringList compareCourseKeys = home_catalogue::compareCourseKeys();
    std::vector<std::pair<QString, QString>> compareCourseTitles =
        home_catalogue::compareCourseTitles();
};
