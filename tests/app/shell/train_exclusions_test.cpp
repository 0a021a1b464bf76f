#include <gtest/gtest.h>

#include <QCoroTask>
#include <QFile>
#include <QJsonDocument>

#include <nlohmann/json.hpp>

#include "database/db_helper.h"
#include "database/entity_registry.h"
#include "database/test_word_dao.h"
#include "entity/test_word.h"
#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "main/app_init.h"
#include "service/online_args/online_param_provider.h"
#include "support/http_test_fixture.h"
#include "support/provider_container.h"
#include "utils/pinyin_utils.h"
#include "utils/test/train_utils.h"

using Script = StandinServer::Script;

namespace {

const QString kVersionPath = QStringLiteral("/nuvoApp/zelTrain/multiPinyinLessVersion.do");
const QString kDataPath = QStringLiteral("/nuvoApp/zelTrain/multiPinyinLessData.do");

// The entries the shipped list gives, read the way the service's list is read.
QStringList exclusionsOfShippedList() {
    QFile file(QStringLiteral(":/assets/res/multi_pinyin_less.json"));
    // EXPECT is used because ASSERT cannot return from a function with a result. After a failed
    // open the text is empty and the JSON parse throws.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList entries;
    for (const auto& element : nlohmann::json::parse(file.readAll().toStdString())) {
        const QStringList parts = QString::fromStdString(element.get<std::string>()).split(u'-');
        // One element can name several readings: "行-háng,xíng" becomes "行-háng" and "行-xíng".
        // There is no trimming or skipping here, so an element without a hyphen would break
        // parts[1].
        for (const QString& reading : parts[1].split(u',')) {
            entries << parts[0] + u'-' + reading;
        }
    }
    return entries;
}

QStringList exclusionsFromService() {
    return QCoro::waitFor(TrainUtils::getTrainMultiPinyinExclude());
}

TEST(TrainExclusionAssetTest, EveryShippedReadingIsAReadingOfItsCharacter) {
    const QStringList entries = exclusionsOfShippedList();
    ASSERT_FALSE(entries.isEmpty());
    for (const QString& entry : entries) {
        const QStringList parts = entry.split(u'-');
        ASSERT_EQ(parts.size(), 2) << entry.toStdString();
        // The size counts UTF-16 units, so a character that needs a surrogate pair fails here
        // instead of being looked up by half its code.
        ASSERT_EQ(parts[0].size(), 1) << entry.toStdString();
        const QStringList readings = PinyinUtils::readings(parts[0].at(0).unicode());
        EXPECT_TRUE(readings.contains(parts[1])) << entry.toStdString();
        // value(0) gives an empty string when there are no readings, so an unknown character fails
        // the check above without an out-of-range access.
        EXPECT_NE(readings.value(0), parts[1])
            << entry.toStdString() << " is the common reading, which training needs";
    }
}

struct ServiceCase {
    const char* name;
    std::optional<Script> versionReply;
    std::optional<Script> dataReply;
    std::vector<const char*> expected;  // empty: the shipped list
};

// GoogleTest finds this through the argument's namespace and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const ServiceCase& c, std::ostream* os) {
    *os << c.name;
}

class TrainMultiPinyinServiceTest : public HttpStandinTest,
                                    public ::testing::WithParamInterface<ServiceCase> {};

TEST_P(TrainMultiPinyinServiceTest, TheServiceListOrTheShippedOneServes) {
    const ServiceCase& c = GetParam();
    if (c.versionReply) {
        ASSERT_TRUE(server().script(*c.versionReply));
    }
    if (c.dataReply) {
        ASSERT_TRUE(server().script(*c.dataReply));
    }
    QStringList expected;
    for (const char* entry : c.expected) {
        expected << QString::fromUtf8(entry);
    }
    EXPECT_EQ(exclusionsFromService(), expected.isEmpty() ? exclusionsOfShippedList() : expected);

    // Once filled, the list is kept and the service is not asked again.
    const qsizetype asked = server().requests(kVersionPath).size();
    // This covers the fallback cases too: after a failed fetch the shipped list counts as filled,
    // and later calls do not try the service again.
    exclusionsFromService();
    EXPECT_EQ(server().requests(kVersionPath).size(), asked);
}

Script dataReply(const char* body) {
    return Script(kDataPath).body(QByteArray(body));
}

// In the second case "a-b-c" has three parts and "无" has one, so both are skipped, while "得- dé ,"
// loses its blanks and the empty reading after the comma. A number inside a valid array keeps what
// came before it, but an array that does not parse yields nothing and the shipped list serves.
INSTANTIATE_TEST_SUITE_P(
    Replies, TrainMultiPinyinServiceTest,
    ::testing::Values(
        ServiceCase{"the stand-in's list",
                    std::nullopt,
                    std::nullopt,
                    {"行-héng", "了-liǎo", "得-děi", "着-zhāo", "着-zhuó"}},
        ServiceCase{"readings split, blanks trimmed, malformed elements skipped",
                    std::nullopt,
                    dataReply(R"(["行-háng,xíng", "了-le", "a-b-c", "无", "得- dé ,"])"),
                    {"行-háng", "行-xíng", "了-le", "得-dé"}},
        ServiceCase{"an element that is no text ends the list",
                    std::nullopt,
                    dataReply(R"(["行-háng", 5, "了-le"])"),
                    {"行-háng"}},
        ServiceCase{"a version in plain text",
                    Script(kVersionPath).body("7"),
                    std::nullopt,
                    {"行-héng", "了-liǎo", "得-děi", "着-zhāo", "着-zhuó"}},
        ServiceCase{
            "the service is down", Script(kVersionPath).status(500).times(5), std::nullopt, {}},
        ServiceCase{"an envelope without success",
                    Script(kVersionPath).body(R"({"code":500})"),
                    std::nullopt,
                    {}},
        ServiceCase{
            "a version that is no number", Script(kVersionPath).body("v3"), std::nullopt, {}},
        ServiceCase{
            "the data request fails", std::nullopt, Script(kDataPath).status(500).times(5), {}},
        ServiceCase{"an empty list", std::nullopt, dataReply(""), {}},
        ServiceCase{"a malformed list", std::nullopt, dataReply("[\"行-háng\""), {}}),
    [](const ::testing::TestParamInfo<ServiceCase>& info) {
        // Test names may not contain blanks or punctuation, so the index is used and the readable
        // name is left to PrintTo.
        return "case" + std::to_string(info.index);
    });

class TrainMultiPinyinRequestTest : public HttpStandinTest {};

TEST_F(TrainMultiPinyinRequestTest, TheDataIsAskedForTheVersionGiven) {
    ASSERT_TRUE(server().script(Script(kVersionPath).body("7")));
    exclusionsFromService();
    const QJsonObject request = lastRequest(kDataPath);
    EXPECT_EQ(request.value("method").toString(), QStringLiteral("POST"));
    // The recorded body is itself JSON text and needs a second parse. toString() gives an empty
    // string for a number, so the version has to be sent as the string "7".
    EXPECT_EQ(QJsonDocument::fromJson(request.value("body").toString().toUtf8())
                  .object()
                  .value("version")
                  .toString(),
              QStringLiteral("7"));
    EXPECT_EQ(lastRequest(kVersionPath).value("method").toString(), QStringLiteral("POST"));
}

class TrainWordsExcludeTest : public HttpStandinTest {
protected:
    void SetUp() override {
        HttpStandinTest::SetUp();
        installProviderContainer();
        setupServiceLocator(getIt());
        initializeEntityRegistry();
    }

    // Changes the three switches on a copy of the current state. It does not clear a word list
    // that has already been built.
    static void setSwitches(const char* er, const char* tone0, const char* rare) {
        OnlineParamProvider& remote = globalProvider().readNotifier(onlineParamProvider);
        OnlineParamModel next = remote.state();
        next.switch_train_exclude_er = QString::fromUtf8(er);
        next.switch_train_exclude_tone0 = QString::fromUtf8(tone0);
        next.switch_train_exclude_new = QString::fromUtf8(rare);
        remote.setState(next);
    }
};

TEST_F(TrainWordsExcludeTest, TheSwitchedOnListsAreJoinedOnce) {
    // An empty result does not count as filled, which is why the next call in this test can still
    // pick up the tone0 list.
    setSwitches("", "off", "ON");
    EXPECT_TRUE(TrainUtils::getTrainWordsExclude().isEmpty()) << "only \"on\" switches a list on";

    setSwitches("", "on", "");
    const QStringList tone0 = TrainUtils::getTrainWordsExclude();
    // The count includes the empty entry after the last comma.
    EXPECT_EQ(tone0.size(), 128);
    EXPECT_EQ(tone0.front(), QStringLiteral("喜欢"));
    EXPECT_EQ(tone0.back(), QString()) << "every list text ends with a comma";

    setSwitches("on", "on", "on");
    EXPECT_EQ(TrainUtils::getTrainWordsExclude(), tone0) << "kept once filled";
}

// Needs a test of its own, since a list filled under other switches would be returned unchanged.
TEST_F(TrainWordsExcludeTest, AllThreeListsTogether) {
    setSwitches("on", "on", "on");
    const QStringList words = TrainUtils::getTrainWordsExclude();
    EXPECT_EQ(words.size(), 337);
    EXPECT_EQ(words.front(), QStringLiteral("小熊儿"));
    EXPECT_TRUE(words.contains(QStringLiteral("迄")));
}

TEST_F(TrainWordsExcludeTest, EntriesReachTheWordStoreAsValuesExcludingOnlyTheRowsTheyName) {
    // The second entry has one hyphen and no comma, so it is read as the character "x'" with the
    // reading "a') OR ('1'='1". Pasted into the SQL text it would alter the condition; bound as a
    // value it matches one seeded row.
    ASSERT_TRUE(server().script(dataReply(R"(["行-háng", "x'-a') OR ('1'='1"])")));
    setSwitches("", "on", "");
    const auto seeded = [](const char* word, const char* pinyin) {
        TestWord entry;
        entry.word = QString::fromUtf8(word);
        entry.pinyin = QString::fromUtf8(pinyin);
        entry.tone = QStringLiteral("2");
        return entry;
    };
    // The rows come in pairs, one to be excluded and a near match to be kept: 行 with háng or xíng,
    // x' with the long or the short reading, and 桌子 or 桌 for the word list.
    DBHelper::insertAll(appContext().database(),
                        std::vector<TestWord>{seeded("行", "háng"), seeded("行", "xíng"),
                                              seeded("x'", "a') OR ('1'='1"), seeded("x'", "a"),
                                              seeded("桌子", "zhuō,zi"), seeded("桌", "zhuō")});
    TestWordDao::Exclusions excluded;
    excluded.keys = exclusionsFromService();
    excluded.words = TrainUtils::getTrainWordsExclude();
    // Makes sure the quoted entry got through the parsing, as otherwise the query would not be
    // tested with it.
    ASSERT_EQ(excluded.keys.size(), 2);

    std::vector<std::pair<QString, QString>> left;
    for (const TestWord& word :
         TestWordDao(appContext().database()).queryWordByToneMix({1, 2}, 10, 2, excluded, false)) {
        left.emplace_back(word.word, word.pinyin);
    }
    // Sorting makes the comparison independent of the order in which the query returns rows.
    // QString compares by code unit, which puts x' before 桌 and 桌 before 行.
    std::sort(left.begin(), left.end());
    const std::vector<std::pair<QString, QString>> expected{
        {"x'", "a"}, {"桌", "zhuō"}, {"行", "xíng"}};
    EXPECT_EQ(left, expected);
}

}  // namespace
