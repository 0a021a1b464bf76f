/*
 * Pins down how the chapter lock is stored and read back, using an in-memory store that keeps JSON
 * text. Some tests lock through the service and check the loaded value or the exact text; others
 * plant text under the key and check what load makes of it.
 */
#include <gtest/gtest.h>

#include <QHash>
#include <nlohmann/json.hpp>

#include "utils/lock_service.h"
#include "utils/preference_object_store.h"

namespace {

using Json = nlohmann::ordered_json;

// Keeps objects as JSON text, the way the preference store does.
class TextPreferenceStore : public PreferenceObjectStore {
public:
    // QHash gives an empty string for an absent key, so a missing entry and an empty one both read
    // as nothing stored.
    std::optional<Json> getObject(const QString& key) const override {
        const QString text = texts.value(key);
        if (text.isEmpty()) {
            return std::nullopt;
        }
        return Json::parse(text.toStdString());
    }
    // The ordered JSON type dumps members in insertion order, which lets the tests compare whole
    // strings.
    void putObject(const QString& key, const Json& object) override {
        texts.insert(key, QString::fromStdString(object.dump()));
    }

    QHash<QString, QString> texts;
};

// An index of -1 means no chapter; 0 is a real one, as the lock on index 0 below shows.
const LockConfig kUnlocked{false, -1, "", -1};

class ChapterLockTest : public ::testing::Test {
protected:
    // Must stay above the lock, which is built from it: members are initialised in order of
    // declaration.
    TextPreferenceStore store;
    LockService lock{store};
};

TEST_F(ChapterLockTest, NothingStoredReadsAsUnlocked) {
    EXPECT_EQ(lock.load(), kUnlocked);
    store.texts.insert("examLockConfig", "{}");
    EXPECT_EQ(lock.load(), kUnlocked);
}

TEST_F(ChapterLockTest, EachLockPinsOnePaperAndLeavesTheOthersUnlocked) {
    lock.lockDefaultChapter(2);
    EXPECT_EQ(lock.load(), (LockConfig{true, 2, "", -1}));
    lock.lockRegionChapter("广东-3");
    EXPECT_EQ(lock.load(), (LockConfig{true, -1, "广东-3", -1}));
    lock.lockDuXueChapter(0);
    EXPECT_EQ(lock.load(), (LockConfig{true, -1, "", 0}));
    EXPECT_EQ(
        store.texts.value("examLockConfig"),
        R"({"isLocked":true,"defaultChapterIndex":-1,"regionChapterId":"","duXueChapterIndex":0})");
}

TEST_F(ChapterLockTest, UnlockStoresTheFullUnlockedRecord) {
    lock.lockDefaultChapter(4);
    lock.unlock();
    EXPECT_EQ(
        store.texts.value("examLockConfig"),
        R"({"isLocked":false,"defaultChapterIndex":-1,"regionChapterId":"","duXueChapterIndex":-1})");
}

TEST_F(ChapterLockTest, AllInstancesShareTheStoredLock) {
    LockService other(store);
    other.lockDefaultChapter(1);
    EXPECT_EQ(lock.load(), (LockConfig{true, 1, "", -1}));
}

TEST_F(ChapterLockTest, MissingKeysTakeTheirUnlockedValues) {
    store.texts.insert("examLockConfig", R"({"isLocked": true, "regionChapterId": "r1"})");
    EXPECT_EQ(lock.load(), (LockConfig{true, -1, "r1", -1}));
}

// Gives each key one value of a wrong type; 1 does not pass for true, nor 1.5 for an index.
TEST_F(ChapterLockTest, AValueOfTheWrongTypeIsAnError) {
    for (const char* stored : {R"({"defaultChapterIndex": "1"})", R"({"isLocked": 1})",
                               R"({"regionChapterId": 3})", R"({"duXueChapterIndex": 1.5})"}) {
        store.texts.insert("examLockConfig", stored);
        EXPECT_THROW(lock.load(), std::invalid_argument) << stored;
    }
}

}  // namespace
