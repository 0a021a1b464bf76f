/*
 * Checks the lock that pins the exam choice to one paper, and the reading and writing of region
 * data. LockService keeps a single LockConfig record under one key of a preference store, replaced
 * here by a map of JSON texts so the exact stored text can be compared. The region tests check
 * which keys are required and in which order they are written.
 */
#include <gtest/gtest.h>

#include <QHash>
#include <nlohmann/json.hpp>

#include "entity/region_data.h"
#include "generated/json/base/json_convert.h"
#include "utils/lock_service.h"
#include "utils/preference_object_store.h"

namespace {

using Json = nlohmann::ordered_json;

// Keeps objects as JSON text, the way the preference store does.
class TextPreferenceStore : public PreferenceObjectStore {
public:
    // A key that was never written gives an empty text, which counts as nothing stored.
    std::optional<Json> getObject(const QString& key) const override {
        const QString text = texts.value(key);
        if (text.isEmpty()) {
            return std::nullopt;
        }
        return Json::parse(text.toStdString());
    }
    // Ordered JSON keeps the keys as they were inserted, which the comparisons with whole texts
    // below rely on.
    void putObject(const QString& key, const Json& object) override {
        texts.insert(key, QString::fromStdString(object.dump()));
    }

    QHash<QString, QString> texts;
};

// An index of -1 and an empty id mean no paper. Zero cannot serve for that, since it is a valid
// index, as lockDuXueChapter(0) shows.
const LockConfig kUnlocked{false, -1, "", -1};

class ChapterLockTest : public ::testing::Test {
protected:
    TextPreferenceStore store;
    // Declared after the store because members are built in that order and the service works on
    // the store.
    LockService lock{store};
};

TEST_F(ChapterLockTest, NothingStoredReadsAsUnlocked) {
    EXPECT_EQ(lock.load(), kUnlocked);
    // An empty object counts the same as nothing stored.
    store.texts.insert("examLockConfig", "{}");
    EXPECT_EQ(lock.load(), kUnlocked);
}

// Each lock call writes a whole new record, so the paper pinned before is released: after the
// region lock, index 2 is back to -1.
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
    // Unlocking overwrites the record and does not remove the key; the old index 4 must be gone
    // from it.
    lock.unlock();
    EXPECT_EQ(
        store.texts.value("examLockConfig"),
        R"({"isLocked":false,"defaultChapterIndex":-1,"regionChapterId":"","duXueChapterIndex":-1})");
}

TEST_F(ChapterLockTest, AllInstancesShareTheStoredLock) {
    // The lock lives in the store, so a second service on the same store changes what the first
    // one loads.
    LockService other(store);
    other.lockDefaultChapter(1);
    EXPECT_EQ(lock.load(), (LockConfig{true, 1, "", -1}));
}

TEST_F(ChapterLockTest, MissingKeysTakeTheirUnlockedValues) {
    store.texts.insert("examLockConfig", R"({"isLocked": true, "regionChapterId": "r1"})");
    EXPECT_EQ(lock.load(), (LockConfig{true, -1, "r1", -1}));
}

TEST_F(ChapterLockTest, AValueOfTheWrongTypeIsAnError) {
    // A missing key takes its default, but a present one must have the right type: text for a
    // number, a number for a flag and a fraction for an index all throw.
    for (const char* stored : {R"({"defaultChapterIndex": "1"})", R"({"isLocked": 1})",
                               R"({"regionChapterId": 3})", R"({"duXueChapterIndex": 1.5})"}) {
        store.texts.insert("examLockConfig", stored);
        EXPECT_THROW(lock.load(), std::invalid_argument) << stored;
    }
}

TEST(LockConfigTest, OnlyALockedTwoPieceRegionIdGivesRegionInfo) {
    using Info = std::optional<std::pair<QString, int>>;
    struct RegionCase {
        LockConfig lock;
        bool regionLocked;
        Info info;
    };
    // The id must split at the hyphen into exactly two pieces. A second piece that is no number,
    // is empty or does not fit an int gives -1: 99999999999 is beyond 2147483647. One or three
    // pieces give no info, yet the region still counts as locked, so callers must check regionInfo
    // on its own.
    const std::vector<RegionCase> cases = {
        {{true, -1, "广东-3", -1}, true, std::pair(QStringLiteral("广东"), 3)},
        {{true, -1, "广东-x", -1}, true, std::pair(QStringLiteral("广东"), -1)},
        {{true, -1, "广东-", -1}, true, std::pair(QStringLiteral("广东"), -1)},
        {{true, -1, "广东-1-2", -1}, true, std::nullopt},
        {{true, -1, "广东", -1}, true, std::nullopt},
        {{true, -1, "广东-99999999999", -1}, true, std::pair(QStringLiteral("广东"), -1)},
        {{false, -1, "广东-3", -1}, false, std::nullopt},
        {{true, 2, "", -1}, false, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.lock.isRegionLocked(), c.regionLocked) << c.lock.regionChapterId.toStdString();
        EXPECT_EQ(c.lock.regionInfo(), c.info) << c.lock.regionChapterId.toStdString();
    }
    // A record that is locked but names no region is not a region lock.
    const auto onlyLocked = LockConfig::fromMap(Json{{"isLocked", true}});
    EXPECT_FALSE(onlyLocked.isRegionLocked());
    EXPECT_FALSE(onlyLocked.regionInfo());
}

const char* const kRegionSet = R"({"itemCount": 4, "province": "广东", "keyPoint1": "a",
    "keyPoint2": "b", "keyPoint3": "c", "audioCount": 2, "showApp": "1", "version": 3, "id": 9,
    "region": "gd", "version2": 5})";

TEST(RegionDataTest, ReadsACompleteSetAndWritesVersion2BeforeIdAndRegion) {
    const RegionData data = RegionData::fromJson(Json::parse(kRegionSet));
    EXPECT_EQ(data.region, u"gd");
    EXPECT_EQ(data.version2, 5);
    // Kept in a variable because items() only refers to the object it walks over.
    const Json written = data.toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"itemCount", "province", "keyPoint1", "keyPoint2",
                                              "keyPoint3", "audioCount", "showApp", "version",
                                              "version2", "id", "region"}));
    // Reading back and writing again must give the same keys in the same order.
    EXPECT_EQ(RegionData::fromJson(written).toJson(), written);
    EXPECT_TRUE(RegionData().toJson().at("itemCount").is_null());
}

TEST(RegionDataTest, AMissingNullOrMistypedValueFailsTheRead) {
    const std::vector<std::pair<const char*, Json>> faults = {
        {"itemCount", "4"}, {"province", 1},     {"version2", 5.5},
        {"showApp", true},  {"region", nullptr}, {"audioCount", Json::array()},
    };
    for (const auto& [key, value] : faults) {
        // Parsed anew for each fault so that only one key is wrong at a time. The key is first
        // given a bad value, then removed; both must fail, as no default is filled in.
        Json set = Json::parse(kRegionSet);
        set[key] = value;
        EXPECT_THROW(RegionData::fromJson(set), JsonConvertError) << key;
        set.erase(key);
        EXPECT_THROW(RegionData::fromJson(set), JsonConvertError) << key;
    }
    EXPECT_THROW(RegionData::fromJson(Json::array()), JsonConvertError);
}

}  // namespace
