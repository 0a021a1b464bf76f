#pragma once

#include <cstdint>

#include <QString>

// A count as the figures show it: none yet (0) reads "-".
inline QString countOrDash(int64_t count) {
    return count == 0 ? QStringLiteral("-") : QString::number(count);
}
