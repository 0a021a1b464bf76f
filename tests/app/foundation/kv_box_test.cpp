/*
 * Puts chosen bytes into a box's main file and backup, starts a `StorageImpl` on them, and
 * compares the value in memory with what is then on disk. `init()` is where reading, recovery and
 * the first write happen, so the files have to be in place before it is called. Most cases work on
 * a box in a temporary folder; the last one goes through `Brellin::box()` and therefore needs an
 * application context first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include "plugins/brellin/brellin.h"
#include "plugins/brellin/storage_impl.h"
#include "support/test_app_context.h"
#include "utils/file_utils.h"

using Json = nlohmann::ordered_json;

namespace {

// An absent file gives nullopt and an empty one gives empty bytes, so the tests can tell "never
// created" from "created empty".
std::optional<QByteArray> bytesOfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

class KvBoxTest : public ::testing::Test {
protected:
    QString path(bool backup) const { return box.filePath(backup); }
    // Replaces any earlier content, because WriteOnly truncates. The file closes when the helper
    // returns, so the bytes are on disk before a box reads them.
    void put(bool backup, const QByteArray& bytes) {
        QFile file(path(backup));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The file's bytes; none when it does not exist.
    std::optional<QByteArray> bytesOf(bool backup) const { return bytesOfFile(path(backup)); }

    // Has to stay above `box`, whose initializer takes the folder's path.
    QTemporaryDir folder;
    StorageImpl box{folder.path(), QStringLiteral("Brellin")};
};

TEST_F(KvBoxTest, AFirstStartCreatesBothFilesHoldingAnEmptyObject) {
    ASSERT_TRUE(box.init());
    EXPECT_EQ(box.value().json(), Json::object());
    EXPECT_EQ(bytesOf(false), "{}");
    EXPECT_EQ(bytesOf(true), "{}");
    EXPECT_TRUE(path(false).endsWith("/Brellin.gs"));
    // Qt reports the current user's rights as the User flags beside the Owner flags, so those are
    // masked out. What remains must be owner read and write; a group or other bit fails the check.
    EXPECT_EQ(QFileInfo(path(true)).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(KvBoxTest, AValidBoxIsReadAndNothingIsWritten) {
    // The spaces after ":" and "," matter: writing the value back in compact form would change the
    // bytes, so the comparison below would notice a rewrite.
    put(false, R"({"k": [1, "两"]})");
    ASSERT_TRUE(box.init());
    EXPECT_EQ(box.value().json(), (Json{{"k", {1, "两"}}}));
    EXPECT_EQ(bytesOf(false), R"({"k": [1, "两"]})");
    EXPECT_FALSE(bytesOf(true));
}

// A main file cut short, by any amount, is recovered from the backup and rewritten from it.
TEST_F(KvBoxTest, ATruncatedBoxRecoversFromItsBackup) {
    const QByteArray whole = R"({"lesson":"第3课","seen":[1,2,3]})";
    // The cuts leave an empty file, a lone "{", half the text, and everything but the closing
    // brace. None of them parses as JSON.
    for (qsizetype cut : {qsizetype(0), qsizetype(1), whole.size() / 2, whole.size() - 1}) {
        put(false, whole.left(cut));
        put(true, whole);
        // A new object for each cut, so that its `init()` meets the files just written and no
        // state from the round before.
        StorageImpl reopened(folder.path(), QStringLiteral("Brellin"));
        ASSERT_TRUE(reopened.init()) << cut;
        EXPECT_EQ(reopened.value().json(), Json::parse(whole)) << cut;
        EXPECT_EQ(bytesOf(false), bytesOf(true)) << cut;
        EXPECT_EQ(Json::parse(*bytesOf(false)), Json::parse(whole)) << cut;
    }
}

TEST_F(KvBoxTest, ABackupThatCannotHelpGivesAnEmptyBox) {
    // "null" and "[1]" parse as JSON but are not objects, so they count as no help just like blank
    // or broken text.
    const std::vector<std::optional<QByteArray>> backups = {
        std::nullopt,      QByteArray(""),    QByteArray("null"),
        QByteArray("   "), QByteArray("[1]"), QByteArray("{broken")};
    for (const auto& backup : backups) {
        put(false, "{\"a\":");
        // The round before left a backup holding "{}", which has to go or the nullopt case would
        // run with a backup after all.
        QFile::remove(path(true));
        if (backup) {
            put(true, *backup);
        }
        StorageImpl reopened(folder.path(), QStringLiteral("Brellin"));
        ASSERT_TRUE(reopened.init());
        EXPECT_EQ(reopened.value().json(), Json::object()) << backup.value_or("none").data();
        EXPECT_EQ(bytesOf(false), "{}");
        EXPECT_EQ(bytesOf(true), "{}");
    }
}

// Files that cannot be read as a box are moved aside whole before the fresh box is written.
TEST(KvBoxDamageTest, UnreadableFilesAreKeptAsideWhenNothingCanBeRecovered) {
    struct Case {
        QByteArray main;
        std::optional<QByteArray> backup;
        QStringList kept;  // the files that must have a damaged copy
    };
    // A file without bytes has nothing to keep, so an empty main file or backup leaves no copy,
    // while three spaces do. In the last row the backup is usable, so the broken main file is
    // replaced without a copy.
    const std::vector<Case> cases{
        {"{\"a\":", QByteArray("{broken"), {"Brellin.gs", "Brellin.bak"}},
        {"[1]", QByteArray("null"), {"Brellin.gs", "Brellin.bak"}},
        {"{\"a\":", std::nullopt, {"Brellin.gs"}},
        {"{\"a\":", QByteArray(""), {"Brellin.gs"}},
        {"", QByteArray("   "), {"Brellin.bak"}},
        {"{\"a\":", QByteArray(R"({"b":1})"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.main.toStdString() + " / " + c.backup.value_or("none").toStdString());
        QTemporaryDir folder;
        StorageImpl box(folder.path(), QStringLiteral("Brellin"));
        const auto write = [](const QString& path, const QByteArray& bytes) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        write(box.filePath(false), c.main);
        if (c.backup) {
            write(box.filePath(true), *c.backup);
        }
        ASSERT_TRUE(box.init());

        QStringList keptFrom;
        for (const QFileInfo& copy : QDir(folder.path()).entryInfoList({"*.damaged-*"})) {
            // Takes the part before the marker: "Brellin.gs.damaged-1" gives "Brellin.gs".
            const QString original = copy.fileName().section(QStringLiteral(".damaged-"), 0, 0);
            keptFrom << original;
            QFile kept(copy.filePath());
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            // The copy must hold the original bytes unchanged. A copy of a backup that the case
            // never wrote makes `value()` throw, which fails the test too.
            EXPECT_EQ(kept.readAll(), original.endsWith(".gs") ? c.main : c.backup.value());
        }
        // Both lists are sorted because the folder's listing order is not the table's. Repeated
        // names stay in, so a second copy of the same file would also fail.
        keptFrom.sort();
        QStringList expected = c.kept;
        expected.sort();
        EXPECT_EQ(keptFrom, expected);
        EXPECT_EQ(Json::parse(*bytesOfFile(box.filePath(false))), box.value().json());
        EXPECT_EQ(bytesOfFile(box.filePath(false)), bytesOfFile(box.filePath(true)));
    }
}

TEST_F(KvBoxTest, ABoxThatCannotBeWrittenFailsItsStart) {
    // Its folder is taken by a plain file.
    put(false, "{}");
    // The path of the main file serves as the folder here, and no file can be created beneath a
    // plain file.
    StorageImpl blocked(path(false), QStringLiteral("Brellin"));
    EXPECT_FALSE(blocked.init());
}

// The system's box lives in the documents folder of the file locations, whichever context set it,
// never in the real home of the user running the tests.
TEST(BrellinFolderTest, TheBoxLivesInTheContextsDocumentsFolder) {
    QTemporaryDir elsewhere;
    struct Case {
        const char* name;
        QString documents;  // set for the context; empty leaves the test context's own
    };
    const std::vector<Case> cases{{"test context", QString()},
                                  {"set documents folder", elsewhere.filePath("Docs")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestAppContext context;
        if (!c.documents.isEmpty()) {
            // Starts from the sources the context has set and changes one field, so the other
            // locations stay inside the test context. This has to come after the context is built
            // and before the box starts.
            FileUtils::Sources sources = FileUtils::sources();
            sources.documentsFolder = c.documents;
            FileUtils::setSources(sources);
        }
        const QString documents =
            c.documents.isEmpty() ? QDir(context.folder()).filePath("Documents") : c.documents;
        // The "Docs" folder of the second case is not created by the test, so it must exist by the
        // time the start has written its files.
        ASSERT_TRUE(Brellin::box().init());
        EXPECT_EQ(Brellin::box().storage().filePath(false), documents + "/Brellin.gs");
        EXPECT_EQ(bytesOfFile(documents + "/Brellin.gs"), "{}");
        EXPECT_EQ(bytesOfFile(documents + "/Brellin.bak"), "{}");
    }
}

}  // namespace
