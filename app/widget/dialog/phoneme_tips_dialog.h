#pragma once

#include <QString>

#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"

// The desktop card with the heading and explanation of one term of the pronunciation analysis.
class PhonemeTipsDialog : public BaseDialogDesktopBuilder {
    Q_OBJECT
public:
    explicit PhonemeTipsDialog(const QString& term, QWidget* parent = nullptr);
};

// Opens the tip of `term`; a tap on the mask closes it.
void showPhonemeTipsDialog(const QString& term);
