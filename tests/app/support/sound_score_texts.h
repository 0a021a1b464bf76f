#pragma once

#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "generated/json/base/dart_number.h"
#include "page/home/weak_sound_ranking.h"

// The ranking's lists as plain strings, so that a failed comparison prints them.
inline std::vector<std::string> texts(const QStringList& list) {
    std::vector<std::string> out;
    for (const QString& text : list) {
        out.push_back(text.toStdString());
    }
    return out;
}

// "key:average" of each score, in order.
inline std::vector<std::string> texts(const std::vector<SoundScore>& scores) {
    std::vector<std::string> out;
    for (const SoundScore& score : scores) {
        out.push_back((score.key + u':' + dart::doubleToString(score.average)).toStdString());
    }
    return out;
}
