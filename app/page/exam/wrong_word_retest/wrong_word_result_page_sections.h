#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "entity/dye_word_pin.h"

class QWidget;

// The cards of the retest result page, each built from the set's counts and words.
namespace wrong_word_result_sections {

// "恭喜你，错字全部被消灭！", "很遗憾，本次训练未能消灭错字" or "恭喜你，本次消灭错字N个".
QString cardHeading(int64_t remaining, int64_t corrected);
// The share of the set's words the test corrected; full for a set without words.
double correctedShare(int64_t remaining, int64_t corrected);
// The last `currentCorrectCount` words of the correct list, none when it holds fewer.
std::vector<DyeWordPin> shownCorrectWords(const std::vector<DyeWordPin>& correctList,
                                          int64_t currentCorrectCount);

// The heading, the gauge of the corrected share with the remaining count inside it and the
// three counts under a dashed line.
QWidget* _buildCardInfo(int64_t remaining, int64_t corrected);
QWidget* _buildCurrentCorrectWordView(const std::vector<DyeWordPin>& shownWords);
QWidget* _buildWrongWordView(int64_t remaining, const std::vector<DyeWordPin>& remainingWords);
QWidget* _buildBottomTips();

}  // namespace wrong_word_result_sections
