#pragma once

#include <cstdint>

#include <QString>

class QWidget;

// What the face of a score record row shows.
struct RecordScoreFaceView {
    QString badge;
    double score = 0;
    // As DateTimeUtils::getDateTimeStringFromTimeStamp reads it.
    int64_t timeStamp = 0;
    bool comment = false;
    bool newComment = false;
    int timeTextSize = 12;
};

// The face of a score record row: the grade's badge, then the grade with the score and "分",
// the comment tag while there is a comment, and under them the date and time.
QWidget* recordScoreFace(const RecordScoreFaceView& view);
