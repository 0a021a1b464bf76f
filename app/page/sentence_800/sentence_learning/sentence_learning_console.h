#pragma once

#include <QString>

#include "utils/console_print.h"

// The learning page's console lines, all under the sentences' one tag.
inline void learningLine(const QString& line) {
    printToConsole(QStringLiteral("[sentence800]") + line);
}
