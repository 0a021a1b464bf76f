/*
 * Writes preferences through one `SpUtil`, replaces it with a new one on the same file, and checks
 * what the second one reads. Values keep their kind (bool, int, real, text, list), and a read of
 * another kind throws `PreferenceKindError` while an absent key gives a default. `LockService` and
 * `ConstantStorage` are tested on top of the same store, since both keep their data in it. Further
 * cases look at the file itself: its permissions, a damaged file, and the password key that must
 * not reach it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include "constant/constant_storage.h"
#include "framework/app_context.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "utils/lock_service.h"

using Json = nlohmann::ordered_json;

namespace {

class KvStoreTest : public ::testing::Test {
protected:
    // The "prefs" folder does not exist at the start, so the store has to create it for its first
    // write to succeed.
    QString path() const { return folder.filePath("prefs/preferences.json"); }
    // A new store on the same file: what the next start of the program sees.
    SpUtil& restart() {
        store = std::make_unique<SpUtil>(path(), appContext().localRecordDamageNotice());
        return *store;
    }
    void writeFile(const QByteArray& bytes) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path()).absolutePath()));
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened gives empty bytes, so a check that some text is absent means
    // something only after a write has succeeded.
    QByteArray fileBytes() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    std::unique_ptr<SpUtil> store =
        std::make_unique<SpUtil>(path(), appContext().localRecordDamageNotice());
};

TEST_F(KvStoreTest, EveryKindKeepsItsKindAcrossARestart) {
    ASSERT_TRUE(store->putBool("isPad", true));
    ASSERT_TRUE(store->putInt("paperType", 2));
    // This is 2^53 + 1, which a double cannot hold: passing through one would turn it into
    // 9007199254740992.
    ASSERT_TRUE(store->putInt("big", 9007199254740993));
    ASSERT_TRUE(store->putDouble("speedValue2", 1.0));
    ASSERT_TRUE(store->putDouble("courseVideoSpeed", 0.75));
    ASSERT_TRUE(store->putString("region", QStringLiteral("浙江")));
    ASSERT_TRUE(store->putString("digits", "12"));
    ASSERT_TRUE(store->putStringList("compareCourseLearned_7", {"c1", "", "课"}));

    SpUtil& again = restart();
    EXPECT_TRUE(again.getBool("isPad"));
    EXPECT_EQ(again.getInt("paperType"), 2);
    EXPECT_EQ(again.getInt("big"), 9007199254740993);
    // A whole real stays a real, and a text of digits stays a text.
    EXPECT_EQ(again.getDouble("speedValue2"), 1.0);
    EXPECT_THROW(again.getInt("speedValue2"), PreferenceKindError);
    EXPECT_EQ(again.getDouble("courseVideoSpeed"), 0.75);
    EXPECT_EQ(again.getString("region"), QStringLiteral("浙江"));
    EXPECT_EQ(again.getString("digits"), "12");
    EXPECT_THROW(again.getInt("digits"), PreferenceKindError);
    EXPECT_EQ(again.getStringList("compareCourseLearned_7"), (QStringList{"c1", "", "课"}));
}

// A default given by the caller wins over the built-in one. The built-in defaults are false, an
// empty text, an empty list, no object, and 1.0 for a real, not 0.
TEST_F(KvStoreTest, AbsentKeysGiveTheirDefaults) {
    EXPECT_FALSE(store->getBool("hasWatchIntro"));
    EXPECT_TRUE(store->getBool("isShowAccent", true));
    EXPECT_EQ(store->getInt("feedbackSize", 2), 2);
    EXPECT_EQ(store->getDouble("wordsReadingSpeed2"), 1.0);
    EXPECT_EQ(store->getString("region"), QString());
    EXPECT_EQ(store->getString("region", QStringLiteral("选择地区")), QStringLiteral("选择地区"));
    EXPECT_TRUE(store->getStringList("compareCourseLearned_7").isEmpty());
    EXPECT_FALSE(store->getObject("testSetting"));
    EXPECT_FALSE(store->getObjectList());
}

// Each read of a key that holds another kind fails instead of guessing a value.
TEST_F(KvStoreTest, AReadOfTheWrongKindFails) {
    store->putInt("int", 3);
    store->putBool("bool", false);
    store->putString("text", "true");
    store->putStringList("list", {"a"});
    store->putDouble("real", 2.5);
    // There is no conversion between kinds, even where one looks harmless: the int 3 is not read
    // as 3.0, nor the text "true" as a bool.
    const std::vector<std::pair<const char*, std::function<void()>>> reads = {
        {"bool of an int", [&] { store->getBool("int"); }},
        {"double of an int", [&] { store->getDouble("int"); }},
        {"int of a bool", [&] { store->getInt("bool"); }},
        {"bool of a text", [&] { store->getBool("text"); }},
        {"list of a text", [&] { store->getStringList("text"); }},
        {"text of a list", [&] { store->getString("list"); }},
        {"int of a real", [&] { store->getInt("real"); }},
        {"object of an int", [&] { store->getObject("int"); }},
    };
    for (const auto& [what, read] : reads) {
        EXPECT_THROW(read(), PreferenceKindError) << what;
    }
    // The failed reads changed nothing.
    EXPECT_EQ(restart().getInt("int"), 3);
}

TEST_F(KvStoreTest, ObjectsAreKeptAsJsonTextAndMustDecodeToObjects) {
    store->putObject("testSetting", Json{{"fontSize", 3}});
    // An object has no kind of its own: it is stored as a compact JSON text, so a plain text read
    // of the same key succeeds and shows that text.
    EXPECT_EQ(store->getString("testSetting"), R"({"fontSize":3})");
    EXPECT_EQ(restart().getObject("testSetting"), (Json{{"fontSize", 3}}));

    // Three of these are valid JSON but not objects, and they fail just like the broken one.
    for (const char* text : {"[1,2]", "\"text\"", "{broken", "7"}) {
        store->putString("testSetting", text);
        EXPECT_THROW(store->getObject("testSetting"), PreferenceKindError) << text;
    }
    // An empty text counts as no object instead of a failure.
    store->putString("testSetting", "");
    EXPECT_FALSE(store->getObject("testSetting"));
}

TEST_F(KvStoreTest, ObjectListLivesUnderThePauseKey) {
    const std::vector<Json> pauses = {{{"title", "第1篇"}, {"num", 52}}, {{"title", "第2篇"}}};
    ASSERT_TRUE(store->putObjectList(pauses));
    // The list is held as a string list with one text per object, hence two texts for two pauses.
    EXPECT_EQ(store->getStringList(PreferenceKeys::articlePauseTimeJson).size(), 2);
    EXPECT_EQ(restart().getObjectList(), pauses);
}

// The chapter lock keeps its record in this store.
TEST_F(KvStoreTest, TheChapterLockSurvivesARestart) {
    // Locking a region chapter fills the region id and leaves both chapter indexes at -1.
    LockService(*store).lockRegionChapter(QStringLiteral("广东-3"));
    EXPECT_EQ(LockService(restart()).load(), (LockConfig{true, -1, "广东-3", -1}));
    // `*store` is read afresh here because the restart above replaced the store. Unlocking keeps
    // the record and resets its fields; it does not remove the key.
    LockService(*store).unlock();
    EXPECT_EQ(restart().getObject(PreferenceKeys::examLockConfig),
              (Json{{"isLocked", false},
                    {"defaultChapterIndex", -1},
                    {"regionChapterId", ""},
                    {"duXueChapterIndex", -1}}));
}

TEST_F(KvStoreTest, RemoveAndOverwriteLastAcrossARestart) {
    store->putInt("paperType", 1);
    // The second put changes the kind from int to text. The latest write decides both value and
    // kind, so no conflict is reported.
    store->putString("paperType", "now a text");
    store->putBool("guideMachineExamPreview", true);
    ASSERT_TRUE(store->remove("guideMachineExamPreview"));
    SpUtil& again = restart();
    EXPECT_EQ(again.getString("paperType"), "now a text");
    EXPECT_FALSE(again.getBool("guideMachineExamPreview"));
}

TEST_F(KvStoreTest, ThePasswordIsNeverStored) {
    // The refused put returns false, and reading the key then gives the same empty text as an
    // absent key.
    EXPECT_FALSE(store->putString(PreferenceKeys::pwd, "s3cret-pass"));
    EXPECT_EQ(store->getString(PreferenceKeys::pwd), QString());
    // Storing the phone makes the store write its file, so the two checks below look at real
    // content.
    store->putString(PreferenceKeys::phone, "13800000000");
    EXPECT_FALSE(fileBytes().contains("s3cret-pass"));
    EXPECT_FALSE(fileBytes().contains("\"pwd\""));
}

TEST_F(KvStoreTest, APasswordLeftInAnOldFileIsDropped) {
    writeFile(R"({"pwd":"old-secret","phone":"138"})");
    // The restart is needed because the fixture's store was built before this file was written.
    SpUtil& again = restart();
    EXPECT_EQ(again.getString(PreferenceKeys::pwd), QString());
    // The password is hidden from reads at once; this write is the point by which it must also be
    // gone from the file. The phone beside it has to survive.
    again.putBool("isPad", false);
    EXPECT_FALSE(fileBytes().contains("old-secret"));
    EXPECT_EQ(again.getString(PreferenceKeys::phone), "138");
}

TEST_F(KvStoreTest, TheFileIsReadableByItsOwnerOnly) {
    store->putString("userAgent", "ZELTest/x");
    // The second put checks that replacing an existing file keeps the narrow permissions, not just
    // creating it.
    store->putString("userAgent", "ZELTest/y");
    EXPECT_EQ(QFileInfo(path()).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
}

// JSON has no number for NaN or infinity. The put reports false and leaves the earlier 1.5 in
// place, in the file as well.
TEST_F(KvStoreTest, ARealWithoutAJsonFormIsRefused) {
    store->putDouble("speedValue2", 1.5);
    EXPECT_FALSE(store->putDouble("speedValue2", std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(store->putDouble("speedValue2", std::numeric_limits<double>::infinity()));
    EXPECT_EQ(restart().getDouble("speedValue2"), 1.5);
}

TEST_F(KvStoreTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Ends the fixture's store before the file is damaged, so the new store is the one that meets
    // the broken text.
    store.reset();
    writeFile(R"({"isPad": tru)");
    SpUtil& again = restart();
    EXPECT_FALSE(again.getBool("isPad"));
    const QStringList copies = QFileInfo(path()).dir().entryList({"preferences.json.damaged-*"});
    ASSERT_EQ(copies.size(), 1);
    QFile kept(QFileInfo(path()).dir().filePath(copies[0]));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), R"({"isPad": tru)");
    // A damaged start must not leave the store read-only: the new value is saved and found again
    // by the next start.
    EXPECT_TRUE(again.putBool("isPad", true));
    EXPECT_TRUE(restart().getBool("isPad"));
}

class ConstantStorageTest : public KvStoreTest {
protected:
    // The base fixture's members are initialized first, so `store` already exists here.
    ConstantStorage storage{*store};
};

TEST_F(ConstantStorageTest, SavedValuesComeBackAsTheirJsonKinds) {
    const std::vector<std::pair<const char*, Json>> values = {
        {"openIncorrect", true},  {"rkl_font_mode", 2},
        {"rkl_speed_mode", 1.25}, {"user", {{"userId", "7"}, {"hp", false}}},
        {"list", {1, "a"}},       {"rkl_last_study_content", "c-12"},
    };
    for (const auto& [key, value] : values) {
        storage.save(key, value);
        // The default, false, equals none of the saved values, so a lookup that missed its key
        // could not pass by accident.
        EXPECT_EQ(storage.get(key, {}, false), value) << key;
    }
    // A text keeps its JSON quotes in the store.
    EXPECT_EQ(store->getString("rkl_last_study_content"), "\"c-12\"");
}

TEST_F(ConstantStorageTest, AbsentValuesGiveTheDefaultValue) {
    EXPECT_EQ(storage.get("userId"), "");
    EXPECT_EQ(storage.get("openIncorrect", {}, true), true);
    // Saving false first makes the removal visible: the read below gives true only if the stored
    // false is gone.
    storage.save("openIncorrect", false);
    ASSERT_TRUE(storage.remove("openIncorrect"));
    EXPECT_EQ(storage.get("openIncorrect", {}, true), true);
    EXPECT_THROW(storage.save("openIncorrect", nullptr), std::invalid_argument);
}

TEST_F(ConstantStorageTest, DefaultKeyReadsAMemberOfAStoredObject) {
    // The second argument of `get` names a stored object and the first a member of it. A null
    // member, a missing member and a missing object all give the default.
    storage.save("user", {{"userId", "7"}, {"nickName", nullptr}});
    EXPECT_EQ(storage.get("userId", "user"), "7");
    EXPECT_EQ(storage.get("nickName", "user", "anon"), "anon");
    EXPECT_EQ(storage.get("phone", "user", "none"), "none");
    EXPECT_EQ(storage.get("userId", "socialUser", "none"), "none");
}

TEST_F(ConstantStorageTest, IntsAndRealsAreStoredPlain) {
    ASSERT_TRUE(storage.saveInt("fontStyleTypeArticleIndex", 3));
    // These go into the store as its own int and real kinds, so the store's typed getters read
    // them directly.
    ASSERT_TRUE(storage.saveDouble("speedValue2", 0.5));
    EXPECT_EQ(store->getInt("fontStyleTypeArticleIndex"), 3);
    EXPECT_EQ(store->getDouble("speedValue2"), 0.5);
    EXPECT_EQ(storage.getDouble("wordsReadingSpeed2"), 1.0);
}

}  // namespace
