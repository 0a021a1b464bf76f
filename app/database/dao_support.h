#pragma once

#include <exception>
#include <string>

#include <QString>

#include "database/db_helper.h"
#include "utils/clog.h"

// Logs `failurePrefix` + the error of `work` and rethrows it.
template <typename Work>
auto daoLogged(const QString& failurePrefix, Work&& work) {
    try {
        return work();
    } catch (const std::exception& error) {
        clog(failurePrefix + QString::fromUtf8(error.what()));
        throw;
    }
}

// A store's table, looked up from its record's annotation at each call; "" when the annotation
// is missing (logged under `failurePrefix` when one is given), so the store's statement then
// fails in the database.
template <typename R>
QString daoTableName(const ModelReflector& registry, const QString& failurePrefix = {}) {
    try {
        return QString::fromStdString(std::string(DBHelper::getTableName<R>(registry)));
    } catch (const std::exception& error) {
        if (!failurePrefix.isEmpty()) {
            clog(failurePrefix + QString::fromUtf8(error.what()));
        }
        return QString();
    }
}
