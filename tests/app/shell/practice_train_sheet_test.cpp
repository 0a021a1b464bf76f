/*
 * Hands training cards to goTrainExecute on the practice notifier and checks where each one leads:
 * to the single-training picker, pushed as a route, or straight to a setup sheet. The fixture
 * replaces the sheet opener with one that appends to sheets, so the setup adds no route of its
 * own. The picker is read through its state and args once its animation has run.
 */
#include <optional>
#include <utility>
#include <vector>

#include <QCoreApplication>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/provider/practice_provider.h"
#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "lib_base/controls_services.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "main/app_init.h"
#include "shell/single_train_items.h"
#include "support/controls_tap.h"
#include "support/modal_sheet_test_fixture.h"
#include "support/provider_container.h"
#include "support/scoped_train_sheet_opener.h"
#include "support/test_app_context.h"
#include "widget/bottom_sheet/bottom_train_single_sheet.h"

namespace {

using Json = nlohmann::ordered_json;

// The setup of a new run on a window with the root navigator; the setup sheet is noted.
class PracticeTrainSheetTest : public RootNavigatorWindowTest {
protected:
    // The container goes in first because the tests reach the practice notifier through
    // globalProvider(). The opener stays in force until TearDown resets it.
    void SetUp() override {
        installProviderContainer();
        setupServiceLocator(getIt());
        open({480, 960});
        sheetOpener.emplace([this](TrainType type, const TrainBottomSheetOptions& options) {
            sheets.emplace_back(type, options);
        });
    }
    // The opener's lambda writes to sheets through this, so it is dropped while the fixture is
    // still whole and before the base class tears down.
    void TearDown() override {
        sheetOpener.reset();
        RootNavigatorWindowTest::TearDown();
    }

    // The single-training picker on top of the root navigator, once it has moved in.
    SingleContent* picker() {
        // Advancing 400 ms finishes the move, and processEvents then delivers what was queued. The
        // result is null when the top page holds no SingleContent, so callers assert on it first.
        animations_.advance(400);
        QCoreApplication::processEvents();
        return topPage()->findChild<SingleContent*>();
    }
    // Pops without confirming, which is why sheets stays empty however many pickers are opened
    // this way.
    void closePicker() {
        navigator_->pop();
        animations_.advance(400);
    }

    TestAppContext context;
    ControlsTapper tapper;
    std::vector<std::pair<TrainType, TrainBottomSheetOptions>> sheets;
    std::optional<ScopedTrainSheetOpener> sheetOpener;
};

TEST_F(PracticeTrainSheetTest, ThePickerStartsOnThePageOfTheChoice) {
    const Json remembered{
        {"selectSingleContentList", Json::array({singleTrainItem("ang", 47, "韵母").toJson(),
                                                 singleTrainItem("zh", 14, "声母").toJson()})},
        {"combinePy", "zhang"}};
    // The mode follows from the items and combinePy together. With no items or an unset
    // combination it is 0, with an empty combination 1. With a syllable the first item decides: zh
    // before ang gives 2, ang before zh gives 3.
    const struct Case {
        const char* name;
        std::vector<SelectSingleContent> items;
        std::optional<QString> combinePy;
        std::optional<Json> stored;
        int mode;
        std::vector<QString> shown;
    } cases[] = {
        {"nothing chosen or remembered", {}, std::nullopt, std::nullopt, 0, {}},
        {"no combination given",
         {singleTrainItem("zh", 14, "声母")},
         std::nullopt,
         std::nullopt,
         0,
         {"zh"}},
        {"initials and finals",
         {singleTrainItem("zh", 14, "声母")},
         QString(),
         std::nullopt,
         1,
         {"zh"}},
        {"a syllable under an initial",
         {singleTrainItem("zh", 14, "声母"), singleTrainItem("ang", 47, "韵母")},
         QStringLiteral("zhang"),
         std::nullopt,
         2,
         {"zh", "ang"}},
        {"a syllable under a final",
         {singleTrainItem("ang", 47, "韵母"), singleTrainItem("zh", 14, "声母")},
         QStringLiteral("zhang"),
         std::nullopt,
         3,
         {"ang", "zh"}},
        {"nothing chosen, the remembered choice", {}, std::nullopt, remembered, 3, {"ang", "zh"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A record left in the store could supply a choice to a case that expects none, so each
        // case writes or removes it.
        if (c.stored) {
            testPreferences().putObject(PreferenceKeys::singleTrainRecord, *c.stored);
        } else {
            testPreferences().remove(PreferenceKeys::singleTrainRecord);
        }
        TrainTypeModelEntity card;
        card.type = 1;
        card.wordType = 7;
        // An empty list counts as no choice: the last case passes one and gets ang and zh from the
        // record, in stored order, hence mode 3.
        card.selectSingleContentList = c.items;
        card.combinePy = c.combinePy;
        globalProvider().readNotifier(practiceProvider).goTrainExecute(card);
        SingleContent* shown = picker();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->state().args().selectType, c.mode);
        std::vector<QString> contents;
        for (const SelectSingleContent& given : shown->state().args().selectSingleContentList) {
            contents.push_back(given.content);
        }
        EXPECT_EQ(contents, c.shown);
        closePicker();
    }
    EXPECT_TRUE(sheets.empty()) << "the setup waits for the picker";
}

TEST_F(PracticeTrainSheetTest, AConfirmedSyllableOpensTheSetupOfASingleTraining) {
    testPreferences().remove(PreferenceKeys::singleTrainRecord);
    TrainTypeModelEntity card;
    card.type = 1;
    card.wordType = 7;
    card.wordTypeName = QStringLiteral("单项训练");
    globalProvider().readNotifier(practiceProvider).goTrainExecute(card);
    SingleContent* shown = picker();
    ASSERT_NE(shown, nullptr);
    // The two picks arrive as two items in the order tapped, so zh is at the front.
    shown->state().tapSmYm(QStringLiteral("zh"));
    shown->state().tapSmYm(QStringLiteral("ang"));
    tapper.tap(shown->multiConfirmButton());
    animations_.advance(400);
    EXPECT_EQ(routeCount(), 1) << "the picker closed";
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].first, TrainType::basic);
    const TrainBottomSheetOptions& options = sheets[0].second;
    EXPECT_EQ(options.basicTrainType, BasicTrainType::single);
    EXPECT_FALSE(options.enterFromRecords);
    ASSERT_TRUE(options.trainTypeModelEntity);
    EXPECT_EQ(options.trainTypeModelEntity->wordTypeName, QStringLiteral("单项训练"));
    // The optional must be set and empty; an unset one would not equal QString().
    EXPECT_EQ(options.trainTypeModelEntity->combinePy, QString());
    ASSERT_TRUE(options.trainTypeModelEntity->selectSingleContentList);
    ASSERT_EQ(options.trainTypeModelEntity->selectSingleContentList->size(), 2u);
    EXPECT_EQ(options.trainTypeModelEntity->selectSingleContentList->front().content,
              QStringLiteral("zh"));
}

TEST_F(PracticeTrainSheetTest, OtherCardsOpenTheSetupOfTheirKindAtOnce) {
    TestWord word;
    word.word = QStringLiteral("学");
    const std::vector<TestWord> words{word};
    // wordType picks the basic kind for type 1 and the intensive kind for type 2, and the other
    // kind reads all or frequent. A missing wordType gives all, and 6 on an intensive card ends at
    // persistentError. The one word handed in reaches only the intensive sheets, so words is 0 for
    // the basic ones.
    const struct Case {
        const char* name;
        int64_t type;
        std::optional<int64_t> wordType;
        TrainType sheet;
        BasicTrainType basic;
        IntensiveTrainType intensive;
        size_t words;
    } cases[] = {
        {"tones", 1, 6, TrainType::basic, BasicTrainType::tone, IntensiveTrainType::frequent, 0},
        {"a basic card without a kind", 1, std::nullopt, TrainType::basic, BasicTrainType::all,
         IntensiveTrainType::frequent, 0},
        {"collected words", 2, 1, TrainType::intensity, BasicTrainType::all,
         IntensiveTrainType::collect, 1},
        {"an intensive kind past the last", 2, 6, TrainType::intensity, BasicTrainType::all,
         IntensiveTrainType::persistentError, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // sheets belongs to the fixture and keeps growing, so it is emptied for the size check
        // below to count this card alone.
        sheets.clear();
        TrainTypeModelEntity card;
        card.type = c.type;
        card.wordType = c.wordType;
        globalProvider().readNotifier(practiceProvider).goTrainExecute(card, words);
        EXPECT_EQ(routeCount(), 1);
        ASSERT_EQ(sheets.size(), 1u);
        EXPECT_EQ(sheets[0].first, c.sheet);
        EXPECT_EQ(sheets[0].second.basicTrainType, c.basic);
        EXPECT_EQ(sheets[0].second.intensiveTrainType, c.intensive);
        EXPECT_EQ(sheets[0].second.intensiveTrainWords.size(), c.words);
        EXPECT_FALSE(sheets[0].second.enterFromRecords);
    }
}

}  // namespace
