#pragma once

#include <QString>

// Grades of scores.
class ScoreUtils {
public:
    // "一级甲等" from 97 down to "不入级" below 60.
    static QString getRatingByScore(double score);
};
