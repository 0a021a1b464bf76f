#include "utils/ai_paper_utils.h"

#include "utils/score_result/phoneme_utils.h"

QString AiPaperUtils::pinTone2num(const QString& syllable) {
    return PhonemeUtils::pinTone2num(syllable);
}
