/*
 * Turns annotated and timed texts into words with pinyin, paragraphs and time stamps. The patterns
 * are compiled once and shared by the methods, which keep no other state. Timed text is read line
 * by line: the bracketed key is taken off, and the rest goes through the same word extraction as
 * plain annotated text.
 */
#include "utils/text_util.h"

#include <algorithm>

#include <QRegularExpression>

namespace {

// The annotated texts are split at Unicode white space (the full-width blank included).
const QRegularExpression& annotatedTokenPattern() {
    // The annotated form stands first, so a word, optional blanks and its brackets stay one token
    // even when the pinyin holds blanks, as in "你好(nǐ hǎo)". The bare form applies only where no
    // brackets follow.
    static const QRegularExpression pattern(R"([^\s\(\)]+\s*\(.*?\)|[^\s\(\)]+)",
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

const QRegularExpression& wordPinyinPattern() {
    // Must cover the whole text. Groups 1 and 2 hold a word and its pinyin, while group 3 holds a
    // word without brackets.
    static const QRegularExpression pattern(R"(\A(?:([^(]+)\(([^)]+)\)|([^(]+))\z)",
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

const QRegularExpression& timedTextStampPattern() {
    // Takes exactly two digits in each place, with a dot or a colon before the last pair.
    static const QRegularExpression pattern(R"(\[([0-9]{2}):([0-9]{2})[.:]([0-9]{2})\])");
    return pattern;
}

const QRegularExpression& timedTextKeyPattern() {
    static const QRegularExpression pattern(R"(\[([^\]]+)\])");
    return pattern;
}

}  // namespace

// Keeps only the words that carry pinyin: "你好(nǐ hǎo) 世界" gives one pair.
QList<WordPinyin> TextUtil::extractWords(const QString& text) {
    QList<WordPinyin> words;
    auto matches = annotatedTokenPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QString token = matches.next().captured(0).trimmed();
        if (token.isEmpty()) {
            continue;
        }
        const QStringList parts = splitWordAndPinyin(token);
        if (parts.size() == 2) {
            words.append({parts[0], parts[1]});
        }
    }
    return words;
}

// Returns two items for an annotated word and one for a plain word. Text that fits neither form,
// such as one that starts with a bracket, comes back unchanged as the single item.
QStringList TextUtil::splitWordAndPinyin(const QString& text) {
    const QRegularExpressionMatch match = wordPinyinPattern().match(text.trimmed());
    if (!match.hasMatch()) {
        return {text};
    }
    // The start is -1 for a group that took no part in the match, which tells the two forms apart.
    if (match.capturedStart(1) >= 0) {
        return {match.captured(1), match.captured(2)};
    }
    return {match.captured(3)};
}

QStringList TextUtil::extractParagraphs(const QString& text) {
    QStringList paragraphs;
    for (const QString& piece : text.split("\n\n")) {
        const QString trimmed = piece.trimmed();
        // Longer runs of line breaks leave empty pieces, which are dropped.
        if (!trimmed.isEmpty()) {
            paragraphs.append(trimmed);
        }
    }
    return paragraphs;
}

QList<std::chrono::milliseconds> TextUtil::extractTimestampsAsDuration(const QString& text) {
    QList<std::chrono::milliseconds> stamps;
    auto matches = timedTextStampPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const int minutes = match.captured(1).toInt();
        const int seconds = match.captured(2).toInt();
        const int hundredths = match.captured(3).toInt();
        // The last pair counts hundredths, hence the factor 10: "[01:23.45]" gives 83 * 1000 + 450
        // = 83450 ms.
        stamps.append(std::chrono::milliseconds((minutes * 60 + seconds) * 1000 + hundredths * 10));
    }
    return stamps;
}

// Gives the lines in order of first appearance, with the text inside the brackets as key. Blank
// lines and lines without a key are skipped, while a key without annotated words gets an empty
// list.
TimedTextMap TextUtil::parseTimedTextToMap(const QString& text) {
    TimedTextMap lines;
    for (const QString& line : text.split('\n')) {
        if (line.trimmed().isEmpty()) {
            continue;
        }
        const QRegularExpressionMatch key = timedTextKeyPattern().match(line);
        if (!key.hasMatch()) {
            continue;
        }
        const QList<WordPinyin> words = extractWords(line.mid(key.capturedEnd(0)));
        auto existing = std::find_if(lines.begin(), lines.end(), [&](const auto& entry) {
            return entry.first == key.captured(1);
        });
        // A repeated key replaces the earlier words but keeps their place, so each key occurs
        // once.
        if (existing != lines.end()) {
            existing->second = words;
        } else {
            lines.append({key.captured(1), words});
        }
    }
    return lines;
}
