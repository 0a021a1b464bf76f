#pragma once

#include <utility>

#include <QString>

// One row of the polyphone tables: a character (or a whole word) and one of its tone-marked
// readings, the syllables of a word joined by ",".
struct CharacterPinyin {
    CharacterPinyin(QString character, QString pinyin)
        : character(std::move(character)), pinyin(std::move(pinyin)) {}

    QString character;
    QString pinyin;

    friend bool operator==(const CharacterPinyin&, const CharacterPinyin&) = default;
};
