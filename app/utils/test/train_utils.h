#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

// Training categories: sub-type lists and the advice texts of the training cards.
class TrainUtils {
public:
    // The sub-types of training type 1 to 6, "综合" first; an empty list for any other type.
    static QStringList getSubTypeList(int64_t trainType);
    // The card advice for a training type number and its average score.
    static QString getTrainAdvice(int64_t trainType, double score);
};
