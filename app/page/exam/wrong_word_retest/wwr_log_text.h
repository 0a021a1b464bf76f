#pragma once

#include <cstdint>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

// How the wrong-word sets write values into their log lines.
namespace wwr_log_text {

inline QString boolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

inline QString numberText(const std::optional<int64_t>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

// "[a, b, c]"
inline QString listText(const QStringList& items) {
    return u'[' + items.join(QStringLiteral(", ")) + u']';
}

inline QString listText(const QList<qsizetype>& numbers) {
    QStringList items;
    for (const qsizetype number : numbers) {
        items.append(QString::number(number));
    }
    return listText(items);
}

}  // namespace wwr_log_text
