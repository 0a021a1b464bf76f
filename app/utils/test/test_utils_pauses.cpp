// The pause count of a proposition-speaking item.
#include "entity/test_subject.h"
#include "utils/test/test_utils.h"
#include "utils/test/topic_utils.h"

int64_t TestUtils::calStopCount(const TestSubject& item, const QString& topicTestInvalidWords) {
    const int64_t pauseInterval = TopicUtils::topicTestOP(topicTestInvalidWords).pauseInterval;
    const auto& marks = item.dyeWordPins;
    int64_t pauses = 0;
    for (std::size_t i = 0; i + 1 < marks.size(); ++i) {
        const auto& ending = marks[i]->ending;
        const auto& nextStart = marks[i + 1]->start;
        if (ending && nextStart && *nextStart - *ending > pauseInterval) {
            ++pauses;
        }
    }
    return pauses;
}
