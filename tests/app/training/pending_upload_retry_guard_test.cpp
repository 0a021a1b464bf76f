#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "http/network_session.h"
#include "page/exam/basic_train/basic_train_pending_uploads.h"
#include "page/exam/wrong_word_retest/wrong_word_result_pending_uploads.h"
#include "page/exam/wrong_word_retest/wrong_word_result_provider.h"
#include "page/sentence_800/sentence_learning/sentence_round_pending_uploads.h"
#include "page/sentence_800/sentence_learning/sentence_round_submission.h"
#include "support/kill_child.h"
#include "training/wrong_word_retest/wrong_word_result_fixture.h"
#include "utils/pending_upload_queue.h"

namespace {

// The part before the underscore is the user id the first test signs in with.
const QString kRetryGuardPaperId = QStringLiteral("123_1800000000300");
const QByteArray kRetryGuardOutsideBytes("ID3 another account's file");

// Opens the queue by its file name, and BasicTrainPendingUploads::retryAll() then finds what a
// test puts here because both work on the same file on disk.
PendingUploadQueue retryGuardTrainingQueue() {
    return PendingUploadQueue::besidePreferences(QStringLiteral("basic_train_pending_uploads.json"),
                                                 "paperId");
}

// The last segment, 123_1800000000300_0.mp3, doubles as the file's name in the work folder; the
// first test cuts it out of the key.
QString retryGuardRecordingKey() {
    return QStringLiteral("zeltest/train/result/") + kRetryGuardPaperId + QStringLiteral("_0.mp3");
}

// Written as plain JSON instead of through BasicTrainPendingUpload::toJson(), so a case can give
// any field a value the program would not write. wordsJson is a string that holds JSON, not a
// nested object.
nlohmann::ordered_json retryGuardTraining(nlohmann::ordered_json recordings) {
    return {{"paperId", kRetryGuardPaperId.toStdString()},
            {"wordsKey",
             ("zeltest/train/result/kt_90.0_" + kRetryGuardPaperId + ".json").toStdString()},
            {"wordsJson", R"({"wordsList":[]})"},
            {"paperForm", {{"wid", kRetryGuardPaperId.toStdString()}, {"trainType", 1}}},
            {"recordings", std::move(recordings)}};
}

// array() is called by name so that the braces give a list of one object, the shape the recordings
// field has.
nlohmann::ordered_json retryGuardRecording(const QString& key, const QString& file) {
    return nlohmann::ordered_json::array(
        {{{"key", key.toStdString()}, {"file", file.toStdString()}, {"stamp", "s1"}}});
}

// A finished intensive run the program was closed on before it joined its one reading.
nlohmann::ordered_json retryGuardUnjoined(const char* reading) {
    // The entry is first built from a proper run, one mark for one reading, and the reading's name
    // is replaced only in the finished JSON. The rest is thus what toJson() writes, and the name
    // reaches the queue exactly as the case spelled it.
    BasicTrainPendingUpload upload;
    upload.paperId = kRetryGuardPaperId;
    BasicTrainUnjoined run;
    run.paper.id = kRetryGuardPaperId;
    run.marks.emplace_back();
    run.readings << QStringLiteral("reading_0.pcm");
    upload.unjoined = std::move(run);
    nlohmann::ordered_json entry = upload.toJson();
    entry["unjoined"]["readings"][0] = reading;
    return entry;
}

// False when the file can't be opened or fewer bytes went in than given. WriteOnly empties a file
// that is already there, and the QFile closes, and so flushes, as the function returns.
bool retryGuardWrite(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What the queue's retry may send: only what the program put in an entry's own work folder,
// under keys of the program's own form.
class PendingUploadRetryGuardTest : public KillTestSuite {
protected:
    void SetUp() override {
        KillTestSuite::SetUp();
        killTestStartProgram();
        ASSERT_TRUE(outside_.isValid());
        ASSERT_TRUE(retryGuardWrite(outside(), kRetryGuardOutsideBytes));
    }

    QString outside() const { return outside_.filePath(QStringLiteral("secret.mp3")); }
    // The result is dereferenced unchecked, so the paper id has to be one the queue gives a folder
    // for.
    QString workFolder() const { return *retryGuardTrainingQueue().workFolder(kRetryGuardPaperId); }

    // Nothing reached storage or a records service.
    void expectNothingSent() const {
        // Requests elsewhere are let through, so a paper or sign-in read made during the retry
        // does not fail the check; what counts is a path in the bucket or one of the three record
        // endpoints.
        for (const QJsonValue& request : server->requests()) {
            const QString path = request.toObject()["path"].toString();
            EXPECT_FALSE(path.startsWith(QStringLiteral("/zeltest/")) ||
                         path.contains(QStringLiteral("saveScore")) ||
                         path.contains(QStringLiteral("retest.do")) ||
                         path.contains(QStringLiteral("finishRound")))
                << path.toStdString();
        }
    }

    TestAppContext context_;
    // Has to live as long as the test, since planted links point into it; its folder is deleted
    // with the fixture.
    QTemporaryDir outside_;
};

TEST_F(PendingUploadRetryGuardTest, ATrainingEntryNamingAnythingButItsOwnFilesIsSetAside) {
    // Signed in, as every retry is: a queued run's paper is read for its learner.
    auto session = std::make_shared<FixedNetworkSession>();
    session->setUserId(QStringLiteral("123"));
    context_.useNetworkSession(session);
    const QString key = retryGuardRecordingKey();
    const QString name = key.section(u'/', -1);
    // The entry is a function so that planting happens inside the loop, right before the entry is
    // queued. Several cases plant under the same name in the same work folder, which is cleared
    // after each pass; planting them all up front would make them collide.
    struct Case {
        const char* name;
        std::function<nlohmann::ordered_json()> entry;  // after planting what it needs
        bool sent;
    };
    // The first case is the control: same key and file name as the link cases, but a plain file of
    // the entry's own, and it is sent. The refusals after it therefore come from the file or key
    // and not from the general shape of the entry.
    const std::vector<Case> cases{
        {"its own kept recording",
         [&] {
             retryGuardTrainingQueue().makeWorkFolder(kRetryGuardPaperId);
             retryGuardWrite(QDir(workFolder()).filePath(name), "ID3 the group");
             return retryGuardTraining(retryGuardRecording(key, name));
         },
         true},
        {"an absolute path",
         [&] { return retryGuardTraining(retryGuardRecording(key, outside())); }, false},
        {"a path above the work folder",
         [&] {
             // relativeFilePath() spells the outside file as a run of ../ steps from the work
             // folder, so joining the name to the folder really leads to an existing file.
             retryGuardTrainingQueue().makeWorkFolder(kRetryGuardPaperId);
             return retryGuardTraining(
                 retryGuardRecording(key, QDir(workFolder()).relativeFilePath(outside())));
         },
         false},
        {"a link in the work folder",
         [&] {
             retryGuardTrainingQueue().makeWorkFolder(kRetryGuardPaperId);
             // The target comes first and the link's own path second. The entry reads the same as
             // in the control case; only the kind of file behind the name differs.
             QFile::link(outside(), QDir(workFolder()).filePath(name));
             return retryGuardTraining(retryGuardRecording(key, name));
         },
         false},
        {"a work folder that is a link",
         [&] {
             retryGuardTrainingQueue().makeWorkFolder(kRetryGuardPaperId);
             // The folder is made and then removed so that its parents exist, and a link to the
             // outside folder takes its place. The copy under the expected name means a plain file
             // is found there, so the link one level up is the only thing out of order.
             QDir(workFolder()).removeRecursively();
             QFile::copy(outside(), outside_.filePath(name));
             QFile::link(outside_.path(), workFolder());
             return retryGuardTraining(retryGuardRecording(key, name));
         },
         false},
        {"a recording key out of the bucket",
         [&] {
             retryGuardTrainingQueue().makeWorkFolder(kRetryGuardPaperId);
             // The file is a plain one in the work folder, which leaves the key as the only ground
             // for refusal.
             retryGuardWrite(QDir(workFolder()).filePath("owned.json"), "{}");
             return retryGuardTraining(
                 retryGuardRecording("../../../other_bucket/owned.json", "owned.json"));
         },
         false},
        {"a words key out of the results",
         [&] {
             nlohmann::ordered_json entry = retryGuardTraining(nlohmann::ordered_json::array());
             // The key opens with the proper zeltest/train/result/ and then climbs three levels,
             // ending at other_bucket/owned.json; looking at the prefix alone would accept it.
             // With no recordings in the entry, nothing else can stop it.
             entry["wordsKey"] = "zeltest/train/result/../../../other_bucket/owned.json";
             return entry;
         },
         false},
        {"an unjoined reading above the work folder",
         [&] {
             retryGuardTrainingQueue().makeWorkFolder(kRetryGuardPaperId);
             return retryGuardUnjoined("../../secret.mp3");
         },
         false},
        {"an unjoined reading at a file address",
         [&] { return retryGuardUnjoined("file:///etc/passwd"); }, false},
        {"an unjoined reading that is a link in the work folder",
         [&] {
             retryGuardTrainingQueue().makeWorkFolder(kRetryGuardPaperId);
             QFile::link(outside(), QDir(workFolder()).filePath("reading_0.pcm"));
             return retryGuardUnjoined("reading_0.pcm");
         },
         false},
        {"the old form naming a file outside",
         [&] {
             nlohmann::ordered_json entry = retryGuardTraining(nlohmann::ordered_json::array());
             // The old form has one audioKey and audioPath in place of the recordings list, so the
             // list is erased. The key is a proper one and only the path leads outside.
             entry.erase("recordings");
             entry["audioKey"] = key.toStdString();
             entry["audioPath"] = outside().toStdString();
             return entry;
         },
         false},
    };
    const PendingUploadQueue queue = retryGuardTrainingQueue();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server->reset());
        // Set-aside entries pile up from case to case, so the check is on the difference: a
        // refused case that begins with 1 must end with 2, and the control must leave the number
        // alone.
        const size_t setAsideBefore = queue.file().setAsideEntries().size();
        // The queue itself takes the entry; the refusal is expected from the retry.
        ASSERT_TRUE(queue.put(c.entry()));

        EXPECT_EQ(QCoro::waitFor(BasicTrainPendingUploads::retryAll()), c.sent ? 1 : 0);

        EXPECT_TRUE(queue.file().entries().empty()) << "sent or set aside, never retried again";
        EXPECT_EQ(queue.file().setAsideEntries().size(), setAsideBefore + (c.sent ? 0 : 1));
        if (c.sent) {
            EXPECT_EQ(fetchPublicObject(OssUtils::publicUrl(key)).body,
                      QByteArray("ID3 the group"));
        } else {
            expectNothingSent();
        }
        // A file that was removed has size 0, so this notices both deletion and emptying, for
        // instance by a cleanup that followed a link.
        EXPECT_EQ(QFile(outside()).size(), kRetryGuardOutsideBytes.size()) << "left as it was";
        // A link is removed as a file. removeRecursively() on a path that is a link would empty
        // the folder it points to, and with it the outside file the later cases need.
        QFileInfo(workFolder()).isSymLink() ? QFile::remove(workFolder())
                                            : QDir(workFolder()).removeRecursively();
    }
}

TEST_F(PendingUploadRetryGuardTest, RetestAndRoundRetriesSendNoLinkInPlaceOfTheirKeptFiles) {
    const QString practiceId = QStringLiteral("sentence_123_1714962600000");
    const PendingUploadQueue rounds = SentenceRoundPendingUploads::queue();
    // The queue is kept by value, because the object that hands it out is gone at the end of this
    // statement.
    const PendingUploadQueue retests = WrongWordResultPendingUploads().queue();
    struct Case {
        const char* name;
        // A reference, so the two queues above have to outlive the list of cases.
        const PendingUploadQueue& queue;
        QString id;
        QString keptName;  // planted as a link to the other account's file
        nlohmann::ordered_json entry;
    };
    // Used by both cases of a joined round; they differ only in which of the two kept files is a
    // link.
    SentenceRoundPendingUpload round;
    round.request.practiceId = practiceId;
    round.recorded = true;
    WrongWordPendingUpload retest{kWwrTestId, 1800000000000, wwrRetestedSet(), QString()};
    const QString retestName = kWwrTestId + QStringLiteral(".mp3");
    // The entry names a path inside its own work folder, and the link is planted at that very path
    // later, in the loop.
    retest.recordingPath = *retests.workFolder(kWwrTestId) + u'/' + retestName;
    // A round the program was closed on before it joined its one reading.
    SentenceRoundPendingUpload unjoined;
    unjoined.request.practiceId = practiceId;
    sentence800::SentencePracticeSentenceResult reading;
    reading.sentenceNumber = QStringLiteral("1");
    reading.audioPath = *rounds.workFolder(practiceId) + QStringLiteral("/reading_0.mp3");
    unjoined.unjoined.emplace({reading});
    // The path is changed after toJson(), so it is queued as spelled here. This entry no longer
    // names the reading_0.mp3 that is planted for it.
    nlohmann::ordered_json climbing = unjoined.toJson();
    climbing["unjoined"][0]["audioPath"] = "../../outside.mp3";
    const std::vector<Case> cases{
        {"a retest recording", retests, kWwrTestId, retestName, retest.toJson()},
        {"a round's joined recording", rounds, practiceId, practiceId + ".mp3", round.toJson()},
        {"a round's summary", rounds, practiceId, practiceId + ".json", round.toJson()},
        {"a round's unjoined reading", rounds, practiceId, "reading_0.mp3", unjoined.toJson()},
        {"a round's reading named outside its folder", rounds, practiceId, "reading_0.mp3",
         climbing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server->reset());
        const QString folder = *c.queue.makeWorkFolder(c.id, true);
        // The round's other file is its own, so that only the link stops it.
        for (const QString& own : {practiceId + ".mp3", practiceId + ".json"}) {
            if (c.id == practiceId && own != c.keptName) {
                ASSERT_TRUE(retryGuardWrite(QDir(folder).filePath(own), "{}"));
            }
        }
        ASSERT_TRUE(QFile::link(outside(), QDir(folder).filePath(c.keptName)));
        const size_t setAsideBefore = c.queue.file().setAsideEntries().size();
        ASSERT_TRUE(c.queue.put(c.entry));

        // The id also tells the flows apart: each round case uses practiceId, and the retest has
        // an id of its own.
        if (c.id == practiceId) {
            EXPECT_EQ(QCoro::waitFor(SentenceRoundSubmission::retryAll()), 0);
        } else {
            // The provider starts from an empty model, so what it retries can come only from the
            // queue.
            WrongWordResultProvider provider{WrongWordResultModel{}};
            EXPECT_EQ(QCoro::waitFor(provider.retryPendingUploads()), 0);
        }

        EXPECT_TRUE(c.queue.file().entries().empty());
        EXPECT_EQ(c.queue.file().setAsideEntries().size(), setAsideBefore + 1);
        expectNothingSent();
        // Links inside the folder are removed without touching their targets. The folder has to be
        // cleared because two cases in a row plant reading_0.mp3, and QFile::link() fails on a
        // name already taken.
        QDir(folder).removeRecursively();
    }
}

}  // namespace
