/*
 * Checks the two guards between names from outside and the file system: one judges a single path
 * component, the other deletes a folder only if it lies inside an allowed root. The name test is a
 * pure table, while the deletion tests work on two real temporary folders. One serves as the
 * allowed root and the other holds files that must survive.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "utils/path_guard.h"

namespace {

TEST(PathComponentTest, HostileNamesAreNotOneComponent) {
    // Either system's separators, drive prefixes, control characters and a leading dash are
    // refused. The length limit is 255 bytes of UTF-8, not characters: 86 times 名 is 86 * 3 = 258
    // bytes.
    const QString hostile[] = {"",
                               ".",
                               "..",
                               "a/b",
                               "a\\b",
                               "/abs",
                               "..\\up",
                               "C:",
                               "c:x",
                               QString(QChar(0)),
                               QString("a") + QChar(0) + "b",
                               "../../etc/passwd",
                               "x/",
                               "a\n",
                               "a\nb",
                               "a\rb",
                               "a\tb",
                               QString("a") + QChar(0x7f),
                               QString("a") + QChar(0x85),
                               "-rf",
                               "-",
                               QString(256, u'a'),
                               QString(86, u'名')};
    for (const QString& name : hostile) {
        EXPECT_FALSE(PathGuard::isSafeComponent(name)) << name.toStdString();
    }
    // Dots are refused only when they are the whole name, so "..mp3" and "a..b" pass. 85 times 名
    // is exactly 255 bytes.
    const QString fine[] = {"audio.pcm",        "u1_1709618829.wav", "..mp3",      "a..b",
                            "中文名.mp3",       ".hidden",           "paper-12_3", "a-",
                            QString(255, u'a'), QString(85, u'名')};
    for (const QString& name : fine) {
        EXPECT_TRUE(PathGuard::isSafeComponent(name)) << name.toStdString();
    }
}

class PathDeleteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(root.filePath("inside/deep")));
        ASSERT_TRUE(QDir().mkpath(outside.filePath("keep")));
        // The temporary QFile closes at the end of the statement and leaves an empty file behind.
        QFile(root.filePath("inside/deep/a.mp3")).open(QIODevice::WriteOnly);
        QFile(outside.filePath("keep/b.mp3")).open(QIODevice::WriteOnly);
    }

    QTemporaryDir root;
    QTemporaryDir outside;
};

TEST_F(PathDeleteTest, AFolderInsideARootIsDeletedWithItsContent) {
    // The matching root stands second in the list, so one root that does not contain the folder
    // must not end the search.
    EXPECT_TRUE(
        PathGuard::removeTreeWithin(root.filePath("inside"), {outside.path(), root.path()}));
    EXPECT_FALSE(QFileInfo::exists(root.filePath("inside")));
    EXPECT_TRUE(QFileInfo::exists(root.path()));
}

TEST_F(PathDeleteTest, DeletesThatLeaveTheRootsAreRefused) {
    // The link's own path lies inside the root, but it leads outside, so comparing the path text
    // alone would accept it.
    QFile::link(outside.filePath("keep"), root.filePath("link"));
    const QString refused[] = {
        outside.filePath("keep"),        // another folder
        root.path(),                     // the root itself
        root.path() + "/",               // the root itself, spelt differently
        root.filePath("inside/../../"),  // climbs out
        root.filePath("link"),           // a link that points outside
        root.filePath("missing"),        // nothing there
    };
    for (const QString& folder : refused) {
        EXPECT_FALSE(PathGuard::removeTreeWithin(folder, {root.path()})) << folder.toStdString();
    }
    // A false result is not enough: a delete that followed the link would have taken b.mp3, and
    // one that accepted the root would have taken a.mp3.
    EXPECT_TRUE(QFileInfo::exists(outside.filePath("keep/b.mp3")));
    EXPECT_TRUE(QFileInfo::exists(root.filePath("inside/deep/a.mp3")));
}

}  // namespace
