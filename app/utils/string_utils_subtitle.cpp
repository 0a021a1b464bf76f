// Passage reference texts from annotated raw text and from marks, the timed segments of course
// texts, and the plain first 400 characters of a passage.
#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

#include <QRegularExpression>

#include "entity/dye_word_pin.h"
#include "utils/clog.h"
#include "utils/string_utils.h"
#include "utils/test/test_utils.h"

namespace {

// A word and its pinyin bracket; course texts may put blanks between them.
const QRegularExpression& subtitleAnnotatedWord() {
    // Blanks and tabs may stand before the bracket, but no line break. A word without a bracket,
    // or with an empty one, does not match.
    static const QRegularExpression word(
        QStringLiteral("([\\x{4e00}-\\x{9fa5}]+)[ \\t]*\\(([^)]+)\\)"));
    return word;
}

// The placeholder of the n-th kept reading of 一 or 不: only Chinese characters, so that it
// survives the filtering, and unique. Past the tenth the digits are written between 拾 and 止,
// so that no placeholder begins another.
QString subtitleKeptPlaceholder(int n) {
    // The number indexes this string, so n must not be negative. 3 gives 变调保留三 and 12 gives
    // 变调保留拾一二止.
    static const QString numerals = QStringLiteral("零一二三四五六七八九");
    const QString prefix = QStringLiteral("变调保留");
    if (n <= 9) {
        return prefix + numerals[n];
    }
    QString digits;
    for (const QChar digit : QString::number(n)) {
        digits += numerals[digit.unicode() - u'0'];
    }
    return prefix + u'拾' + digits + u'止';
}

}  // namespace

// Pads with empty syllables up to count, which convertWord writes as (0). Surplus syllables are
// kept, not cut.
QStringList StringUtils::splitPinyin(const QString& pinyin, qsizetype count) {
    QStringList syllables = splitAtBlanks(pinyin);
    while (syllables.size() < count) {
        syllables.append(QString());
    }
    return syllables;
}

// Writes each character with its reading in brackets. It counts code points, so a character stored
// as two UTF-16 units still takes one syllable. The erhua flag carries over to the next character,
// whose 儿 has then already been spoken.
QString StringUtils::convertWord(const QString& word, const QString& pinyin) {
    const auto characters = word.toUcs4();
    const QStringList syllables = splitPinyin(pinyin.trimmed(), characters.size());
    QString units;
    qsizetype next = 0;
    bool erhua = false;
    for (const char32_t code : characters) {
        const QString character = QString::fromUcs4(&code, 1);
        const bool er = character == u"儿";
        if (er && erhua) {
            continue;
        }
        if (next >= syllables.size()) {
            units += character;
            units += QStringLiteral("(0)");
            erhua = false;
            continue;
        }
        const QString& syllable = syllables[next++];
        // A separate r on 儿 writes nothing here. subtitleWordPinyin merges the first one into the
        // syllable before it, and that merged form is what yields (er:1).
        if (er && syllable == u"r") {
            erhua = true;
        } else if (syllable.isEmpty()) {
            units += character;
            units += QStringLiteral("(0)");
            // After a character without a reading, a following 儿 has to count as a character of
            // its own again.
            erhua = false;
        } else if (syllable.endsWith(u'r') && !isErSyllable(syllable)) {
            // For 花儿 with huār, 花 gets the reading without the r, then (er:1), and the flag makes
            // the loop skip 儿.
            units += character;
            units += u'(';
            units += removeToneAndAddNumber1(syllable.chopped(1));
            units += QStringLiteral(")(er:1)");
            erhua = true;
        } else {
            units += character;
            units += u'(';
            units += removeToneAndAddNumber1(syllable);
            units += u')';
            erhua = false;
        }
    }
    return units;
}

// Applies the tone changes to a blank-separated pinyin and returns it blank-separated, going
// through commas for toneChangePinyinWith. With one syllable per character, a separate r is merged
// as well, so huā r for 花儿 ends as huār, the form convertWord expects.
QString StringUtils::subtitleWordPinyin(const QString& word, const QString& pinyin,
                                        const ToneChangeWordsRead& readWords) {
    const QString changed =
        toneChangePinyinWith(QString(pinyin).replace(u' ', u','), word, true, readWords)
            .replace(u',', u' ');
    QStringList syllables = splitAtBlanks(changed);
    if (!word.contains(u'儿') || syllables.size() != word.size()) {
        return changed;
    }
    mergeFirstErhua(word, syllables);
    return syllables.join(u' ');
}

ToneChangeWordsRead StringUtils::toneChangeWordsOfOneText() {
    // Read on the first word that needs them: a text without such a word reads none.
    auto words = std::make_shared<std::optional<ToneChangeWords>>();
    // The lambda shares ownership of the cell, so the cell outlives this function and copies of
    // the returned reader all use the same words.
    return [words] {
        if (!*words) {
            *words = ToneChangeWords::fromParam(toneChangeParam());
        }
        return **words;
    };
}

// Turns annotated raw text into units joined by commas. Words without a pinyin bracket do not
// appear in the result.
QString StringUtils::processSubtitle(const QString& rawText) {
    static const QRegularExpression stampsAndTitles(QStringLiteral("\\[[^\\]]*\\]|《[^》]*》"));
    // Square brackets and book titles go before the search, so an annotated word inside a title is
    // not read either.
    const QString text = QString(rawText).remove(stampsAndTitles);
    // One reader serves the whole text, so the tone change words are fetched at most once per call
    // and not once per word.
    const ToneChangeWordsRead readWords = toneChangeWordsOfOneText();
    QStringList words;
    for (auto it = subtitleAnnotatedWord().globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        const QString word = match.captured(1);
        words.append(convertWord(word, subtitleWordPinyin(word, match.captured(2), readWords)));
    }
    const QString result = words.join(u',');
    clog(QStringLiteral("processSubtitle ") + result);
    return result;
}

// The counterpart of processSubtitle for marks: their pinyin is comma-separated, the result is
// joined by blanks, and marks without a word or pinyin are left out.
QString StringUtils::processSubtitleByDwpList(const DyeWordPinList& marks) {
    const ToneChangeWordsRead readWords = toneChangeWordsOfOneText();
    QStringList words;
    for (const auto& mark : marks) {
        const QString word = mark->word.value_or(QString());
        const QString pinyin = mark->pinyin.value_or(QString());
        if (word.isEmpty() || pinyin.isEmpty()) {
            continue;
        }
        const QString spoken =
            subtitleWordPinyin(word, QString(pinyin).replace(u',', u' '), readWords);
        // A word with two or more known readings goes out without pinyin; the rest get their
        // reading written out.
        const bool polyphone = TestUtils::getAllPinyins(word).size() >= 2;
        words.append(polyphone ? word : convertWord(word, spoken));
    }
    return words.join(u' ');
}

// Cuts the text at its time stamps and returns stamp and reference pairs in order of first
// appearance. Text before the first stamp belongs to no segment, and a text without stamps gives
// an empty list.
std::vector<std::pair<QString, QString>> StringUtils::processSubtitleBySegment(
    const QString& text) {
    static const QRegularExpression stamp(QStringLiteral("\\[(\\d{2}:\\d{2}:\\d{2})\\]"));
    std::vector<QRegularExpressionMatch> stamps;
    for (auto it = stamp.globalMatch(text); it.hasNext();) {
        stamps.push_back(it.next());
    }
    std::vector<std::pair<QString, QString>> segments;
    for (std::size_t i = 0; i < stamps.size(); ++i) {
        const qsizetype from = stamps[i].capturedEnd();
        // A segment runs from the end of its own stamp to the start of the next one, the last
        // segment to the end of the text.
        const qsizetype to = i + 1 < stamps.size() ? stamps[i + 1].capturedStart() : text.size();
        const QString segment = text.mid(from, to - from).trimmed();
        if (segment.isEmpty()) {
            continue;
        }
        const QString key = stamps[i].captured(1);
        const QString reference = processSubtitle(segment);
        const auto kept = std::find_if(segments.begin(), segments.end(),
                                       [&key](const auto& entry) { return entry.first == key; });
        // When a stamp occurs again, the later text replaces the earlier reference but keeps its
        // place in the list.
        if (kept != segments.end()) {
            kept->second = reference;
        } else {
            segments.emplace_back(key, reference);
        }
    }
    return segments;
}

// Reads 01:02.345 as 1 minute, 2 seconds and 345 milliseconds, 62345 ms in all. Text without a
// stamp gives zero.
std::chrono::milliseconds StringUtils::getTimestampFromWord400(const QString& text) {
    static const QRegularExpression stamp(QStringLiteral("\\d{2}:\\d{2}\\.\\d{2}"));
    if (!stamp.match(text).hasMatch()) {
        return std::chrono::milliseconds(0);
    }
    const qsizetype colon = text.indexOf(u':');
    const qsizetype dot = text.indexOf(u'.', colon);
    bool minutesRead = false;
    bool secondsRead = false;
    bool millisecondsRead = false;
    const int minutes = text.left(colon).toInt(&minutesRead);
    const int seconds = text.mid(colon + 1, dot - colon - 1).toInt(&secondsRead);
    const int milliseconds = text.mid(dot + 1).toInt(&millisecondsRead);
    // The pattern may match inside longer text, but the conversions take everything around the
    // colon and the dot. "at 01:02.345" therefore passes the check above and throws here.
    if (!minutesRead || !secondsRead || !millisecondsRead) {
        throw std::invalid_argument("not a mm:ss.xxx value: \"" + text.toStdString() + '"');
    }
    return std::chrono::minutes(minutes) + std::chrono::seconds(seconds) +
           std::chrono::milliseconds(milliseconds);
}

QString StringUtils::get400WordFromRawString(const QString& rawText) {
    // The cut is made at the first "//", not by counting characters. Without that mark indexOf
    // gives -1, and left then returns the whole text.
    QString text = rawText.left(rawText.indexOf(QStringLiteral("//")));
    // The first group captures 一 or 不 when it stands right before the bracket; for other
    // characters it is empty and only the annotation is dropped.
    static const QRegularExpression annotation(QStringLiteral("([一不]?)\\(([^)]*)\\)"));
    QStringList kept;
    QString replaced;
    qsizetype copied = 0;
    for (auto it = annotation.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        replaced += text.mid(copied, match.capturedStart() - copied);
        copied = match.capturedEnd();
        if (match.captured(1).isEmpty()) {
            continue;
        }
        // Of several readings separated by @ the last one is kept; without an @ it is the whole
        // bracket.
        const QString reading = match.captured(2).section(u'@', -1);
        // The finished reading cannot go in yet, because the filter below would strip its letters
        // and ASCII brackets.
        replaced += subtitleKeptPlaceholder(static_cast<int>(kept.size()));
        kept.append(match.captured(1) + u'(' + removeToneAndAddNumber(reading, false) + u')');
    }
    text = replaced + text.mid(copied);
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    static const QRegularExpression notKept(
        QStringLiteral("[^\\x{4e00}-\\x{9fa5}，。！？；：、（）]"));
    text.remove(u'@').remove(lineBreaks).remove(notKept);
    // The placeholders stand in order, so each is sought after the one before.
    qsizetype from = 0;
    for (int n = 0; n < kept.size(); ++n) {
        const QString placeholder = subtitleKeptPlaceholder(n);
        // The search finds each placeholder, since the filter keeps all its characters and the
        // numbers follow the order of insertion.
        const qsizetype at = text.indexOf(placeholder, from);
        text.replace(at, placeholder.size(), kept[n]);
        from = at + kept[n].size();
    }
    return text;
}

// Removes ASCII brackets with their content and any @ left outside them; full-width brackets stay.
QString StringUtils::cleanDisplayArticleText(const QString& text) {
    static const QRegularExpression annotation(QStringLiteral("\\([^)]*\\)"));
    return QString(text).remove(annotation).remove(u'@');
}
