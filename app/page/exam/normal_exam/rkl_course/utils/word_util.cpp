#include "page/exam/normal_exam/rkl_course/utils/word_util.h"

#include <memory>
#include <optional>
#include <utility>

#include <QRegularExpression>
#include <QStringList>

#include "utils/clog.h"
#include "utils/essay_utils.h"

namespace {

// The literal replacements, in order, that bring a text's blanks into one form: the blanks
// around a word group go, any other blank becomes a "," mark.
QString wordUtilNormalise(QString text) {
    static const std::pair<QLatin1String, QLatin1String> kSteps[] = {
        {QLatin1String("\n"), QLatin1String("")},   {QLatin1String("#"), QLatin1String("")},
        {QLatin1String(")  "), QLatin1String(")")}, {QLatin1String(")   "), QLatin1String(")")},
        {QLatin1String(" ("), QLatin1String("(")},  {QLatin1String("( "), QLatin1String("(")},
        {QLatin1String(" )"), QLatin1String(")")},  {QLatin1String(") "), QLatin1String(")")},
        {QLatin1String(" ["), QLatin1String("[")},  {QLatin1String(" "), QLatin1String(",")},
    };
    for (const auto& [from, to] : kSteps) {
        text.replace(from, to);
    }
    if (text.startsWith(QLatin1String("*["))) {
        text.replace(0, 2, QStringLiteral("["));
        const qsizetype close = text.indexOf(u']');
        if (close >= 0) {
            text.replace(close, 1, QStringLiteral("]*"));
        }
    }
    return text;
}

bool wordUtilIsIdeograph(QChar c) {
    return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5;
}

// The syllables of a word group: the first reading of each, an erhua syllable ("huār") split
// into its two characters' syllables when the group has two characters or more.
QString wordUtilPinyin(const QString& group, qsizetype characterCount) {
    static const QStringList kErSyllables = {QStringLiteral("ēr"), QStringLiteral("ér"),
                                             QStringLiteral("ěr"), QStringLiteral("èr"),
                                             QStringLiteral("er"), QStringLiteral("r")};
    QStringList syllables;
    for (const QString& reading : group.split(u',')) {
        const QString syllable = reading.section(u'@', 0, 0);
        if (characterCount >= 2 && syllable.endsWith(u'r') && !kErSyllables.contains(syllable)) {
            syllables << syllable.chopped(1) << QStringLiteral("r");
        } else {
            syllables << syllable;
        }
    }
    return syllables.join(u',');
}

std::shared_ptr<DyeWordPin> wordUtilPin(const QString& word, const QString& pinyin) {
    return std::make_shared<DyeWordPin>(DyeWordPin::fromWordAndPinyin(word, pinyin));
}

// The pins of one token: a word group with its marks, or marks alone.
void wordUtilAppendToken(const QString& token, DyeWordPinList& pins) {
    const qsizetype open = token.indexOf(u'(');
    const qsizetype markOpen = token.indexOf(u'「');
    QString characters = token;
    QString pinyin;
    if (open >= 0) {
        const qsizetype close = token.indexOf(u')', open);
        if (close < 0) {
            throw RklTextError("a word group is not closed in \"" + token.toStdString() + '"');
        }
        characters = token.left(open);
        pinyin = wordUtilPinyin(token.mid(open + 1, close - open - 1), characters.size());
    }
    // The digits of a mark group have no effect, but an open one spoils the text.
    if (markOpen > 0 && token.indexOf(u'」', markOpen) < 0) {
        throw RklTextError("a mark group is not closed in \"" + token.toStdString() + '"');
    }
    if (open <= 0) {
        for (const QChar c : characters) {
            pins.push_back(wordUtilPin(QString(c), QString()));
        }
        return;
    }
    QString ideographs;
    for (const QChar c : characters) {
        if (wordUtilIsIdeograph(c)) {
            ideographs += c;
        } else {
            pins.push_back(wordUtilPin(QString(c), QString()));
        }
    }
    if (!ideographs.isEmpty()) {
        pins.push_back(wordUtilPin(ideographs, pinyin));
    }
}

bool wordUtilIsTitle(const QString& rest) {
    // A title in corner brackets on one line, as a line terminator ends any match.
    static const QRegularExpression kTitle(QStringLiteral("《([^\\r\\n\\x{2028}\\x{2029}]*?)》"));
    return rest.startsWith(u'《') && kTitle.match(rest).hasMatch();
}

// The line of one segment "[tag]text", or none for a title line.
std::optional<rkl::LineContentEntity> wordUtilLine(const QString& segment) {
    rkl::LineContentEntity line;
    const qsizetype tagOpen = segment.indexOf(u'[');
    const qsizetype tagClose = segment.indexOf(u']');
    if (tagOpen >= 0 && tagClose > tagOpen) {
        const QString tag = segment.mid(tagOpen + 1, tagClose - tagOpen - 1);
        // A tag may hold its end time after "@"; only the start counts.
        line.time = WordUtil::str2time(tag.section(u'@', 0, 0));
    }
    const QString rest = tagClose >= 0 ? segment.mid(tagClose + 1) : segment;
    if (wordUtilIsTitle(rest)) {
        return std::nullopt;
    }
    QString spaced = rest;
    spaced.replace(u')', QStringLiteral(") ")).replace(u'」', QStringLiteral("」 "));
    spaced.replace(QStringLiteral(") 「"), QStringLiteral(")「"));
    for (const QString& token : spaced.split(u' ', Qt::SkipEmptyParts)) {
        wordUtilAppendToken(token, line.words);
    }
    return line;
}

}  // namespace

rkl::LineContentList WordUtil::itemRaw2words(const QString& text) {
    QString normalised = wordUtilNormalise(text);
    normalised.replace(u'[', QStringLiteral(" ["));
    rkl::LineContentList lines;
    for (const QString& segment : normalised.split(u' ', Qt::SkipEmptyParts)) {
        if (auto line = wordUtilLine(segment)) {
            lines.push_back(std::move(*line));
        }
    }
    return lines;
}

int64_t WordUtil::str2time(const QString& time) {
    const std::optional<int64_t> ms = essay_utils::stampMilliseconds(time);
    if (!ms) {
        clog(QStringLiteral("str2time error: \"") + time + QStringLiteral("\" is not m:s.c"),
             QStringLiteral("WordUtil"));
        return 0;
    }
    return *ms;
}
