/*
 * Checks that a save which runs out of disk space reports failure, keeps the earlier data byte for
 * byte and leaves no stray file behind. The fixture mounts a small tmpfs below the test's folder
 * and skips where the mount fails. The tests first save while there is room, so that there is
 * something to lose, then fill the disk and save again. The outcome is read back from the files
 * themselves, and for a finished paper also from the upload queue.
 */
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>

#include <functional>
#include <optional>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "entity/ai_paper.h"
#include "framework/app_context.h"
#include "lib_base/utils/owner_only_file.h"
#include "lib_base/utils/sp_util.h"
#include "page/exam/machine_exam/machine_exam_upload_path_utils.h"
#include "plugins/brellin/storage_impl.h"
#include "service/machine_exam_pending_uploads.h"
#include "support/test_app_context.h"
#include "utils/file_utils.h"
#include "utils/pending_upload_file.h"

namespace {

// A 64 KB tmpfs at a folder of the test, filled on demand: the full disk a learner's machine
// can have. Mounting needs root; without it the tests are skipped.
class SmallDisk {
public:
    // The folder has to exist first, because mount needs a directory to attach to. A refused mount
    // is just remembered, so that the fixture can skip the test instead of failing it.
    explicit SmallDisk(QString folder) : folder_(std::move(folder)) {
        QDir().mkpath(folder_);
        mounted_ = ::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs", 0,
                           "size=64k,mode=0700") == 0;
    }
    ~SmallDisk() {
        // Without a mount of its own the object has nothing to take down. MNT_DETACH removes the
        // disk from the tree at once, even if a file on it is still open.
        if (mounted_) {
            ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
        }
    }
    // A copy would unmount the same folder a second time.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString path(const QString& name) const { return QDir(folder_).filePath(name); }

    // Takes every free block.
    void fill() {
        QFile filler(path(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Append));
        const QByteArray block(4096, 'x');
        // QFile buffers writes, so write alone can succeed with no room left; flush brings the
        // error out. With 64 KB and blocks of 4096 bytes the loop ends after at most 16 rounds.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    // The names in the folder and below it but the filler: no temporary file may be left
    // behind.
    QStringList names() const {
        QStringList found;
        // Hidden files are included because temporary files often start with a dot. Folders are
        // not listed, so one that a writer creates goes unnoticed.
        QDirIterator files(folder_, QDir::Files | QDir::Hidden | QDir::System,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            found << QDir(folder_).relativeFilePath(files.next());
        }
        // The names are compared before and after filling, so the filler must not count. Sorting
        // is needed because the iterator promises no order.
        found.removeAll(QStringLiteral("filler"));
        found.sort();
        return found;
    }

private:
    QString folder_;
    bool mounted_ = false;
};

QByteArray contentOf(const QString& path) {
    QFile file(path);
    // The marker tells a missing file from an empty one, which reads as no bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

unsigned modeOf(const QString& path) {
    struct stat info {};
    // Keeps just the permission bits. A file that cannot be read with stat gives 0, which fails a
    // comparison with 0600.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

AiPaper queuedPaper(const QString& id, double score) {
    AiPaper paper;
    paper.id = id;
    paper.type = 0;
    paper.score = score;
    paper.timeStamp = 1700000000000;
    return paper;
}

// gtest builds a new fixture for each test, so no test sees files or a filler from another. The
// disk is a member and is therefore mounted before SetUp asks about it.
class FullDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!disk.mounted()) {
            GTEST_SKIP() << "no tmpfs (mounting needs root)";
        }
    }

    SmallDisk disk{TestAppContext::current().folder() + QStringLiteral("/small_disk")};
};

// Each writer saves once while there is room, then again on the full disk.
TEST_F(FullDiskTest, EveryWriterReportsTheFailureAndKeepsTheEarlierFile) {
    // The character takes three bytes in UTF-8, so this is 9000 bytes of content, which needs more
    // than two blocks of 4096 bytes.
    const QString larger(3000, u'新');
    struct Case {
        const char* name;
        std::function<QStringList()> files;  // what the writer keeps on the disk
        std::function<bool(bool)> save;      // the first (true) or the second save; its success
    };
    const Case cases[] = {
        {"an owner-only file", [&] { return QStringList{disk.path("plain.json")}; },
         [&](bool first) {
             // An empty text from replace means success.
             return OwnerOnlyFile::replace(disk.path("plain.json"),
                                           first ? "{\"old\":1}" : larger.toUtf8())
                 .isEmpty();
         }},
        {"the preferences", [&] { return QStringList{disk.path("preferences.json")}; },
         [&](bool first) {
             SpUtil preferences(disk.path("preferences.json"),
                                appContext().localRecordDamageNotice());
             return preferences.putString(QStringLiteral("token"), first ? "old" : larger);
         }},
        {"the upload queue",
         [&] {
             // The queue keeps an entry file per paper, so the paths are known after the first
             // save and are looked up then.
             const PendingUploadFile queue(disk.path("queue.json"), "id",
                                           appContext().localRecordDamageNotice());
             QStringList entries;
             for (const QString& name : queue.entryNames()) {
                 entries << QDir(queue.entriesFolder()).filePath(name);
             }
             return entries;
         },
         [&](bool first) {
             MachineExamPendingUploads queue(disk.path("queue.json"),
                                             appContext().localRecordDamageNotice());
             // The second paper has another id, so it would become a new entry. The first entry
             // must survive and no part of the second may appear.
             return first ? queue.put(queuedPaper("u1_1", 80), QStringLiteral("{}"))
                          : queue.put(queuedPaper("u1_2", 90), larger);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // If the first save failed or left no file, the comparisons below would have nothing to
        // check.
        ASSERT_TRUE(c.save(true));
        const QStringList files = c.files();
        ASSERT_FALSE(files.isEmpty());
        QList<QByteArray> before;
        for (const QString& file : files) {
            before.append(contentOf(file));
            EXPECT_EQ(modeOf(file), 0600u);
        }
        const QStringList namesBefore = disk.names();
        disk.fill();
        EXPECT_FALSE(c.save(false)) << "a failed save is reported";
        // Uses the list taken before the failed save, so a file that the writer has since lost
        // still counts as a difference.
        for (qsizetype i = 0; i < files.size(); ++i) {
            EXPECT_EQ(contentOf(files[i]), before[i]) << files[i].toStdString();
        }
        EXPECT_EQ(disk.names(), namesBefore) << "no temporary or empty file is left";
        // Gives the space back to the next case. Files of earlier cases stay on the disk, which is
        // why the names are taken anew in each round.
        QFile::remove(disk.path("filler"));
    }
}

TEST_F(FullDiskTest, TheKeyValueBoxIsNotCreatedEmptyNorRecoveredOverItsBackup) {
    // Creates the box and its backup while there is room.
    ASSERT_TRUE(StorageImpl(disk.path(QString()), QStringLiteral("kept")).init());
    const QByteArray backup = contentOf(disk.path("kept.bak"));
    {
        // The inner scope closes the file, so the broken text is on the disk before the filler
        // takes the rest.
        QFile damaged(disk.path("kept.gs"));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("{no");
    }
    disk.fill();
    EXPECT_FALSE(StorageImpl(disk.path(QString()), QStringLiteral("fresh")).init());
    EXPECT_FALSE(QFileInfo::exists(disk.path("fresh.gs")));
    EXPECT_FALSE(QFileInfo::exists(disk.path("fresh.bak")));
    StorageImpl recovered(disk.path(QString()), QStringLiteral("kept"));
    EXPECT_FALSE(recovered.init()) << "the recovered box could not be written";
    // With kept.gs damaged, the backup is the one good copy left, so a failed recovery must not
    // touch it.
    EXPECT_EQ(contentOf(disk.path("kept.bak")), backup);
    EXPECT_EQ(disk.names(), (QStringList{"kept.bak", "kept.gs"}));
}

// The queue lies beside the preferences, off the full disk: the paper goes in with its marks,
// from which its upload writes the result file again.
TEST_F(FullDiskTest, AFinishedPaperWhoseResultFileCannotBeWrittenStaysQueuedWithItsMarks) {
    // Moves just the documents folder to the small disk; the other sources keep their values.
    FileUtils::Sources sources = FileUtils::sources();
    sources.documentsFolder = disk.path(QStringLiteral("Documents"));
    FileUtils::setSources(sources);
    FileUtils::initFileLocalPath();
    const AiPaper earlier = queuedPaper("u1_1700000000001", 70);
    ASSERT_TRUE(MachineExamUploadPathUtils::saveFinishedPaper(earlier, "{\"marks\":1}"));

    disk.fill();
    const AiPaper finished = queuedPaper("u1_1700000000002", 88);
    // The false answer speaks of the result file. The paper itself is still queued, as the checks
    // below show.
    EXPECT_FALSE(MachineExamUploadPathUtils::saveFinishedPaper(finished, QString(3000, u'新')));
    EXPECT_FALSE(QFileInfo::exists(MachineExamUploadPathUtils::getWordResultLocalPath(finished)));
    const std::vector<MachineExamPendingUpload> queued = MachineExamPendingUploads().uploads();
    // Stops here on a wrong count, since the lines below index both entries.
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].paper.id, earlier.id);
    EXPECT_EQ(queued[0].wordResultJsonString, QStringLiteral("{\"marks\":1}"));
    EXPECT_EQ(queued[1].paper.id, finished.id);
    EXPECT_EQ(queued[1].wordResultJsonString, QString(3000, u'新'));
    EXPECT_EQ(contentOf(MachineExamUploadPathUtils::getWordResultLocalPath(earlier)),
              "{\"marks\":1}");
}

}  // namespace
