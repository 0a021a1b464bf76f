/*
 * Checks how the program's start treats a local database that cannot be opened. Each failing case
 * spoils the place of the database on disk, then expects the start to throw, to give one notice
 * and to log one line with the cause. A usable folder must start silently with its tables in
 * place. The notice callback collects messages in the fixture, so no message box is needed.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "database/app_database.h"
#include "database/entity_registry.h"
#include "main/database_start.h"
#include "new/pages/start/start_logic.h"
#include "support/clog_tail.h"
#include "utils/windows_logger.h"

namespace {

class DatabaseStartTest : public ::testing::Test {
protected:
    // The registry is filled before a database is started, since the tables checked later come
    // from the registered entities.
    void SetUp() override { initializeEntityRegistry(); }

    QStringList notices;
    StartStopNotice notice = [this](const QString& message) { notices.append(message); };
    ClogTail log;
};

TEST_F(DatabaseStartTest, AnUnusableDatabaseStopsTheStartAndNamesItsPath) {
    struct Case {
        const char* name;
        // Runs after the database object exists, which supplies the paths, and before the start
        // that has to fail on them.
        std::function<void(const QString& folder, const QString& file)> spoil;
        const char* error;  // what the log says of it
    };
    const Case cases[] = {
        {"a folder in the file's place",
         [](const QString&, const QString& file) { ASSERT_TRUE(QDir().mkpath(file)); },
         "unable to open database file"},
        {"a file in the folder's place",
         [](const QString& folder, const QString&) {
             QFile taken(folder);
             ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
         },
         "not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture and would otherwise still hold the message of the case
        // before.
        notices.clear();
        QTemporaryDir root;
        AppDatabase database(root.filePath(QStringLiteral("databases")), ModelReflector::instance(),
                             WindowsLogger::instance());
        c.spoil(database.folder(), database.path());

        EXPECT_THROW(startFreshDatabaseOrStop(database, notice), StartStopped);
        EXPECT_EQ(notices, QStringList{QStringLiteral("无法打开本地数据库，程序无法启动。\n") +
                                       database.path()});
        // Filtering by the path leaves out lines of other cases, as each has its own temporary
        // folder.
        const QStringList lines =
            log.linesWith(QStringLiteral("无法打开本地数据库 ") + database.path() + ": ");
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.front().contains(QLatin1String(c.error))) << lines.front().toStdString();
    }
}

TEST_F(DatabaseStartTest, AUsableDatabaseStartsWithoutANotice) {
    QTemporaryDir root;
    AppDatabase database(root.filePath(QStringLiteral("databases")), ModelReflector::instance(),
                         WindowsLogger::instance());
    startFreshDatabaseOrStop(database, notice);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_TRUE(database.checkAllTables());
}

}  // namespace
