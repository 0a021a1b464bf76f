#pragma once

#include <functional>

#include <QString>

#include "lib_base/widgets/decorated_box.h"

class QWidget;

// The white card with rounded corners the small dialogs are drawn on.
BoxDecoration dialogCardLook();

// The full-width accent button under a small dialog's content: `width` design units by 44.
QWidget* dialogWideButton(const QString& label, qreal width, std::function<void()> onTap);
