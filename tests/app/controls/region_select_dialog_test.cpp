/*
 * Runs the region dialog against a scripted HTTP server and checks which region it preselects,
 * what it saves and what it hands back. SetUp logs in a user, and a test scripts the replies,
 * calls open() to show the dialog and wait for its picker, then confirms or dismisses it.
 * Confirming sends the save for a logged-in user, stores the region and passes its name to the
 * callback, which fills `results`. The session store is shared by the dialog, the lock service and
 * the checks, so login, stored region and locks must be set up before the step that reads them.
 */
#include <memory>
#include <optional>

#include <QTest>
#include <QVariant>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/dialog/dialog_region_select.h"
#include "new/model/get_info_model.h"
#include "new/utils/session_services.h"
#include "support/controls_grab.h"
#include "support/http_test_fixture.h"
#include "utils/lock_service.h"
#include "widget/picker/rebound_picker.h"

namespace {

const QString kRegionListPath = QStringLiteral("/nuvoPay/regionTestMachine/v2/query.do");
const QString kProposedPath = QStringLiteral("/nuvoPay/regionTestMachine/defaultRegion.do");
const QString kSavePath = QStringLiteral("/nuvoPay/Login/zelTest/v3/saveRegion.do");

// `success` follows from the code, so passing 500 builds a refusal inside the JSON body, as
// opposed to an HTTP error status.
QByteArray regionEnvelope(const nlohmann::ordered_json& data, int code = 200) {
    const nlohmann::ordered_json body = {
        {"success", code == 200}, {"code", code}, {"msg", "ok"}, {"data", data}};
    return QByteArray::fromStdString(body.dump());
}

// Takes pairs of display name and code, such as 广东 and guangdong, and numbers them from 1 in the
// order given. That order matters, as the first entry is the fallback selection.
QByteArray regionList(std::initializer_list<std::pair<const char*, const char*>> regions) {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    int id = 1;
    for (const auto& [province, code] : regions) {
        items.push_back({{"id", id++}, {"province", province}, {"region", code}});
    }
    return regionEnvelope(items);
}

class RegionSelectDialogTest : public HttpStandinTest {
protected:
    void SetUp() override {
        HttpStandinTest::SetUp();
        logIn(QStringLiteral("123"));
    }

    // Overwrites the stored user, so a test can call it again after SetUp; an empty id stands for
    // nobody being logged in.
    static void logIn(const QString& userId) {
        UserInfo user;
        user.userId = userId;
        sessionStore().putObject(PreferenceKeys::userInfo, user.toJson());
    }

    // The dialog shown, with the region list (and the proposal, when asked) answered.
    std::unique_ptr<DialogRegionSelect> open() {
        auto dialog = std::make_unique<DialogRegionSelect>(
            [this](const QVariant& result) { results.push_back(result); });
        dialog->show();
        (void)QTest::qWaitForWindowExposed(dialog.get());
        // The picker reports its first entry once it has been drawn.
        (void)QTest::qWaitFor(
            [&] {
                // The picker exists only after the list has been answered, so the null check comes
                // first. If the 3 s run out, the dialog is returned as it is and the test's own
                // checks report the failure.
                return dialog->picker() != nullptr &&
                       dialog->regionNames().contains(dialog->selectedName());
            },
            3000);
        return dialog;
    }

    // Returns at once when no save is running, so confirm() has to be called first. False means
    // that the save was still going after 3 s.
    bool waitForSaveToEnd(const DialogRegionSelect& dialog) {
        return QTest::qWaitFor([&] { return !dialog.isSaving(); }, 3000);
    }

    QList<QVariant> results;
};

TEST_F(RegionSelectDialogTest, TheStoredRegionIsPreselectedWhenTheListHoldsIt) {
    // The stored region is 上海 in both cases. The first list holds it at index 1, so the wheel
    // starts there; the second does not, so the selection falls back to its first entry, 广东.
    const struct {
        const char* name;
        QByteArray list;
        QString shown;
        QString code;
    } cases[] = {
        {"held", regionList({{"广东", "guangdong"}, {"上海", "shanghai"}}), "上海", "shanghai"},
        {"missing", regionList({{"广东", "guangdong"}, {"湖南", "hunan"}}), "广东", "guangdong"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server().reset());
        // Set again for each case because confirming a dialog writes to the same store.
        sessionStore().putString(PreferenceKeys::region, QStringLiteral("上海"));
        server().script(StandinServer::Script(kRegionListPath).body(c.list));
        results.clear();
        auto dialog = open();
        ASSERT_NE(dialog->picker(), nullptr);
        EXPECT_EQ(dialog->selectedName(), c.shown);
        // The wheel and the dialog's own selection are separate values; this checks that they name
        // the same region.
        EXPECT_EQ(dialog->regionNames().at(dialog->picker()->currentIndex()), c.shown);
        // With a region already stored, the dialog has no need to ask for a proposed one.
        EXPECT_TRUE(server().requests(kProposedPath).isEmpty());

        dialog->confirm();
        ASSERT_TRUE(waitForSaveToEnd(*dialog));
        // The server is sent the code, while the callback below receives the display name.
        EXPECT_EQ(queryOf(lastRequest(kSavePath)).queryItemValue("region"), c.code);
        ASSERT_EQ(results.size(), 1);
        EXPECT_EQ(results.first().toString(), c.shown);
        EXPECT_EQ(sessionStore().getString(PreferenceKeys::regionPy), c.code);
    }
}

TEST_F(RegionSelectDialogTest, AFailingOrEmptyListOffersTheBuiltInRegions) {
    // Three ways to get no usable list: an HTTP error, a refusal in the body and a successful
    // reply without regions. The error is scripted three times so that repeated requests meet it
    // too.
    const struct {
        const char* name;
        StandinServer::Script script;
    } cases[] = {
        {"server error", StandinServer::Script(kRegionListPath).status(500).times(3)},
        {"refused envelope", StandinServer::Script(kRegionListPath).body(regionEnvelope({}, 500))},
        {"empty list", StandinServer::Script(kRegionListPath).body(regionEnvelope({}))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server().reset());
        server().script(c.script);
        // The proposal fails as well, so the built-in default is what remains selected.
        server().script(StandinServer::Script(kProposedPath).status(500).times(3));
        auto dialog = open();
        EXPECT_EQ(dialog->regionNames(), builtInRegions().names);
        EXPECT_EQ(dialog->selectedName(), QStringLiteral("浙江"));
        EXPECT_EQ(dialog->selectedCode(), QStringLiteral("zhejiang"));
    }
}

// The proposal may come after the picker is shown: the wheel follows it, so the saved region
// is the one the learner sees.
TEST_F(RegionSelectDialogTest, ALateProposalMovesThePickerToo) {
    // The 300 ms delay lets the list arrive first: the wheel starts on 广东 at index 0 and has to
    // move to 湖南 at index 1 when the proposal comes in.
    server().script(StandinServer::Script(kProposedPath).body(regionEnvelope("湖南")).delayMs(300));
    server().script(StandinServer::Script(kRegionListPath)
                        .body(regionList({{"广东", "guangdong"}, {"湖南", "hunan"}})));
    auto dialog = open();
    EXPECT_EQ(dialog->selectedName(), QStringLiteral("广东"));
    EXPECT_EQ(queryOf(lastRequest(kProposedPath)).queryItemValue("userId"), "123");
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->picker()->currentIndex() == 1; }, 3000));
    EXPECT_EQ(dialog->selectedName(), QStringLiteral("湖南"));
    EXPECT_EQ(dialog->selectedCode(), QStringLiteral("hunan"));
    EXPECT_TRUE(saveControlGrab(*dialog, "dialog_region_select"));
}

TEST_F(RegionSelectDialogTest, ARefusedSaveKeepsTheDialogOpenForAnotherTry) {
    server().script(StandinServer::Script(kRegionListPath)
                        .body(regionList({{"广东", "guangdong"}, {"湖南", "hunan"}})));
    // The refusal answers the first save; the later confirm goes through.
    server().script(StandinServer::Script(kSavePath).body(regionEnvelope(nullptr, 500)));
    LockService locks(sessionStore());
    // A regional lock has to exist beforehand, or the unlocked state checked below would prove
    // nothing.
    locks.lockRegionChapter(QStringLiteral("guangdong-2"));
    auto dialog = open();

    dialog->confirm();
    dialog->confirm();  // a second tap while saving sends nothing
    ASSERT_TRUE(waitForSaveToEnd(*dialog));
    EXPECT_EQ(server().requests(kSavePath).size(), 1);
    EXPECT_TRUE(results.isEmpty());
    EXPECT_TRUE(toasts_.contains(QStringLiteral("地区保存失败，请重试")));
    // A refused save must not leave the new code in the store, or the app would use a region the
    // server did not accept.
    EXPECT_TRUE(sessionStore().getString(PreferenceKeys::regionPy).isEmpty());
    EXPECT_FALSE(locks.load().isLocked);  // released before the save, and stays so

    // The same dialog is confirmed again, which shows that a refusal ends the saving state and
    // keeps the selection.
    dialog->confirm();
    ASSERT_TRUE(waitForSaveToEnd(*dialog));
    EXPECT_EQ(server().requests(kSavePath).size(), 2);
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results.first().toString(), QStringLiteral("广东"));
}

TEST_F(RegionSelectDialogTest, OnlyARegionalPaperLockIsReleased) {
    server().script(
        StandinServer::Script(kRegionListPath).body(regionList({{"广东", "guangdong"}})));
    LockService locks(sessionStore());
    // This lock is on a default chapter, not a regional one, so changing the region must leave it
    // in place.
    locks.lockDefaultChapter(3);
    auto dialog = open();
    dialog->confirm();
    ASSERT_TRUE(waitForSaveToEnd(*dialog));
    EXPECT_TRUE(locks.load().isLocked);
    EXPECT_EQ(results.size(), 1);
}

TEST_F(RegionSelectDialogTest, ALearnerNotLoggedInIsSwitchedLocallyOnly) {
    // Replaces the user from SetUp with an empty id. Confirming then sends no save, but it still
    // stores the region and reports one result.
    logIn(QString());
    server().script(
        StandinServer::Script(kRegionListPath).body(regionList({{"广东", "guangdong"}})));
    auto dialog = open();
    dialog->confirm();
    ASSERT_TRUE(waitForSaveToEnd(*dialog));
    EXPECT_TRUE(server().requests(kSavePath).isEmpty());
    EXPECT_EQ(sessionStore().getString(PreferenceKeys::region), QStringLiteral("广东"));
    ASSERT_EQ(results.size(), 1);
}

TEST_F(RegionSelectDialogTest, ClosingReturnsNothingAndStoresNothing) {
    auto dialog = open();
    dialog->dismiss();
    ASSERT_EQ(results.size(), 1);
    // The callback does run on dismissal, once, with an invalid QVariant; that is how the caller
    // tells closing from a choice.
    EXPECT_FALSE(results.first().isValid());
    EXPECT_TRUE(sessionStore().getString(PreferenceKeys::region).isEmpty());
    EXPECT_TRUE(server().requests(kSavePath).isEmpty());
}

}  // namespace
