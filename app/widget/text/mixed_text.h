#pragma once

#include <QString>

#include "lib_base/widgets/text_view.h"

// A text whose numbers ("12", "98.5") are drawn in their own style.
class MixedText : public TextView {
    Q_OBJECT
public:
    MixedText(const QString& text, TextStyle textStyle, TextStyle numberStyle,
              QWidget* parent = nullptr);

    // The text as runs: each number in `numberStyle`, the text between in `textStyle`.
    static TextSpan spanOf(const QString& text, const TextStyle& textStyle,
                           const TextStyle& numberStyle);
};
