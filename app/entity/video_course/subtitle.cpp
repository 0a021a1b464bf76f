/*
 * Turns a subtitle text into timed lines by matching one pattern against each line and converting
 * its captured digits to milliseconds.
 */
#include "entity/video_course/subtitle.h"

#include <QRegularExpression>

namespace {

// Built on the first call and shared by later ones, so parsing many lines compiles the pattern
// once.
const QRegularExpression& subtitleLinePattern() {
    // Groups 1 to 4 are the start, 5 to 8 the end and 9 the words. The pattern is not anchored, so
    // text before the bracket is ignored.
    static const QRegularExpression pattern(QStringLiteral(
        R"(\[\s*(\d+):(\d+):(\d+)(?:\.(\d+))?\s*-\s*(\d+):(\d+):(\d+)(?:\.(\d+))?\s*\](.*))"));
    return pattern;
}

// Hours, minutes, whole seconds and the fraction's digits, truncated to the millisecond.
std::chrono::milliseconds subtitleTime(const QRegularExpressionMatch& match, int first) {
    using namespace std::chrono;
    // Padding makes the digits a fraction of a second: "5" becomes "500", "1239" becomes "123",
    // and a missing fraction "000".
    const QString fraction = (match.captured(first + 3) + QStringLiteral("000")).left(3);
    return hours(match.captured(first).toLongLong()) +
           minutes(match.captured(first + 1).toLongLong()) +
           seconds(match.captured(first + 2).toLongLong()) + milliseconds(fraction.toLongLong());
}

}  // namespace

std::optional<Subtitle> Subtitle::parseLine(QStringView line) {
    const auto match = subtitleLinePattern().match(line.toString());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return Subtitle{subtitleTime(match, 1), subtitleTime(match, 5), match.captured(9).trimmed()};
}

std::vector<Subtitle> Subtitle::parse(const QString& text) {
    std::vector<Subtitle> lines;
    for (const auto line : QStringView(text).split(u'\n')) {
        if (auto subtitle = parseLine(line)) {
            lines.push_back(std::move(*subtitle));
        }
    }
    return lines;
}
