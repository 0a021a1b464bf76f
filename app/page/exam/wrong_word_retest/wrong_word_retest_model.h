#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "entity/test_subject.h"
#include "new/enums/change_text_size.h"

// The state of the one wrong-word retest of the process. Copies share the scored item, which
// the retest changes in place. Fields in declaration order.
struct WrongWordRetestPageModel {
    bool isShowChangeTextSize = false;
    ChangeTextSize selectedTextSize = ChangeTextSize::normal;
    bool isShowTopTipBanner = true;
    // Seconds of recording allowed for the words.
    int testDuration = 10;
    int submitDuration = 1;
    int articleSubmitDuration = 1;
    // The test's id: the user's id, "_" and the start in milliseconds since the epoch.
    QString aiPaperId;
    // The extension of the last recording, without its dot.
    QString auFormat1;
    int textType = 1;
    std::shared_ptr<TestSubject> testSubject = newTestSubject(1);

    WrongWordRetestPageModel copyWith() const { return *this; }

    // An item of one part scored as a whole: encode 100, count 1, amountPerPar 0, "mp3".
    static std::shared_ptr<TestSubject> newTestSubject(int64_t type);
};
