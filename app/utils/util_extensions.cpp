#include "utils/util_extensions.h"

#include <QRegularExpression>

namespace StringExtension {

QString removeNumbers(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("[0-9]"));
    return QString(text).remove(digits);
}

}  // namespace StringExtension
