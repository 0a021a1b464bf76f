#pragma once

#include <functional>

#include <QString>

#include "lib_base/widgets/decorated_box.h"

class QVBoxLayout;
class QWidget;

// The white card with rounded corners the small dialogs are drawn on.
BoxDecoration dialogCardLook();

// The white panel of a bottom sheet, top corners rounded by 12 design units.
BoxDecoration bottomSheetLook();

// Fills `owner` with the white card of a bottom dialog, top corners rounded by 20 design units;
// returns the card's column, without margins or spacing.
QVBoxLayout* bottomDialogCardColumn(QWidget* owner);

// The full-width accent button under a small dialog's content: `width` design units by 44.
QWidget* dialogWideButton(const QString& label, qreal width, std::function<void()> onTap);
