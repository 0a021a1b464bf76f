/*
 * Tests the preference store and its keys: which keys a logout removes, how keys with a user or
 * course suffix are spelled, and when writes reach the file. Each test that stores something works
 * on a preferences.json in its own temporary directory. What is on disk is checked by opening a
 * second SpUtil on the same path, since the first one answers from memory.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QTemporaryDir>

#include "framework/app_context.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"

namespace {

TEST(PreferenceLogoutTest, LogoutRemovesTheUserAndRegionKeysOnly) {
    QTemporaryDir folder;
    SpUtil store(folder.filePath(QStringLiteral("preferences.json")),
                 appContext().localRecordDamageNotice());
    const QString userId = QStringLiteral("u7");
    // The expected outcome is stated per key, apart from K::removedAtLogout, so a key wrongly
    // added to that list or dropped from it fails for the cases below.
    struct Case {
        QString key;
        bool removed;
    };
    namespace K = PreferenceKeys;
    const Case cases[] = {
        {K::userInfo, true},
        {K::user, true},
        {K::socialUser, true},
        {K::deviceId, true},
        {K::region, true},
        {K::regionPy, true},
        {K::paperType, true},
        {K::uuId, false},
        {K::udId, false},
        {K::windowsStableDeviceId, false},
        {K::userAgent, false},
        {K::phoneNumber, false},
        {K::examLockConfig, false},
        {K::speedValue2, false},
        {K::trainDataWithScore(userId), false},
        {K::compareCourseLearned(userId), false},
    };
    // Every key must be present first; otherwise a key that was never stored would read as absent
    // and pass for a removed one.
    for (const Case& c : cases) {
        ASSERT_TRUE(store.putString(c.key, QStringLiteral("v"))) << c.key.toStdString();
    }

    // Walks the list itself and removes its keys one by one, so this covers the content of the
    // list and not the code that runs a logout.
    for (const QLatin1String key : K::removedAtLogout) {
        store.remove(key);
    }

    for (const Case& c : cases) {
        EXPECT_EQ(store.getString(c.key, QStringLiteral("absent")),
                  c.removed ? QStringLiteral("absent") : QStringLiteral("v"))
            << c.key.toStdString();
    }
}

TEST(PreferenceLogoutTest, PerUserAndPerCourseKeysCarryTheirSuffix) {
    namespace K = PreferenceKeys;
    // The expected names are written out in full, so a changed prefix or separator in a key
    // builder fails here. A changed name would no longer find values stored under the old one.
    const std::pair<QString, const char*> cases[] = {
        {K::trainDataWithScore(QStringLiteral("9")), "trainDataWithScore_9"},
        {K::desktopFrequentWordSyncPending(QStringLiteral("9")),
         "desktopFrequentWordSyncPending_9"},
        {K::compareCourseLearned(QStringLiteral("9")), "compareCourseLearned_9"},
        {K::currentTeacherId(QStringLiteral("c1")), "currentTeacherId_c1"},
        {K::currentAudioTeacherId(QStringLiteral("c1")), "currentAudioTeacherId_c1"},
    };
    for (const auto& [built, expected] : cases) {
        EXPECT_EQ(built, QLatin1String(expected));
    }
}

}  // namespace

// Batches nest, and only the end of the outermost one writes the file. The test looks at the file
// three times: with the outer batch still open, after it has closed, and after a later single
// write.
TEST(PreferenceSaveBatchTest, BatchedWritesReachTheFileTogetherWhenTheLastBatchCloses) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("preferences.json"));
    SpUtil store(path, appContext().localRecordDamageNotice());
    // Written before any batch opens, so the file already holds this value when the batch begins.
    ASSERT_TRUE(store.putString(QStringLiteral("kept"), QStringLiteral("before")));
    {
        // The batch lasts as long as this object, so it needs a name: an unnamed temporary would
        // end on the same line.
        const SpUtil::SaveBatch outer(store);
        {
            const SpUtil::SaveBatch inner(store);
            EXPECT_TRUE(store.putString(QStringLiteral("userInfo"), QStringLiteral("{}")));
            EXPECT_TRUE(store.remove(QStringLiteral("kept")));
        }
        EXPECT_TRUE(store.putInt(QStringLiteral("paperType"), 1));
        // Memory has every write; the file still has the state before the batch.
        EXPECT_EQ(store.getInt(QStringLiteral("paperType")), 1);
        // The store as the next start would read it from its file.
        const SpUtil before(path, appContext().localRecordDamageNotice());
        // The inner batch has closed by now, yet its removal of kept and its new userInfo are not
        // in the file.
        EXPECT_EQ(before.getString(QStringLiteral("kept")), QStringLiteral("before"));
        EXPECT_EQ(before.getString(QStringLiteral("userInfo")), QString());
    }
    // Opened after the outer batch has ended, so it reads what that end wrote, including the
    // removal.
    const SpUtil after(path, appContext().localRecordDamageNotice());
    EXPECT_EQ(after.getString(QStringLiteral("kept")), QString());
    EXPECT_EQ(after.getString(QStringLiteral("userInfo")), QStringLiteral("{}"));
    EXPECT_EQ(after.getInt(QStringLiteral("paperType")), 1);

    // After the batch every write is saved at once again.
    ASSERT_TRUE(store.putString(QStringLiteral("region"), QStringLiteral("北京")));
    EXPECT_EQ(
        SpUtil(path, appContext().localRecordDamageNotice()).getString(QStringLiteral("region")),
        QStringLiteral("北京"));
}
