#pragma once

#include <QString>

// Small paper helpers of the engine bridge.
class AiPaperUtils {
public:
    // One tone-marked syllable in numbered form: "mǎ" -> "ma3", "lüè" -> "lve4", "de" -> "de0";
    // the empty syllable stays empty.
    static QString pinTone2num(const QString& syllable);
};
