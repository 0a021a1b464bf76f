#pragma once

#include <exception>
#include <string>

#include <QString>

#include "database/db_helper.h"
#include "utils/clog.h"

// A store's table, looked up from its record's annotation at each call; "" (and a log line)
// when the annotation is missing, so the store's statement then fails in the database.
template <typename R>
QString daoTableName(const ModelReflector& registry) {
    try {
        return QString::fromStdString(std::string(DBHelper::getTableName<R>(registry)));
    } catch (const std::exception&) {
        clog(QStringLiteral("getAllAiPaper error: Missing @DBTable annotation"));
        return QString();
    }
}
