#pragma once

#include <optional>

#include <QString>
#include <QWidget>

#include "new/enums/change_text_size.h"
#include "widget/text/font_style.h"

class QLabel;
class TextView;

// A passage with a first-line and paragraph indents, its "//" pause marks in red, cut after a
// number of characters with "......" while collapsed; with the toggle a centred button below
// expands and collapses it. It keeps its expanded flag for its whole life.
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

    LongTextWithEllipsis(QString text, Options options, QWidget* parent = nullptr);

    // The passage as drawn: cut when collapsed and longer than `maxLength`, double line breaks
    // made single, then indented.
    static QString displayText(const QString& text, int maxLength, bool expanded);

    bool isExpanded() const { return expanded_; }
    void toggle();
    TextView* textView() const { return text_; }
    // None without the toggle.
    QLabel* toggleButton() const { return toggle_; }

private:
    void rebuild();

    QString passage_;
    Options options_;
    bool expanded_ = false;
    TextView* text_ = nullptr;
    QLabel* toggle_ = nullptr;
};
