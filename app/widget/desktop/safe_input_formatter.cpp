/*
 * Filters a new field value by pattern and length, ignoring the old value.
 */
#include "widget/desktop/safe_input_formatter.h"

SafeInputFormatter::SafeInputFormatter(const QString& allowedPattern, int maxLength)
    : allowedPattern_(allowedPattern), maxLength_(maxLength) {}

TextEditingValue SafeInputFormatter::formatEditUpdate(const TextEditingValue&,
                                                      const TextEditingValue& newValue) const {
    if (newValue.isComposing()) {
        return newValue;
    }
    QString kept;
    // Filtering precedes the cut, so dropped characters use up no length: with digits allowed and
    // a maximum of 2, "a1b2" gives "12".
    for (const QChar unit : newValue.text) {
        if (allowedPattern_.match(QString(unit)).hasMatch()) {
            kept.append(unit);
        }
    }
    if (kept.size() > maxLength_) {
        kept.truncate(maxLength_);
    }
    const int end = static_cast<int>(kept.size());
    return {kept, end, end, -1, -1};
}
