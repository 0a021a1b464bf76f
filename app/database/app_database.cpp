/*
 * Owns the one SQLite connection of the process and the file behind it. database hands out the
 * open connection or has initDB open one, which creates or upgrades the tables inside a
 * transaction before the connection is kept in connection_. The deleting methods close the
 * connection first, then remove the file with its journals and take a new run id; the next request
 * opens a fresh file. startFresh strings these steps together for the start of a run and judges
 * the result by checkAllTables.
 */
#include "database/app_database.h"

#include <array>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QThread>
#include <QUuid>

#include <nlohmann/json.hpp>

#include "database/table_schema.h"
#include "framework/app_context.h"
#include "lib_base/utils/owner_only_file.h"
#include "utils/windows_logger.h"

namespace {

// The tables created with every new file, in this order; the upgrade walks the same order.
constexpr std::array<std::string_view, 6> appDatabaseTables = {
    "ai_paper", "dye_word_pin", "train_ai_paper", "test_word", "train_data", "wrong_word_retest"};

// A string_view need not end in a zero byte, so the length is passed along.
QString appDatabaseText(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString appDatabaseFailure(const std::exception& error) {
    return QStringLiteral("Exception: ") + QString::fromUtf8(error.what());
}

QStringList appDatabaseTableNames(SqliteConnection& db) {
    QStringList names;
    for (const auto& row : db.query("SELECT name FROM sqlite_master WHERE type='table'")) {
        names << QString::fromStdString(row.at("name").get<std::string>());
    }
    return names;
}

bool appDatabaseIsNotInitialized(const EntityRegistryError& error) {
    return error.kind() == EntityRegistryError::Kind::NotInitialized;
}

// The database file and the journal files beside it. SQLite would replay a journal that a
// crash left behind into the next database of the name, so none outlives its database.
void appDatabaseRemoveFiles(const QString& file) {
    // For tlx1.db this covers tlx1.db-wal, tlx1.db-shm and tlx1.db-journal. Absent files are
    // skipped; the first one that cannot be removed throws, which keeps the callers from taking a
    // new run id. The connection has to be closed beforehand, as Windows refuses to delete an open
    // file.
    for (const QString& path : {file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm"),
                                file + QStringLiteral("-journal")}) {
        if (QFile::exists(path) && !QFile::remove(path)) {
            throw SqliteError("cannot delete " + path.toStdString());
        }
    }
}

// SQLite would create the file open to others, and gives its journal the file's mode.
void appDatabaseCreateOwnerOnly(const QString& path) {
    // NewOnly makes the open fail on an existing file, so its content is never truncated. A newly
    // made empty file is a valid database to SQLite with user_version 0, which leads openSteps to
    // create the tables.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.close();
    }
}

}  // namespace

AppDatabase::AppDatabase(QString folder, const ModelReflector& registry, WindowsLogger& logger)
    : folder_(std::move(folder)), registry_(registry), logger_(logger) {
    startNewRun();
}

AppDatabase& AppDatabase::instance() {
    return AppContext::current("The database").database();
}

QString AppDatabase::path() const {
    return QDir(folder_).filePath(appDatabaseText(fileName));
}

// Callers should ask again for each piece of work instead of keeping the pointer: after a close or
// delete, a kept one refers to a closed connection, while this call opens a new one.
std::shared_ptr<SqliteConnection> AppDatabase::database() {
    // The connection belongs to the main thread; a worker has none of its own.
    if (QCoreApplication::instance() &&
        QThread::currentThread() != QCoreApplication::instance()->thread()) {
        // Refusing here keeps a worker from opening or sharing the connection. Without a
        // QCoreApplication there is no main thread to compare with, and the check is skipped.
        throw DatabaseOpenError("隔离线程数据库未初始化或已关闭");
    }
    if (connection_ && connection_->isOpen()) {
        return connection_;
    }
    if (auto connection = initDB()) {
        return connection;
    }
    throw DatabaseOpenError("the database could not be opened: " + path().toStdString());
}

std::shared_ptr<SqliteConnection> AppDatabase::initDB() {
    if (connection_ && connection_->isOpen()) {
        return connection_;
    }
    const QString file = path();
    logger_.log(QStringLiteral("数据库路径: ") + file);
    try {
        if (const QString error = OwnerOnlyFile::makeFolder(folder_); !error.isEmpty()) {
            throw SqliteError(error.toStdString());
        }
        // An existing file, or one that cannot be made, is left to the open to report.
        appDatabaseCreateOwnerOnly(file);
        auto connection = SqliteConnection::open(file);
        try {
            // The database holds one run's copy of what the services keep and is deleted at
            // every start: a commit that a power cut takes back costs nothing that lasts, while
            // one sync per checkpoint instead of two per commit keeps writes off the disk's pace.
            // A process that crashes loses no commit.
            connection->execute("PRAGMA journal_mode=WAL");
            connection->execute("PRAGMA synchronous=NORMAL");
            openSteps(*connection);
        } catch (...) {
            // Closes explicitly so that a failed open does not hold the file; the rethrow then
            // reaches the outer handler, which records the reason and returns null.
            connection->close();
            throw;
        }
        // Stored only after every step has worked, so connection_ never refers to a database whose
        // schema steps threw.
        connection_ = std::move(connection);
        openError_.clear();
        logger_.log(QStringLiteral("数据库初始化成功"));
        return connection_;
    } catch (const std::exception& error) {
        openError_ = appDatabaseFailure(error);
        logger_.log(QStringLiteral("数据库初始化失败: ") + openError_);
        return nullptr;
    }
}

// The versioned open: create or upgrade by user_version in one transaction, then the version.
void AppDatabase::openSteps(SqliteConnection& db) {
    // The version number is written in the same transaction as the tables, so an exception leaves
    // neither a half-made schema nor a number that claims it is complete.
    db.transaction([&] {
        const int64_t version = db.userVersion();
        if (version == 0) {
            logger_.log(QStringLiteral("表 创建开始"));
            createTables(db);
            logger_.log(QStringLiteral("表 创建结束"));
        } else if (version < schemaVersion) {
            upgradeTables(db, version);
        }
        // Version 0 is created and stamped 23, version 20 is upgraded and stamped 23, and version
        // 23 is left as it is.
        if (version != schemaVersion) {
            db.setUserVersion(schemaVersion);
        }
    });
    logger_.log(QStringLiteral("表 打开"));
}

void AppDatabase::createTables(SqliteConnection& db) {
    logger_.log(QStringLiteral("_createTables 开始创建所有表"));
    try {
        try {
            // Looks up one class as a probe before creating anything. The loop below only logs the
            // failure of a single table, so without this step an uninitialised registry would not
            // stop the open.
            const auto table = TableSchema::getTableName(registry_.classForTable("ai_paper"));
            logger_.log(QStringLiteral("反射初始化正常，获取到表名: ") + appDatabaseText(table));
        } catch (const EntityRegistryError& error) {
            logger_.log(QStringLiteral("反射初始化检查失败: ") + appDatabaseFailure(error));
            if (appDatabaseIsNotInitialized(error)) {
                logger_.log(
                    QStringLiteral("实体注册表未初始化，请在主程序开始时调用 "
                                   "initializeEntityRegistry()"));
                // Keeps the kind, so callers can still tell this case apart, and replaces only the
                // message.
                throw EntityRegistryError(error.kind(), "the entity registry is not initialized");
            }
            throw;
        }
        for (const std::string_view table : appDatabaseTables) {
            try {
                createTable(db, table);
            } catch (const std::exception& error) {
                // One table's failure does not stop the others, and it does not reach openSteps; a
                // table left out this way is what checkAllTables finds later.
                logger_.log(QStringLiteral("创建 ") + appDatabaseText(table) +
                            QStringLiteral(" 表失败: ") + appDatabaseFailure(error));
            }
        }
        logger_.log(QStringLiteral("创建后数据库中的表: ") +
                    appDatabaseTableNames(db).join(QStringLiteral(", ")));
    } catch (const std::exception& error) {
        logger_.log(QStringLiteral("创建表失败: ") + appDatabaseFailure(error));
        throw;
    }
}

void AppDatabase::createTable(SqliteConnection& db, std::string_view table) {
    const QString name = appDatabaseText(table);
    // Makes the call repeatable: a table that is already there is left untouched, rows included.
    if (TableSchema::tableExists(db, table)) {
        logger_.log(name + QStringLiteral(" 表已经存在。"));
        return;
    }
    logger_.log(name + QStringLiteral(" 表不存在，正在创建..."));
    const std::string sql = TableSchema::generateCreateTableSQL(registry_.classForTable(table));
    logger_.log(QStringLiteral("为 ") + name + QStringLiteral(" 生成的SQL: ") +
                QString::fromStdString(sql));
    try {
        db.execute(sql);
    } catch (const std::exception& error) {
        // The failed statement is logged together with the SQL above and goes no further. A failed
        // class lookup, by contrast, throws to the loop in createTables.
        logger_.log(QStringLiteral("执行 SQL 语句失败: ") + appDatabaseFailure(error));
        return;
    }
    logger_.log(name + QStringLiteral(" 表已创建。"));
}

void AppDatabase::upgradeTables(SqliteConnection& db, int64_t oldVersion) {
    logger_.log(QStringLiteral("Upgrading database from version %1 to %2")
                    .arg(oldVersion)
                    .arg(schemaVersion));
    // The old version is used for the log only; versions 5 and 22 take the same walk over the
    // tables. Unlike in creation, nothing is caught here, so one failing table fails the whole
    // open.
    for (const std::string_view table : appDatabaseTables) {
        TableSchema::upgradeTable(db, registry_.classForTable(table));
    }
}

// Callers may still hold the shared pointer, so dropping ours alone could leave the file open;
// close ends it for all of them. With no connection this does nothing.
void AppDatabase::closeConnection() {
    if (connection_) {
        connection_->close();
        connection_.reset();
    }
}

void AppDatabase::startNewRun() {
    runId_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void AppDatabase::cleanDatabase() {
    try {
        closeConnection();
        const QString file = path();
        const bool existed = QFile::exists(file);
        if (existed) {
            logger_.log(QStringLiteral("正在删除数据库文件: ") + file);
        }
        // Runs even when the main file is absent, since a journal may remain without it; existed
        // only chooses the log text.
        appDatabaseRemoveFiles(file);
        logger_.log(existed ? QStringLiteral("数据库文件已删除")
                            : QStringLiteral("数据库文件不存在: ") + file);
        // Comes after the removal, so a file that could not be deleted keeps its run id. A failure
        // on the inner folder below no longer affects the new id.
        startNewRun();
        QDir inner(QDir(folder_).filePath(QStringLiteral("databases")));
        if (inner.exists()) {
            if (!inner.removeRecursively()) {
                throw SqliteError("cannot delete " + inner.path().toStdString());
            }
            logger_.log(QStringLiteral("数据库目录已删除: ") + inner.path());
        }
    } catch (const std::exception& error) {
        logger_.log(QStringLiteral("清除数据库失败: ") + appDatabaseFailure(error));
    }
}

void AppDatabase::deleteDatabase() {
    try {
        const QString file = path();
        closeConnection();
        logger_.log(QStringLiteral("Deleting database file: ") + file);
        const bool existed = QFile::exists(file);
        appDatabaseRemoveFiles(file);
        if (existed) {
            logger_.log(QStringLiteral("Database file deleted: ") + file);
        }
        // A new run starts even if there was no file to delete. When the removal throws, this is
        // skipped and the old id stays.
        startNewRun();
    } catch (const std::exception& error) {
        logger_.log(QStringLiteral("Error deleting database: ") + appDatabaseFailure(error));
        throw;
    }
}

bool AppDatabase::checkAllTables() {
    try {
        // Opens the file if it is not open; a failed open ends in the handler below and counts as
        // a failed check.
        auto db = database();
        const QStringList names = appDatabaseTableNames(*db);
        logger_.log(QStringLiteral("当前数据库中的表: ") + names.join(QStringLiteral(", ")));
        for (const std::string_view table : appDatabaseTables) {
            if (!names.contains(appDatabaseText(table))) {
                logger_.log(QStringLiteral("缺少表: ") + appDatabaseText(table));
                return false;
            }
        }
        for (const std::string_view table : appDatabaseTables) {
            if (db->query("PRAGMA table_info(" + std::string(table) + ")").empty()) {
                logger_.log(QStringLiteral("表 ") + appDatabaseText(table) +
                            QStringLiteral(" 存在但没有列"));
                return false;
            }
        }
        return true;
    } catch (const std::exception& error) {
        logger_.log(QStringLiteral("检查表失败: ") + appDatabaseFailure(error));
        return false;
    }
}

bool AppDatabase::isTableCreated(std::string_view table) {
    logger_.log(QStringLiteral("isTableCreated start ") + appDatabaseText(table));
    try {
        const bool created = TableSchema::tableExists(*database(), table);
        logger_.log(QStringLiteral("isTableCreated end ") +
                    (created ? QStringLiteral("true") : QStringLiteral("false")));
        return created;
    } catch (const std::exception& error) {
        logger_.log(QStringLiteral("检查表 ") + appDatabaseText(table) +
                    QStringLiteral(" 是否存在时失败: ") + appDatabaseFailure(error));
        logger_.log(QStringLiteral("isTableCreated end fail"));
        // False means either that the table is absent or that the question could not be answered,
        // as on a worker thread, where database throws.
        return false;
    }
}

bool AppDatabase::startFresh() {
    logger_.log(QStringLiteral("运行在桌面平台，开始初始化数据库..."));
    cleanDatabase();
    logger_.log(QStringLiteral("数据库文件清理完成"));
    initDB();
    logger_.log(QStringLiteral("数据库初始化完成"));
    // If initDB returned null, this check makes another attempt to open through database, so the
    // run can still come up ready here.
    const bool ready = checkAllTables();
    logger_.log(QStringLiteral("数据库表检查结果: ") +
                (ready ? QStringLiteral("所有表已创建") : QStringLiteral("表创建失败")));
    if (ready) {
        return true;
    }
    logger_.log(QStringLiteral("尝试重新创建表..."));
    initDB();
    const bool again = checkAllTables();
    logger_.log(QStringLiteral("重新初始化后的检查结果: ") +
                (again ? QStringLiteral("所有表已创建") : QStringLiteral("表创建仍然失败")));
    return again;
}
