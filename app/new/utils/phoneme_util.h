#pragma once

#include <cstdint>

#include <QList>
#include <QMap>
#include <QString>

struct KtOnlineParamModel;
struct TestResultData;
struct TestWordResultModel;

// Reading-speed and phoneme figures of the course result page.
namespace PhonemeUtil {

// The mean score of three or four part reading speeds (characters per minute, in part order)
// against each part's target window: 100 inside it, less the further outside. Any other number
// of parts gives 0.
double totalScore(const QList<int>& speeds);

// The speed score of the proposition-speaking part alone against its target window.
double topicSpeedScore(int64_t speed);

// Level 0 to 4 of a speed against the engine's "test_speed_dividers_2".
int getSpeedLevel(int64_t speed, const KtOnlineParamModel& engine);

// The speed score of a course result's parts: four when a topic was chosen, else three.
double calculateSpeedScore(const TestResultData& result);

// The mean initial, final and tone scores ("consonant", "rhyme", "tone") of a result's
// characters, each over the characters that carry it (0 over none). The topic characters
// when there are any, else the last non-empty of the character, word and passage lists.
QMap<QString, double> calculatePhonemeScores(const TestWordResultModel& result);

}  // namespace PhonemeUtil
