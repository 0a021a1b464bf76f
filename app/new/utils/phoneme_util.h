#pragma once

#include <QList>

// Reading-speed and phoneme figures of the course result page.
namespace PhonemeUtil {

// The mean score of three or four part reading speeds (characters per minute, in part order)
// against each part's target window: 100 inside it, less the further outside. Any other number
// of parts gives 0.
double totalScore(const QList<int>& speeds);

}  // namespace PhonemeUtil
