#pragma once

#include <QString>

// The size of the reading text a learner picks on the test screens; normal unless picked.
enum class ChangeTextSize { small, normal, large, extraLarge };

// "ChangeTextSize." followed by the member name.
QString toString(ChangeTextSize value);
