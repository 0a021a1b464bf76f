/*
 * Maps text size settings to normal-weight character and pinyin styles. getFontStyleByCf() prefers
 * the test screens' setting and hands over to getFontStyleWord() when there is none.
 */
#include "widget/text/font_style.h"

#include "config/font_config.h"

namespace {

QVariantMap regular(qreal designSize) {
    return font_config::textStyle(font_config::kNormalWeight, designSize);
}

}  // namespace

QVariantMap getFontStyleByCf(std::optional<ChangeTextSize> selectedTextSize,
                             std::optional<FontStyleType> fontStyleType) {
    // With a size selected, fontStyleType is ignored: large gives 22 here, not the article's 20.
    if (!selectedTextSize) {
        return getFontStyleWord(fontStyleType);
    }
    switch (*selectedTextSize) {
        case ChangeTextSize::small:
            return regular(14);
        case ChangeTextSize::normal:
            return regular(18);
        case ChangeTextSize::large:
            return regular(22);
        case ChangeTextSize::extraLarge:
            return regular(26);
    }
    // Reached only by a value outside the enumerators; it then gets the size of normal.
    return regular(18);
}

QVariantMap getFontStyleWord(std::optional<FontStyleType> fontStyleType) {
    // No choice counts as normal, so an empty optional gives 14.
    switch (fontStyleType.value_or(FontStyleType::normal)) {
        case FontStyleType::large:
            return regular(20);
        case FontStyleType::superLarge:
            return regular(24);
        case FontStyleType::normal:
            break;
    }
    return regular(14);
}

QVariantMap getFontStylePy(std::optional<FontStyleType> fontStyleType) {
    // An empty optional gives 11 here.
    switch (fontStyleType.value_or(FontStyleType::normal)) {
        case FontStyleType::large:
            return regular(15);
        case FontStyleType::superLarge:
            return regular(17);
        case FontStyleType::normal:
            break;
    }
    return regular(11);
}
