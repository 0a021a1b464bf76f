#pragma once

#include <QString>

// The buttons of a tip dialog: white with accent-coloured text, or in the dialog's colour with
// white text.
enum class TipButtonType { white, color };

// "TipButtonType." followed by the member name.
QString toString(TipButtonType value);
