#pragma once

#include <memory>
#include <stdexcept>
#include <string_view>

#include <QString>

#include "database/entity_registry.h"
#include "database/sqlite_connection.h"

class WindowsLogger;

// The open failed; the reason was logged.
class DatabaseOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The run's local database "tlx1.db" at schema version 23, in a "databases" folder. It is a
// cache for one run: deleted at start and at logout, created from the schema on the next open.
// Everything runs on the main thread and no step waits on the event loop, so a close, a
// delete and the next open always happen in the order they were asked for, and every caller
// between them gets the one shared connection.
class AppDatabase {
public:
    static constexpr int64_t schemaVersion = 23;
    static constexpr std::string_view fileName = "tlx1.db";

    // Every step, and why one failed, goes to `logger`.
    AppDatabase(QString folder, const ModelReflector& registry, WindowsLogger& logger);
    // The process's database, in "databases" below the working directory.
    static AppDatabase& instance();

    const QString& folder() const { return folder_; }
    QString path() const;
    // Names the life of the current file: a new name at construction and whenever the file is
    // deleted, so what was noted in one run can tell it from a later one.
    const QString& runId() const { return runId_; }

    // The open connection, opening the file when there is none; throws DatabaseOpenError when
    // the open fails (the next call tries again).
    std::shared_ptr<SqliteConnection> database();
    // Opens the file unless it is open already, creating it owner-only; the connection, or null
    // when the open failed.
    std::shared_ptr<SqliteConnection> initDB();
    // Why the last open failed; empty once one worked.
    const QString& openError() const { return openError_; }

    // Closes the connection and deletes the file and any "databases" folder inside the folder;
    // failures are logged only.
    void cleanDatabase();
    // Closes the connection and deletes the file; a failure is logged and thrown.
    void deleteDatabase();
    // Whether every table created with the database exists and has columns; logs what is not.
    bool checkAllTables();
    bool isTableCreated(std::string_view table);
    // The start of a run: delete, open anew and check, the open and the check once more when
    // the check fails. Whether the tables are all there.
    bool startFresh();

private:
    void openSteps(SqliteConnection& db);
    void createTables(SqliteConnection& db);
    void createTable(SqliteConnection& db, std::string_view table);
    void upgradeTables(SqliteConnection& db, int64_t oldVersion);
    void closeConnection();
    // The file is gone: what comes next is another run.
    void startNewRun();

    QString folder_;
    QString runId_;
    QString openError_;
    const ModelReflector& registry_;
    WindowsLogger& logger_;
    std::shared_ptr<SqliteConnection> connection_;
};
