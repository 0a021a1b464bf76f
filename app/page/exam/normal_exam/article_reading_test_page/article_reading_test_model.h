#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "entity/ai_paper.h"
#include "entity/test_char.h"
#include "entity/test_subject.h"
#include "new/enums/change_text_size.h"

// The state of one character, word or passage reading test. The paper and the item are shared
// by consecutive copies: the engine and the saving write into them in place.
struct ArticleReadingTestModel {
    // 0 single characters, 1 words, 2 a short passage.
    int64_t textType = 0;
    std::shared_ptr<AiPaper> aiPaper = newPaper();
    // Raised by every restart; the test page rebuilds its count-down on a change.
    int64_t resetTestStatus = 0;
    int64_t chapterIndex = 0;
    // The characters of the last evaluated recording.
    std::vector<TestChar> testChars;
    // Written by the hand-off from the reading page.
    bool hasMultiPronunciation = false;
    std::vector<int64_t> wordLengths;
    // The test page's timing: "word_term_course_test_time_param" split at "_", read afresh
    // whenever a state is made.
    QStringList testTimeParams = currentTestTimeParams();
    std::shared_ptr<TestSubject> testSubject = newSubject();
    std::optional<int64_t> taskId;
    bool isShowChangeTextSize = false;
    ChangeTextSize selectedTextSize = ChangeTextSize::normal;
    // The learner left or retried after a failed evaluation.
    bool isInterrupt = false;
    // The leave prompt is open: the recording is dropped and the test page holds its count-down
    // until the answer.
    bool isLeaveAsked = false;

    // A version-13 paper of the logged-in user, its id the user id, "_" and the milliseconds.
    static std::shared_ptr<AiPaper> newPaper();
    // An item with encode 100, type 0, count 1, amountPerPar 0 and auFormat "mp3".
    static std::shared_ptr<TestSubject> newSubject();
    static QStringList currentTestTimeParams();
};

// The fields a copy may change; every other field is kept, the time parameters are read again.
struct ArticleReadingTestModelChanges {
    std::optional<int64_t> textType;
    std::optional<int64_t> taskId;
    std::shared_ptr<TestSubject> testSubject;
    std::optional<int64_t> resetTestStatus;
    std::optional<bool> isShowChangeTextSize;
    std::optional<ChangeTextSize> selectedTextSize;
    std::optional<bool> isInterrupt;
    std::optional<bool> isLeaveAsked;
};

ArticleReadingTestModel copyWith(const ArticleReadingTestModel& model,
                                 const ArticleReadingTestModelChanges& changes);
