/*
 * Cuts a string into numbers and the text around them and passes the runs to the base text view,
 * once, at construction.
 */
#include "widget/text/mixed_text.h"

#include <QRegularExpression>

namespace {

TextSpan mixedTextRun(const QString& text, const TextStyle& style) {
    TextSpan run;
    run.text = text;
    run.style = style;
    return run;
}

}  // namespace

MixedText::MixedText(const QString& text, TextStyle textStyle, TextStyle numberStyle,
                     QWidget* parent)
    : TextView(spanOf(text, textStyle, numberStyle), {}, parent) {}

// `from` is the end of the last number: "Score 98.5!" gives "Score ", "98.5" and "!". Empty
// stretches get no run, and an empty text gives a root without children.
TextSpan MixedText::spanOf(const QString& text, const TextStyle& textStyle,
                           const TextStyle& numberStyle) {
    // A dot counts only between digits: "12." leaves its dot to the text, and "1.2.3" splits into
    // "1.2", "." and "3".
    static const QRegularExpression number(QStringLiteral("\\d+(?:\\.\\d+)?"));
    TextSpan root;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& match : number.globalMatch(text)) {
        if (match.capturedStart() > from) {
            root.children.push_back(
                mixedTextRun(text.mid(from, match.capturedStart() - from), textStyle));
        }
        root.children.push_back(mixedTextRun(match.captured(), numberStyle));
        from = match.capturedEnd();
    }
    if (from < text.size()) {
        root.children.push_back(mixedTextRun(text.mid(from), textStyle));
    }
    return root;
}
