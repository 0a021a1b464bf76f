#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include "utils/xml_utils.h"

// The items of the string array `name` in the bundled paper asset.
inline QStringList paperStringArray(const char* name) {
    return QCoro::waitFor(XmlUtils::getXmlStringArray(QString::fromLatin1(name)));
}
