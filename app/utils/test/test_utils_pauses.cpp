// The pause and reading counters of read-aloud items.
#include <algorithm>

#include "entity/test_char.h"
#include "entity/test_subject.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/test/test_utils.h"
#include "utils/test/topic_utils.h"

namespace {

// Unlike the remote pause interval of proposition speaking, the reading pause is fixed.
constexpr int64_t kReadingPauseMs = 3000;

// Decides which characters calStopTime and calReadCount look at; a missing or empty text is ruled
// out before the punctuation lookup.
bool testUtilsIsSpoken(const TestChar& testChar) {
    return testChar.cn && !testChar.cn->isEmpty() && !PhonemeUtils::isPunctuations(testChar.cn);
}

}  // namespace

int64_t TestUtils::calStopCount(const TestSubject& item, const QString& topicTestInvalidWords) {
    const int64_t pauseInterval = TopicUtils::topicTestOP(topicTestInvalidWords).pauseInterval;
    const auto& marks = item.dyeWordPins;
    int64_t pauses = 0;
    // Written as i + 1 < size because the size is unsigned: size - 1 would wrap round for an empty
    // list.
    for (std::size_t i = 0; i + 1 < marks.size(); ++i) {
        const auto& ending = marks[i]->ending;
        const auto& nextStart = marks[i + 1]->start;
        // Strictly longer than the interval: at 3000, an end of 1000 and a next start of 4000 is
        // no pause, a start of 4001 is one.
        if (ending && nextStart && double(*nextStart) - double(*ending) > double(pauseInterval)) {
            ++pauses;
        }
    }
    return pauses;
}

double TestUtils::calStopTime(const std::vector<TestChar>& chars) {
    // In doubles: times from outside may be anywhere in the 64-bit range.
    double pausedMs = 0;
    const TestChar* previous = nullptr;
    for (const TestChar& testChar : chars) {
        if (!testUtilsIsSpoken(testChar)) {
            continue;
        }
        if (previous && previous->end && testChar.start) {
            const double gap = double(*testChar.start) - double(*previous->end);
            // A gap of exactly kReadingPauseMs counts here, unlike the strict comparison in
            // calStopCount.
            if (gap >= kReadingPauseMs) {
                pausedMs += gap;
            }
        }
        // Punctuation never gets here, so a pause across a comma is measured between the
        // characters around it. A spoken character without an end does, and the gap after it is
        // not counted.
        previous = &testChar;
    }
    return pausedMs / 1000;
}

int64_t TestUtils::calReadCount(const std::vector<TestChar>& chars) {
    return std::count_if(chars.begin(), chars.end(), [](const TestChar& testChar) {
        return testUtilsIsSpoken(testChar) && testChar.score && *testChar.score > 0;
    });
}
