#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "utils/article_paragraphs.h"

// Passage helpers: the erhua words the passages do not write, time stamps, titles and the
// 400-character cut.
namespace essay_utils {

// The passage words read with an erhua whose "儿" is not written, in matching order.
const QStringList& erhuaWordList();

// The text with "(er:1)" after each listed word and in place of each "儿".
QString markErhua(const QString& text);
// Inserts a "儿" mark (pinyin "r") after every listed word the marks spell; how many.
int applyErhuaByAppendEr(DyeWordPinList& marks);
// Copies of the marks with each listed word's erhua folded into its last syllable and a "儿"
// mark right after it dropped; the marks given stay as they are.
DyeWordPinList buildArticleResultErhuaDyeWordPins(const DyeWordPinList& marks);
// The marks without each "儿" that follows a mark already read with an erhua.
DyeWordPinList filterArticleResultErhuaEr(const DyeWordPinList& marks);
// Whether the last syllable of a comma list is an erhua syllable ("r", "diǎnr"; not "ér").
bool isErhuaPinyin(const std::optional<QString>& pinyin);

// "mm:ss.cc" (or "mm:ss:cc") in milliseconds; none for a text that is not three whole numbers
// so separated or whose time does not fit in 64 bits.
std::optional<int64_t> stampMilliseconds(const QString& text);
// stampMilliseconds, or 0, logged, for a text it cannot read.
int64_t str2time(const QString& text);
// The first [mm:ss.cc] stamp's time. Throws std::invalid_argument when the text has none.
std::chrono::milliseconds convertTimeString2Milliseconds(const QString& text);
// The text when it has [mm:ss.cc] stamps; else its [dd:dd:dd] stamps alone, rewritten so.
QString checkSourceData(const QString& rawText);
// The times of the text's stamps, in order, in milliseconds.
std::vector<int64_t> getTimestampFromRawString(const QString& rawText);

// The paragraph of the first mark from the end mark on by which both a "//" and a full stop
// have come; -1 when there is none.
int64_t getWord400MoreIndexFromParagraph(const ArticleParagraphs& paragraphs);

// The content of the last 《...》, if any.
std::optional<QString> extractLastBookTitle(const QString& text);
// The text after a leading 《...》; the text itself without one.
QString removeFirstBookTitle(const QString& text);

}  // namespace essay_utils
