// The marks of a mock-exam paper's characters, terms and passage parts, and their grouping into
// lines and paragraphs.
#include <stdexcept>

#include <QRegularExpression>

#include "entity/dye_word_pin.h"
#include "entity/line_content_entity.h"
#include "entity/video_course/subtitle.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/essay_utils.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/string_utils.h"

namespace {

// Picks the item shared by the builders below; `builder` only names the caller in the error text.
QString paperItemOf(const PaperItemArgs& args, const char* builder) {
    if (args.items.isEmpty()) {
        throw std::invalid_argument(std::string(builder) + ": the paper has no items");
    }
    if (args.index < 0) {
        throw std::invalid_argument(std::string(builder) + ": a negative paper index");
    }
    // An index past the end takes the last item: index 7 of three items gives item 2. Emptiness is
    // refused above, so the upper bound is at least 0.
    return args.items[std::min<qsizetype>(args.index, args.items.size() - 1)];
}

// The text between the first `open` and the first `close` after it.
QString paperBetween(const QString& piece, QChar open, QChar close) {
    const qsizetype from = piece.indexOf(open);
    // The search for `close` starts after `open`, so a closing sign standing earlier in the piece
    // is ignored. An adjacent pair gives an empty text, not an error.
    const qsizetype to = from < 0 ? -1 : piece.indexOf(close, from + 1);
    if (from < 0 || to < 0) {
        throw std::invalid_argument("\"" + piece.toStdString() + "\" has no \"" +
                                    QString(open).toStdString() + "\" ... \"" +
                                    QString(close).toStdString() + "\"");
    }
    return piece.mid(from + 1, to - from - 1);
}

// Pieces of a unit item: a blank after every ")", split at blanks.
QStringList paperUnitPieces(QString text) {
    // The blank after the last ")" leaves an empty piece at the end: "字{1}(zì)词{2}(cí)" gives two
    // units and "". Callers therefore skip empty pieces.
    return text.replace(u')', QStringLiteral(") ")).split(u' ');
}

qsizetype paperCount(int64_t count, qsizetype available) {
    // The count is in pieces, not marks, and is capped at what is there. A negative count other
    // than -1 passes through and makes the callers' loops run zero times.
    return count == -1 || count > available ? available : static_cast<qsizetype>(count);
}

// A merged erhua at the end of a word's pinyin ("huìr") becomes its own syllable ("huì,r").
bool paperSplitFinalErhua(const QString& word, QString& pinyin) {
    // Endings in which the er or r already is a syllable of its own, so a pinyin such as "nǚ,ér"
    // is left whole.
    static const QStringList kept{QStringLiteral(",ēr"), QStringLiteral(",ér"),
                                  QStringLiteral(",ěr"), QStringLiteral(",èr"),
                                  QStringLiteral(",er"), QStringLiteral(",r")};
    // A one-character word has no second character for the split-off "r" to belong to.
    if (word.size() < 2 || !pinyin.endsWith(u'r')) {
        return false;
    }
    for (const QString& ending : kept) {
        if (pinyin.endsWith(ending)) {
            return false;
        }
    }
    pinyin = pinyin.chopped(1) + QStringLiteral(",r");
    return true;
}

// The pieces' unit: its word before "{", its type in braces and its syllables in brackets.
std::shared_ptr<DyeWordPin> paperUnitMark(const QString& piece) {
    // Word, type and syllables are each searched from the start of the piece. This check guards
    // the left() below; paperBetween throws for the other missing signs. All three fields are set
    // on return, which lets the callers dereference them.
    if (!piece.contains(u'{')) {
        throw std::invalid_argument("\"" + piece.toStdString() + "\" has no \"{\"");
    }
    auto mark = std::make_shared<DyeWordPin>();
    mark->word = piece.left(piece.indexOf(u'{'));
    mark->type = paperBetween(piece, u'{', u'}');
    mark->pinyin = paperBetween(piece, u'(', u')');
    return mark;
}

QString paperMarkWords(const DyeWordPinList& marks) {
    QString words;
    for (const auto& mark : marks) {
        words += mark->word.value_or(QString());
    }
    return words;
}

std::shared_ptr<DyeWordPin> paperWordMark(const QString& word) {
    auto mark = std::make_shared<DyeWordPin>();
    mark->word = word;
    return mark;
}

}  // namespace

DyeWordPinList AiPaperUtils::get24DyeWordPins(const PaperItemArgs& args) {
    QString text = StringUtils::normalisePaperItem(paperItemOf(args, "get24DyeWordPins"));
    // Blanks must go before the split, because paperUnitPieces uses the blank as its separator.
    text.remove(u'\n').remove(u' ');
    const QStringList pieces = paperUnitPieces(text);
    DyeWordPinList marks;
    for (qsizetype i = 0; i < paperCount(args.count, pieces.size()); ++i) {
        if (pieces[i].isEmpty()) {
            continue;
        }
        auto mark = paperUnitMark(pieces[i]);
        QString pinyin = *mark->pinyin;
        // The type grows along with the syllables: "花儿{1}(huār)" becomes pinyin "huā,r" with type
        // "1,1".
        if (paperSplitFinalErhua(*mark->word, pinyin)) {
            mark->pinyin = pinyin;
            *mark->type += QStringLiteral(",1");
        }
        // A unit with nothing before its "{" is dropped, but only after its brackets have been
        // checked, so a malformed one still throws.
        if (!mark->word->isEmpty()) {
            marks.push_back(std::move(mark));
        }
    }
    return marks;
}

DyeWordPinList AiPaperUtils::get24DyeTermPins(const PaperItemArgs& args) {
    const QStringList pieces = paperUnitPieces(paperItemOf(args, "get24DyeTermPins").remove(u' '));
    DyeWordPinList marks;
    for (qsizetype i = 0; i < paperCount(args.count, pieces.size()); ++i) {
        if (pieces[i].isEmpty()) {
            continue;
        }
        auto mark = paperUnitMark(pieces[i]);
        QStringList syllables;
        // Unlike in get24DyeWordPins, each syllable is looked at, not just the last, and the
        // word's length plays no part. "(xiǎo,háir)" with type "1" becomes "xiǎo,hái,r" with type
        // "1,1", provided isErSyllable does not claim "háir".
        for (const QString& syllable : mark->pinyin->split(u',')) {
            if (syllable.size() >= 2 && syllable.endsWith(u'r') &&
                !StringUtils::isErSyllable(syllable)) {
                syllables << syllable.chopped(1) << QStringLiteral("r");
                *mark->type += QStringLiteral(",1");
            } else {
                syllables << syllable;
            }
        }
        mark->pinyin = syllables.join(u',');
        marks.push_back(std::move(mark));
    }
    return marks;
}

DyeWordPinList AiPaperUtils::get24DyeArticlePins(const PaperItemArgs& args) {
    static const QRegularExpression separators(QStringLiteral("[ *]"));
    // Splitting at "*" as well as at blanks takes the "*" out of each "#*" paragraph mark; the
    // loop below puts it back after every "#".
    QStringList pieces = paperItemOf(args, "get24DyeArticlePins")
                             .replace(u')', QStringLiteral(") "))
                             .split(separators);
    for (QString& piece : pieces) {
        piece.replace(u'#', QStringLiteral("#*"));
    }
    // The loop starts at 1, so piece 0 is left out, and with -1 the last piece is too.
    // "#*你(nǐ)好(hǎo)。#*" splits into five pieces, of which 1 to 3 are used: the two characters and
    // "。#*".
    const qsizetype count =
        args.count == -1 || args.count > pieces.size() ? pieces.size() - 1 : args.count;
    // Matches what stands before the first ASCII letter, digit, underscore, white space or Chinese
    // character, so punctuation and paragraph marks at the head of a piece.
    static const QRegularExpression lead(QStringLiteral("^[^A-Za-z0-9_\\s\\x{4e00}-\\x{9fa5}]+"));
    // The passage opens with these two marks whatever its text, so the list is not empty when
    // back() is read after the loop.
    DyeWordPinList marks{paperWordMark(QStringLiteral("#")), paperWordMark(QStringLiteral("*"))};
    for (qsizetype i = 1; i < count; ++i) {
        const QString& piece = pieces[i];
        const QString leading = lead.match(piece).captured(0);
        // Cut by the full leading run, before "@" is removed from it, so the offset fits the
        // piece. "@，你(nǐ)" gives the run "，" and the rest "你(nǐ)"; a run of "@" alone adds no
        // mark.
        const QString rest = piece.mid(leading.size());
        if (const QString run = QString(leading).remove(u'@'); !run.isEmpty()) {
            marks.push_back(paperWordMark(run));
        }
        if (PhonemeUtils::punctuations().contains(rest)) {
            marks.push_back(paperWordMark(rest));
            continue;
        }
        // Text without a bracketed pinyin that is not listed punctuation gives no mark.
        if (!rest.contains(u'(')) {
            continue;
        }
        auto mark = paperWordMark(rest.left(rest.indexOf(u'(')));
        QString pinyin = paperBetween(rest, u'(', u')');
        // The result is not needed here, since passage marks carry no type to extend.
        paperSplitFinalErhua(*mark->word, pinyin);
        mark->pinyin = pinyin;
        marks.push_back(std::move(mark));
    }
    // A passage ending in six dots and a paragraph mark gets five dots instead. With the "#" gone,
    // the mark no longer ends a line in dyeWordPinConvertToLineContent.
    if (marks.back()->word == QStringLiteral("......#*")) {
        marks.back()->word = QStringLiteral(".....");
    }
    clog(QStringLiteral("get24DyeArticlePins: ") + paperMarkWords(marks));
    return marks;
}

QString AiPaperUtils::get24ArticleRawString(const PaperItemArgs& args) {
    return paperItemOf(args, "get24ArticleRawString");
}

std::vector<LineContentEntity> AiPaperUtils::dyeWordPinConvertToLineContent(
    const DyeWordPinList& marks, bool splitParagraphFromFirst) {
    const auto withoutEmptyWords = [](DyeWordPinList& line) {
        // Marks with no word at all are kept; only words that are present but empty go.
        std::erase_if(line, [](const auto& mark) { return mark->word && mark->word->isEmpty(); });
    };
    std::vector<LineContentEntity> lines;
    DyeWordPinList current;
    for (const auto& mark : marks) {
        if (!mark->word || !mark->word->contains(u'#')) {
            current.push_back(mark);
            continue;
        }
        // A paragraph mark with nothing gathered before it starts no line, so an opening "#"
        // yields no empty one.
        if (current.empty()) {
            continue;
        }
        // "。#*" splits into "。" and "*": with splitParagraphFromFirst on, the line ends in "。" and
        // the "*" is dropped; with it off, the "。" is dropped and the next line starts with "*". A
        // lone "#" gives no parts.
        const QStringList parts = mark->word->size() > 1 ? mark->word->split(u'#') : QStringList();
        if (splitParagraphFromFirst) {
            // For a lone "#" value(0) is an empty text, and the clean-up below removes the mark
            // made from it.
            current.push_back(paperWordMark(parts.value(0)));
        }
        withoutEmptyWords(current);
        if (current.empty()) {
            continue;
        }
        lines.push_back(LineContentEntity::wordPins(std::move(current)));
        // A moved-from vector has no specified content, so it is cleared before the next line is
        // gathered.
        current.clear();
        // A lone "#" has no text to start the next line with.
        if (!splitParagraphFromFirst && !parts.isEmpty()) {
            auto next = paperWordMark(parts.back());
            next->pinyin = mark->pinyin.value_or(QString());
            current.push_back(std::move(next));
        }
    }
    // The last line has no paragraph mark behind it and is closed here. The clean-up matters when
    // a word ended in "#", as the text carried over from it is empty.
    withoutEmptyWords(current);
    if (!current.empty()) {
        lines.push_back(LineContentEntity::wordPins(std::move(current)));
    }
    return lines;
}

ArticleParagraphs AiPaperUtils::dyeWordPinConvertToParagraphs(const DyeWordPinList& marks) {
    ArticleParagraphs paragraphs;
    DyeWordPinList current;
    // Does nothing when no mark is waiting, so neighbouring "#" marks and one at the start make no
    // empty paragraphs.
    const auto close = [&] {
        if (!current.empty()) {
            paragraphs.push_back({LineContentEntity::wordPins(std::move(current))});
            current.clear();
        }
    };
    for (const auto& mark : marks) {
        // Only a word that is exactly "#" separates. One that merely contains it, such as "。#*",
        // stays in the paragraph as a mark, unlike in dyeWordPinConvertToLineContent.
        if (mark->word == QStringLiteral("#")) {
            close();
        } else {
            current.push_back(mark);
        }
    }
    // Marks after the last "#" form the final paragraph.
    close();
    return paragraphs;
}
