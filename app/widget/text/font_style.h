#pragma once

#include <optional>

#include <QVariantMap>

#include "new/enums/change_text_size.h"

// The article text sizes a learner picks; preferences store the position.
enum class FontStyleType { normal, large, superLarge };

// Character style: the test screens' size setting when given, else that of `fontStyleType`.
QVariantMap getFontStyleByCf(std::optional<ChangeTextSize> selectedTextSize,
                             std::optional<FontStyleType> fontStyleType);
// Character style of an article size: 14, 20 or 24.
QVariantMap getFontStyleWord(std::optional<FontStyleType> fontStyleType);
// Pinyin style of an article size: 11, 15 or 17.
QVariantMap getFontStylePy(std::optional<FontStyleType> fontStyleType);
