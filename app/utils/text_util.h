#pragma once

#include <chrono>
#include <utility>

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// One word of annotated text with its pinyin, written as word(pinyin).
struct WordPinyin {
    QString word;
    QString pinyin;
    bool operator==(const WordPinyin&) const = default;
};

// Key text -> the word/pinyin pairs of its line, keys in the order of their first appearance.
using TimedTextMap = QList<std::pair<QString, QList<WordPinyin>>>;

// Cuts texts into paragraphs and reads pinyin-annotated and timed subtitle texts.
class TextUtil {
public:
    // The word(pinyin) tokens of the line in order; words without a parenthesised part drop.
    static QList<WordPinyin> extractWords(const QString& text);

    // [word, pinyin] for "word(pinyin)", [trimmed text] for text without "(", else [text].
    static QStringList splitWordAndPinyin(const QString& text);

    // The pieces between blank lines, trimmed, empty ones dropped.
    static QStringList extractParagraphs(const QString& text);

    // Key i -> [item i, item i + 1] for every neighbouring pair.
    template <typename T>
    static QMap<int, std::pair<T, T>> convertListToMap(const QList<T>& list) {
        QMap<int, std::pair<T, T>> spans;
        for (qsizetype i = 0; i + 1 < list.size(); ++i) {
            spans.insert(int(i), {list[i], list[i + 1]});
        }
        return spans;
    }

    // Every [mm:ss.hh] or [mm:ss:hh] stamp of the text, in order.
    static QList<std::chrono::milliseconds> extractTimestampsAsDuration(const QString& text);

    // Each line's first bracketed key with the word/pinyin pairs after it; a later line with
    // the same key replaces the pairs and keeps the key's place.
    static TimedTextMap parseTimedTextToMap(const QString& text);
};
