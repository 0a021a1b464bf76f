#pragma once

#include <optional>

#include <QString>
#include <QWidget>

#include "lib_base/widgets/text_span.h"
#include "new/enums/change_text_size.h"
#include "widget/text/font_style.h"

class QLabel;
class TextView;

// A passage with a first-line and paragraph indents, its "//" pause marks in red, cut after a
// number of characters with "......" while collapsed; with the toggle a centred button below
// expands and collapses it. It starts as `initiallyExpanded` says and keeps its expanded flag
// for its whole life, whatever the parameters change to later.
class LongTextWithEllipsis : public QWidget {
    Q_OBJECT
public:
    struct Options {
        int maxLength = 150;
        bool showToggle = false;
        bool initiallyExpanded = false;
        std::optional<FontStyleType> fontStyleType;
        std::optional<ChangeTextSize> textSize;
    };

    static inline const QString kIndent = QStringLiteral("        ");
    static constexpr QRgb kPauseMarkColor = 0xFFFF5259;
    static constexpr QRgb kTextColor = 0xFF203D40;

    LongTextWithEllipsis(QString text, Options options, QWidget* parent = nullptr);

    // The passage as drawn: cut when collapsed and longer than `maxLength`, double line breaks
    // made single, then indented.
    static QString displayText(const QString& text, int maxLength, bool expanded);
    // The passage's style: the text style rule's entries for the size and style type, a missing
    // one 15, regular weight, "NotoSansSC" or the dark text colour; lines 1.8 high.
    static TextStyle textStyle(const Options& options);

    // New parameters are shown at once; the expanded flag stays as it is.
    void setText(QString text);
    void setOptions(Options options);
    const QString& text() const { return passage_; }
    const Options& options() const { return options_; }

    bool isExpanded() const { return expanded_; }
    void toggle();
    TextView* textView() const { return text_; }
    // None without the toggle.
    QLabel* toggleButton() const { return toggle_; }

private:
    void rebuild();
    QWidget* buildToggle();

    QString passage_;
    Options options_;
    bool expanded_ = false;
    TextView* text_ = nullptr;
    QLabel* toggle_ = nullptr;
    // The toggle's pill with the space above it; none until the toggle is first shown.
    QWidget* toggleRow_ = nullptr;
};
