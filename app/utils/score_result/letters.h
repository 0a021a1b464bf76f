#pragma once

#include <cstdint>

#include <QString>

// One initial or final with its special-item score, as the mock-exam result page keeps it.
struct Letters {
    QString letter;     // as shown to the learner
    int64_t score = 0;  // 0 to 100
};
