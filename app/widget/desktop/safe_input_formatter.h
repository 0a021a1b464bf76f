#pragma once

#include <QRegularExpression>
#include <QString>

// A field's text with its selection and the range an input method is still composing (-1 when
// there is none).
struct TextEditingValue {
    QString text;
    int selectionBase = 0;
    int selectionExtent = 0;
    int composingStart = -1;
    int composingEnd = -1;

    bool isComposing() const { return composingStart >= 0 && composingEnd >= 0; }
    bool operator==(const TextEditingValue&) const = default;
};

// Keeps the UTF-16 code units in which `allowedPattern` finds a match (all of them for the empty
// pattern), at most `maxLength` of them, and puts the cursor at the end. Text an input method is
// still composing passes untouched.
class SafeInputFormatter {
public:
    SafeInputFormatter(const QString& allowedPattern, int maxLength);

    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                      const TextEditingValue& newValue) const;

private:
    QRegularExpression allowedPattern_;
    int maxLength_;
};
