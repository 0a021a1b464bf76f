// Passages from annotated raw text as paragraphs of timed lines of marks, and their cuts at the
// first 400 characters.
#include <stdexcept>

#include <QRegularExpression>

#include "entity/dye_word_pin.h"
#include "entity/line_content_entity.h"
#include "entity/video_course/subtitle.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/essay_utils.h"
#include "utils/string_utils.h"

namespace {

// Doesn't return: callers index with the bracket position right after their check, so this throw
// is what keeps a -1 out of their mid() and left() calls.
void paragraphsUnpaired(const QString& piece, const char* what) {
    throw std::invalid_argument(std::string(what) + " in \"" + piece.toStdString() + '"');
}

// The paragraph text with its blanks settled: none around brackets, the rest become ",".
QString paragraphNormalised(QString text) {
    text.remove(u'\r').remove(u'\n');
    // Pairs run in this order, each over the whole text, and must be done before the remaining
    // blanks turn into ",", or a blank beside a bracket would become a stray syllable separator.
    // "你好 (nǐ hǎo) 吗 (ma)" ends up as "你好(nǐ,hǎo)吗(ma)".
    for (const auto& [from, to] :
         {std::pair{")  ", ")"}, std::pair{")   ", ")"}, std::pair{" (", "("}, std::pair{"( ", "("},
          std::pair{" )", ")"}, std::pair{") ", ")"}, std::pair{" [", "["}}) {
        text.replace(QLatin1String(from), QLatin1String(to));
    }
    // No blank survives this, which lets getArticleParagraphsByRawString insert its own blanks as
    // the only split points.
    text.replace(u' ', u',');
    // Moves a leading "*" behind the stamp, "*[00:05]你" becoming "[00:05]*你". Left in front, it
    // would be split off as a line of its own when "[" is made to start a line.
    if (text.startsWith(QStringLiteral("*["))) {
        text.replace(0, 2, QStringLiteral("["));
        const qsizetype close = text.indexOf(u']');
        if (close >= 0) {
            text.replace(close, 1, QStringLiteral("]*"));
        }
    }
    return text;
}

// The stamp and title of a line; the rest of the line's text.
QString paragraphLineHead(const QString& piece, LineContentEntity& line) {
    const qsizetype open = piece.indexOf(u'[');
    const qsizetype close = piece.indexOf(u']');
    // A "]" needs an earlier "[", but a "[" with no "]" passes: the line then gets no time and its
    // whole text, bracket included, goes on as words.
    if (close >= 0 && (open < 0 || close < open)) {
        paragraphsUnpaired(piece, "a \"]\" before its \"[\"");
    }
    if (open >= 0 && close > 0) {
        const QString stamp = piece.mid(open + 1, close - open - 1);
        // In "00:05@00:09" the part before "@" sets time and the part after it time1; a stamp
        // without "@" leaves time1 untouched.
        if (stamp.contains(u'@')) {
            line.time = essay_utils::str2time(stamp.section(u'@', 0, 0));
            line.time1 = essay_utils::str2time(stamp.section(u'@', 1, 1));
        } else {
            line.time = essay_utils::str2time(stamp);
        }
    }
    QString rest = close >= 0 ? piece.mid(close + 1) : piece;
    // Only a title directly behind the stamp is taken, up to the first "》" and with its brackets
    // kept. An unclosed one is logged, not thrown, and its characters stay in the text to become
    // marks.
    if (rest.startsWith(u'《')) {
        static const QRegularExpression title(QStringLiteral("《(.*?)》"));
        const auto match = title.match(rest);
        if (match.hasMatch()) {
            line.title = match.captured(0);
            rest.remove(match.capturedStart(), match.capturedLength());
        } else {
            clog(QStringLiteral("Error: no \"》\" closes the title of \"") + piece + u'"');
        }
    }
    return rest;
}

// The marks of one word piece: its punctuation and other characters each on its own ("//"
// as one), then the annotated word.
void paragraphPieceMarks(const QString& piece, DyeWordPinList& marks) {
    // Everything hangs on "(": without one, each character of the piece becomes its own mark and
    // the prepared word is dropped, because its text is gathered only when h is at least 1.
    const qsizetype h = piece.indexOf(u'(');
    auto word = std::make_shared<DyeWordPin>();
    word->newPinyin = QString();
    QString base = piece;
    if (h >= 0) {
        const qsizetype close = piece.indexOf(u')', h);
        if (close < 0) {
            paragraphsUnpaired(piece, "a \"(\" without \")\"");
        }
        base = piece.left(h);
        QStringList contributions;
        for (const QString& syllable : piece.mid(h + 1, close - h - 1).split(u',')) {
            // "ni3@ni2" puts "ni3" into the pinyin and "ni2" into newPinyin, and flags the word as
            // modulated. With several such syllables the last one's newPinyin stays.
            if (syllable.contains(u'@')) {
                contributions << syllable.section(u'@', 0, 0);
                word->isModulation = true;
                word->newPinyin = syllable.section(u'@', 1);
            } else {
                contributions << syllable;
            }
        }
        // Gives the r of a fused syllable its own entry, so that "花儿(huār)" gets "huā,r", two
        // entries for two characters. Syllables that isErSyllable accepts stay whole, and a base
        // of one character is never split, having no second character to take the "r".
        if (base.size() >= 2) {
            QStringList split;
            for (const QString& syllable : contributions.join(u',').split(u',')) {
                if (syllable.size() >= 2 && syllable.endsWith(u'r') &&
                    !StringUtils::isErSyllable(syllable)) {
                    split << syllable.chopped(1) << QStringLiteral("r");
                } else {
                    split << syllable;
                }
            }
            contributions = split;
        }
        word->pinyin = contributions.join(u',');
    } else {
        word->pinyin = QString();
    }
    const qsizetype l = piece.indexOf(u'「');
    if (l > 0) {
        const qsizetype end = piece.indexOf(u'」', l);
        if (end < 0) {
            paragraphsUnpaired(piece, "a \"「\" without \"」\"");
        }
        // Flags add up: "1,3" sets isAccent and isWrong and leaves the other two as they were. The
        // dereferences need a new DyeWordPin to hold a value in all four fields.
        for (const QString& flag : piece.mid(l + 1, end - l - 1).split(u',')) {
            word->isAccent = *word->isAccent || flag == u"1";
            word->isSub = *word->isSub || flag == u"2";
            word->isWrong = *word->isWrong || flag == u"3";
            word->isEndMark = *word->isEndMark || flag == u"4";
        }
    }
    QString text;
    for (qsizetype i = 0; i < base.size(); ++i) {
        const QChar c = base[i];
        // Characters in this range collect into one annotated word that is pushed after the loop,
        // so punctuation from the same piece precedes it: "，你好(nǐ,hǎo)" gives "，" and then "你好".
        if (h >= 1 && c >= u'\u4e00' && c <= u'\u9fa5') {
            text += c;
            continue;
        }
        auto own = std::make_shared<DyeWordPin>();
        own->pinyin = QString();
        // Kept as one mark because copyParagraphsWith400MoreWords looks for a word equal to "//";
        // two separate "/" marks would never match it. The extra increment skips the second slash.
        if (c == u'/' && i + 1 < base.size() && base[i + 1] == u'/') {
            own->word = QStringLiteral("//");
            ++i;
        } else {
            own->word = QString(c);
        }
        marks.push_back(std::move(own));
    }
    if (!text.isEmpty()) {
        word->word = text;
        marks.push_back(std::move(word));
    }
}

}  // namespace

ArticleParagraphs AiPaperUtils::getArticleParagraphsByRawString(const QString& rawText) {
    // A ")" ends a word unless a "「" flag block follows, which has to stay in the same piece for
    // paragraphPieceMarks to find it. "你(nǐ)「1」好(hǎo)" is therefore cut after "」" and after the
    // last ")", not after the first.
    static const QRegularExpression closeBeforeWord(QStringLiteral("\\)(?!\\s*「)"));
    ArticleParagraphs paragraphs;
    // Empty pieces are kept, so paragraph indexes match positions in the raw text and an empty
    // text gives one paragraph with no lines.
    const QStringList pieces = rawText.split(QStringLiteral("#*"));
    for (qsizetype p = 0; p < pieces.size(); ++p) {
        ArticleParagraph paragraph;
        // Mark positions run on through the lines of a paragraph and restart at 0 in the next.
        int64_t nextMark = 0;
        // The blank before each "[" is what starts a new line in the split below, so a "["
        // anywhere in the text opens a line.
        const QString text = paragraphNormalised(pieces[p]).replace(u'[', QStringLiteral(" ["));
        for (const QString& linePiece : text.split(u' ', Qt::SkipEmptyParts)) {
            LineContentEntity line;
            QString rest = paragraphLineHead(linePiece, line);
            rest.replace(closeBeforeWord, QStringLiteral(") "))
                .replace(u'」', QStringLiteral("」 "));
            // The line is appended only at the end of the loop, so the current size is its index
            // within the paragraph.
            const auto sentence = static_cast<int64_t>(paragraph.size());
            DyeWordPinList marks;
            for (const QString& wordPiece : rest.split(u' ', Qt::SkipEmptyParts)) {
                const std::size_t before = marks.size();
                paragraphPieceMarks(wordPiece, marks);
                for (std::size_t m = before; m < marks.size(); ++m) {
                    marks[m]->sentenceIndex = sentence;
                    marks[m]->paragraphIndex = p;
                }
            }
            const int inserted = essay_utils::applyErhuaByAppendEr(marks);
            line.wordList = std::move(marks);
            line.paragraphIndex = p;
            line.lineIndex = sentence;
            line.startIndex = nextMark;
            // Marks that the erhua step reports as inserted take no position. A line starting at
            // 10 with 6 marks, 1 of them inserted, ends at 14 and the next starts at 15; a line
            // with no marks ends one before its start. The size must come from line.wordList, as
            // marks has been moved from.
            line.endIndex = nextMark + static_cast<int64_t>(line.wordList.size()) - inserted - 1;
            nextMark = line.endIndex + 1;
            paragraph.push_back(std::move(line));
        }
        paragraphs.push_back(std::move(paragraph));
    }
    return paragraphs;
}

// Blank lines are dropped before joining, so they make no empty paragraphs, and each remaining
// line becomes a paragraph through the "#*" separator. A text of blank lines alone still yields
// one paragraph without lines.
ArticleParagraphs AiPaperUtils::getArticleParagraphsByLineBreak(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\\r?\\n"));
    QStringList lines;
    for (const QString& line : text.split(lineBreak)) {
        if (!line.trimmed().isEmpty()) {
            lines << line.trimmed();
        }
    }
    return getArticleParagraphsByRawString(lines.join(QStringLiteral("#*")));
}

// Copies line by line up to the first cut mark, which is itself left out. The line and paragraph
// it falls in are still added, shortened, before the loops stop; with no cut mark the whole
// passage is copied.
ArticleParagraphs AiPaperUtils::copyParagraphsWith400Words(const ArticleParagraphs& paragraphs,
                                                           int64_t contentType) {
    const auto isCut = [](const auto& mark) { return mark->word == QStringLiteral("/"); };
    ArticleParagraphs copied;
    bool cut = false;
    for (const auto& paragraph : paragraphs) {
        ArticleParagraph copy;
        for (const auto& line : paragraph) {
            const auto end = std::find_if(line.wordList.begin(), line.wordList.end(), isCut);
            copy.push_back(LineContentEntity::wordPins(DyeWordPinList(line.wordList.begin(), end)));
            // This break leaves only the line loop, so the cut flag carries the stop out to the
            // paragraph loop.
            if (end != line.wordList.end()) {
                cut = true;
                break;
            }
        }
        copied.push_back(std::move(copy));
        if (cut) {
            break;
        }
    }
    // A passage ends with an ellipsis, unless it has one or its last line has no mark at all.
    if (contentType == 2 && !copied.empty() && !copied.back().empty() &&
        !copied.back().back().wordList.empty() &&
        copied.back().back().wordList.back()->word != QStringLiteral("......")) {
        auto ellipsis = std::make_shared<DyeWordPin>();
        ellipsis->word = QStringLiteral(".....");
        copied.back().back().wordList.push_back(std::move(ellipsis));
    }
    // Runs last, over the finished copy, so an appended mark is trimmed too; unset words and
    // pinyin stay unset.
    for (const auto& paragraph : copied) {
        for (const auto& line : paragraph) {
            for (const auto& mark : line.wordList) {
                if (mark->word) {
                    mark->word = mark->word->trimmed();
                }
                if (mark->pinyin) {
                    mark->pinyin = mark->pinyin->trimmed();
                }
            }
        }
    }
    return copied;
}

// Copies past the end mark until both a "//" and a sentence end have been seen, in either order,
// and keeps the mark that completes the pair. After an end mark, "。" then "你" then "//" stops at
// "//". If either never comes, the whole passage is copied.
ArticleParagraphs AiPaperUtils::copyParagraphsWith400MoreWords(
    const ArticleParagraphs& paragraphs) {
    bool started = false;
    bool hasMetSlash = false;
    bool hasMetFullStop = false;
    const auto flag = [](bool value) {
        return value ? QStringLiteral("true") : QStringLiteral("false");
    };
    ArticleParagraphs copied;
    for (const auto& paragraph : paragraphs) {
        ArticleParagraph copy;
        for (const auto& line : paragraph) {
            DyeWordPinList marks;
            for (const auto& mark : line.wordList) {
                const QString word = mark->word.value_or(QString());
                // The three flags latch and are updated in this order, so the end-marked mark can
                // itself count as the slash or the full stop, while earlier ones are ignored.
                started = started || mark->isEndMark.value_or(false);
                hasMetSlash = hasMetSlash || (started && word == u"//");
                hasMetFullStop =
                    hasMetFullStop || (started && (word == u"。" || word == u"?" || word == u"？"));
                marks.push_back(mark);
                if (started) {
                    clog(QStringLiteral("copyParagraphsWith400MoreWords ") + word +
                         QStringLiteral(" ,hasMetSlash ") + flag(hasMetSlash) +
                         QStringLiteral(" ,hasMetFullStop ") + flag(hasMetFullStop));
                }
                if (hasMetSlash && hasMetFullStop) {
                    break;
                }
            }
            copy.push_back(line.copyWith(std::move(marks)));
            if (hasMetSlash && hasMetFullStop) {
                break;
            }
        }
        copied.push_back(std::move(copy));
        if (hasMetSlash && hasMetFullStop) {
            break;
        }
    }
    return copied;
}

// Lines without a full "[h:m:s.f-h:m:s.f]" range are skipped silently, so the result can be
// shorter than the input. Groups 1 to 4 hold the start, 5 to 8 the end and 9 the text.
std::vector<Subtitle> AiPaperUtils::getCompareVideoSubtitle(const QStringList& lines) {
    static const QRegularExpression timed(
        QStringLiteral("\\[(\\d+):(\\d+):(\\d+)\\.(\\d+)-(\\d+):(\\d+):(\\d+)\\.(\\d+)\\](.*)"));
    const auto time = [](const QRegularExpressionMatch& match, int first) {
        using namespace std::chrono;
        // The fraction's digits to the millisecond, the rest cut.
        const QString fraction = (match.captured(first + 3) + QStringLiteral("00")).left(3);
        // "[00:01:02.5-00:01:04.25]" gives 62500 ms and 64250 ms: padding turns "5" into "500" and
        // "25" into "250", whereas reading the digits as they stand would make them 5 and 25 ms.
        return hours(match.captured(first).toLongLong()) +
               minutes(match.captured(first + 1).toLongLong()) +
               seconds(match.captured(first + 2).toLongLong()) +
               milliseconds(fraction.toLongLong());
    };
    std::vector<Subtitle> subtitles;
    for (const QString& line : lines) {
        const auto match = timed.match(line);
        if (match.hasMatch()) {
            subtitles.push_back({time(match, 1), time(match, 5), match.captured(9).trimmed()});
        }
    }
    return subtitles;
}
