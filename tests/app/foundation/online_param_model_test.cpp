/*
 * Checks how a map of remote parameters becomes an OnlineParamModel, and how the two scoring sets
 * it carries reach concurrent readers. Two baselines recur: a model constructed from the hosts
 * alone, and a model loaded from an empty object, and their values often differ. The tests then
 * deliver good, malformed or wrongly typed values and look at which default takes over. The last
 * two tests hand engine and core sets to a ScoringParamSnapshot, which must give them out as a
 * matching pair.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include <nlohmann/json.hpp>

#include "entity/online_param_model.h"
#include "entity/scoring_param_snapshot.h"
#include "service/online_args/online_param_loader.h"

using Json = nlohmann::ordered_json;

namespace {

const OnlineParamHosts kHosts{"https://web.test", "https://h5.test/", "https://img.test",
                              "https://content.test"};

// Takes the same path for each test: the JSON object is wrapped in an OnlineParamMap and passed to
// the loader with the hosts. An empty object therefore yields the pure loaded defaults.
OnlineParamModel loadModel(const Json& args, const OnlineParamHosts& hosts) {
    return loadOnlineParamModel(OnlineParamMap(args), hosts);
}

// Reads one text field of the model, absent as "<absent>".
using TextOf = std::function<QString(const OnlineParamModel&)>;

// Turns a member pointer into a reader with one common type, so that plain and optional text
// fields can stand in the same table. M is deduced as either QString or an optional of it.
template <typename M>
TextOf textOf(M OnlineParamModel::*member) {
    return [member](const OnlineParamModel& model) -> QString {
        const auto& value = model.*member;
        // The choice has to be made at compile time: QString has no value_or, so an ordinary if
        // would not compile for the plain fields.
        if constexpr (std::is_same_v<M, QString>) {
            return value;
        } else {
            // The marker keeps an optional without a value apart from one that holds empty text,
            // which a fallback to "" would blur.
            return value.value_or(QStringLiteral("<absent>"));
        }
    };
}

// One row of the table. The initial value is what construction alone gives; loadedDefault is what
// loading gives when the key is not delivered.
struct TextCase {
    const char* key;
    TextOf field;
    QString initial;
    QString loadedDefault;
};

// Text fields with both built-in values; the keys differ from the field names where they do.
std::vector<TextCase> textCases() {
    // Rows that use this marker are optional fields: they have no value until a load has run, and
    // afterwards hold their default.
    const QString absent = QStringLiteral("<absent>");
    using M = OnlineParamModel;
    // The keys are matched letter for letter, "acticle_course_test_time_param" included, so a
    // tidied spelling here would no longer reach the field. Many rows differ between their two
    // values, so mixing up construction and loading shows at once.
    return {
        {"machine_fast_exam_submit_duration", textOf(&M::machineFastExamSubmitDuration), "10_10_10",
         "20_25_60"},
        {"machine_full_exam_submit_duration", textOf(&M::machineFullExamSubmitDuration),
         "10_10_10_10", "40_40_60_180"},
        {"acticle_course_test_time_param", textOf(&M::article_course_test_time_param),
         "0.6_5_0.2_30", "0.6_5_0.2_30"},
        {"word_term_course_test_time_param", textOf(&M::word_term_course_test_time_param),
         "2_1_5_0.2_30", "2_1_5_0.2_30"},
        {"topic_estimate_switch", textOf(&M::topic_estimate_switch), "", "on"},
        {"topic_repeat_rate_level", textOf(&M::topic_repeat_rate_level), "", "10"},
        {"switch_400_word", textOf(&M::switch_400_word), "", "on"},
        {"upload_logs_to_oss_switch", textOf(&M::upload_logs_to_oss_switch), "off", "off"},
        {"huawei_login_one_key_switch", textOf(&M::huawei_login_one_key_switch), "on", "on"},
        {"estimate_type_ratio", textOf(&M::estimate_type_ratio), absent, "0.35_0.35_0.3"},
        {"estimate_ratio", textOf(&M::estimate_ratio), absent, "0.97"},
        {"change_password_type", textOf(&M::change_password_type), absent, "0"},
        {"qrcode_auto_count", textOf(&M::qrcode_auto_count), absent, "-1"},
        {"enable_qrcode", textOf(&M::enable_qrcode), absent, "1"},
        {"zeltest_privacy_url", textOf(&M::zeltest_privacy_url), absent,
         "https://web.test/privacy-zeltest.html?platform=lunet"},
        {"zel_child_privacy_url", textOf(&M::zel_child_privacy_url), absent,
         "https://web.test/privacy-childrenzeltest.html?platform=lunet"},
        {"qrcode_h5_whitelist", textOf(&M::qrcode_h5_whitelist), absent,
         R"(["https://web.test/h5"])"},
        {"publicity_banner_4", textOf(&M::publicity_banner_4), absent,
         "https://content.test/zeltest/ad/common_img_adtest.png"},
        {"topic_test_invalid_words", textOf(&M::topic_test_invalid_words), "",
         R"({"pauseInterval":3000,"invalidWords":"嗯-啊-额-哦-这-那-恩-呃-呃呃-额额"})"},
        {"exam_share_content", textOf(&M::exam_share_content), "",
         "邀请你一起进行Sonara学习，免费体验普通话测评。"},
        {"machine_exam_chapter_name", textOf(&M::machine_exam_chapter_name), "26新纲考题",
         "26新纲考题"},
        {"test_dye_kt", textOf(&M::test_dye_kt), "", "80_60"},
        {"test_dye_kt_3", textOf(&M::test_dye_kt_3), "", "80_60"},
        {"switch_train_exclude_er", textOf(&M::switch_train_exclude_er), "", ""},
        {"sign_in_point", textOf(&M::sign_in_point), "0", "0"},
    };
}

// Runs the whole table against both baselines. The key is printed on failure because the readers
// themselves have no name.
TEST(OnlineParamModelTest, TextFieldsHoldInitialValuesThenLoadedDefaults) {
    const OnlineParamModel created(kHosts);
    const OnlineParamModel loaded = loadModel(Json::object(), kHosts);
    for (const auto& c : textCases()) {
        EXPECT_EQ(c.field(created), c.initial) << c.key;
        EXPECT_EQ(c.field(loaded), c.loadedDefault) << c.key;
    }
}

// A number is not turned into text and a list is not unwrapped: 20 does not become "20", and the
// list holding "20_25_60" counts as no text at all. One plain and one optional field are tried
// with the same value.
TEST(OnlineParamModelTest, EmptyOrNonTextValuesTakeTheLoadedDefault) {
    for (const Json& value : {Json(""), Json(nullptr), Json(20), Json::array({"20_25_60"})}) {
        const Json args{{"machine_fast_exam_submit_duration", value}, {"estimate_ratio", value}};
        const auto model = loadModel(args, kHosts);
        EXPECT_EQ(model.machineFastExamSubmitDuration, u"20_25_60") << value.dump();
        EXPECT_EQ(model.estimate_ratio, u"0.97") << value.dump();
    }
}

// Each round delivers a single key, so a field that changes can only have been fed by that key.
// The text "delivered" also shows that no row checks its format on loading, not even a duration
// such as "20_25_60".
TEST(OnlineParamModelTest, EveryKeyIsReadUnderItsRemoteSpellingOnly) {
    for (const auto& c : textCases()) {
        const auto model = loadModel(Json{{c.key, "delivered"}}, kHosts);
        EXPECT_EQ(c.field(model), u"delivered") << c.key;
    }
    // The field names are not keys where the remote spelling differs.
    const auto byFieldName = loadModel(
        Json{{"article_course_test_time_param", "9"}, {"machineFastExamSubmitDuration", "9"}},
        kHosts);
    EXPECT_EQ(byFieldName.article_course_test_time_param, u"0.6_5_0.2_30");
    EXPECT_EQ(byFieldName.machineFastExamSubmitDuration, u"20_25_60");

    // These keys feed members with quite different names, for example main_topic_course_test_param
    // fills topic_course_test_op. The values are JSON held in text, and the number inside may be
    // text as well: "7" is read as 7.
    const auto aliased =
        loadModel(Json{{"main_topic_course_test_param", R"({"keyWordTimes": "7"})"},
                       {"sheet_explain_papers", R"({"title": "说明"})"},
                       {"test_video_url_param", R"({"examUrl": "v.mp4"})"},
                       {"ad_my_enterprise_enter", R"({"txt": "合作"})"},
                       {"test_engine_type", "2"}},
                  kHosts);
    EXPECT_EQ(aliased.topic_course_test_op->keyWordTimes, 7);
    EXPECT_EQ(aliased.machine_test_instruction_sheet_model->title, u"说明");
    EXPECT_EQ(aliased.testVideoUrlParam.json(), Json({{"examUrl", "v.mp4"}}));
    EXPECT_EQ(aliased.adMyEnterpriseEnter.json(), Json({{"txt", "合作"}}));
    EXPECT_EQ(aliased.engineType, 2);
}

// The comparison is exact: neither case nor surrounding spaces are forgiven, and "1" or "true" do
// not switch a flag on.
TEST(OnlineParamModelTest, FlagsAreOnOnlyForExactlyOn) {
    struct FlagCase {
        const char* delivered;
        bool expected;
    };
    for (const FlagCase& c : {FlagCase{"on", true}, FlagCase{"ON", false}, FlagCase{"1", false},
                              FlagCase{"true", false}, FlagCase{" on", false}}) {
        const auto model = loadModel(Json{{"KT_test_online", c.delivered},
                                          {"test_guided_talk", c.delivered},
                                          {"white_list_pinyin_socre_force_true", c.delivered}},
                                     kHosts);
        EXPECT_EQ(model.KT_test_online, c.expected) << c.delivered;
        EXPECT_EQ(model.test_guided_talk, c.expected) << c.delivered;
        EXPECT_EQ(model.white_list_pinyin_socre_force_true, c.expected) << c.delivered;
    }
    const OnlineParamModel created(kHosts);
    // Before loading, a flag is neither on nor off. Code that reads it must allow for the optional
    // without a value, which does not compare equal to false.
    EXPECT_FALSE(created.KT_test_online.has_value());
    EXPECT_FALSE(created.switch_exam_single_test.has_value());
    // Empty text counts as not delivered and gives the flag's own default, which is true for
    // test_guided_talk. Text that is present but not "on" gives false instead, so "" and "ON" end
    // differently for this flag.
    const auto loaded = loadModel(Json{{"test_guided_talk", ""}}, kHosts);
    EXPECT_EQ(loaded.test_guided_talk, true);
    EXPECT_EQ(loaded.KT_test_online, false);
    EXPECT_EQ(loaded.switch_exam_single_test, false);
}

// The value must be text that holds a whole number. "2.5" is not cut to 2 but gives 1, the JSON
// number 3 gives 1 because it is not text, and "0x10" is read as hexadecimal, giving 16.
TEST(OnlineParamModelTest, EngineTypeIsAWholeNumberOrOne) {
    const std::vector<std::pair<Json, int64_t>> cases = {{"3", 3}, {"2.5", 1}, {"two", 1},
                                                         {"", 1},  {3, 1},     {"0x10", 16}};
    for (const auto& [delivered, expected] : cases) {
        EXPECT_EQ(loadModel(Json{{"test_engine_type", delivered}}, kHosts).engineType, expected)
            << delivered.dump();
    }
}

// Covers parameters whose text holds a JSON object or list, in four states: only constructed,
// malformed, not delivered and delivered.
TEST(OnlineParamModelTest, ObjectAndListDefaultsFillWhatIsMissingOrMalformed) {
    const OnlineParamModel created(kHosts);
    EXPECT_EQ(created.publicityAd.json(), Json::object());
    EXPECT_EQ(created.completeness_param.json(), Json::object());
    // This object has content from construction on, unlike the two above. Malformed text later
    // leaves it empty, so the address seen here is not a fallback for loading.
    EXPECT_EQ(created.adMyEnterpriseEnter.json().at("url"),
              "https://web.test/h5/zelTestEnterpriseV3/index.html");
    EXPECT_TRUE(created.adsBannerCourse.empty());
    EXPECT_EQ(created.xf_topic_speech_param.json(),
              Json({{"isOpen", 1}, {"textLengthPerSecond", 0.5}}));

    // The four values stand for empty text, text that is no JSON, JSON of the wrong kind, and JSON
    // that breaks off.
    for (const char* bad : {"", "not json", "[1, 2]", "{\"open\": "}) {
        const auto model =
            loadModel(Json{{"completeness_param", bad},
                           {"ad_my_enterprise_enter", bad},
                           {"ads_banner_course", std::string(bad) == "[1, 2]" ? "{}" : bad}},
                      kHosts);
        // The fallback depends on the key: completeness_param returns to its filled default, while
        // ad_my_enterprise_enter becomes an empty object.
        EXPECT_EQ(model.completeness_param.json().at("completeCoefficient"), 3) << bad;
        EXPECT_EQ(model.adMyEnterpriseEnter.json(), Json::object()) << bad;
        ASSERT_EQ(model.adsBannerCourse.size(), 3u) << bad;
        EXPECT_EQ(model.adsBannerCourse[0].json().at("imgUrl"),
                  "https://img.test/zel/ad/study_banner_book.png");
        EXPECT_EQ(model.adsBannerCourse[0].json().at("url"),
                  "https://web.test/h5/zelBookSale/index1.html");
        // The url of the third banner is a bare code, not a path, so no host may be put in front
        // of it.
        EXPECT_EQ(model.adsBannerCourse[2].json().at("url"), "KBC0528");
    }

    const auto loaded = loadModel(Json::object(), kHosts);
    EXPECT_EQ(loaded.shareInvitationParam.json().at("shareUrl"),
              "https://h5.test/h5/ad20250929/index.html");
    // The doubled backslash means that the title holds a backslash and the letter n as two
    // characters, not a line break.
    EXPECT_EQ(loaded.regionParam.json().at("studyTitle"),
              "结合考纲，集结难点\\n练好区域卷，就克服了发音顽疾！");
    EXPECT_EQ(loaded.regionParam.json().at("studyTitleImg"),
              "https://content.test/zeltest/picture/regionpaper_img_title%402x.png");
    EXPECT_EQ(loaded.windowsRegionParam.json().at("isOpen"), 1);
    EXPECT_EQ(loaded.testVideoUrlParam.json().at("display"), true);
    EXPECT_EQ(loaded.institutional_learning_credits.json().at("study_time").at("limit"), 8);
    // These three fields keep their JSON as text, so they are parsed here before a member can be
    // compared.
    EXPECT_EQ(Json::parse(loaded.test_room_explain_params.toStdString()).at("url"),
              "https://content.test/zeltest/voice/kcms240619.mp3");
    EXPECT_EQ(Json::parse(loaded.test_record_notice_edit.toStdString()).at("items").size(), 4u);
    EXPECT_EQ(Json::parse(loaded.paper_pause_evaluation_param.toStdString()).at("pauseFew"),
              "停顿次数偏少");

    // Delivered values replace the default as a whole. One banner leaves a list of one, not three,
    // and regionParam keeps only isOpen, without the default titles.
    const auto delivered = loadModel(
        Json{{"ads_banner_course", R"([{"url": "X"}])"}, {"regionParam", R"({"isOpen": 0})"}},
        kHosts);
    ASSERT_EQ(delivered.adsBannerCourse.size(), 1u);
    EXPECT_EQ(delivered.regionParam.json(), Json({{"isOpen", 0}}));
}

// The records are null until a load has run, and after it they exist whatever was delivered. Code
// that works on a loaded model can rely on the pointers, but their fields may still have no value.
TEST(OnlineParamModelTest, ParameterRecordsExistAfterLoadingEvenFromBadValues) {
    const OnlineParamModel created(kHosts);
    EXPECT_FALSE(created.train_setting || created.topic_course_test_op ||
                 created.wrong_word_retest || created.single_train_params ||
                 created.train_config_param || created.compare_ai_params ||
                 created.main_test_train_week_params || created.ad_train_add_teacher ||
                 created.machine_test_instruction_sheet_model);

    const auto model =
        loadModel(Json{{"single_train_params", R"({"switchStr": "on"})"},
                       {"wrong_word_retest", "{broken"},
                       {"compare_ai_params", R"({"aiTipsList": 5, "singleTrainScore": "x"})"},
                       {"train_config_param", "[]"}},
                  kHosts);
    // A good record sets only the fields it names, so weaknessCount stays without a value. Broken
    // JSON gives a record with its own defaults, here "off". Inside a readable record, a number
    // given as "x" is dropped for that field alone.
    EXPECT_EQ(model.single_train_params->switchStr, u"on");
    EXPECT_FALSE(model.single_train_params->weaknessCount);
    EXPECT_EQ(model.wrong_word_retest->switchStr, u"off");
    EXPECT_FALSE(model.compare_ai_params->singleTrainScore);
    EXPECT_FALSE(model.train_config_param->scoreLine);
    // None of these five keys was delivered, yet their records are there, with the values of a
    // default-constructed record.
    EXPECT_TRUE(model.train_setting && model.topic_course_test_op &&
                model.main_test_train_week_params && model.ad_train_add_teacher &&
                model.machine_test_instruction_sheet_model);
    EXPECT_EQ(model.topic_course_test_op->keyWordTimes, TopicCourseTestOP().keyWordTimes);
}

// The scoring sets are the exception to the records above: they are filled from construction on,
// and unreadable JSON gives the built-in set again.
TEST(OnlineParamModelTest, ScoringSetsStartBuiltInAndFallBackPerKey) {
    const OnlineParamModel created(kHosts);
    EXPECT_EQ(*created.engineModel, KtOnlineParamModel());
    EXPECT_EQ(*created.algorithmModel, CoreAlgorithmModel::builtIn());

    for (const char* bad : {"", "not json", "[]", "\"text\""}) {
        const auto model =
            loadModel(Json{{"kt_engine_param", bad}, {"core_algorithm", bad}}, kHosts);
        EXPECT_EQ(*model.engineModel, KtOnlineParamModel()) << bad;
        EXPECT_EQ(*model.algorithmModel, CoreAlgorithmModel::builtIn()) << bad;
    }

    const auto model = loadModel(
        Json{{"kt_engine_param", R"({"low_score_grade": "85", "test_ratio": 0.5, "x": 1})"},
             {"core_algorithm", R"({"coreScore": 0, "wordParams": "8", "termParams": "many"})"}},
        kHosts);
    // Values are converted to the type of the field in both directions: the text "85" becomes the
    // number 85, and the number 0.5 becomes the text "0.5". The unknown key x has no effect on the
    // rest.
    EXPECT_EQ(model.engineModel->low_score_grade, 85);
    EXPECT_EQ(model.engineModel->test_ratio, u"0.5");
    EXPECT_EQ(model.engineModel->tone_grade, KtOnlineParamModel().tone_grade);
    // A delivered coreScore of 0 does not count and gives 60. Likewise "many" is no number and
    // gives 7 for termParams, while wordParams from the same object takes its delivered 8.
    EXPECT_EQ(model.algorithmModel->coreScore, 60);
    EXPECT_EQ(model.algorithmModel->wordParams, 8);
    EXPECT_EQ(model.algorithmModel->termParams, 7);
    EXPECT_EQ(model.algorithmModel->benchmarkScore, 40);
}

// Malformed values stand before and between good ones, so a parse error that escaped from one key
// would lose the values checked below.
TEST(OnlineParamModelTest, AMalformedValueDoesNotStopTheKeysAfterIt) {
    const auto model = loadModel(Json{{"test_engine_type", "x"},
                                      {"completeness_param", "{"},
                                      {"train_setting", "[["},
                                      {"kt_engine_param", "{"},
                                      {"institutional_learning_credits", R"({"sign_in": 9})"},
                                      {"core_algorithm", R"({"wordParams": 4})"}},
                                 kHosts);
    EXPECT_EQ(model.engineType, 1);
    EXPECT_EQ(model.institutional_learning_credits.json(), Json({{"sign_in", 9}}));
    EXPECT_EQ(model.algorithmModel->wordParams, 4);
    EXPECT_EQ(model.machineFullExamSubmitDuration, u"40_40_60_180");
}

TEST(OnlineParamModelTest, CopyWithSharesValuesAndReplacesOnlyGivenSets) {
    const auto model = loadModel(Json{{"sign_in_point", "3"}}, kHosts);
    const auto same = model.copyWith();
    // Comparing shared pointers compares addresses, so equality here means that the copy shares
    // the very same set, not an equal one.
    EXPECT_EQ(same.engineModel, model.engineModel);
    EXPECT_EQ(same.algorithmModel, model.algorithmModel);
    EXPECT_EQ(same.sign_in_point, u"3");

    KtOnlineParamModel engine;
    engine.low_score_grade = 70;
    const auto withEngine = model.copyWith(std::make_shared<const KtOnlineParamModel>(engine));
    EXPECT_EQ(withEngine.engineModel->low_score_grade, 70);
    EXPECT_EQ(withEngine.algorithmModel, model.algorithmModel);
    // The source model keeps its set with the value 80, because copyWith changes only the copy.
    EXPECT_EQ(model.engineModel->low_score_grade, 80);
}

TEST(ScoringParamSnapshotTest, PublishesBothSetsAsOnePair) {
    ScoringParamSnapshot snapshot;
    EXPECT_EQ(*snapshot.current().engine, KtOnlineParamModel());
    EXPECT_EQ(*snapshot.current().core, CoreAlgorithmModel::builtIn());

    const auto model = loadModel(
        Json{{"core_algorithm", R"({"baseScore": 2})"}, {"kt_engine_param", "{}"}}, kHosts);
    // Taken before publishing, so that the held pair can be compared with the new one afterwards.
    const auto held = snapshot.current();
    snapshot.publish({model.engineModel, model.algorithmModel});
    EXPECT_EQ(snapshot.current().core->baseScore, 2);
    EXPECT_EQ(held.core->baseScore, 0);  // a run keeps the pair it took

    // A null set leaves the current one in place: the engine is still the one published above,
    // while the core set is replaced and its baseScore goes from 2 to 0.
    snapshot.publish({nullptr, std::make_shared<const CoreAlgorithmModel>()});
    EXPECT_EQ(snapshot.current().engine, model.engineModel);
    EXPECT_EQ(snapshot.current().core->baseScore, 0);
}

TEST(ScoringParamSnapshotTest, AReaderOnAnotherThreadNeverSeesHalfAnUpdate) {
    ScoringParamSnapshot snapshot;
    // Puts one number into both sets, so a reader can tell from the two values alone whether they
    // were published together.
    const auto matchingPair = [](int64_t value) {
        KtOnlineParamModel engine;
        engine.low_score_grade = value;
        CoreAlgorithmModel core;
        core.articleReadTime = value;
        return ScoringParamSnapshot::Sets{std::make_shared<const KtOnlineParamModel>(engine),
                                          std::make_shared<const CoreAlgorithmModel>(core)};
    };
    // Published before the reader starts, so that it cannot meet the built-in sets, whose two
    // numbers nothing here makes equal.
    snapshot.publish(matchingPair(-1));
    std::atomic<bool> done = false;
    std::atomic<int> mismatches = 0;
    std::thread reader([&] {
        while (!done) {
            // Both sets come from a single call. Two calls could fall on either side of a publish
            // and give a mixed pair even with a correct snapshot.
            const auto sets = snapshot.current();
            if (sets.engine->low_score_grade != int64_t(sets.core->articleReadTime)) {
                ++mismatches;
            }
        }
    });
    for (int64_t i = 0; i < 2000; ++i) {
        snapshot.publish(matchingPair(i));
    }
    // The flag ends the reader's loop, and the join must come before the count is read and before
    // the thread object goes out of scope, since destroying a joinable thread ends the program.
    done = true;
    reader.join();
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
