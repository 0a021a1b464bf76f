#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

#include "utils/article_paragraphs.h"

// How long a character, word or passage reading test runs and when its "提交" opens.
// `testTimeParams` is "word_term_course_test_time_param" split at "_" (seconds per character
// for characters and words, for passages, unused, the share of the test after which "提交"
// opens, the minimum test time); `fastExamSubmitDuration` is "machineFastExamSubmitDuration",
// whose third number is a passage's delay. A part that is missing or no number reads its
// default ("2_1_5_0.2_30", "10_10_10").
namespace article_reading_test_timing {

inline constexpr int64_t kPassageTextType = 2;
// A passage's bar always counts down this long; the stored time stays the computed one.
inline constexpr int kPassageBarSeconds = 240;

// Whole seconds: the characters of the text that are no punctuation (a pin without a word
// counts as "，") times the seconds per character, rounded up, and at least the minimum.
int testDuration(const ArticleParagraphs& paragraphs, int64_t textType,
                 const QStringList& testTimeParams);
// Seconds after the preparation before "提交" opens.
int submitDelay(int testDuration, int64_t textType, const QStringList& testTimeParams,
                const QString& fastExamSubmitDuration);
// What the progress bar counts down.
int barDuration(int testDuration, int64_t textType);

}  // namespace article_reading_test_timing
