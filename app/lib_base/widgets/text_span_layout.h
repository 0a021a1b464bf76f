#pragma once

#include <QFont>
#include <QList>
#include <QTextLayout>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <vector>

#include "lib_base/widgets/text_span.h"

class QPainter;

// A span tree flattened into styled runs and broken into lines for a given width.
class TextSpanLayout {
public:
    // The lines of one width; only the first `visibleLines` are shown.
    struct Lines {
        std::unique_ptr<QTextLayout> layout;
        qreal width = 0;
        int visibleLines = 0;
        qreal height = 0;
    };

    // Throws std::invalid_argument for a line limit below 1.
    TextSpanLayout(const TextSpan& root, const TextViewOptions& options);

    // The root span's style with every default filled in.
    const TextStyle& rootStyle() const { return runs_.front().style; }
    bool hasTappableRuns() const;

    Lines layOut(qreal width) const;
    // The lines of `width`, kept with those of the last few widths asked for: one layout pass
    // asks for the natural size and the height at a width or two, pass after pass. The
    // reference stays valid until that many other widths have been asked for.
    const Lines& at(qreal width);

    static QString shownText(const Lines& lines);
    qreal widestLine(const Lines& lines) const;
    // The run with a tap handler under the position, if any.
    std::optional<std::size_t> tappableRunAt(const Lines& lines, const QPointF& position) const;
    const std::function<void()>& tapHandlerOf(std::size_t run) const { return runs_[run].onTap; }
    // Where a run begins in the laid-out text.
    int runStart(std::size_t run) const { return runs_[run].start; }

    void draw(QPainter& painter, const Lines& lines, const QColor& textColor) const;

private:
    // One span's own text with its resolved style.
    struct Run {
        int start = 0;
        int length = 0;
        TextStyle style;
        QFont font;
        std::function<void()> onTap;
    };

    void appendRuns(const TextSpan& span, const TextStyle& parentStyle);
    Lines layOutText(const QString& text, const QList<QTextLayout::FormatRange>& formats,
                     qreal width) const;
    Lines withEllipsis(const Lines& full, qreal width) const;
    // Moves the line's end out of a link that would break across it.
    void keepLinksWhole(QTextLine& line, qreal width) const;
    qreal lineBoxHeight(const QTextLine& line) const;
    std::size_t runCovering(int position) const;
    void drawDecorations(QPainter& painter, const Lines& lines, const QColor& textColor) const;

    TextViewOptions options_;
    QString text_;
    std::vector<Run> runs_;
    QList<QTextLayout::FormatRange> formats_;
    std::list<Lines> cached_;  // the most recently asked for first
};
