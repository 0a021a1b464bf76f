#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QFile>
#include <QTest>

#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "framework/task_set.h"
#include "http/network_session.h"
#include "main/app_init.h"
#include "page/exam/wrong_word_retest/wrong_word_result_pending_uploads.h"
#include "page/exam/wrong_word_retest/wrong_word_result_provider.h"
#include "training/wrong_word_retest/wrong_word_result_fixture.h"

namespace {

using ordered_json = nlohmann::ordered_json;

// The word files have "result" in front of their file name and the recording does not. The id is
// the paper id of the first word in the list concerned, which is why the second file carries the
// id of the earlier test. On the server the bucket comes before the key, as in
// /zeltest/zeltest/test_org/resultretest_123_1800000000000.json.
const QString kWordKey = QStringLiteral("zeltest/test_org/resultretest_") + kWwrTestId + ".json";
const QString kLastWordKey =
    QStringLiteral("zeltest/test_org/resultlast_retest_") + kWwrLastTestId + ".json";
const QString kRecordingKey = QStringLiteral("zeltest/test_org/retest_") + kWwrTestId + ".mp3";

// The provider's uploads against the suite's stand-in, as learner "123".
class WrongWordResultUploadTest : public OssStandinSuite {
protected:
    // A new provider container keeps provider state from passing between tests, and the session
    // supplies the user id "123" that the record must carry. The server is reset last, so requests
    // made while the storage client starts are not counted by the tests.
    void SetUp() override {
        ASSERT_TRUE(server->isRunning());
        OssStandinSuite::SetUp();
        globalProvider().setContainer(std::make_shared<ProviderContainer>());
        setupServiceLocator(getIt());
        auto session = std::make_shared<FixedNetworkSession>();
        session->setUserId(QStringLiteral("123"));
        TestAppContext::current().useNetworkSession(session);
        FileUtils::initFileLocalPath();
        ASSERT_TRUE(wwrUseStandinStorage(*server));
        ASSERT_TRUE(server->reset());
    }

    WrongWordResultProvider& provider() {
        return globalProvider().readNotifier(wrongWordResultProvider);
    }

    // Waits for the coroutine to finish, so the requests and pending entries can be checked right
    // after the call.
    void upload(const WrongWord& set) { QCoro::waitFor(provider().uploadWrongWords(set)); }

    int posts() const { return server->requests(kWwrRetestPath).size(); }
    QStringList uploaded() const { return wwrUploadedPaths(*server); }
    // A new object is made for each call, so an entry seen here was kept outside the provider's
    // own memory.
    static std::vector<WrongWordPendingUpload> pending() {
        return WrongWordResultPendingUploads().uploads();
    }
};

// The order matters because the record names the files by address: it is posted last, when they
// can already be fetched.
TEST_F(WrongWordResultUploadTest, TheRecordingBothWordFilesAndTheRecordGoUpInTurn) {
    wwrWriteRecording(kWwrTestId);
    upload(wwrRetestedSet());

    EXPECT_EQ(uploaded(), (QStringList{wwrObjectPath(kRecordingKey), wwrObjectPath(kWordKey),
                                       wwrObjectPath(kLastWordKey)}));
    ASSERT_EQ(posts(), 1);
    EXPECT_TRUE(pending().empty());

    // The body is the record alone, its keys in the service's order.
    const ordered_json body = ordered_json::parse(*wwrBodyOf(*server, kWwrRetestPath));
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{"id", "userId", "testType", "urlPath", "wordResult",
                                        "wordList", "timestamp", "lastWordResult", "testSource"}));
    const std::string base = server->baseUrl().toString().toStdString();
    EXPECT_EQ(body["id"], kWwrTestId.toStdString());
    EXPECT_EQ(body["userId"], "123");
    EXPECT_EQ(body["testType"], "1");
    EXPECT_EQ(body["urlPath"], base + "zeltest/test_org/");
    // The address is the base followed by the key, without the bucket segment that the upload path
    // has.
    EXPECT_EQ(body["wordResult"], base + kWordKey.toStdString());
    EXPECT_EQ(body["wordList"], "吃饭,上山");
    EXPECT_TRUE(body["timestamp"].is_number_integer());
    EXPECT_EQ(body["lastWordResult"], base + kLastWordKey.toStdString());
    EXPECT_EQ(body["testSource"], "pc");
}

// The file body is parsed twice. The first pass gives a string, and parsing that string gives an
// object whose single key, wordResult, holds the words. The first dye tells the two files apart:
// 吃饭 has "20" among the remaining words and "22" in the list from the test before.
TEST_F(WrongWordResultUploadTest, EachWordFileHoldsItsWordsAsOneJsonStringLiteral) {
    upload(wwrRetestedSet());

    struct Case {
        QString key;
        std::vector<std::string> words;
        std::string firstDye;
    } cases[] = {{kWordKey, {"吃饭", "上山"}, "20"},
                 {kLastWordKey, {"吃饭", "上山", "知道"}, "22"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        const std::optional<std::string> body = wwrBodyOf(*server, wwrObjectPath(c.key));
        ASSERT_TRUE(body);
        const ordered_json literal = ordered_json::parse(*body);
        ASSERT_TRUE(literal.is_string());
        const ordered_json content = ordered_json::parse(literal.get<std::string>());
        ASSERT_EQ(content.size(), 1u);
        const ordered_json& words = content.at("wordResult");
        ASSERT_EQ(words.size(), c.words.size());
        for (size_t i = 0; i < words.size(); ++i) {
            EXPECT_EQ(words[i]["w"], c.words[i]);
        }
        std::vector<std::string> keys;
        for (const auto& [key, value] : words[0].items()) {
            keys.push_back(key);
        }
        EXPECT_EQ(keys, (std::vector<std::string>{"co", "d", "e", "p", "rh", "sc", "s", "to", "t",
                                                  "w", "crt"}));
        EXPECT_EQ(words[0]["d"], c.firstDye);
        EXPECT_EQ(words[0]["co"], "90,40");
        EXPECT_EQ(words[0]["sc"], 55.5);
        // The end position is a number and is one past the start, so a word that starts at 0 has 1
        // here.
        EXPECT_EQ(words[0]["e"], 1);
        EXPECT_EQ(words[0]["crt"], "110,100");
    }
}

// A field that is not set keeps its key with a null value, so a word has 11 keys however little is
// known about it. Here `w` is filled and the other ten are null.
TEST_F(WrongWordResultUploadTest, TheShortFormOfAWordWritesMissingFieldsAsNull) {
    DyeWordPin bare;
    bare.word = QStringLiteral("水");
    const ordered_json word = WrongWordResultProvider::dwp2SimplifiedWord(bare);
    EXPECT_EQ(word.size(), 11u);
    EXPECT_EQ(word["w"], "水");
    for (const char* key : {"co", "d", "e", "p", "rh", "sc", "s", "to", "t", "crt"}) {
        EXPECT_TRUE(word[key].is_null()) << key;
    }
    EXPECT_EQ(WrongWordResultProvider::getOssWrongWordJsonFileName("a_1", true),
              "last_retest_a_1.json");
    EXPECT_EQ(WrongWordResultProvider::getOssWrongWordJsonFileName("a_1", false),
              "retest_a_1.json");
    EXPECT_EQ(WrongWordResultProvider::getOssWrongWordMp3FileName("a_1", "mp3"), "retest_a_1.mp3");
}

// A missing recording is not a failure: it is left out, the record is still posted and nothing is
// kept for a retry. A recording that exists but is refused does hold the record back.
TEST_F(WrongWordResultUploadTest, WithoutALocalRecordingTheWordFilesAndTheRecordStillGo) {
    // No recording, and one whose extension the recorder never writes.
    for (const QString& extension : {QStringLiteral("mp3"), QStringLiteral("../mp3")}) {
        SCOPED_TRACE(extension.toStdString());
        ASSERT_TRUE(server->reset());
        WrongWord set = wwrRetestedSet();
        set.auFormat1 = extension;
        upload(set);
        EXPECT_EQ(uploaded(), (QStringList{wwrObjectPath(kWordKey), wwrObjectPath(kLastWordKey)}));
        EXPECT_EQ(posts(), 1);
        EXPECT_TRUE(pending().empty());
    }
}

// These sets are dropped and not kept, since a retry could not supply what they lack. The
// recording is written for each case and would be the first file to go, so an empty upload list
// shows that the set is checked before anything is sent.
TEST_F(WrongWordResultUploadTest, SetsWithoutWhatTheUploadNeedsSendNothing) {
    const auto withRemaining = [](std::vector<DyeWordPin> marks) {
        WrongWord set = wwrRetestedSet();
        set.setRemainingWordList(marks);
        return set;
    };
    DyeWordPin noPaper = wwrMark("吃饭", "chī,fàn", "20", kWwrTestId, 0);
    noPaper.paperId.reset();
    // The id becomes part of file names and keys, so this one would give "retest_../123.json", a
    // path with a parent step in it.
    DyeWordPin climbing = wwrMark("吃饭", "chī,fàn", "20", QStringLiteral("../123"), 0);
    WrongWord noLast = wwrRetestedSet();
    noLast.setRemainingWordLastList({});
    WrongWord lastWithoutPaper = wwrRetestedSet();
    DyeWordPin lastNoPaper = wwrMark("吃饭", "chī,fàn", "22", kWwrLastTestId, 0);
    lastNoPaper.paperId.reset();
    lastWithoutPaper.setRemainingWordLastList({lastNoPaper});
    struct Case {
        const char* name;
        WrongWord set;
    } cases[] = {
        {"no remaining words", withRemaining({})},
        {"no words the test before left", noLast},
        {"a first remaining word without paper", withRemaining({noPaper})},
        {"an id that would climb out of the folder", withRemaining({climbing})},
        {"a first word the test before left without paper", lastWithoutPaper},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wwrWriteRecording(kWwrTestId);
        upload(c.set);
        EXPECT_TRUE(uploaded().isEmpty());
        EXPECT_EQ(posts(), 0);
        EXPECT_TRUE(pending().empty());
    }
}

TEST_F(WrongWordResultUploadTest, AFileThatDoesNotGoUpHoldsBackTheRecordUntilTheRetry) {
    for (const QString& failing : {kRecordingKey, kWordKey, kLastWordKey}) {
        SCOPED_TRACE(failing.toStdString());
        ASSERT_TRUE(server->reset());
        const QString recording = wwrWriteRecording(kWwrTestId);
        // The first two requests for this path are refused and later ones go through, which lets
        // the retry below succeed.
        ASSERT_TRUE(
            server->script(StandinServer::Script(wwrObjectPath(failing)).status(403).times(2)));
        upload(wwrRetestedSet());

        EXPECT_EQ(posts(), 0);
        const std::vector<WrongWordPendingUpload> waiting = pending();
        ASSERT_EQ(waiting.size(), 1u);
        EXPECT_EQ(waiting.front().id, kWwrTestId);

        // The next test's recording takes the same name: the retry sends the kept copy.
        ASSERT_TRUE(QFile::remove(recording));
        // The result is the number of waiting uploads that went through, here the single one. When
        // the recording was the refused file, its bytes have to come from the kept copy, because
        // the local file was removed just before.
        EXPECT_EQ(QCoro::waitFor(provider().retryPendingUploads()), 1);
        EXPECT_EQ(posts(), 1);
        EXPECT_EQ(fetchPublicObject(OssUtils::publicUrl(kRecordingKey)).body,
                  QByteArray("ID3 retest recording"));
        EXPECT_TRUE(pending().empty());
    }
}

// The refusal is a code in the reply body and not an HTTP status, so the provider has to read the
// reply to know that the record was not accepted.
TEST_F(WrongWordResultUploadTest, ARefusedRecordWaitsAndGoesWithTheNextUpload) {
    ASSERT_TRUE(server->script(
        StandinServer::Script(kWwrRetestPath).body(R"({"code": 500, "msg": "refused"})")));
    upload(wwrRetestedSet());
    ASSERT_EQ(posts(), 1);
    ASSERT_EQ(pending().size(), 1u);
    const int64_t firstTimestamp = pending().front().timestamp;

    // The next test's upload sends the waiting record first, unchanged, then its own.
    const QString nextId = QStringLiteral("123_1800000500000");
    WrongWord next = wwrRetestedSet(5);
    next.setRemainingWordList({wwrMark("吃饭", "chī,fàn", "20", nextId, 0)});
    upload(next);

    const QJsonArray posted = server->requests(kWwrRetestPath);
    // One refused post, the same record again, and then the new one, so the resent record is at
    // index 1 and the new one at index 2.
    ASSERT_EQ(posted.size(), 3);
    const ordered_json retried =
        ordered_json::parse(posted[1].toObject()["body"].toString().toStdString());
    EXPECT_EQ(retried["id"], kWwrTestId.toStdString());
    // The record keeps the time of its first attempt and is not stamped anew when it is sent
    // again.
    EXPECT_EQ(retried["timestamp"], firstTimestamp);
    const ordered_json own =
        ordered_json::parse(posted[2].toObject()["body"].toString().toStdString());
    EXPECT_EQ(own["id"], nextId.toStdString());
    EXPECT_EQ(own["wordList"], "吃饭");
    EXPECT_TRUE(pending().empty());
}

}  // namespace
