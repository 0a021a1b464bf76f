#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

struct TestChar;

// One entry of the server's whitelist: recognised readings of a word that count as correct.
struct WordPinyinMatchItem {
    int64_t id = 0;
    QString word;
    QString correctPinyin;
    QStringList incorrectPinyins;

    // Any value is taken as its text; "incorrectPinyins" may be a list, the JSON text of a list
    // or one plain reading.
    static WordPinyinMatchItem fromJson(const nlohmann::ordered_json& json);
};

// The whitelist of the logged-in user and the question whether a recognised reading of a word
// is one of its accepted alternatives. Kept for the process, replaced at each login.
class WordPinyinMatchService {
public:
    // Replaces the list by the map elements of a list value; any other value keeps it.
    static void updateMatchList(const nlohmann::ordered_json& value);
    static const std::vector<WordPinyinMatchItem>& matchList();

    // Whether the recognised pinyin is accepted for the word with that correct pinyin; always
    // false while the remote switch "white_list_pinyin_socre_force_true" is off.
    static bool shouldFixScore(const QString& correctPinyin, const QString& recPinyin,
                               const QString& word, bool forceTrueSwitch);
    // Full marks on every character of a word whose recognised reading is accepted.
    static void fixTestCharScores(const QString& correctPinyin, std::vector<TestChar>& chars,
                                  const QString& word, bool forceTrueSwitch);
};
