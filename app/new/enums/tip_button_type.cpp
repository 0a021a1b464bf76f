/*
 * Names the two button looks by type and member, with an empty text for any other value.
 */
#include "new/enums/tip_button_type.h"

QString toString(TipButtonType value) {
    switch (value) {
        case TipButtonType::white:
            return QStringLiteral("TipButtonType.white");
        case TipButtonType::color:
            return QStringLiteral("TipButtonType.color");
    }
    return {};
}
