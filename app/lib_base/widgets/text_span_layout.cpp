/*
 * Flattens a span tree into consecutive runs over one string, breaks that string into lines with
 * QTextLayout, and measures, paints and hit-tests the result. The constructor builds the text,
 * runs and formats once; afterwards only the cache of laid-out widths changes. Callers take Lines
 * from at() or layOut() and hand them back to the same object's other methods. Those compare line
 * positions with run offsets, so both have to count UTF-16 units of the same text.
 */
#include "lib_base/widgets/text_span_layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextLine>
#include <QTextOption>
#include <algorithm>
#include <stdexcept>

#include "config/font_config.h"

namespace {

constexpr QChar kTextSpanEllipsis(0x2026);
constexpr qreal kTextSpanDefaultFontSize = 14;
// The natural width, the width the view is given and one a layout tries on the way.
constexpr std::size_t kTextSpanCachedWidths = 3;

// Colour, height and decoration colour stay unset because they have fallbacks at the point of use:
// the painter's pen, the line's natural height and the run's text colour. The fields set here
// reach every run through inheritance, so later code dereferences them without a check.
TextStyle textSpanDefaultStyle() {
    TextStyle style;
    style.fontSize = kTextSpanDefaultFontSize;
    style.fontWeight = font_config::kNormalWeight;
    style.fontFamily = QString(font_config::kDefaultFontFamily);
    style.decoration = TextDecoration::none;
    style.decorationThickness = 1.0;
    return style;
}

template <class T>
std::optional<T> ownOrInherited(const std::optional<T>& own, const std::optional<T>& parent) {
    return own ? own : parent;
}

// Without a colour no foreground is set, so the text takes the pen that draw() puts on the
// painter.
QTextCharFormat textSpanFormat(const QFont& font, const std::optional<QColor>& color) {
    QTextCharFormat format;
    format.setFont(font);
    if (color) {
        format.setForeground(*color);
    }
    return format;
}

}  // namespace

// Each field is resolved on its own: a child that sets only fontWeight keeps the parent's size,
// family and decoration. To drop an inherited underline a child has to set TextDecoration::none,
// as an unset decoration means the parent's.
TextStyle TextStyle::inheriting(const TextStyle& parent) const {
    TextStyle result;
    result.color = ownOrInherited(color, parent.color);
    result.fontSize = ownOrInherited(fontSize, parent.fontSize);
    result.fontWeight = ownOrInherited(fontWeight, parent.fontWeight);
    result.fontFamily = ownOrInherited(fontFamily, parent.fontFamily);
    result.height = ownOrInherited(height, parent.height);
    result.decoration = ownOrInherited(decoration, parent.decoration);
    result.decorationColor = ownOrInherited(decorationColor, parent.decorationColor);
    result.decorationThickness = ownOrInherited(decorationThickness, parent.decorationThickness);
    return result;
}

TextSpanLayout::TextSpanLayout(const TextSpan& root, const TextViewOptions& options)
    : options_(options) {
    if (options_.maxLines && *options_.maxLines < 1) {
        throw std::invalid_argument("TextView: maxLines must be at least 1");
    }
    appendRuns(root, textSpanDefaultStyle());
}

// Walks the tree parent first, so runs_ is in text order without gaps or overlaps, and its first
// element is the root even when the root has no text. A root "Hi " with children "Bob" and "!"
// gives runs starting at 0, 3 and 6. The style passes down to children, the tap handler does not.
void TextSpanLayout::appendRuns(const TextSpan& span, const TextStyle& parentStyle) {
    Run run;
    // Read before the span's text is appended; afterwards the size would be the run's end.
    run.start = int(text_.size());
    run.length = int(span.text.size());
    run.style = span.style.inheriting(parentStyle);
    run.font = font_config::font(*run.style.fontFamily, *run.style.fontSize, *run.style.fontWeight);
    run.onTap = span.onTap;
    text_ += span.text;
    if (run.length > 0) {
        formats_.append({run.start, run.length, textSpanFormat(run.font, run.style.color)});
    }
    // Copied before the run is moved away. A reference into runs_ would not do either, since the
    // recursion grows the vector and may reallocate it.
    const TextStyle style = run.style;
    runs_.push_back(std::move(run));
    for (const TextSpan& child : span.children) {
        appendRuns(child, style);
    }
}

bool TextSpanLayout::hasTappableRuns() const {
    return std::any_of(runs_.begin(), runs_.end(), [](const Run& run) { return bool(run.onTap); });
}

// Runs without text cover no position and are never returned. A position outside every run, as in
// an empty text, falls back to the root at index 0.
std::size_t TextSpanLayout::runCovering(int position) const {
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        if (position >= runs_[i].start && position < runs_[i].start + runs_[i].length) {
            return i;
        }
    }
    return 0;
}

void TextSpanLayout::keepLinksWhole(QTextLine& line, qreal width) const {
    const int lineStart = line.textStart();
    const int lineEnd = lineStart + line.textLength();
    for (const Run& run : runs_) {
        // A link is never broken: one that does not fit the rest of the line starts the next,
        // and one wider than a whole line runs past its end.
        if (run.onTap && run.start >= lineStart && run.start < lineEnd &&
            run.start + run.length > lineEnd) {
            // The line ends just before the link: with a line over 0 to 10 and a link over 8 to
            // 14, it is cut to 8 columns and the next line starts at the link.
            if (run.start > lineStart) {
                line.setNumColumns(run.start - lineStart, width);
            } else {
                // The first call sets the link at its natural width to measure it; the second
                // fixes the line's width to that or to the given width, whichever is larger.
                line.setNumColumns(run.length);
                line.setNumColumns(run.length, std::max(width, line.naturalTextWidth()));
            }
            // Runs do not overlap, so at most one can cross the line's end.
            return;
        }
    }
}

// A style height is a multiple of the font size: 1.5 at size 14 gives a box of 21. A run without
// one counts with the line's natural height, and the tallest run on the line decides.
qreal TextSpanLayout::lineBoxHeight(const QTextLine& line) const {
    const int lineStart = line.textStart();
    const int lineEnd = lineStart + line.textLength();
    std::optional<qreal> box;
    for (const Run& run : runs_) {
        if (run.length == 0 || run.start >= lineEnd || run.start + run.length <= lineStart) {
            continue;
        }
        const qreal runBox =
            run.style.height ? *run.style.height * *run.style.fontSize : line.height();
        box = std::max(box.value_or(runBox), runBox);
    }
    if (box) {
        return *box;
    }
    // An empty text still takes one line of the root style.
    return rootStyle().height ? *rootStyle().height * *rootStyle().fontSize : line.height();
}

// Lines past the limit are still created but get no position and add no height. This makes
// lineCount() exceed visibleLines, which is how layOut() learns that text was dropped.
TextSpanLayout::Lines TextSpanLayout::layOutText(const QString& text,
                                                 const QList<QTextLayout::FormatRange>& formats,
                                                 qreal width) const {
    Lines lines;
    lines.width = width;
    // A text layout draws '\n' as a blank; the text's line breaks break its lines. One code
    // unit for another, so the format ranges still fit.
    QString broken = text;
    broken.replace(u'\n', QChar::LineSeparator);
    lines.layout = std::make_unique<QTextLayout>(broken, runs_.front().font);
    lines.layout->setFormats(formats);
    QTextOption option(options_.alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // A tab is a blank the width of a space, not a jump to the next 80-pixel stop.
    option.setTabStopDistance(QFontMetricsF(runs_.front().font).horizontalAdvance(u' '));
    lines.layout->setTextOption(option);
    // Keeps the shaped text after endLayout(), as the same Lines are drawn and queried repeatedly.
    lines.layout->setCacheEnabled(true);
    lines.layout->beginLayout();
    for (QTextLine line = lines.layout->createLine(); line.isValid();
         line = lines.layout->createLine()) {
        line.setLineWidth(width);
        // Has to come before the box height is taken, because it can change which runs are on the
        // line.
        keepLinksWhole(line, width);
        if (options_.maxLines && lines.visibleLines >= *options_.maxLines) {
            continue;
        }
        // The extra height of a tall line box is shared evenly above and below the text.
        const qreal box = lineBoxHeight(line);
        line.setPosition(QPointF(0, lines.height + (box - line.height()) / 2));
        lines.height += box;
        ++lines.visibleLines;
    }
    lines.layout->endLayout();
    return lines;
}

// Shortens the text at the end of the last visible line until an ellipsis fits beside it, then
// lays out the shortened text from the start. The cut is an index into the full text, so the runs'
// offsets still hold for everything before it.
TextSpanLayout::Lines TextSpanLayout::withEllipsis(const Lines& full, qreal width) const {
    const QTextLine last = full.layout->lineAt(full.visibleLines - 1);
    const int lineStart = last.textStart();
    const int lineEnd = lineStart + last.textLength();
    // The max() keeps the index on the line when the line has no characters.
    const QFont& lastFont = runs_[runCovering(std::max(lineStart, lineEnd - 1))].font;
    const qreal available = width - QFontMetricsF(lastFont).horizontalAdvance(kTextSpanEllipsis);
    // With centred or right alignment the line does not start at 0, so widths are measured from
    // its first character.
    const qreal startX = last.cursorToX(lineStart);
    int cut = lineEnd;
    // With a width of 200 and an ellipsis of 12, characters are dropped until the rest takes at
    // most 188. If even the ellipsis is too wide, the loop stops at the line's start.
    while (cut > lineStart && last.cursorToX(cut) - startX > available) {
        --cut;
    }
    // A cut between the two halves of a surrogate pair would leave half a character, so the first
    // half goes too.
    if (cut > 0 && text_.at(cut - 1).isHighSurrogate()) {
        --cut;
    }
    // Formats are clipped to the kept text: a range of length 10 from 5 with a cut at 10 keeps
    // length 5, and ranges from the cut on are left out.
    QList<QTextLayout::FormatRange> formats;
    for (const QTextLayout::FormatRange& range : formats_) {
        if (range.start < cut) {
            formats.append({range.start, std::min(range.length, cut - range.start), range.format});
        }
    }
    // The ellipsis takes the font and colour of the last kept character.
    const Run& cutRun = runs_[runCovering(std::max(0, cut - 1))];
    formats.append({cut, 1, textSpanFormat(cutRun.font, cutRun.style.color)});
    return layOutText(text_.left(cut) + kTextSpanEllipsis, formats, width);
}

TextSpanLayout::Lines TextSpanLayout::layOut(qreal width) const {
    Lines full = layOutText(text_, formats_, width);
    const bool linesDropped = full.layout->lineCount() > full.visibleLines;
    if (linesDropped && options_.overflow == TextOverflow::ellipsis) {
        return withEllipsis(full, width);
    }
    return full;
}

// Widths are compared exactly, so only a repeated identical width is found. The list is ordered by
// use: after 100, 200 and 300, asking for 400 drops 100. Splicing moves a list node without
// copying it, so references to the other entries stay valid.
const TextSpanLayout::Lines& TextSpanLayout::at(qreal width) {
    const auto found = std::find_if(cached_.begin(), cached_.end(),
                                    [width](const Lines& lines) { return lines.width == width; });
    if (found != cached_.end()) {
        cached_.splice(cached_.begin(), cached_, found);
        return cached_.front();
    }
    if (cached_.size() == kTextSpanCachedWidths) {
        cached_.pop_back();
    }
    cached_.push_front(layOut(width));
    return cached_.front();
}

// Reads the text of the layout rather than text_, so an ellipsis is included and line breaks
// appear as line separator characters.
QString TextSpanLayout::shownText(const Lines& lines) {
    if (lines.visibleLines == 0) {
        return {};
    }
    const QTextLine last = lines.layout->lineAt(lines.visibleLines - 1);
    return lines.layout->text().left(last.textStart() + last.textLength());
}

qreal TextSpanLayout::widestLine(const Lines& lines) const {
    qreal widest = 0;
    for (int i = 0; i < lines.visibleLines; ++i) {
        widest = std::max(widest, lines.layout->lineAt(i).naturalTextWidth());
    }
    return widest;
}

// The height tested is that of the text, so the extra space of a taller line box does not react.
std::optional<std::size_t> TextSpanLayout::tappableRunAt(const Lines& lines,
                                                         const QPointF& position) const {
    for (int i = 0; i < lines.visibleLines; ++i) {
        const QTextLine line = lines.layout->lineAt(i);
        if (position.y() < line.y() || position.y() >= line.y() + line.height()) {
            continue;
        }
        const int lineStart = line.textStart();
        // xToCursor() answers with the nearest character even for a point outside the text, so
        // without this check a tap in the blank beside a line could hit the link at its end.
        if (position.x() < line.cursorToX(lineStart) ||
            position.x() > line.cursorToX(lineStart + line.textLength())) {
            return std::nullopt;
        }
        const std::size_t run =
            runCovering(line.xToCursor(position.x(), QTextLine::CursorOnCharacter));
        return runs_[run].onTap ? std::optional(run) : std::nullopt;
    }
    return std::nullopt;
}

// The pen colour applies to runs without a colour of their own. Decorations come last and lie over
// the text.
void TextSpanLayout::draw(QPainter& painter, const Lines& lines, const QColor& textColor) const {
    painter.setPen(textColor);
    for (int i = 0; i < lines.visibleLines; ++i) {
        lines.layout->lineAt(i).draw(&painter, QPointF());
    }
    drawDecorations(painter, lines, textColor);
}

// Draws one segment for each part of a run on a line: a run over 5 to 20 on a line over 0 to 12 is
// decorated from 5 to 12. Font metrics give distances from the baseline, and y grows downwards, so
// an underline is added while the other two are subtracted.
void TextSpanLayout::drawDecorations(QPainter& painter, const Lines& lines,
                                     const QColor& textColor) const {
    for (int i = 0; i < lines.visibleLines; ++i) {
        const QTextLine line = lines.layout->lineAt(i);
        const int lineStart = line.textStart();
        const int lineEnd = lineStart + line.textLength();
        for (const Run& run : runs_) {
            const int from = std::max(run.start, lineStart);
            const int to = std::min(run.start + run.length, lineEnd);
            if (from >= to || *run.style.decoration == TextDecoration::none) {
                continue;
            }
            const QFontMetricsF metrics(run.font, painter.device());
            const qreal baseline = line.y() + line.ascent();
            qreal y = baseline + metrics.underlinePos();
            if (*run.style.decoration == TextDecoration::lineThrough) {
                y = baseline - metrics.strikeOutPos();
            } else if (*run.style.decoration == TextDecoration::overline) {
                y = baseline - metrics.ascent();
            }
            const QColor color =
                run.style.decorationColor.value_or(run.style.color.value_or(textColor));
            QPen pen(color, metrics.lineWidth() * *run.style.decorationThickness);
            // The default square cap would extend the line past the text at both ends.
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(QLineF(line.cursorToX(from), y, line.cursorToX(to), y));
        }
    }
}
