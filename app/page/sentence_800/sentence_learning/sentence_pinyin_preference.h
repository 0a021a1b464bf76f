#pragma once

#include <optional>

#include <QString>

// Whether the learning page shows the pinyin line, in one file for whoever uses this computer.
// A failed write is logged and a damaged file set aside (LocalJsonFile): the pinyin then stays
// shown.
class SentencePinyinPreference {
public:
    // ".lunet_pinyin_pref.json" in the feature's folder.
    static QString _pinyinPrefFile();
    // The saved "showPinyin"; none when the file is missing, damaged or holds no bool there.
    static std::optional<bool> restore();
    // Replaces the file as a whole.
    static void save(bool showPinyin);
};
