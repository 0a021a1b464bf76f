// The transcript checks of proposition speaking: filler words, repeated sentences, keyword hits
// and the distance to a model essay.
#include <algorithm>
#include <vector>

#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include "entity/dye_word_pin.h"
#include "utils/clog.h"
#include "utils/string_utils.h"

namespace {

// The end marks themselves are dropped, and a run such as ？！ leaves no empty sentence behind.
QStringList transcriptSentences(const QString& transcript) {
    static const QRegularExpression sentenceEnd(QStringLiteral("[。！？.!?]"));
    return transcript.split(sentenceEnd, Qt::SkipEmptyParts);
}

// Compares two sentences position by position over the shorter length, 30 characters at most, so a
// sentence that begins a longer one counts as its repeat. Sentences of four characters or fewer
// never do.
bool transcriptSentencesRepeat(const QString& a, const QString& b) {
    if (a.size() <= 4 || b.size() <= 4) {
        return false;
    }
    const qsizetype n = std::min<qsizetype>(std::min(a.size(), b.size()), 30);
    qsizetype same = 0;
    for (qsizetype k = 0; k < n; ++k) {
        if (a[k] == b[k]) {
            ++same;
        }
    }
    // The limit is strict: of 10 characters all 10 must agree, since 9 give exactly 0.9, and of 30
    // at least 28.
    return static_cast<double>(same) / static_cast<double>(n) > 0.9;
}

// Walks through the segment, trying a two-character filler before a single one. With the fillers 嗯
// and 那个, 嗯那个 passes: 嗯那 is no filler, 嗯 is, then 那个 is. The first piece that fits neither ends
// the walk.
bool transcriptSegmentIsOnlyFillers(const QString& segment, const QSet<QString>& fillers) {
    qsizetype i = 0;
    while (i < segment.size()) {
        if (i + 2 <= segment.size() && fillers.contains(segment.mid(i, 2))) {
            i += 2;
        } else if (fillers.contains(segment.mid(i, 1))) {
            i += 1;
        } else {
            return false;
        }
    }
    return true;
}

bool transcriptCharactersMatch(QChar a, QChar b) {
    const int difference = a.unicode() - b.unicode();
    // Letters of the two ASCII cases lie 32 apart, such as A at 65 and a at 97, so case does not
    // add to the distance in compare.
    return difference == 0 || difference == 32 || difference == -32;
}

}  // namespace

StringUtils::InvalidWordCount StringUtils::isInvalidWords(
    const QString& transcript, const std::optional<QString>& fillerWords) {
    InvalidWordCount count;
    // Without filler words the repeat count is skipped too, not just the filler count.
    if (!fillerWords || fillerWords->isEmpty() || transcript.isEmpty()) {
        return count;
    }
    QStringList sentences = transcriptSentences(transcript);
    for (auto& sentence : sentences) {
        // Sentences are compared by position, so a leading blank would shift every character and
        // hide a repeat.
        sentence = sentence.trimmed();
    }
    for (qsizetype i = 0; i < sentences.size(); ++i) {
        // Pairs are counted, not sentences: three equal sentences give 3.
        for (qsizetype j = i + 1; j < sentences.size(); ++j) {
            if (transcriptSentencesRepeat(sentences[i], sentences[j])) {
                ++count.repeatPairCount;
            }
        }
    }
    count.fillerSegmentCount = countInvalidWords(transcript, *fillerWords);
    return count;
}

// Counts the segments made up wholly of fillers, not the fillers in them, so 嗯嗯，好 gives 1 with the
// filler 嗯. The filler list is separated by hyphens.
int64_t StringUtils::countInvalidWords(const QString& transcript, const QString& fillerWords) {
    static const QRegularExpression segmentEnd(QStringLiteral("[，。、；：！？.,;:!?\\s]"));
    const QStringList fillerList = fillerWords.split(QLatin1Char('-'));
    const QSet<QString> fillers(fillerList.begin(), fillerList.end());
    int64_t count = 0;
    for (const auto& segment : transcript.split(segmentEnd, Qt::SkipEmptyParts)) {
        if (transcriptSegmentIsOnlyFillers(segment, fillers)) {
            ++count;
        }
    }
    return count;
}

// Edit distance in which inserting, deleting and replacing a character each cost 1; abc and Abd
// are 1 apart. Two rows as long as b are enough, because a cell needs only its left neighbour and
// the row above.
int64_t StringUtils::compare(const QString& a, const QString& b) {
    if (a.isEmpty()) {
        return b.size();
    }
    if (b.isEmpty()) {
        return a.size();
    }
    // One row of the distance table at a time.
    std::vector<int64_t> previous(static_cast<std::size_t>(b.size()) + 1);
    std::vector<int64_t> current(previous.size());
    for (std::size_t j = 0; j < previous.size(); ++j) {
        // Row zero: reaching the first j characters of b from nothing takes j insertions.
        previous[j] = static_cast<int64_t>(j);
    }
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int64_t cost = transcriptCharactersMatch(a[i - 1], b[j - 1]) ? 0 : 1;
            const auto col = static_cast<std::size_t>(j);
            current[col] =
                std::min({previous[col] + 1, current[col - 1] + 1, previous[col - 1] + cost});
        }
        // After the swap the finished row is in previous, which is why the result is read from
        // there.
        std::swap(previous, current);
    }
    return previous.back();
}

int64_t StringUtils::countKeywordsOptimized(const QString& text, QStringList& keywords) {
    // This changes the caller's list. An empty keyword has to go because, as an empty alternative,
    // it would match where no keyword stands.
    keywords.removeAll(QString());
    if (keywords.isEmpty()) {
        return 0;
    }
    clog(QStringLiteral("统计文本: ") + text + QStringLiteral(", 关键词: [") +
         keywords.join(QStringLiteral(", ")) + QStringLiteral("]"));
    QStringList alternatives;
    for (const auto& keyword : keywords) {
        // Escaping makes a keyword such as C++ match literally instead of acting as a pattern.
        alternatives.append(QRegularExpression::escape(keyword));
    }
    const QRegularExpression pattern(alternatives.join(QLatin1Char('|')));
    int64_t count = 0;
    // Matches do not overlap, so with the keywords 中 and 中国 the text 中国 counts once. The step in
    // the loop header consumes the match.
    for (auto it = pattern.globalMatch(text); it.hasNext(); it.next()) {
        ++count;
    }
    clog(QStringLiteral("关键词出现次数: ") + QString::number(count));
    return count;
}

// Strips commas at both ends only: ",,a,b," becomes "a,b", and a text of nothing but commas
// becomes empty.
QString StringUtils::trimCharacter(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(',')) {
        ++first;
    }
    while (last > first && text[last - 1] == QLatin1Char(',')) {
        --last;
    }
    return text.mid(first, last - first);
}

// Removes repeated words from a comma-separated list. 长(chang2),长(zhang3),好(hao3) gives 长,好(hao3):
// a word that occurs more than once loses its reading, a single one keeps it. The counting has to
// be finished before the second pass can decide this.
StringUtils::WordListAnalysis StringUtils::processChineseString(const QString& words) {
    static const QRegularExpression reading(QStringLiteral("\\([a-z]+\\d?\\)"));
    static const QRegularExpression group(QStringLiteral("\\([^)]*\\)"));
    const QStringList items = words.split(u',');
    QStringList bases;
    QMap<QString, int> counts;
    for (const QString& item : items) {
        bases << QString(item).remove(reading);
        ++counts[bases.back()];
    }
    WordListAnalysis analysis;
    QStringList unique;
    QSet<QString> seen;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (seen.contains(bases[i])) {
            continue;
        }
        seen.insert(bases[i]);
        const bool several = counts[bases[i]] > 1;
        unique << (several ? bases[i] : items[i]);
        // The length leaves out every bracket, also one that the narrower reading pattern does not
        // match, and stands at the same index as its word in the unique list.
        analysis.wordLengths.push_back(QString(items[i]).remove(group).size());
        analysis.hasMultiPronunciation = analysis.hasMultiPronunciation || several;
    }
    analysis.uniqueString = unique.join(u',');
    analysis.uniqueMultiPyString = unique.join(u' ');
    return analysis;
}

// Returns true for a mark to be dropped: one without word or pinyin, or one whose syllable count
// does not fit. One syllable too few is accepted for a merged erhua.
bool StringUtils::filterInvalid(const DyeWordPin& mark) {
    const QString word = mark.word.value_or(QString());
    const QString pinyin = mark.pinyin.value_or(QString());
    if (word.isEmpty() || pinyin.isEmpty()) {
        return true;
    }
    const QStringList syllables = pinyin.split(u',');
    if (word.size() == syllables.size()) {
        return false;
    }
    clog(QStringLiteral("filterInvalid word ") + word + u' ' + QString::number(word.size()) +
         QStringLiteral(" ,pinyin ") + pinyin + u' ' + QString::number(syllables.size()));
    if (!word.contains(u'儿') || word.size() < 2 || word.size() != syllables.size() + 1) {
        return true;
    }
    for (qsizetype i = 1; i < word.size(); ++i) {
        // For 花儿 with huār the syllable before 儿 ends in r, so the mark stays; with huā it is
        // dropped.
        if (word[i] == u'儿' && i - 1 < syllables.size() && syllables[i - 1].endsWith(u'r')) {
            return false;
        }
    }
    return true;
}
