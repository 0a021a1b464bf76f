#pragma once

#include <vector>

#include <QString>

// One character of a reviewed sentence.
struct ResultSentenceCharItem {
    QString word;
    QString pinyin;
    QString dye;  // "0" good, "1" weak, "2" wrong
    double score = 0;
};

// One sentence of a round's review. Immutable: a favourite change makes a copy.
struct ResultSentenceItem {
    QString sentenceNumber;
    QString score;  // one decimal
    QString pinyin;
    QString sentence;
    bool favorited = false;
    bool mastered = false;
    int64_t readTimes = 0;
    QString audioUrl;
    int64_t audioStartMs = 0;
    int64_t audioEndMs = 0;
    std::vector<ResultSentenceCharItem> chars;

    // The text, else the characters' words joined.
    QString displayChinese() const;
    // The pinyin, else the characters' pinyin joined by single blanks.
    QString displayPinyin() const;
    ResultSentenceItem copyWith(bool newFavorited) const;
};
