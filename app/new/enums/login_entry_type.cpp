/*
 * Names the two login entries; the prefix begins with a small l, unlike the type name.
 */
#include "new/enums/login_entry_type.h"

QString toString(LoginEntryType value) {
    switch (value) {
        case LoginEntryType::normal:
            return QStringLiteral("loginEntryType.normal");
        case LoginEntryType::qrcode:
            return QStringLiteral("loginEntryType.qrcode");
    }
    return {};
}
