#pragma once

#include <QCoroTask>
#include <QString>

#include <cstdint>

// The score lines of the training sub-types, from the remote "train_config_param".
struct SubTypeScoreLines {
    int64_t low = 60;   // below it a score is poor (red)
    int64_t high = 80;  // below it a score is middling (orange)
};

// The advice and colour of a training result's sub-type scores.
class TrainSubTypeProcess {
public:
    // The lines in force; 60 and 80 for a missing record or field.
    static SubTypeScoreLines scoreLines();
    // The string-resource advice of a sub-type or category ("z", "un", "平舌音", "平翘舌", ...)
    // by its score rounded half up; empty for an unknown name. Each array is read once.
    static QCoro::Task<QString> getAdvice(QString name, double score);
    // Red below the low line, orange below the high line, else the text colour, as 0xAARRGGBB
    // (QColor::fromRgba): the scoring knows no Qt GUI.
    static uint32_t getSubScoreColor(double score);
};
