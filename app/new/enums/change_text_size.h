#pragma once

#include <cstdint>

#include <QString>

// The size of the reading text a learner picks on the test screens; normal unless picked.
enum class ChangeTextSize { small, normal, large, extraLarge };

// "ChangeTextSize." followed by the member name.
QString toString(ChangeTextSize value);

// The size at a stored position (0 to 3 in declaration order); normal for any other.
ChangeTextSize changeTextSizeAt(int64_t index);
