#pragma once

#include <cstdint>
#include <vector>

#include <QColor>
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
    bool mastered = false;  // marked mastered by hand during the round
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

    // Marked mastered by hand and never read: most display rules turn on this.
    bool isMasteredWithoutReading() const;
    QString statusLabel() const;
    QColor statusTextColor() const;
    // Teal from 80, orange from 60, red below; a score text that is no number counts as 0.
    QColor scoreBgColor() const;
    bool canPlayMyAudio() const;
    QString disabledMyAudioTip() const;
    bool shouldHighlightChars() const;
};
