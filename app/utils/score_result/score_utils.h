#pragma once

#include <QCoroTask>
#include <QString>

// Grades of scores.
class ScoreUtils {
public:
    // "一级甲等" from 97 down to "不入级" below 60.
    static QString getRatingByScore(double score);
    // Loads the two overall advice texts of "assets/res/strings.xml" once after login, so the
    // result pages find the resource read; the texts themselves are not kept.
    static QCoro::Task<void> initScoreData();
};
