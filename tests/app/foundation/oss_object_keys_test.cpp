/*
 * Pins the exact object keys that the OssObjectKeys builders return, and the inputs for which they
 * return std::nullopt instead. The table kKeyCases wraps each builder listed there as a function
 * of the id alone; one test feeds it a plain id and another a list of hostile ones, so a new row
 * gets both checks. The later tests vary what the table holds fixed: part numbers, extensions,
 * scores, device folders and ready-made keys.
 */
#include <gtest/gtest.h>

#include <functional>

#include "utils/oss_object_keys.h"

namespace {

using KeyBuilder = std::function<std::optional<QString>(const QString& id)>;

// Arguments other than the id are fixed inside the lambda, so the tests can call builders of
// different signatures in the same way.
struct KeyCase {
    const char* name;
    KeyBuilder build;
    const char* keyOfId42;  // the key for the id "p42"
};

// The fixed arguments show up in the expected keys: part 3 becomes "topic", part 2 becomes
// "article", the score 85 becomes "85.0" and 72.25 becomes "72.3".
const KeyCase kKeyCases[] = {
    {"exam topic recording",
     [](const QString& id) { return OssObjectKeys::examPartRecording(id, 3, "wav"); },
     "zeltest/test_org/p42_topic.wav"},
    {"exam result", [](const QString& id) { return OssObjectKeys::examResult(85, id); },
     "zeltest/test_org/result/kt_85.0_p42.json"},
    {"exam topic recognition", OssObjectKeys::examTopicRecognition,
     "zeltest/test_org/result/p42_topic_recognition.json"},
    {"course test recording",
     [](const QString& id) { return OssObjectKeys::courseTestRecording(id, 2); },
     "zeltest/test_org_bc/p42_article.mp3"},
    {"course test result",
     [](const QString& id) { return OssObjectKeys::courseTestResult(72.25, id); },
     "zeltest/test_org_bc/result/kt_72.3_p42.json"},
    {"training recording", OssObjectKeys::trainingRecording, "zeltest/train/result/p42.mp3"},
    {"practice word list", OssObjectKeys::practiceWordList,
     "zeltest/train/word_score/p42_words_desktop.json"},
    {"retest result",
     [](const QString& id) { return OssObjectKeys::wrongWordRetestResult(id, false); },
     "zeltest/test_org/resultretest_p42.json"},
    {"last retest result",
     [](const QString& id) { return OssObjectKeys::wrongWordRetestResult(id, true); },
     "zeltest/test_org/resultlast_retest_p42.json"},
    {"retest recording",
     [](const QString& id) { return OssObjectKeys::wrongWordRetestRecording(id, "mp3"); },
     "zeltest/test_org/retest_p42.mp3"},
    {"log file", [](const QString& id) { return OssObjectKeys::logFile("PC1", id); },
     "zeltest/test_org/windows_logs/PC1/p42"},
};

TEST(OssObjectKeysTest, KeysFollowTheirFeaturesLayout) {
    for (const KeyCase& c : kKeyCases) {
        // A builder returns an optional; comparing it whole makes a refusal fail the check without
        // being dereferenced.
        EXPECT_EQ(c.build("p42"), QString(c.keyOfId42)) << c.name;
    }
}

TEST(OssObjectKeysTest, HostileIdsAreRefused) {
    // An id becomes part of a single path segment, so separators, dot names, a colon and the empty
    // id must all give no key.
    const char* const hostile[] = {"", ".", "..", "../../etc", "a/b", "a\\b", "c:x"};
    for (const KeyCase& c : kKeyCases) {
        for (const char* id : hostile) {
            EXPECT_EQ(c.build(QString::fromLatin1(id)), std::nullopt) << c.name << " " << id;
        }
    }
    // A zero character would end the C strings of the table above, leaving the acceptable id "a",
    // so this id is put together from a QChar.
    const QString withNul = QStringLiteral("a") + QChar(0) + "b";
    EXPECT_EQ(OssObjectKeys::examResult(1, withNul), std::nullopt);
}

TEST(OssObjectKeysTest, PartsAndExtensionsAreChecked) {
    // Parts run from 0 to 3; 4 and -1 are the nearest values outside on either side. Extensions
    // are held to the same rule against separators as ids.
    EXPECT_EQ(OssObjectKeys::examPartRecording("p", 0, "mp3"), "zeltest/test_org/p_word.mp3");
    EXPECT_EQ(OssObjectKeys::examPartRecording("p", 1, "mp3"), "zeltest/test_org/p_term.mp3");
    EXPECT_EQ(OssObjectKeys::examPartRecording("p", 4, "mp3"), std::nullopt);
    EXPECT_EQ(OssObjectKeys::courseTestRecording("p", -1), std::nullopt);
    EXPECT_EQ(OssObjectKeys::examPartRecording("p", 0, "../mp3"), std::nullopt);
    EXPECT_EQ(OssObjectKeys::wrongWordRetestRecording("n", "a/b"), std::nullopt);
}

TEST(OssObjectKeysTest, ScoresCarryOneDecimal) {
    // 85.25 is exact in binary, a true tie, and must round up to 85.3; 99.94 rounds down to 99.9,
    // and whole scores still show their ".0".
    const std::pair<double, const char*> cases[] = {
        {85, "kt_85.0_p"}, {85.25, "kt_85.3_p"}, {0, "kt_0.0_p"}, {99.94, "kt_99.9_p"}};
    for (const auto& [score, name] : cases) {
        EXPECT_EQ(OssObjectKeys::examResult(score, "p"),
                  QStringLiteral("zeltest/test_org/result/") + name + ".json")
            << score;
    }
}

TEST(OssObjectKeysTest, LogKeysAllowAMissingDeviceFolderOnly) {
    // An empty device name leaves its segment empty, hence the double slash; a device name of ".."
    // or an empty file name gives no key.
    EXPECT_EQ(OssObjectKeys::logFile("", "log_1.txt"), "zeltest/test_org/windows_logs//log_1.txt");
    EXPECT_EQ(OssObjectKeys::logFile("..", "log_1.txt"), std::nullopt);
    EXPECT_EQ(OssObjectKeys::logFile("PC", ""), std::nullopt);
}

TEST(OssObjectKeysTest, TrainingResultFilesStayDirectlyUnderTheResultFolder) {
    EXPECT_EQ(OssObjectKeys::trainingResultFile("zeltest/train/result/w1.json"),
              "zeltest/train/result/w1.json");
    // This key has the right prefix but would resolve to zeltest/train/x.json, so a check of the
    // prefix alone is not enough.
    EXPECT_EQ(OssObjectKeys::trainingResultFile("zeltest/train/result/../x.json"), std::nullopt);
    EXPECT_EQ(OssObjectKeys::trainingResultFile("zeltest/other/w1.json"), std::nullopt);
    EXPECT_EQ(OssObjectKeys::trainingResultFile("zeltest/train/result/"), std::nullopt);
}

TEST(OssObjectKeysTest, OnlyKeysInsideTheBucketArePlain) {
    // The double slash has to pass because log keys without a device contain one. Leading slashes,
    // "." and ".." segments, backslashes and line breaks must not.
    const struct {
        const char* key;
        bool plain;
    } cases[] = {
        {"zeltest/train/result/123_0.mp3", true},
        {"zeltest/test_org/windows_logs//log_1.txt", true},
        {"", false},
        {"/zeltest/train/result/x.mp3", false},
        {"../../../other_bucket/owned.json", false},
        {"zeltest/train/result/../../other.json", false},
        {"zeltest/./x.json", false},
        {"zeltest\\..\\x.json", false},
        {"zeltest/train/result/x\nHost: y", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OssObjectKeys::isPlainKey(QString::fromUtf8(c.key)), c.plain) << c.key;
    }
}

}  // namespace
