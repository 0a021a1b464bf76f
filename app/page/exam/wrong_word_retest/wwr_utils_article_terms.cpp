/*
 * Regroups the single-character pins of an article into the terms of its divided text. Pins are
 * first split so that one pin stands for one character, then numbered by walking the "/"-separated
 * segments beside them, then merged by equal term number, and finally filtered. The steps depend
 * on that order, because the numbering counts pins against characters and the merge relies on
 * neighbouring pins sharing a number. Term number 0 means that a pin belongs to no term. The
 * remaining helpers prepare the text with "儿" and read an article's title from its pins.
 */
#include <algorithm>
#include <cstddef>

#include "page/exam/wrong_word_retest/wwr_log_text.h"
#include "page/exam/wrong_word_retest/wwr_utils.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/essay_utils.h"

namespace {

const QChar kWwrEllipsis(0x2026);

// A missing text and an empty one count the same, which is how marks without pinyin are told apart
// from words.
bool wwrTermHasText(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

// A run of marks cut into "//" and single marks other than "/"; a lone "/" goes.
QStringList wwrSlashPieces(const QString& word) {
    QStringList pieces;
    for (qsizetype at = 0; at < word.size();) {
        // The pair is tested before the single character, so "。///" gives "。" and "//" and its
        // last slash is dropped. At the last character mid() returns just one, which cannot equal
        // the pair.
        if (QStringView(word).mid(at, 2) == u"//") {
            pieces.append(QStringLiteral("//"));
            at += 2;
        } else {
            if (word[at] != u'/') {
                pieces.append(QString(word[at]));
            }
            ++at;
        }
    }
    return pieces;
}

// The texts of the group's field joined with ",", a missing one as empty.
QString wwrJoined(const std::vector<const DyeWordPin*>& group,
                  std::optional<QString> DyeWordPin::*field) {
    QStringList texts;
    for (const DyeWordPin* pin : group) {
        // Missing values still take their place, so entry n of every joined field belongs to the
        // same pin. Three pins with only the middle score missing give "90,,70".
        texts.append((pin->*field).value_or(QString()));
    }
    return texts.join(u',');
}

// The first value of the field other than 0 (a missing one counts as 0), else 0.
int64_t wwrFirstNonZero(const std::vector<const DyeWordPin*>& group,
                        std::optional<int64_t> DyeWordPin::*field) {
    for (const DyeWordPin* pin : group) {
        if ((pin->*field).value_or(0) != 0) {
            return *(pin->*field);
        }
    }
    return 0;
}

DyeWordPin wwrMergedTerm(const std::vector<const DyeWordPin*>& group, int64_t termIndex) {
    DyeWordPin term;
    QString word;
    QString dye;
    double scoreSum = 0.0;
    int64_t start = 0;
    int64_t ending = 0;
    QString paperId;
    for (const DyeWordPin* pin : group) {
        word += pin->word.value_or(QString());
        dye += pin->dye.value_or(QString());
        scoreSum += pin->score.value_or(0.0);
        // As the server's merge does: a 0 start restarts the running value.
        const int64_t pinStart = pin->start.value_or(0);
        // Starts of 300, 200 and 400 give 200, while 300, 0 and 500 give 500, because the 0 in the
        // middle is replaced by the next start.
        start = start == 0 ? pinStart : std::min(start, pinStart);
        ending = std::max(ending, pin->ending.value_or(0));
        if (paperId.isEmpty() && wwrTermHasText(pin->paperId)) {
            paperId = *pin->paperId;
        }
    }
    term.word = word;
    term.pinyin = wwrJoined(group, &DyeWordPin::pinyin);
    term.pinDye = wwrJoined(group, &DyeWordPin::pinDye);
    term.type = wwrJoined(group, &DyeWordPin::type);
    term.consonantScore = wwrJoined(group, &DyeWordPin::consonantScore);
    term.rhymeScore = wwrJoined(group, &DyeWordPin::rhymeScore);
    term.toneScore = wwrJoined(group, &DyeWordPin::toneScore);
    term.dye = dye;
    // Missing scores were added as 0 but still count in the divisor: 80 and a missing score give
    // 40. An empty group is possible for a term made of marks only, and must not divide by zero.
    term.score = group.empty() ? 0.0 : scoreSum / static_cast<double>(group.size());
    term.start = start;
    term.ending = ending;
    term.termIndex = termIndex;
    term.paperId = paperId;
    term.index = wwrFirstNonZero(group, &DyeWordPin::index);
    term.sub = wwrFirstNonZero(group, &DyeWordPin::sub);
    term.correct = wwrFirstNonZero(group, &DyeWordPin::correct);
    term.showPinyinS = QString();
    return term;
}

}  // namespace

QString WwrUtils::articleAddEr(const QString& text) {
    clog(QStringLiteral("articleAddEr original ") + text);
    QString added = text;
    for (const QString& word : essay_utils::erhuaWordList()) {
        // Each pass works on the text left by the passes before it, so the order of the word list
        // can matter when one word contains another.
        added.replace(word, word + QStringLiteral("儿"));
    }
    clog(QStringLiteral("articleAddEr new      ") + added);
    return added;
}

DyeWordPinList WwrUtils::getSplitDwpList(const DyeWordPinList& pins, bool isBothSlashOneWord) {
    DyeWordPinList split;
    split.reserve(pins.size());
    for (const auto& pin : pins) {
        // Null pins, pins with pinyin and single characters pass through as the same shared
        // pointers, so a change to one of them also shows in the given list.
        if (!pin || wwrTermHasText(pin->pinyin) || !pin->word || pin->word->size() <= 1) {
            split.push_back(pin);
            continue;
        }
        const QString& word = *pin->word;
        QStringList pieces;
        // Without the flag, or without a "//" in the run, each character becomes its own pin,
        // slashes included; processTermIndex relies on this to see "//" as two neighbouring "/"
        // pins.
        if (isBothSlashOneWord && word.contains(QStringLiteral("//"))) {
            pieces = wwrSlashPieces(word);
        } else {
            for (const QChar c : word) {
                pieces.append(QString(c));
            }
        }
        clog(QStringLiteral("getSplitDwpList 标点 ") + word + QStringLiteral(" ,") +
             QString::number(pieces.size()));
        for (const QString& piece : pieces) {
            // The new pin carries only its word. Having no pinyin, it takes a place in the
            // numbering but is left out when mergeWord2Term builds a term.
            auto mark = std::make_shared<DyeWordPin>();
            mark->word = piece;
            split.push_back(std::move(mark));
        }
    }
    return split;
}

QList<qsizetype> WwrUtils::findAllEllipsisIndices(const QString& text) {
    QList<qsizetype> positions;
    for (qsizetype at = text.indexOf(kWwrEllipsis); at >= 0;
         at = text.indexOf(kWwrEllipsis, at + 1)) {
        positions.append(at);
    }
    return positions;
}

std::vector<DyeWordPin> WwrUtils::processTermIndex(const QString& dividedArticle,
                                                   const DyeWordPinList& pins) {
    if (dividedArticle.isEmpty() || pins.empty()) {
        return {};
    }
    // The numbering is written on copies: the given pins' ids key their marks and rows.
    std::vector<DyeWordPin> copies;
    // Holds positions in copies, one for each pin that should line up with a character of the
    // divided text. Empty words, "*" and "#" have no counterpart there and would push the later
    // pins out of step.
    std::vector<std::size_t> matched;
    for (const auto& pin : pins) {
        if (!pin) {
            continue;
        }
        DyeWordPin copy = pin->deepCopy();
        // The id is the place in the result and not in the given list: skipped null pins leave no
        // gap.
        copy.id = static_cast<int64_t>(copies.size());
        const QString word = copy.word.value_or(QString());
        if (!word.isEmpty() && word != u"*" && word != u"#") {
            // The incoming number is only a fallback. It stays on pins that are left over when the
            // segments run out before the pins do.
            copy.termIndex = pin->termIndex.value_or(0);
            matched.push_back(copies.size());
        } else {
            copy.termIndex = 0;
        }
        copies.push_back(std::move(copy));
    }

    // Empty parts are skipped so that a doubled slash uses up no term number: "春天/来//了" gives
    // three segments.
    const QStringList segments = dividedArticle.split(u'/', Qt::SkipEmptyParts);
    QList<qsizetype> pinEllipses;
    for (std::size_t k = 0; k < matched.size(); ++k) {
        if (copies[matched[k]].word == QString(kWwrEllipsis)) {
            pinEllipses.append(static_cast<qsizetype>(k));
        }
    }
    QString plain = dividedArticle;
    // The slashes are removed first, so these positions count characters only, as the cursor over
    // the pins does.
    const QList<qsizetype> textEllipses = findAllEllipsisIndices(plain.remove(u'/'));
    clog(QStringLiteral("processTermIndex: 匹配到…的序号 分词文本 ") +
         wwr_log_text::listText(textEllipses) + QStringLiteral(" , dyeWordPinList ") +
         wwr_log_text::listText(pinEllipses));

    const auto matchedCount = static_cast<qsizetype>(matched.size());
    qsizetype cursor = 0;
    int64_t term = 0;
    for (const QString& segment : segments) {
        if (cursor >= matchedCount) {
            break;
        }
        // Numbers start at 1, which keeps 0 free for pins outside every term. For "春天/来了" the four
        // pins get 1, 1, 2, 2.
        ++term;
        qsizetype span = segment.size();
        if (pinEllipses.isEmpty() && !textEllipses.isEmpty()) {
            // The pins spell a "…" of the text as three dots.
            const qsizetype end = std::min(cursor + span, matchedCount);
            for (qsizetype at = cursor; at < end; ++at) {
                if (textEllipses.contains(at)) {
                    clog(QStringLiteral("processTermIndex: 三点补偿 ") + segment +
                         QStringLiteral(" ,") +
                         copies[matched[static_cast<std::size_t>(at)]].word.value_or(QString()));
                    // One "…" in the segment faces three pins, so two more are needed. A segment
                    // "…" reached at cursor 4 grows from 1 to 3, takes pins 4, 5 and 6, and the
                    // next segment starts at 7.
                    span += 2;
                }
            }
        }
        const qsizetype end = std::min(cursor + span, matchedCount);
        for (qsizetype at = cursor; at < end; ++at) {
            copies[matched[static_cast<std::size_t>(at)]].termIndex = term;
        }
        cursor += span;
    }

    // The pins of the 400-character part end at its "//" mark.
    QString terms;
    int64_t shownTerm = 0;
    std::size_t kept = copies.size();
    for (std::size_t at = 0; at < copies.size(); ++at) {
        const DyeWordPin& copy = copies[at];
        if (at > 0 && copy.word == u"/" && copies[at - 1].word == u"/") {
            clog(QStringLiteral("processTermIndex: 400字结尾 ") + QString::number(at) +
                 QStringLiteral(" ,size ") + QString::number(copies.size()));
            // With slashes at 400 and 401, kept becomes 401: the first slash stays, the second and
            // all after it go. A pair at the very start cuts nothing.
            if (at >= 2) {
                kept = at;
            }
            break;
        }
        const int64_t copyTerm = copy.termIndex.value_or(0);
        // Builds only the logged text, with a new line at each change of term; the returned pins
        // are not affected.
        if (copyTerm != shownTerm) {
            terms += u'\n' + QString::number(copyTerm) + u'-';
            shownTerm = copyTerm;
        }
        terms += copy.word.value_or(QString());
    }
    clog(QStringLiteral("processTermIndex: resultList ") + u'\n' + terms);
    copies.resize(kept);
    return copies;
}

std::vector<DyeWordPin> WwrUtils::mergeWord2Term(const std::vector<DyeWordPin>& pins) {
    std::vector<DyeWordPin> terms;
    std::vector<const DyeWordPin*> group;
    int64_t current = 0;
    for (const DyeWordPin& pin : pins) {
        const int64_t pinTerm = pin.termIndex.value_or(0);
        // A change of number closes the term before it: 1, 1, 2 closes term 1 at the third pin.
        // The group holds pointers into the given vector, which is not changed meanwhile.
        if (pinTerm != current && current != 0) {
            // A term of marks only arrives here with an empty group and yields a pin with empty
            // word and pinyin, which filterNotOneTone0 removes for its missing pinyin.
            terms.push_back(wwrMergedTerm(group, current));
            group.clear();
        }
        if (wwrTermHasText(pin.pinyin)) {
            group.push_back(&pin);
        }
        current = pinTerm;
    }
    // No later pin follows to close the final term, so it is added after the loop, unless it has
    // no text.
    if (!group.empty()) {
        DyeWordPin last = wwrMergedTerm(group, current);
        if (!last.word->isEmpty()) {
            terms.push_back(std::move(last));
        }
    }
    return terms;
}

std::vector<DyeWordPin> WwrUtils::filterNotOneTone0(const std::vector<DyeWordPin>& pins) {
    std::vector<DyeWordPin> toned;
    for (const DyeWordPin& pin : pins) {
        if (!pin.word || pin.word->size() == 1 || !wwrTermHasText(pin.pinyin)) {
            continue;
        }
        // Only the end of the converted pinyin decides: a term is dropped when it ends in 0.
        if (!AiPaperUtils::pinTone2num(*pin.pinyin).endsWith(u'0')) {
            toned.push_back(pin);
        }
    }
    return toned;
}

QString WwrUtils::getArticleTitleFromDwpList(const DyeWordPinList& pins) {
    QStringList collected;
    bool closed = false;
    // Reading backwards finds the last title: for "《", "春", "天", "》" the closing mark starts the
    // collecting, "天" and "春" are put in front one after the other, and "《" ends it with "春天".
    // Pins holding the brackets are not added themselves. A "《" met before any "》" ends the search
    // with an empty title.
    for (auto it = pins.rbegin(); it != pins.rend(); ++it) {
        if (!*it || !(*it)->word) {
            continue;
        }
        const QString& word = *(*it)->word;
        if (word.contains(u'《')) {
            break;
        }
        if (closed) {
            collected.prepend(word);
        } else if (word.contains(u'》')) {
            closed = true;
        }
    }
    return closed ? collected.join(QString()) : QString();
}
