#include "new/pages/exam/course/word_character_practice/word_character_practice_logic.h"

#include <memory>
#include <utility>

#include "new/pages/exam/course/word_character_practice/word_character_practice_recording_steps.h"

QCoro::Task<> WordCharacterPracticeLogic::setRecordPath(QString path) {
    // The marks belong to the section that was recorded, even when the pages moved meanwhile.
    auto steps = std::make_shared<RecordingSteps>(*this, state_->pageIndex.value(), path);
    recording_ = false;
    auto finishing = evaluation_.finish(steps);
    co_await std::move(finishing);
}
