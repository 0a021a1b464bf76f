/*
 * Works on passages held as plain text or as lists of marks, and on the time stamps and titles in
 * their text. The erhua functions share one word list: some add what the passage leaves unwritten,
 * others fold or drop a "儿" that the pinyin already covers. The stamp functions share one pattern,
 * and checkSourceData() brings colon stamps into its form before getTimestampFromRawString() reads
 * them. No state is kept between calls apart from constant tables and patterns.
 */
#include "utils/essay_utils.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <stdexcept>

#include "entity/dye_word_pin.h"
#include "entity/line_content_entity.h"
#include "utils/clog.h"
#include "utils/string_utils.h"

namespace {

// At most one listed word starts at a position: none begins another.
const QString* essayErhuaWordAt(const QString& text, qsizetype at) {
    for (const QString& word : essay_utils::erhuaWordList()) {
        if (QStringView(text).mid(at).startsWith(word)) {
            return &word;
        }
    }
    return nullptr;
}

// The listed word spelt by the marks from `at`, one character per mark.
const QString* essayErhuaWordOfMarks(const DyeWordPinList& marks, std::size_t at) {
    for (const QString& word : essay_utils::erhuaWordList()) {
        // Keeps marks[at + k] below in range. A word too long for the marks left is passed over,
        // as a shorter one may still fit.
        if (at + static_cast<std::size_t>(word.size()) > marks.size()) {
            continue;
        }
        bool spelt = true;
        for (qsizetype k = 0; k < word.size() && spelt; ++k) {
            const auto& mark = marks[at + static_cast<std::size_t>(k)];
            // A mark with no word, or with more than one character, cannot spell part of a listed
            // word.
            spelt = mark->word && mark->word->size() == 1 && mark->word->front() == word[k];
        }
        if (spelt) {
            return &word;
        }
    }
    return nullptr;
}

bool essayIsErMark(const std::shared_ptr<DyeWordPin>& mark) {
    return mark->word && *mark->word == u"儿";
}

const QRegularExpression& essayStampPattern() {
    // Two digits in each field: "[1:02.34]" and "[01:02.345]" do not match.
    static const QRegularExpression stamp(QStringLiteral("\\[(\\d{2}):(\\d{2})\\.(\\d{2})\\]"));
    return stamp;
}

std::chrono::milliseconds essayStampTime(const QRegularExpressionMatch& match) {
    using namespace std::chrono;
    // The third field counts hundredths of a second: [01:02.34] gives 60000 + 2000 + 340 = 62340
    // ms.
    return minutes(match.captured(1).toInt()) + seconds(match.captured(2).toInt()) +
           milliseconds(match.captured(3).toInt() * 10);
}

// The first mark from the end mark on by which both a "//" and a full stop have come.
const DyeWordPin* essayWord400MoreMark(const ArticleParagraphs& paragraphs) {
    // These flags stay set across lines and paragraphs, so the "//" and the sentence end may come
    // in either order and far apart.
    bool started = false;
    bool cut = false;
    bool sentenceEnd = false;
    for (const auto& paragraph : paragraphs) {
        for (const auto& line : paragraph) {
            for (const auto& mark : line.wordList) {
                // The end mark itself is examined too: it passes the test below and its word
                // counts.
                started = started || mark->isEndMark.value_or(false);
                if (!started) {
                    continue;
                }
                const QString word = mark->word.value_or(QString());
                cut = cut || word == u"//";
                // A question mark of either width also ends a sentence here; an exclamation mark
                // does not.
                sentenceEnd = sentenceEnd || word == u"。" || word == u"?" || word == u"？";
                if (cut && sentenceEnd) {
                    return mark.get();
                }
            }
        }
    }
    return nullptr;
}

}  // namespace

namespace essay_utils {

const QStringList& erhuaWordList() {
    // Adding a word that begins another one here would let the order of the list decide which of
    // them matches.
    static const QStringList words{
        QStringLiteral("蒜瓣"),     QStringLiteral("辣味"),     QStringLiteral("长方块"),
        QStringLiteral("打两个滚"), QStringLiteral("踢几脚球"), QStringLiteral("石块"),
        QStringLiteral("石缝"),     QStringLiteral("小脸"),     QStringLiteral("像块"),
        QStringLiteral("针眼"),     QStringLiteral("一条缝"),   QStringLiteral("莲芽"),
        QStringLiteral("有点"),     QStringLiteral("山根"),     QStringLiteral("一块"),
        QStringLiteral("大伙"),     QStringLiteral("小摊"),     QStringLiteral("茶馆"),
        QStringLiteral("身板"),     QStringLiteral("岛上玩"),
    };
    return words;
}

QString markErhua(const QString& text) {
    static const QString mark = QStringLiteral("(er:1)");
    QString marked;
    // A matched word is stepped over whole, so none of its characters is looked at twice: "有点冷"
    // becomes "有点(er:1)冷".
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] == u'儿') {
            marked += mark;
            ++i;
        } else if (const QString* word = essayErhuaWordAt(text, i)) {
            marked += *word + mark;
            i += word->size();
        } else {
            marked += text[i];
            ++i;
        }
    }
    return marked;
}

int applyErhuaByAppendEr(DyeWordPinList& marks) {
    // Built afresh: inserting in place would move the rest of the list each time.
    DyeWordPinList result;
    result.reserve(marks.size());
    int inserted = 0;
    for (std::size_t i = 0; i < marks.size();) {
        const QString* word = essayErhuaWordOfMarks(marks, i);
        if (!word) {
            // The marks are moved out, which leaves null pointers in the given list until the
            // assignment at the end replaces it.
            result.push_back(std::move(marks[i++]));
            continue;
        }
        // The loop advances i itself, so the search goes on with the mark after the word.
        for (const auto after = i + static_cast<std::size_t>(word->size()); i < after; ++i) {
            result.push_back(std::move(marks[i]));
        }
        // Just the word and pinyin are filled in; position fields such as paragraphIndex are not
        // taken from the neighbouring marks.
        auto er = std::make_shared<DyeWordPin>();
        er->word = QStringLiteral("儿");
        er->pinyin = QStringLiteral("r");
        result.push_back(std::move(er));
        ++inserted;
    }
    marks = std::move(result);
    return inserted;
}

DyeWordPinList buildArticleResultErhuaDyeWordPins(const DyeWordPinList& marks) {
    DyeWordPinList copies;
    for (const auto& mark : marks) {
        // The lists hold shared pointers, so without copies the pinyin edit below would show in
        // the caller's marks.
        copies.push_back(std::make_shared<DyeWordPin>(mark->copy()));
    }
    DyeWordPinList result;
    for (std::size_t a = 0; a < copies.size();) {
        const QString* word = essayErhuaWordOfMarks(copies, a);
        if (!word) {
            result.push_back(copies[a]);
            ++a;
            continue;
        }
        const auto end = a + static_cast<std::size_t>(word->size());
        DyeWordPin& last = *copies[end - 1];
        // One mark may hold several syllables split by commas, and the last takes the "r":
        // "yī,diǎn" becomes "yī,diǎnr". An empty pinyin stays empty, and a syllable that already
        // ends in "r" gets no second one.
        QStringList syllables = last.pinyin.value_or(QString()).split(u',');
        if (!last.pinyin.value_or(QString()).isEmpty() && !syllables.back().endsWith(u'r')) {
            syllables.back() += u'r';
            last.pinyin = syllables.join(u',');
        }
        result.insert(result.end(), copies.begin() + static_cast<std::ptrdiff_t>(a),
                      copies.begin() + static_cast<std::ptrdiff_t>(end));
        // For the marks 有, 点, 儿 at 0 to 2, end is 2 and the next search starts at 3, which leaves
        // the 儿 out. The bounds test comes first because the word may end the list.
        a = end < copies.size() && essayIsErMark(copies[end]) ? end + 1 : end;
    }
    return result;
}

DyeWordPinList filterArticleResultErhuaEr(const DyeWordPinList& marks) {
    DyeWordPinList result;
    for (const auto& mark : marks) {
        // Compared with the last mark kept. That mark must not be a 儿 itself: its pinyin "r" would
        // pass as an erhua and a second 儿 in a row would be lost. A 儿 that opens the list stays.
        const bool redundant = essayIsErMark(mark) && !result.empty() &&
                               !essayIsErMark(result.back()) &&
                               isErhuaPinyin(result.back()->pinyin);
        if (!redundant) {
            result.push_back(mark);
        }
    }
    return result;
}

bool isErhuaPinyin(const std::optional<QString>& pinyin) {
    if (!pinyin || pinyin->isEmpty()) {
        return false;
    }
    const QString last = pinyin->split(u',').back().trimmed();
    // An ending "r" does not settle it, since a plain "er" syllable has one too. A bare "r", as
    // applyErhuaByAppendEr() writes it, counts.
    return last == u"r" || (last.endsWith(u'r') && !StringUtils::isErSyllable(last));
}

std::optional<int64_t> stampMilliseconds(const QString& text) {
    // With the dot turned into a colon both spellings split alike: "01:02.34" gives 60000 + 2000 +
    // 340 = 62340. Pieces after the third are not read.
    const QStringList pieces = QString(text).replace(u'.', u':').split(u':');
    if (pieces.size() < 3) {
        return std::nullopt;
    }
    constexpr int64_t kUnitMs[3] = {60000, 1000, 10};
    int64_t total = 0;
    for (int k = 0; k < 3; ++k) {
        bool read = false;
        const int64_t part = pieces[k].toLongLong(&read);
        int64_t ms = 0;
        // The builtins report an overflow, so a huge field ends in none and not in a wrapped,
        // wrong time.
        if (!read || __builtin_mul_overflow(part, kUnitMs[k], &ms) ||
            __builtin_add_overflow(total, ms, &total)) {
            return std::nullopt;
        }
    }
    return total;
}

int64_t str2time(const QString& text) {
    const std::optional<int64_t> ms = stampMilliseconds(text);
    if (!ms) {
        clog(QStringLiteral("str2time error: cannot read a time from \"") + text + u'"');
        // "00:00.00" gives 0 as well; a caller that must tell the two apart needs
        // stampMilliseconds().
        return 0;
    }
    return *ms;
}

std::chrono::milliseconds convertTimeString2Milliseconds(const QString& text) {
    // The stamp may stand anywhere in the text but needs its brackets, while stampMilliseconds()
    // takes the bare numbers.
    const auto match = essayStampPattern().match(text);
    if (!match.hasMatch()) {
        throw std::invalid_argument("no [mm:ss.cc] stamp in \"" + text.toStdString() + '"');
    }
    return essayStampTime(match);
}

QString checkSourceData(const QString& rawText) {
    // One dotted stamp is enough to keep the text as it is; colon stamps beside it are then not
    // rewritten.
    if (essayStampPattern().match(rawText).hasMatch()) {
        return rawText;
    }
    static const QRegularExpression colonStamp(QStringLiteral("\\[\\d{2}:\\d{2}:\\d{2}\\]"));
    QString stamps;
    for (auto it = colonStamp.globalMatch(rawText); it.hasNext();) {
        QString stamp = it.next().captured(0);
        // Index 6 is the second colon: "[01:02:34]" becomes "[01:02.34]".
        stamp[6] = u'.';
        stamps += stamp;
    }
    return stamps;
}

std::vector<int64_t> getTimestampFromRawString(const QString& rawText) {
    std::vector<int64_t> times;
    for (auto it = essayStampPattern().globalMatch(checkSourceData(rawText)); it.hasNext();) {
        times.push_back(essayStampTime(it.next()).count());
    }
    return times;
}

int64_t getWord400MoreIndexFromParagraph(const ArticleParagraphs& paragraphs) {
    QElapsedTimer elapsed;
    elapsed.start();
    const DyeWordPin* found = essayWord400MoreMark(paragraphs);
    clog(QStringLiteral("Execution time: ") + QString::number(elapsed.elapsed()) +
         QStringLiteral(" ms"));
    // The index is the mark's own field, not a count made here; a mark without one gives -1, the
    // same as no find.
    return found ? found->paragraphIndex.value_or(-1) : -1;
}

std::optional<QString> extractLastBookTitle(const QString& text) {
    // The lazy group stops at the nearest 》, so two titles in one line stay apart. The dot does
    // not match a line break, so a title split over lines is not found.
    static const QRegularExpression title(QStringLiteral("《(.*?)》"));
    std::optional<QString> last;
    for (auto it = title.globalMatch(text); it.hasNext();) {
        last = it.next().captured(1);
    }
    return last;
}

QString removeFirstBookTitle(const QString& text) {
    const qsizetype close = text.indexOf(u'》');
    // The 《 must be the very first character; after a leading space the text comes back whole.
    // "《A》B" gives "B".
    if (!text.startsWith(u'《') || close < 0) {
        return text;
    }
    return text.mid(close + 1);
}

}  // namespace essay_utils
