/*
 * Converts a text size to its name, and a stored position to a text size.
 */
#include "new/enums/change_text_size.h"

QString toString(ChangeTextSize value) {
    switch (value) {
        case ChangeTextSize::small:
            return QStringLiteral("ChangeTextSize.small");
        case ChangeTextSize::normal:
            return QStringLiteral("ChangeTextSize.normal");
        case ChangeTextSize::large:
            return QStringLiteral("ChangeTextSize.large");
        case ChangeTextSize::extraLarge:
            return QStringLiteral("ChangeTextSize.extraLarge");
    }
    return {};
}

ChangeTextSize changeTextSizeAt(int64_t index) {
    switch (index) {
        case 0:
            return ChangeTextSize::small;
        case 2:
            return ChangeTextSize::large;
        case 3:
            return ChangeTextSize::extraLarge;
        // Position 1 has no case of its own and lands here together with strays such as -1 or 4.
        // The cases must follow the declaration order of the enum.
        default:
            return ChangeTextSize::normal;
    }
}
