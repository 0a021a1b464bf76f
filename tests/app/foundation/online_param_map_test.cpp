#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "service/online_args/online_param_map.h"
#include "support/clog_tail.h"

namespace {

using Json = nlohmann::ordered_json;

// One getter call and what it answers, as text, so that every getter fits one table.
struct GetterCase {
    const char* name;
    Json params;
    std::function<QString(const OnlineParamMap&)> call;
    QString expected;
    // The start of the one log line the call writes; none when it writes none.
    QString logged;
};

QString text(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString text(const Json& json) {
    return QString::fromStdString(json.dump());
}

std::vector<GetterCase> getterCases() {
    const Json noParams = Json::object();
    const auto getString = [](const OnlineParamMap& m) {
        return m.getString("k", QStringLiteral("fallback"));
    };
    const auto getBoolTrue = [](const OnlineParamMap& m) { return text(m.getBool("k", true)); };
    const auto getInt = [](const OnlineParamMap& m) { return QString::number(m.getInt("k")); };
    const auto getMap = [](const OnlineParamMap& m) { return text(m.getMap("k", Json{{"d", 1}})); };
    const auto getList = [](const OnlineParamMap& m) { return text(m.getList(Json{"d"})); };
    return {
        // Before loading every getter answers its fallback.
        {"string before loading", noParams, getString, "fallback", {}},
        {"bool before loading", noParams, getBoolTrue, "true", {}},
        {"int before loading", noParams, getInt, "1", {}},
        {"map before loading", noParams, getMap, R"({"d":1})", {}},
        {"map without default",
         noParams,
         [](const OnlineParamMap& m) { return text(m.getMap("k")); },
         "{}",
         {}},
        {"list before loading", noParams, getList, R"(["d"])", {}},
        {"value before loading",
         noParams,
         [](const OnlineParamMap& m) { return m.getValue("k"); },
         "",
         {}},
        // Delivered values.
        {"string", {{"k", "v"}}, getString, "v", {}},
        {"empty string", {{"k", ""}}, getString, "fallback", {}},
        {"null string", {{"k", nullptr}}, getString, "fallback", {}},
        {"bool on", {{"k", "on"}}, getBoolTrue, "true", {}},
        {"bool On", {{"k", "On"}}, getBoolTrue, "false", {}},
        {"bool off", {{"k", "off"}}, getBoolTrue, "false", {}},
        {"bool empty", {{"k", ""}}, getBoolTrue, "true", {}},
        {"int", {{"k", "42"}}, getInt, "42", {}},
        {"int negative", {{"k", "-3"}}, getInt, "-3", {}},
        {"int empty", {{"k", ""}}, getInt, "1", {}},
        {"map", {{"k", R"({"a":[1]})"}}, getMap, R"({"a":[1]})", {}},
        {"map empty", {{"k", ""}}, getMap, R"({"d":1})", {}},
        {"list", {{"ads_banner_course", R"([{"url":"x"}])"}}, getList, R"([{"url":"x"}])", {}},
        {"list under another key", {{"k", R"([1])"}}, getList, R"(["d"])", {}},
        // Malformed values.
        {"value that is a number", {{"k", 5}}, getString, "fallback", "getValue error: k is int"},
        {"value that is an object",
         {{"k", Json{{"a", 1}}}},
         getInt,
         "1",
         "getValue error: k is _Map"},
        {"int with letters", {{"k", "12ab"}}, getInt, "1", "getInt error: k: \"12ab\""},
        {"int that is a real", {{"k", "2.5"}}, getInt, "1", "getInt error: k: \"2.5\""},
    };
}

TEST(OnlineParamMapTest, GettersAnswerDeliveredValuesOrTheirFallbacks) {
    for (const GetterCase& c : getterCases()) {
        SCOPED_TRACE(c.name);
        const ClogTail log;
        EXPECT_EQ(c.call(OnlineParamMap(c.params)), c.expected);
        const QStringList lines = log.linesWith(QStringLiteral(" error: "));
        if (c.logged.isEmpty()) {
            EXPECT_TRUE(lines.isEmpty()) << lines.join(u'\n').toStdString();
        } else {
            ASSERT_EQ(lines.size(), 1);
            EXPECT_TRUE(lines[0].startsWith(c.logged)) << lines[0].toStdString();
        }
    }
}

TEST(OnlineParamMapTest, MapsAndListsThatAreNotTheirJsonReachTheCaller) {
    struct Case {
        const char* name;
        Json params;
        std::function<void(const OnlineParamMap&)> call;
    };
    const auto getMap = [](const OnlineParamMap& m) { m.getMap("k"); };
    const auto getList = [](const OnlineParamMap& m) { m.getList(Json::array()); };
    const std::vector<Case> cases{
        {"map not json", {{"k", "{broken"}}, getMap},
        {"map that is a list", {{"k", "[1, 2]"}}, getMap},
        {"map that is a text", {{"k", "\"text\""}}, getMap},
        {"list not json", {{"ads_banner_course", "[1,"}}, getList},
        {"list that is an object", {{"ads_banner_course", "{}"}}, getList},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.call(OnlineParamMap(c.params)), OnlineParamError);
    }
}

TEST(OnlineParamMapTest, AnEmptyMapIsNewForEveryCall) {
    const OnlineParamMap params;
    Json first = params.getMap("k");
    first["added"] = 1;
    EXPECT_EQ(params.getMap("k"), Json::object());
}

TEST(OnlineParamMapTest, ParamsThatAreNotAnObjectCountAsEmpty) {
    const OnlineParamMap params(Json::array({"k", "v"}));
    EXPECT_EQ(params.getString("k", "fallback"), u"fallback");
}

TEST(OnlineParamMapTest, ScoringSetsFallBackToTheBuiltInSetOnceLogged) {
    struct Case {
        const char* name;
        Json params;
        const char* logged;  // empty when the delivered set is read
    };
    const std::vector<Case> cases{
        {"missing", Json::object(), "core_algorithm is missing"},
        {"empty", {{"core_algorithm", ""}, {"kt_engine_param", ""}}, "core_algorithm is missing"},
        {"not json", {{"core_algorithm", "{"}, {"kt_engine_param", "{"}}, "is not JSON"},
        {"a list",
         {{"core_algorithm", "[]"}, {"kt_engine_param", "[]"}},
         "is List<dynamic>, not an object"},
        {"a number", {{"core_algorithm", 7}, {"kt_engine_param", 7}}, "is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OnlineParamMap params(c.params);
        const ClogTail log;
        EXPECT_EQ(params.getCoreAlgorithmModel(), CoreAlgorithmModel::builtIn());
        EXPECT_EQ(params.getKtEngineOnlineParam(), KtOnlineParamModel());
        const QStringList core = log.linesWith(QStringLiteral("getCoreAlgorithmModel error: "));
        const QStringList engine = log.linesWith(QStringLiteral("getKtEngineOnlineParam error: "));
        ASSERT_EQ(core.size(), 1);
        ASSERT_EQ(engine.size(), 1);
        EXPECT_TRUE(
            core[0].startsWith(QStringLiteral("getCoreAlgorithmModel error: core_algorithm")))
            << core[0].toStdString();
        EXPECT_TRUE(core[0].contains(QString::fromUtf8(c.logged))) << core[0].toStdString();
        EXPECT_TRUE(core[0].endsWith(QStringLiteral("using the built-in set")));
    }

    const OnlineParamMap delivered(
        Json{{"core_algorithm", R"({"coreScore": "70", "wordParams": 3})"},
             {"kt_engine_param", R"({"snrReduceSwitch": "on"})"}});
    const ClogTail log;
    const CoreAlgorithmModel core = delivered.getCoreAlgorithmModel();
    EXPECT_EQ(core.coreScore, 70);
    EXPECT_EQ(core.wordParams, 3);
    EXPECT_EQ(core.termParams, CoreAlgorithmModel::builtIn().termParams);
    const KtOnlineParamModel engine = delivered.getKtEngineOnlineParam();
    EXPECT_EQ(engine.snrReduceSwitch, u"on");
    EXPECT_EQ(engine.test_ratio, KtOnlineParamModel().test_ratio);
    EXPECT_TRUE(log.linesWith(QStringLiteral(" error: ")).isEmpty());
}

}  // namespace
