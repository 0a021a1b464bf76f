/*
 * Turns one reviewed sentence's stored fields into what a card displays: texts, status label,
 * score colour and whether the reader's own recording can be played. Each method works from the
 * fields on every call and changes none of them. A sentence marked mastered but never read takes a
 * separate path in playback, tip and highlighting.
 */
#include "page/sentence_800/practice_result/result_sentence_item.h"

#include <QStringList>

#include "generated/json/base/dart_number.h"
#include "theme/kx_theme.h"

namespace {

constexpr QRgb kResultItemGood = KXTheme::kAccentColor;
constexpr QRgb kResultItemWeak = 0xFFFFA501;
constexpr QRgb kResultItemWrong = 0xFFFF5259;

}  // namespace

QString ResultSentenceItem::displayChinese() const {
    if (!sentence.isEmpty()) {
        return sentence;
    }
    QString joined;
    for (const ResultSentenceCharItem& item : chars) {
        joined += item.word;
    }
    return joined;
}

QString ResultSentenceItem::displayPinyin() const {
    if (!pinyin.isEmpty()) {
        return pinyin;
    }
    // An entry without pinyin still takes its place in the join, so "nǐ", "" and "hǎo" give two
    // blanks in a row.
    QStringList syllables;
    for (const ResultSentenceCharItem& item : chars) {
        syllables.push_back(item.pinyin);
    }
    return syllables.join(QLatin1Char(' '));
}

ResultSentenceItem ResultSentenceItem::copyWith(bool newFavorited) const {
    ResultSentenceItem copy = *this;
    copy.favorited = newFavorited;
    return copy;
}

bool ResultSentenceItem::isMasteredWithoutReading() const {
    return mastered && readTimes == 0;
}

QString ResultSentenceItem::statusLabel() const {
    // The mark wins over the count: a mastered sentence read 3 times still gets this label.
    if (mastered) {
        return QStringLiteral("手动标记“已掌握”");
    }
    if (readTimes < 1) {
        return QStringLiteral("未朗读");
    }
    return QStringLiteral("朗读") + QString::number(readTimes) + QStringLiteral("次");
}

QColor ResultSentenceItem::statusTextColor() const {
    return KXTheme::ff203d40With75();
}

QColor ResultSentenceItem::scoreBgColor() const {
    // The number is compared unrounded, so "79.9" stays orange and "80.0" turns teal.
    const double value = dart::tryParseDouble(score).value_or(0);
    if (value >= 80) {
        return QColor::fromRgba(kResultItemGood);
    }
    if (value >= 60) {
        return QColor::fromRgba(kResultItemWeak);
    }
    return QColor::fromRgba(kResultItemWrong);
}

bool ResultSentenceItem::canPlayMyAudio() const {
    return !isMasteredWithoutReading() && !audioUrl.isEmpty();
}

QString ResultSentenceItem::disabledMyAudioTip() const {
    if (isMasteredWithoutReading()) {
        return QStringLiteral("本句已手动标记“已掌握”，没有进行发音朗读练习。");
    }
    return QStringLiteral("暂无录音");
}

bool ResultSentenceItem::shouldHighlightChars() const {
    return !isMasteredWithoutReading();
}
