#include <gtest/gtest.h>

#include <vector>

#include <QCoroTask>
#include <QFile>
#include <QTest>

#include <nlohmann/json.hpp>

#include "common/provider/practice_provider.h"
#include "database/app_database.h"
#include "database/db_helper.h"
#include "database/entity_registry.h"
#include "framework/app_context.h"
#include "framework/task_set.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "main/app_init.h"
#include "new/utils/session_services.h"
#include "page/home/frequent_wrong_word/frequent_word_provider.h"
#include "page/home/home_provider.h"
#include "service/train_serivce.h"
#include "support/provider_container.h"
#include "support/word_bank_standin_fixture.h"
#include "utils/compute_manager.h"
#include "utils/oss_client.h"
#include "utils/oss_utils.h"

namespace {

const QString kFileKey = QStringLiteral("zeltest/train/word_score/123_words_desktop.json");
const QString kBaseCourses = QStringLiteral("/nuvoPay/zelTestBaseCourse/v3/listAllBaseCourse.do");
const QString kSoundAverages = QStringLiteral("/nuvoPay/zelTest/words/subAvgScore.do");

// The learner "123" signed in against the stand-in, with the compute worker and a fresh bank.
class AppDataLoadingTest : public WordBankStandinTest {
protected:
    void SetUp() override {
        WordBankStandinTest::SetUp();
        // The stored user, as a login leaves it, beside the session's id.
        sessionStore().putObject(PreferenceKeys::userInfo,
                                 nlohmann::ordered_json{{"userId", "123"}});
    }
    void TearDown() override {
        sessionStore().remove(PreferenceKeys::userInfo);
        HttpStandinTest::TearDown();
    }

    // Waits up to 15 seconds for the background tasks to end. A timeout records a failure but
    // returns just from this helper, so the calling test goes on.
    static void settle() {
        ASSERT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 15000));
    }
};

TEST_F(AppDataLoadingTest, TheLoginLoadsTheLearnersDataAndTheLogoutWipesIt) {
    TestWord word;
    word.word = QStringLiteral("花");
    word.pinyin = QStringLiteral("huā");
    word.type = QStringLiteral("1");
    DBHelper::insertAll(appContext().database(), std::vector<TestWord>{word});
    // The bank word and the score file have to be in place before the loads start. The entry
    // carries the same word and pinyin as the bank row, 花 and huā, so the two can be matched. The
    // file is uploaded before its address is registered for the learner.
    ASSERT_TRUE(QCoro::waitFor(OssUtils::uploadJsonString(
        QStringLiteral(R"([{"w":"花","p":"huā","s":55.5,"we":2,"c":0}])"), kFileKey)));
    ASSERT_TRUE(QCoro::waitFor(TrainService::setWordScoreUrl(OssUtils::publicUrl(kFileKey))));

    startLearnerDataLoads();
    settle();

    const FrequentWordModel& words = globalProvider().read(frequentWordProvider);
    EXPECT_TRUE(words.isDataLoaded);
    EXPECT_FALSE(words.loadError);
    // One word in the bank and one in the file give one entry, not two: the state joins the
    // existing word.
    ASSERT_EQ(words.testWords.size(), 1u) << "the stored word states are merged into the bank";
    EXPECT_EQ(globalProvider().read(homeProvider).totalNumber, 1);
    EXPECT_FALSE(globalProvider().read(practiceProvider).normalExamBaseCourseList.empty());
    EXPECT_FALSE(server().requests(kSoundAverages).isEmpty());
    EXPECT_EQ(server().requests(kBaseCourses).size(), 1);

    // The path is read before the wipe, so that the last check looks for the file this session
    // used.
    const QString databaseFile = AppDatabase::instance().path();
    QCoro::waitFor(clearUserData());
    EXPECT_EQ(globalProvider().read(homeProvider).totalNumber, 0);
    EXPECT_FALSE(globalProvider().read(frequentWordProvider).isDataLoaded);
    EXPECT_FALSE(globalProvider().read(practiceProvider).isNeedContinueLastTrain);
    EXPECT_FALSE(QFile::exists(databaseFile)) << "the learner's database goes at logout";
}

}  // namespace
