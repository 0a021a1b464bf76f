#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

#include "page/exam/normal_exam/rkl_course/model/line_content_entity.h"
#include "utils/test/engine_reply.h"

// The figures and texts of a timed tongue-twister test.
namespace rkl_test {

inline constexpr int kTickMs = 150;
inline constexpr int64_t kMsPerCharacter = 800;
// The limit of a text with no more characters than lines: a minute.
inline constexpr int64_t kFallbackLimitMs = 60000;
// Longer lines are shown as two rows, the first of this many words.
inline constexpr int kRowCharacters = 16;

// The downloaded text as the engine reads it: time tags, pinyin in parentheses, titles in
// corner brackets, "@", "#" and line breaks removed; everything else kept in order.
QString cleanText(const QString& text);
// Milliseconds the test may run: 800 for every character of the words and marks beyond one a
// line, or the fallback when there is none beyond.
int64_t getMaxTestTime(const rkl::LineContentList& lines);
// "mm:ss.cc" of a time in milliseconds.
QString formatTime(int64_t ms);
// Characters per minute, rounded half up, a time under a second counted as one; 0 without
// time or characters.
int64_t getRklSpeed(int64_t ms, int64_t characters);
// Whether the engine answered no result: a failed reply, or any text with "error" in any case.
bool isEngineResultError(const EngineReply& reply);
// How a line is shown: its text, or the text of its first 16 words and that of the rest when
// it is longer than 16 characters and has more words than that.
QStringList lineRows(const rkl::LineContentEntity& line);

}  // namespace rkl_test
