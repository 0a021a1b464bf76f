/*
 * Turns the values of three interface enums into text of the form type, point, value name, one
 * switch for each enum.
 */
#include "utils/shared_enums.h"

QString toString(GuideHorizontalAlign value) {
    switch (value) {
        case GuideHorizontalAlign::left:
            return QStringLiteral("GuideHorizontalAlign.left");
        case GuideHorizontalAlign::center:
            return QStringLiteral("GuideHorizontalAlign.center");
        case GuideHorizontalAlign::right:
            return QStringLiteral("GuideHorizontalAlign.right");
    }
    // Reached only by a number cast to the enum that matches no enumerator; the result is then a
    // null QString. Without a default branch, compilers that check switches can report an
    // enumerator added later.
    return QString();
}

QString toString(EmptyStatus value) {
    switch (value) {
        case EmptyStatus::none:
            return QStringLiteral("EmptyStatus.none");
        case EmptyStatus::loading:
            return QStringLiteral("EmptyStatus.loading");
        case EmptyStatus::empty:
            return QStringLiteral("EmptyStatus.empty");
        case EmptyStatus::error:
            return QStringLiteral("EmptyStatus.error");
    }
    return QString();
}

QString toString(HeaderStyle value) {
    switch (value) {
        case HeaderStyle::none:
            return QStringLiteral("HeaderStyle.none");
    }
    return QString();
}
