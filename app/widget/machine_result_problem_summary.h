#pragma once

#include <functional>
#include <optional>

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class SpUtil;

#include "lib_base/widgets/text_span.h"

// Where the weak initials of the summary about initials lie once it is laid out.
struct _WeakConsonantHintMetrics {
    double centerX = 0;
    double bottom = 0;
};

// The small upward triangle of the hint bubble.
class _WeakHintTrianglePainter : public QWidget {
public:
    explicit _WeakHintTrianglePainter(QColor color, QWidget* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(QColor color);
    bool shouldRepaint(const QColor& oldColor) const { return oldColor != color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

namespace machine_result_summary {

// The style the summaries are measured and drawn with: size 14, weight 400, line height 1.5.
TextStyle summaryStyle();
// The text without the six marker characters.
QString _removeHighlightSymbols(QString text);
// Where the parenthesised initials after 本次测试相对薄弱的有 lie when the text is laid out
// `width` wide; none without such initials or without room.
std::optional<_WeakConsonantHintMetrics> _calculateWeakConsonantHintMetrics(const TextStyle& style,
                                                                            const QString& text,
                                                                            double width);
// "点击查看详细解释" at size 12 plus 16, at least 115.
double _measureWeakConsonantHintBubbleWidth();
// The bubble's left edge and the triangle's offset in it, kept inside `width`.
struct WeakHintPlacement {
    double bubbleLeft = 0;
    double arrowLeft = 0;
};
WeakHintPlacement weakHintPlacement(double centerX, double bubbleWidth, double width);
// The bubble: the dark box 8 below its top, the triangle at `arrowLeft` pointing up.
QWidget* _buildWeakConsonantHintBubble(double arrowLeft, double bubbleWidth);
// One summary's row: "Q", its place in the list counted from 1 and ": " in bold, then `entry`.
QHBoxLayout* numberedSummaryRow(int index, QWidget* entry);

}  // namespace machine_result_summary

// One summary of the card: the marked text, and for the summary about initials while the hint
// is wanted the bubble under its weak initials. The bubble lies on `overlay` (the card), so
// that it reaches over what follows without taking room.
class ProblemSummaryText : public QWidget {
    Q_OBJECT
public:
    ProblemSummaryText(SpUtil& preferences, const QString& text, bool isConsonant, bool showHint,
                       std::function<void()> onConsonantVideo, QWidget* overlay,
                       QWidget* parent = nullptr);

    QWidget* textView() const { return text_; }
    // The bubble while shown; none otherwise.
    QWidget* bubble() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void placeBubble();

    QString source_;
    QWidget* text_;
    QPointer<QWidget> overlay_;
    QPointer<QWidget> bubble_;
    bool wantsBubble_;
};

// "发音问题总结": the summaries as Q1, Q2, ... on a white box over the card's picture.
class MachineResultProblemSummary : public QWidget {
    Q_OBJECT
public:
    // `onConsonantVideo` runs when the weak initials are tapped, before their videos open.
    // The summaries' video dialogs store a chosen speed in `preferences`.
    MachineResultProblemSummary(SpUtil& preferences, const QStringList& summaries,
                                const QString& consonantSummary, bool showHint,
                                std::function<void()> onConsonantVideo, QWidget* parent = nullptr);

    const QList<ProblemSummaryText*>& entries() const { return entries_; }

private:
    QList<ProblemSummaryText*> entries_;
};
