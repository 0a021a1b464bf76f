#pragma once

#include <QString>
#include <QtGlobal>

#include "config/size_extension.h"

// A design size of the prone-word screens in whole logical pixels.
inline int pronePx(qreal design) {
    return qRound(SizeExtension::setWidth(design));
}

// The packaged picture of that name.
inline QString proneImage(const QString& name) {
    return QStringLiteral("assets/image/") + name + QStringLiteral(".png");
}
