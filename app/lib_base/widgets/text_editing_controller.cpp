/*
 * Stores the text before notifying, so listeners read the new value.
 */
#include "lib_base/widgets/text_editing_controller.h"

void TextEditingController::setText(const QString& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    emit changed();
}
