/*
 * Checks the on-disk queue that keeps finished work until it can be uploaded. PendingUploadFile
 * stores each entry in a file of its own and shows only those of the signed-in learner;
 * PendingUploadQueue adds a work folder per entry and the retry that sends them. A retry removes
 * what was sent, sets aside what can never be sent and leaves the rest in order. Work that cannot
 * even be written is held in memory until a delayed retry. The session is shared state, so many
 * tests switch learners between steps.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCoroTask>
#include <QCoroTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "http/network_session.h"
#include "lib_base/utils/local_json_file.h"
#include "service/unsaved_results.h"
#include "support/manual_delay_scheduler.h"
#include "support/test_app_context.h"
#include "utils/pending_upload_file.h"
#include "utils/pending_upload_queue.h"

namespace {

constexpr QFile::Permissions kQueueOwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// The id decides what queueSendById does with the entry and also names its work folder.
nlohmann::ordered_json queueEntry(const char* id) {
    return {{"id", id}, {"what", "a finished training"}};
}

// What the retry's send does with an entry, by its id.
QCoro::Task<bool> queueSendById(nlohmann::ordered_json entry) {
    const std::string id = entry.at("id").get<std::string>();
    // PendingUploadUnusable marks an entry that no later try can send. Any other exception, like
    // the one below, counts as a failure that may pass.
    if (id == "unreadable") {
        throw PendingUploadUnusable("its kept files are gone");
    }
    if (id == "thrown") {
        throw std::runtime_error("the service did not answer");
    }
    // An id such as "refused" ends here as false: the send ran but the entry was not taken.
    co_return id == "sent";
}

class PendingUploadQueueTest : public ::testing::Test {
protected:
    // Spells out the expected location itself instead of asking the queue, so a change of layout
    // is noticed.
    QString queueFolder(const char* id) const {
        return folder_.filePath(QStringLiteral("queue_files/") + id);
    }

    // Must stay declared before `queue`, whose initializer uses its path; members are built in
    // declaration order.
    QTemporaryDir folder_;
    PendingUploadQueue queue{folder_.filePath("queue.json"), "id",
                             appContext().localRecordDamageNotice()};
};

TEST_F(PendingUploadQueueTest, AnEntrysFilesAreOwnerOnlyAndGoWithTheEntry) {
    const QString source = folder_.filePath("recording.mp3");
    QFile original(source);
    ASSERT_TRUE(original.open(QIODevice::WriteOnly));
    original.write("ID3 a reading");
    original.close();

    ASSERT_TRUE(queue.put(queueEntry("a_1")));
    // The file is copied under the entry's folder, so the entry no longer depends on the place it
    // came from.
    const std::optional<QString> kept = queue.keepFile("a_1", source, "recording.mp3");
    ASSERT_TRUE(kept);
    EXPECT_EQ(QFileInfo(*kept).path(), queueFolder("a_1"));
    // The mask 0x0700 covers Qt's three User bits, which repeat the owner's rights on Unix, so
    // only owner, group and other bits are compared.
    EXPECT_EQ(QFileInfo(queueFolder("a_1")).permissions() & ~QFileDevice::Permissions(0x0700),
              kQueueOwnerOnly);
    EXPECT_EQ(QFileInfo(*kept).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());

    // Removing the entry must take its folder along, or recordings would pile up with nothing
    // pointing to them.
    ASSERT_TRUE(queue.remove("a_1"));
    EXPECT_TRUE(queue.file().entries().empty());
    EXPECT_FALSE(QFileInfo::exists(queueFolder("a_1")));
    EXPECT_TRUE(QFileInfo::exists(source)) << "the learner's own file stays";
}

TEST_F(PendingUploadQueueTest, IdsThatWouldSteerAPathGetNoFolder) {
    // An empty id would name the folder shared by all entries, ".." the one above it, and "a/b" a
    // nested one.
    for (const char* id : {"", "..", "a/b", "-x"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(queue.workFolder(id));
        EXPECT_FALSE(queue.makeWorkFolder(id));
    }
    // Refused ids must not leave even the common parent folder behind.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(PendingUploadQueueTest, ARetryRemovesWhatWentUpSetsAsideWhatCannotAndKeepsTheRest) {
    for (const char* id : {"sent", "refused", "thrown", "unreadable"}) {
        ASSERT_TRUE(queue.put(queueEntry(id)));
        // Every entry gets a folder, so the checks can tell whose files went and whose stayed.
        ASSERT_TRUE(queue.makeWorkFolder(id));
    }
    // Only the entry that was sent counts, not the one set aside.
    EXPECT_EQ(QCoro::waitFor(queue.retryAll(&queueSendById)), 1);

    std::vector<std::string> left;
    for (const nlohmann::ordered_json& entry : queue.file().entries()) {
        left.push_back(entry.at("id").get<std::string>());
    }
    // "unreadable" comes after "thrown" and was still handled, so one failed send does not end the
    // run.
    EXPECT_EQ(left, (std::vector<std::string>{"refused", "thrown"}));
    const std::vector<nlohmann::ordered_json> aside = queue.file().setAsideEntries();
    ASSERT_EQ(aside.size(), 1u);
    // A set-aside record wraps the whole entry under "entry", so its content is not lost.
    EXPECT_EQ(aside[0]["entry"]["id"], "unreadable");
    EXPECT_FALSE(QFileInfo::exists(queueFolder("sent")));
    EXPECT_TRUE(QFileInfo::exists(queueFolder("refused"))) << "kept for the next start";
    EXPECT_TRUE(QFileInfo::exists(queueFolder("thrown")));
}

// Work whose entry could not be put and whose upload failed is held in memory; the holder's
// retry puts the entry once the disk is back, else sends the work, else keeps holding it.
TEST(PendingUploadQueueHoldTest, HeldWorkIsPutOnceTheDiskIsBackOrElseSent) {
    // The first case uses an id whose send would fail, so the work can leave memory only by being
    // queued. In the second the disk stays blocked, so only sending can release it.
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
        // Points to the scheduler used by the context, so it is good only as long as `context`
        // lives.
        ManualDelayScheduler* scheduler = nullptr;
        TestAppContext context(ownedScheduler(scheduler));
        QTemporaryDir folder;
        // A file where the queue's folder should be: no write can land.
        const QString blocked = folder.filePath("data");
        QFile blocker(blocked);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const PendingUploadQueue queue(QDir(blocked).filePath("queue.json"), "id",
                                       appContext().localRecordDamageNotice());
        // The put has to fail first; holding the work is the fallback for exactly that.
        ASSERT_FALSE(queue.put(queueEntry(c.id)));

        queue.holdUnsaved(QStringLiteral("训练"), queueEntry(c.id), &queueSendById);
        EXPECT_TRUE(appContext().unsavedResults().hasPending());
        if (c.diskBack) {
            // The blocking file has to go before a folder can take its name.
            ASSERT_TRUE(QFile::remove(blocked));
            ASSERT_TRUE(QDir().mkpath(blocked));
        }
        // Moves the manual clock to the first retry, so the test does not wait in real time.
        scheduler->advance(UnsavedResults::kFirstRetryDelay);
        // The retry continues through the event loop; a few rounds let it finish before the result
        // is read.
        for (int round = 0; round < 5; ++round) {
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(appContext().unsavedResults().hasPending(), c.stillHeld);
        EXPECT_EQ(queue.file().entries().size(), c.queued);
    }
}

// Replaces the whole session; an empty id stands for nobody signed in.
void queueSignIn(const char* userId) {
    auto session = std::make_shared<FixedNetworkSession>();
    session->setUserId(QString::fromLatin1(userId));
    TestAppContext::current().useNetworkSession(std::move(session));
}

// Keeps the order of the entries, since several tests check the order as well as the content.
std::vector<std::string> queueIds(const std::vector<nlohmann::ordered_json>& entries) {
    std::vector<std::string> ids;
    for (const nlohmann::ordered_json& entry : entries) {
        ids.push_back(entry.at("id").get<std::string>());
    }
    return ids;
}

// Writes raw bytes past the queue's own code, which is how damaged files and old lists are
// produced.
void queueWrite(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Sends after a turn of the event loop, as a real upload does, and records what it sent.
QCoro::Task<bool> queueSlowSend(std::vector<std::string>* sent, nlohmann::ordered_json entry) {
    // The pause makes the send suspend, so a second retry can start while the first is still
    // running. `sent` is a plain pointer and must outlive the coroutine.
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    sent->push_back(entry.at("id").get<std::string>());
    co_return true;
}

// Sends, then signs the next learner in, as a log-out during the retry would.
QCoro::Task<bool> queueSendThenSwitch(std::vector<std::string>* sent,
                                      nlohmann::ordered_json entry) {
    // The id is recorded before the switch, and the send still reports success, so this entry
    // counts as sent although its learner is gone.
    sent->push_back(entry.at("id").get<std::string>());
    queueSignIn("learner-b");
    co_return true;
}

// Wraps 0 in the given number of arrays: two levels give [[0]].
nlohmann::ordered_json queueNested(int levels) {
    nlohmann::ordered_json nested = 0;
    for (int level = 0; level < levels; ++level) {
        nested = nlohmann::ordered_json::array({nested});
    }
    return nested;
}

class PendingUploadFileTest : public ::testing::Test {
protected:
    void SetUp() override { queueSignIn("learner-a"); }

    QString path() const { return folder_.filePath("queue.json"); }
    // Builds a new object for each call over the same path, so no check leans on state held in an
    // earlier object.
    PendingUploadFile file() const {
        return {path(), "id", appContext().localRecordDamageNotice()};
    }

    QTemporaryDir folder_;
};

// Exams with their marks are some hundred kilobytes each: far more of them than one file of the
// reader's size holds are all read back, and no file the queue writes comes near that size.
TEST_F(PendingUploadFileTest, AQueueLargerThanItsReaderTakesIsReadBackWhole) {
    // 50 entries of 400 KiB make about 20 million bytes, which a single list file would have to
    // hold at once.
    const std::string marks(400 * 1024, 'm');
    std::vector<std::string> put;
    for (int n = 0; n < 50; ++n) {
        put.push_back("exam_" + std::to_string(n));
        ASSERT_TRUE(file().put({{"id", put.back()}, {"wordResultJsonString", marks}}));
    }
    // exam_10 must follow exam_9, so the order is that of the puts and not an alphabetical one by
    // id.
    EXPECT_EQ(queueIds(file().entries()), put) << "oldest first";
    QDirIterator files(folder_.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        // Checks each file, in subfolders too, against a sixteenth of the reader's limit.
        EXPECT_LT(files.nextFileInfo().size(), LocalJsonFile::kMaxBytes / 16);
    }
}

TEST_F(PendingUploadFileTest, AnEntryItsReaderWouldRefuseIsNotWrittenAndTheOldOneStays) {
    // The text alone has the reader's full size, so the JSON around it pushes the entry over the
    // limit. The nested value is short but too deep.
    const struct {
        const char* name;
        nlohmann::ordered_json value;
    } cases[] = {
        {"larger than the reader takes",
         std::string(static_cast<std::size_t>(LocalJsonFile::kMaxBytes), 'x')},
        {"nested deeper than the reader takes", queueNested(200)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const nlohmann::ordered_json earlier{{"id", "e1"}, {"value", "earlier"}};
        ASSERT_TRUE(file().put(earlier));
        // The refusal has to come before the stored file is touched; otherwise a failed put would
        // destroy the entry it meant to replace.
        EXPECT_FALSE(file().put({{"id", "e1"}, {"value", c.value}}));
        EXPECT_EQ(file().entries(), std::vector<nlohmann::ordered_json>{earlier});
    }
}

TEST_F(PendingUploadFileTest, ADamagedEntryIsSetAsideAloneAndTheOthersStay) {
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"garbage", "{\"id\": \"b\", \"val"},
        {"empty", ""},
        {"30,000 levels deep", QByteArray(30000, '[') + "0" + QByteArray(30000, ']')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder per case keeps one round's set-aside file out of the next round's count.
        QTemporaryDir folder;
        const PendingUploadFile queue(QDir(folder.path()).filePath("queue.json"), "id",
                                      appContext().localRecordDamageNotice());
        for (const char* id : {"a", "b", "c"}) {
            ASSERT_TRUE(queue.put(queueEntry(id)));
        }
        // The names come oldest first, so index 1 is the file of "b", with intact neighbours on
        // both sides.
        const QString damaged = QDir(queue.entriesFolder()).filePath(queue.entryNames()[1]);
        queueWrite(damaged, c.bytes);

        // Reading is what finds the damage: this call moves the bad file away and returns the
        // others.
        EXPECT_EQ(queueIds(queue.entries()), (std::vector<std::string>{"a", "c"}));
        EXPECT_FALSE(QFileInfo::exists(damaged));
        EXPECT_EQ(QDir(queue.entriesFolder()).entryList({"*.damaged-*"}).size(), 1)
            << "its bytes kept beside the others";
        // A second read must give the same answer, now that the damaged file is no longer among
        // the entries.
        EXPECT_EQ(queueIds(queue.entries()), (std::vector<std::string>{"a", "c"}));
    }
}

// The one list file of earlier versions, and its set-aside list, taken apart at the first use
// in a learner's session: the queued work survives the upgrade.
TEST_F(PendingUploadFileTest, AnEarlierVersionsListIsKeptOneEntryAFileOnceALearnerSignsIn) {
    queueWrite(path(), R"([{"id": "a", "n": 1}, {"id": "b", "n": 2}, {"id": "c", "n": 3}])");
    const QString earlierAside = folder_.filePath("queue.set_aside.json");
    queueWrite(earlierAside, R"([{"entry": {"id": "x"}, "reason": "its files are gone"}])");

    // Without a learner the old list has no owner to give its entries to, so reading must neither
    // show nor move them.
    queueSignIn("");
    EXPECT_TRUE(file().entries().empty());
    EXPECT_TRUE(QFileInfo::exists(path())) << "nobody signed in: the list waits for its learner";

    queueSignIn("learner-a");
    EXPECT_EQ(queueIds(file().entries()), (std::vector<std::string>{"a", "b", "c"}));
    // The content comes over too, not just the ids.
    EXPECT_EQ(file().entries()[1]["n"], 2);
    // The old files must be gone, or the next start would bring back entries already sent or
    // removed.
    EXPECT_FALSE(QFileInfo::exists(path()));
    EXPECT_FALSE(QFileInfo::exists(earlierAside));
    const std::vector<nlohmann::ordered_json> aside = file().setAsideEntries();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0]["entry"]["id"], "x");
    EXPECT_EQ(aside[0]["reason"], "its files are gone");

    // Entries taken from the old list can be removed singly, like any that were put.
    ASSERT_TRUE(file().remove("b"));
    EXPECT_EQ(queueIds(file().entries()), (std::vector<std::string>{"a", "c"}));
}

TEST_F(PendingUploadFileTest, APutReplacesTheEntryOfItsIdInItsPlace) {
    for (const char* id : {"a", "b", "c"}) {
        ASSERT_TRUE(file().put(queueEntry(id)));
    }
    // "a" is put again after "c" but stays first, so marking a training again does not move it to
    // the back.
    ASSERT_TRUE(file().put({{"id", "a"}, {"what", "the same training, marked again"}}));
    const std::vector<nlohmann::ordered_json> entries = file().entries();
    EXPECT_EQ(queueIds(entries), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(entries[0]["what"], "the same training, marked again");
}

TEST_F(PendingUploadQueueTest, AnEntryGoesUpOnlyInItsOwnLearnersSession) {
    queueSignIn("learner-a");
    const QString path = folder_.filePath("learners.json");
    // Each step builds its own queue over the same path, as separate parts of the program would;
    // the current session alone decides what it sees.
    ASSERT_TRUE(PendingUploadQueue(path, "id", appContext().localRecordDamageNotice())
                    .put(queueEntry("a_1")));

    queueSignIn("learner-b");
    std::vector<std::string> sent;
    // The lambda is not a coroutine itself. It passes the address of `sent` to one, so nothing
    // depends on the lambda's captures once it has returned.
    const PendingUploadQueue::Send send = [&sent](nlohmann::ordered_json entry) {
        return queueSlowSend(&sent, std::move(entry));
    };
    EXPECT_TRUE(PendingUploadQueue(path, "id", appContext().localRecordDamageNotice())
                    .file()
                    .entries()
                    .empty());
    ASSERT_TRUE(PendingUploadQueue(path, "id", appContext().localRecordDamageNotice())
                    .put(queueEntry("b_1")));
    // The result is 1 although two entries are on disk, because the one of learner-a is not
    // touched.
    EXPECT_EQ(
        QCoro::waitFor(
            PendingUploadQueue(path, "id", appContext().localRecordDamageNotice()).retryAll(send)),
        1);
    EXPECT_EQ(sent, std::vector<std::string>{"b_1"});

    queueSignIn("learner-a");
    EXPECT_EQ(
        QCoro::waitFor(
            PendingUploadQueue(path, "id", appContext().localRecordDamageNotice()).retryAll(send)),
        1);
    // a_1 waited through the other learner's retry and went up only after its own learner
    // returned.
    EXPECT_EQ(sent, (std::vector<std::string>{"b_1", "a_1"}));
}

TEST_F(PendingUploadQueueTest, ARetryThatOutlivesItsSessionLeavesTheRestForTheLearner) {
    queueSignIn("learner-a");
    const PendingUploadQueue mine(folder_.filePath("learners.json"), "id",
                                  appContext().localRecordDamageNotice());
    for (const char* id : {"a_1", "a_2", "a_3"}) {
        ASSERT_TRUE(mine.put(queueEntry(id)));
    }
    std::vector<std::string> sent;
    // The first send switches the session, so the retry has to check the learner again before
    // taking the next entry. Going on would send a_2 and a_3 under learner-b.
    EXPECT_EQ(QCoro::waitFor(mine.retryAll([&sent](nlohmann::ordered_json entry) {
                  return queueSendThenSwitch(&sent, std::move(entry));
              })),
              1);
    EXPECT_EQ(sent, std::vector<std::string>{"a_1"});
    // The owner signs in again first, because the entries left over are hidden from learner-b.
    queueSignIn("learner-a");
    EXPECT_EQ(queueIds(mine.file().entries()), (std::vector<std::string>{"a_2", "a_3"}));
}

TEST_F(PendingUploadQueueTest, TwoRetriesAtOnceSendEachEntryOnce) {
    for (const char* id : {"r_1", "r_2", "r_3"}) {
        ASSERT_TRUE(queue.put(queueEntry(id)));
    }
    std::vector<std::string> sent;
    const PendingUploadQueue::Send send = [&sent](nlohmann::ordered_json entry) {
        return queueSlowSend(&sent, std::move(entry));
    };
    // Runs at once up to the pause inside the first send, so the next call meets a retry still in
    // progress and joins it.
    auto first = queue.retryAll(send);
    auto second = queue.retryAll(send);
    EXPECT_EQ(QCoro::waitFor(std::move(second)), 3) << "the second gets the first's number";
    EXPECT_EQ(QCoro::waitFor(std::move(first)), 3);
    // Each id appears once and in order; two separate runs would have sent entries twice.
    EXPECT_EQ(sent, (std::vector<std::string>{"r_1", "r_2", "r_3"}));
    EXPECT_TRUE(queue.file().entries().empty());

    // The finished run must not be handed out again: its number was 3, while this retry reports 1.
    ASSERT_TRUE(queue.put(queueEntry("r_4")));
    EXPECT_EQ(QCoro::waitFor(queue.retryAll(send)), 1) << "a retry after it runs anew";
}

}  // namespace
