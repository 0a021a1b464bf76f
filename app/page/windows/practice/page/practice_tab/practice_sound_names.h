#pragma once

#include <QString>

// The name a ranked initial or final is filed under for its picture and tip: "o(uo)" is "o",
// "ueng(ong)" "ong", "iou" "iu", "uen" "un", "uei" "ui"; any other name is its own.
QString practiceSoundName(const QString& item);
// The item's picture: its filed name with "ü" written "v".
QString practiceSoundPicture(const QString& item);
// The item's pronunciation tip; empty for a name without one.
QString practiceSoundTip(const QString& item);
