#pragma once

#include <cstdint>
#include <memory>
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

using WordPinyinMatchItems = std::vector<WordPinyinMatchItem>;

// The whitelist of the logged-in user and the question whether a recognised reading of a word
// is one of its accepted alternatives. Held by the application context, replaced at each
// login; a list once taken never changes, so a scoring run on the worker reads the one it took.
class WordPinyinMatchService {
public:
    // The installed context's service.
    static WordPinyinMatchService& instance();

    // Replaces the list by the map elements of a list value; any other value keeps it.
    void updateMatchList(const nlohmann::ordered_json& value);
    std::shared_ptr<const WordPinyinMatchItems> matchList() const { return list_; }

    // Whether the recognised pinyin is accepted for the word with that correct pinyin by the
    // list; always false while the remote switch "white_list_pinyin_socre_force_true" is off.
    static bool shouldFixScore(const WordPinyinMatchItems& list, const QString& correctPinyin,
                               const QString& recPinyin, const QString& word, bool forceTrueSwitch);
    bool shouldFixScore(const QString& correctPinyin, const QString& recPinyin, const QString& word,
                        bool forceTrueSwitch) const {
        return shouldFixScore(*list_, correctPinyin, recPinyin, word, forceTrueSwitch);
    }
    // Full marks on every character of a word whose recognised reading is accepted.
    void fixTestCharScores(const QString& correctPinyin, std::vector<TestChar>& chars,
                           const QString& word, bool forceTrueSwitch) const;

private:
    std::shared_ptr<const WordPinyinMatchItems> list_ =
        std::make_shared<const WordPinyinMatchItems>();
};
