/*
 * Runs a PendingUploadQueue against a queue file in a temporary folder and compares its entries
 * with the folders kept beside it. The fixture's tests put entries, give them files or work
 * folders, then remove or retry them. queueSendById plays the upload, so an entry's id alone picks
 * the outcome. The last test makes the disk refuse the entry, hands the work to the app context's
 * unsaved results and moves a hand-driven clock to the first retry.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "manual_delay_scheduler.h"
#include "service/unsaved_results.h"
#include "test_app_context.h"
#include "utils/pending_upload_queue.h"

namespace {

// A POSIX folder can be entered only with its execute bit, so the owner needs all three.
constexpr QFile::Permissions kQueueOwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

nlohmann::ordered_json queueEntry(const char* id) {
    return {{"id", id}, {"what", "a finished training"}};
}

// What the retry's send does with an entry, by its id.
QCoro::Task<bool> queueSendById(nlohmann::ordered_json entry) {
    const std::string id = entry.at("id").get<std::string>();
    // Of the four outcomes this exception is the one that sets the entry aside; the runtime_error
    // below leaves it queued, as a false result does.
    if (id == "unreadable") {
        throw PendingUploadUnusable("its kept files are gone");
    }
    if (id == "thrown") {
        throw std::runtime_error("the service did not answer");
    }
    co_return id == "sent";
}

class PendingUploadQueueTest : public ::testing::Test {
protected:
    QString queueFolder(const char* id) const {
        return folder_.filePath(QStringLiteral("queue_files/") + id);
    }

    // Declared before queue, whose initializer asks it for a path, and destroyed after it.
    QTemporaryDir folder_;
    PendingUploadQueue queue{folder_.filePath("queue.json"), "id"};
};

TEST_F(PendingUploadQueueTest, AnEntrysFilesAreOwnerOnlyAndGoWithTheEntry) {
    const QString source = folder_.filePath("recording.mp3");
    QFile original(source);
    ASSERT_TRUE(original.open(QIODevice::WriteOnly));
    original.write("ID3 a reading");
    original.close();

    ASSERT_TRUE(queue.put(queueEntry("a_1")));
    const std::optional<QString> kept = queue.keepFile("a_1", source, "recording.mp3");
    ASSERT_TRUE(kept);
    EXPECT_EQ(QFileInfo(*kept).path(), queueFolder("a_1"));
    // Qt repeats the current user's rights in the 0x0700 bits. They are masked out, so the
    // comparison sees owner, group and other, and one stray group bit fails it.
    EXPECT_EQ(QFileInfo(queueFolder("a_1")).permissions() & ~QFileDevice::Permissions(0x0700),
              kQueueOwnerOnly);
    EXPECT_EQ(QFileInfo(*kept).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());

    ASSERT_TRUE(queue.remove("a_1"));
    EXPECT_TRUE(queue.file().entries().empty());
    EXPECT_FALSE(QFileInfo::exists(queueFolder("a_1")));
    EXPECT_TRUE(QFileInfo::exists(source)) << "the learner's own file stays";
}

TEST_F(PendingUploadQueueTest, IdsThatWouldSteerAPathGetNoFolder) {
    for (const char* id : {"", "..", "a/b", "-x"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(queue.workFolder(id));
        EXPECT_FALSE(queue.makeWorkFolder(id));
    }
    // The listing covers the folders directly in the temporary folder, so even an empty
    // queue_files parent would fail here.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(PendingUploadQueueTest, ARetryRemovesWhatWentUpSetsAsideWhatCannotAndKeepsTheRest) {
    // The remaining entries are compared in this order, and "thrown" comes before "unreadable" to
    // show that an exception does not end the run.
    for (const char* id : {"sent", "refused", "thrown", "unreadable"}) {
        ASSERT_TRUE(queue.put(queueEntry(id)));
        ASSERT_TRUE(queue.makeWorkFolder(id));
    }
    EXPECT_EQ(QCoro::waitFor(queue.retryAll(&queueSendById)), 1);

    std::vector<std::string> left;
    for (const nlohmann::ordered_json& entry : queue.file().entries()) {
        left.push_back(entry.at("id").get<std::string>());
    }
    EXPECT_EQ(left, (std::vector<std::string>{"refused", "thrown"}));
    const std::vector<nlohmann::ordered_json> aside = queue.file().setAsideEntries();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0]["entry"]["id"], "unreadable");
    EXPECT_FALSE(QFileInfo::exists(queueFolder("sent")));
    EXPECT_TRUE(QFileInfo::exists(queueFolder("refused"))) << "kept for the next start";
    EXPECT_TRUE(QFileInfo::exists(queueFolder("thrown")));
}

// Work whose entry could not be put and whose upload failed is held in memory; the holder's
// retry puts the entry once the disk is back, else sends the work, else keeps holding it.
TEST(PendingUploadQueueHoldTest, HeldWorkIsPutOnceTheDiskIsBackOrElseSent) {
    const struct {
        const char* name;
        bool diskBack;
        const char* id;  // what the send does, see queueSendById
        bool stillHeld;
        size_t queued;
    } cases[] = {
        {"the disk is back: queued for the next start", true, "refused", false, 1},
        {"the disk still full: sent", false, "sent", false, 0},
        {"neither", false, "refused", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ManualDelayScheduler* scheduler = nullptr;
        TestAppContext context(ownedScheduler(scheduler));
        QTemporaryDir folder;
        // A file where the queue's folder should be: no write can land.
        const QString blocked = folder.filePath("data");
        QFile blocker(blocked);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const PendingUploadQueue queue(QDir(blocked).filePath("queue.json"), "id");
        ASSERT_FALSE(queue.put(queueEntry(c.id)));

        queue.holdUnsaved(QStringLiteral("训练"), queueEntry(c.id), &queueSendById);
        EXPECT_TRUE(appContext().unsavedResults().hasPending());
        if (c.diskBack) {
            // The blocking file has to go first, since mkpath cannot make a folder under a name a
            // file holds.
            ASSERT_TRUE(QFile::remove(blocked));
            ASSERT_TRUE(QDir().mkpath(blocked));
        }
        scheduler->advance(UnsavedResults::kFirstRetryDelay);
        // The resumed work may need several passes of the event loop. The count is fixed because
        // in the "neither" case the work stays held and there is no change to wait for.
        for (int round = 0; round < 5; ++round) {
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(appContext().unsavedResults().hasPending(), c.stillHeld);
        EXPECT_EQ(queue.file().entries().size(), c.queued);
    }
}

}  // namespace
