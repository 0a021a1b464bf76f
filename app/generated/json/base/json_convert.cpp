/*
 * Reads JSON into the application's types when the wanted type is known only as text at run time.
 * The constructor fills one table that maps a record's name to two reader functions, one for a
 * single object and one for a list, and a hash finds a record's place in it. fromJsonAsT takes a
 * whole payload: it handles arrays itself and passes other payloads to convert. convert tries the
 * built-in names first and then the table. Failures of a single value end as a debug line and an
 * empty std::any, while errors inside a list payload reach the caller as exceptions.
 */
#include "generated/json/base/json_convert.h"

#include "entity/ai_paper.h"
#include "entity/ai_paper_up.h"
#include "entity/article_pause_model.h"
#include "entity/core_algorithm_model.h"
#include "entity/count_task_status_entity.h"
#include "entity/course_region_model.h"
#include "entity/daily_max_scores_entity.h"
#include "entity/duxue_comments_entity.h"
#include "entity/dye_word_pin.h"
#include "entity/frequent_word_entity.h"
#include "entity/kt_chapter_entity.h"
#include "entity/kt_online_param_model.h"
#include "entity/kt_result_model.h"
#include "entity/machine_exam_test_result.h"
#include "entity/machine_test_instruction_sheet_model_entity.h"
#include "entity/normal_exam/normal_exam_base_course_entity.h"
#include "entity/normal_exam/normal_exam_course_chapter_entity.h"
#include "entity/online_parameters_model.h"
#include "entity/oss_result_model.h"
#include "entity/oss_sts_credential_model.h"
#include "entity/point_Details_entity.h"
#include "entity/rank_student_entity.h"
#include "entity/ranking_entity.h"
#include "entity/ranking_test_podium_entity.h"
#include "entity/score_comment_model.h"
#include "entity/task_detail_entity.h"
#include "entity/test_char.h"
#include "entity/test_entity.h"
#include "entity/test_subject.h"
#include "entity/test_word.h"
#include "entity/tone_avg_scores_entity.h"
#include "entity/topic_course_test_op.h"
#include "entity/train_ai_paper.h"
#include "entity/train_data.h"
#include "entity/train_params_entity.h"
#include "entity/train_setting_entity.h"
#include "entity/video_course/video_course_chapter_list_entity.h"
#include "entity/video_course/video_course_detail_entity.h"
#include "entity/video_course/video_course_entity.h"
#include "entity/video_course/video_course_teacher_entity.h"
#include "entity/word_dye_param.h"
#include "entity/wrong_word.h"
#include "entity/zel_test_duxue_tasks_model.h"
#include "generated/json/base/response_entity.h"
#include "new/model/base_engine_model.h"
#include "new/model/base_model.h"
#include "new/model/count_task_status_model.h"
#include "new/model/course_list_model.h"
#include "new/model/detail_records_model.h"
#include "new/model/du_xue_points_model.h"
#include "new/model/get_binding_model.h"
#include "new/model/get_course_join_model.h"
#include "new/model/get_course_model.h"
#include "new/model/get_course_with_region_model.h"
#include "new/model/get_course_with_teachers_model.h"
#include "new/model/get_info_model.h"
#include "new/model/home_advertising_space_model.h"
#include "new/model/list_course_join_model.h"
#include "new/model/point_details_model.h"
#include "new/model/quick_login_model.h"
#include "new/model/region_test_machine_model.h"
#include "new/model/register_model.h"
#include "new/model/rklmodel.h"
#include "new/model/secret_book_model.h"
#include "new/model/sign_model.h"
#include "new/model/task_completion_reminder_model.h"
#include "new/model/test_result_model.h"
#include "new/model/test_setting_model.h"
#include "new/model/test_word_result_model.h"
#include "new/model/training_record_model.h"
#include "new/model/user_by_device_id_model.h"
#include "new/model/words_sub_avg_score_model.h"
#include "new/model/words_total_info_model.h"
#include "new/model/zel_test_duxue_comments_model.h"
#include "new/model/zel_test_duxue_main_info_model.h"

namespace {

// "List<X>", "List<X?>" or "List<X>?" -> "X"; empty for any other name.
QString jsonConvertListElementName(QString name) {
    // The outer nullable mark has to go first, because the test for the closing bracket below
    // looks at the last character.
    if (name.endsWith(u'?')) {
        name.chop(1);
    }
    if (!name.startsWith(u"List<") || !name.endsWith(u'>')) {
        return {};
    }
    // Six characters are dropped in total, five for "List<" and one for ">". Traced through,
    // "List<Word?>?" loses its last mark, leaves "Word?" here and ends as "Word". Only one level
    // is unwrapped, so a list of lists gives the name of the inner list.
    QString element = name.mid(5, name.size() - 6);
    if (element.endsWith(u'?')) {
        element.chop(1);
    }
    return element;
}

// Moves a typed result into a std::any that holds the T itself and not the std::optional, so
// callers cast to T. A missing value becomes an any without content, which is how the by-name
// functions express null.
template <typename T>
std::any jsonConvertAsAny(std::optional<T> value) {
    return value ? std::any(std::move(*value)) : std::any();
}

}  // namespace

template <JsonRecord T>
void JsonConvertClassCollection::add() {
    // The name is a string_view, which need not end in a zero byte, so its length is passed along.
    // It is read as Latin-1, which means a record's type name must stay within that character set.
    const std::string_view typeName = T::typeName;
    const QString name = QString::fromLatin1(typeName.data(), qsizetype(typeName.size()));
    // Names must be unique. The assertion is compiled out when QT_NO_DEBUG is defined, and a
    // second insert would then point the name at the later entry while the earlier one stayed in
    // the list.
    Q_ASSERT_X(!index_.contains(name), "JsonConvertClassCollection", "a record registered twice");
    // The size is taken before the entry is appended, so it equals the position the entry is about
    // to get: 0 for the first record, 1 for the second. Swapping this with the push_back would
    // shift each lookup by one. Positions are stored because pointers would dangle when the vector
    // grows.
    index_.insert(name, qsizetype(entries_.size()));
    // The lambdas capture nothing, so they convert to the plain function pointers of Entry. T is
    // fixed inside them at compile time, which lets entries for different records share one type.
    entries_.push_back(
        {name, [](const nlohmann::ordered_json& object) { return std::any(T::fromJson(object)); },
         [](const nlohmann::ordered_json& list) {
             return std::any(json_convert_detail::readRecordList<T>(list));
         }});
}

// The registered records, in table order. Each record adds its line here.
JsonConvertClassCollection::JsonConvertClassCollection() {
    // The order of these lines shows only in entries(), since lookups by name go through the hash.
    // A new record also needs its header included above, because add is a template that is
    // instantiated here with the complete type. A record without a line here can't be read by
    // name: convert reports it as unimplemented, and a list of it is reported as not found.
    add<BaseEngineModel>();
    add<CoreAlgorithmModel>();
    add<TestEntity>();
    add<KtOnlineParamModel>();
    add<AiPaper>();
    add<AiPaperUp>();
    add<CountTaskStatusEntity>();
    add<CourseRegionModel>();
    add<DailyMaxScoresEntity>();
    add<DuxueCommentsEntity>();
    add<DyeWordPin>();
    add<MachineTestInstructionSheetModelEntity>();
    add<MachineTestInstructionSheetModelItems>();
    add<NormalExamBaseCourseEntity>();
    add<NormalExamCourseDetailEntity>();
    add<NormalExamCourseChapterEntity>();
    add<NormalExamCourseContentEntity>();
    add<NormalExamCourseTopicEssayEntity>();
    add<NormalExamCourseTeacherEntity>();
    add<PointDetailsEntity>();
    add<RankStudentEntity>();
    add<RankingEntity>();
    add<RankingTestPodiumEntity>();
    add<RankingTestPodiumTestBas>();
    add<Character>();
    add<PhonemeEntity>();
    add<MachineExamTestResult>();
    add<KTChapterEntity>();
    add<ParamsX>();
    add<Fluency>();
    add<SentenceInfo>();
    add<Rhythm>();
    add<Word>();
    add<KTWordEntity>();
    add<TaskDetailEntity>();
    add<TaskDetailStudentTaskDetailList>();
    add<TaskDetailComment>();
    add<Shell>();
    add<RklCourse>();
    add<Chapter>();
    add<RklCategories>();
    add<RklContent>();
    add<TestChar>();
    add<TestSubject>();
    add<CharScoreUp>();
    add<TestWord>();
    add<ToneAvgScoresEntity>();
    add<TopicCourseTestOP>();
    add<FrequentWordEntity>();
    add<TrainAiPaper>();
    add<TrainData>();
    add<TrainSettingEntity>();
    add<VideoCourseChapterEntity>();
    add<CourseContentsEntity>();
    add<VideoCourseDetailEntity>();
    add<VideoCourseEntity>();
    add<VideoCourseTeacherEntity>();
    add<WordDyeParam>();
    add<WrongWordRetestModel>();
    add<ResponseEntity>();
    add<ArticlePauseModel>();
    add<ArticlePauseModelData>();
    add<BaseModel>();
    add<CountTaskStatusModel>();
    add<CountTaskStatusData>();
    add<CourseListModel>();
    add<CourseListData>();
    add<CourseListDataChapters>();
    add<CourseListDataChaptersContents>();
    add<CourseListDataChaptersContentsEssays>();
    add<DetailRecordsModel>();
    add<DetailRecordsData>();
    add<DetailRecordsDataScore>();
    add<DuXuePointsModel>();
    add<DuXuePointsData>();
    add<DuXuePointsDataRankStudentList>();
    add<GetBindingModel>();
    add<GetBindingData>();
    add<GetCourseJoinModel>();
    add<GetCourseJoinData>();
    add<GetCourseModel>();
    add<GetCourseData>();
    add<GetCourseDataCourseChapterList>();
    add<GetCourseDataCourseChapterListCourseContents>();
    add<GetCourseWithRegionModel>();
    add<GetCourseWithRegionData>();
    add<GetCourseWithRegionDataCourseTeacher>();
    add<GetCourseWithRegionDataCourseRegion>();
    add<GetCourseWithRegionDataCourseChapterList>();
    add<GetCourseWithRegionDataCourseChapterListCourseContents>();
    add<GetCourseWithTeachersModel>();
    add<GetInfoModel>();
    add<UserInfo>();
    add<GetInfoDataDuxueParam>();
    add<HomeAdvertisingSpaceModel>();
    add<HomeAdvertisingSpaceParams>();
    add<HomeAdvertisingSpaceParamsList>();
    add<ListCourseJoinModel>();
    add<ListCourseJoinData>();
    add<ListCourseJoinDataCourseRegion>();
    add<OnlineParametersModel>();
    add<OnlineParams>();
    add<OnlineParametersTestProcessModel>();
    add<OnlineParametersTesselEvalModel>();
    add<OnlineParametersShortTextErrorsModel>();
    add<OnlineParametersDialogNyHomeStatementModel>();
    add<OnlineParametersTaskModel>();
    add<OnlineParametersPropositionSpeakingResultModel>();
    add<OnlineParametersConfigModel>();
    add<RegionalCoursesAndVolumeModel>();
    add<OssResultModel>();
    add<OssResultResponse>();
    add<OssStsCredentialModel>();
    add<OssStsCredentialData>();
    add<PointDetailsModel>();
    add<PointDetailsData>();
    add<PointDetailsDataList>();
    add<ZelTestDuxueCommentsModel>();
    add<ZelTestDuxueCommentsData>();
    add<ZelTestDuxueMainInfoModel>();
    add<ZelTestDuxueMainInfoData>();
    add<ZelTestDuxueMainInfoDataTask>();
    add<ZelTestDuxueMainInfoDataEvaluate>();
    add<ZelTestDuxueTasksModel>();
    add<ZelTestDuxueTasksData>();
    add<ZelTestDuxueTasksDataStudentTaskDetailComment>();
    add<ZelTestDuxueTasksDataStudentTaskDetailList>();
    add<QuickLoginModel>();
    add<RegionTestMachineModel>();
    add<RegionTestMachineData>();
    add<RegisterModel>();
    add<RegisterData>();
    add<ScoreCommentModel>();
    add<SecretBookModel>();
    add<SignModel>();
    add<TaskCompletionReminderModel>();
    add<TaskCompletionReminderData>();
    add<TestResultModel>();
    add<TestResultData>();
    add<TestSettingModel>();
    add<TestWordResultModel>();
    add<TestWordResultArticleResult>();
    add<TrainingRecordModel>();
    add<TrainingRecordData>();
    add<UserByDeviceIdModel>();
    add<WordsSubAvgScoreModel>();
    add<WordsSubAvgScoreData>();
    add<WordsSubAvgScoreDataTotalInfo>();
    add<WordsTotalInfoModel>();
    add<WordsTotalInfoData>();
    add<WrongWord>();
    add<KTResultModel>();
    add<KTResultAudioInfo>();
    add<KTResultRhythm>();
    add<KTResultSentenceInfo>();
    add<KTResultSentenceInfoCharacters>();
    add<KTResultSentenceInfoCharactersPause>();
    add<KTResultSentenceInfoCharactersPhonemes>();
    add<KTResultSentenceInfoFluency>();
    add<KTResultParams>();
    add<KTResultParamsConnection>();
    add<KTResultParamsRequest>();
    add<KTResultParamsRequestParams>();
    add<KTResultComparisonResult>();
    add<KTResultComparisonDetail>();
    add<KTResultComparisonDetailWord>();
}

// The pointer refers into entries_, which changes only while the constructor runs, so it stays
// valid for as long as the collection does. Names are compared exactly, including case and any
// trailing question mark.
const JsonConvertClassCollection::Entry* JsonConvertClassCollection::operator[](
    const QString& name) const {
    const auto it = index_.constFind(name);
    return it == index_.constEnd() ? nullptr : &entries_[size_t(*it)];
}

// A function-local static is built by the first caller, and the language makes that initialization
// safe when several threads arrive at once. Keeping the table here lets JsonConvert stay without
// members, so that the global converter can be a constexpr object.
const JsonConvertClassCollection& JsonConvert::classCollection() const {
    static const JsonConvertClassCollection collection;
    return collection;
}

// Names are matched as written, with no nullable mark removed: "int?" is not taken as "int" but
// goes on to the table lookup. Built-in names are tested before the table, so a record registered
// under one of them would not be reached.
std::any JsonConvert::convert(const QString& typeName, const nlohmann::ordered_json& value) const {
    namespace detail = json_convert_detail;
    // Null is settled before any name is looked at, so it gives an empty result without a debug
    // line, even for a type name that nobody knows.
    if (value.is_null()) {
        return {};
    }
    if (typeName == u"String") {
        return jsonConvertAsAny(convert<QString>(value));
    }
    if (typeName == u"int") {
        // The result holds an int64_t, so a std::any_cast to plain int does not match it.
        return jsonConvertAsAny(convert<int64_t>(value));
    }
    if (typeName == u"double") {
        return jsonConvertAsAny(convert<double>(value));
    }
    if (typeName == u"DateTime") {
        return jsonConvertAsAny(convert<QDateTime>(value));
    }
    if (typeName == u"bool") {
        return jsonConvertAsAny(convert<bool>(value));
    }
    // Type arguments are not examined here: "Map<String, int>" and "Map<String, dynamic>" both
    // give a JsonMap with its values as they came.
    if (typeName == u"Map" || typeName.startsWith(u"Map<")) {
        return jsonConvertAsAny(convert<JsonMap>(value));
    }
    if (typeName == u"dynamic") {
        return JsonValue(value);
    }
    // Two different failures fill this text, a reader that threw and a name without an entry. Both
    // then leave through the single report at the end.
    QString error;
    if (const auto* entry = classCollection()[typeName]) {
        try {
            // Checking the kind first gives a message that names what arrived, such as type 'int'
            // for the payload 5. The check sits inside the try block, so its exception is reported
            // like one from the reader.
            detail::requireObject(value);
            return entry->read(value);
        } catch (const std::exception& failure) {
            error = QString::fromUtf8(failure.what());
        }
    } else {
        error = detail::unimplementedMessage(typeName);
    }
    // The empty trace means that no owning record or key is known at this level, so the debug line
    // ends in "at ." with nothing around the dot.
    detail::reportConversionFailure(typeName, error, {});
    return {};
}

std::any JsonConvert::fromJsonAsT(const QString& typeName,
                                  const nlohmann::ordered_json& payload) const {
    // This has to come before the array test. A dynamic payload may be an array of anything, and
    // it must be kept whole instead of being read as a list of records.
    if (typeName == u"dynamic") {
        return convert(typeName, payload);
    }
    if (payload.is_array()) {
        // The elements are checked before the type name is looked up and outside any try block.
        // The payload [1, 2] therefore throws for "List<int>", while an empty array passes the
        // check and goes on to the lookup.
        json_convert_detail::requireObjectElements(payload);
        // A name that is not a list, such as "Word", gives an empty element name, so an array
        // payload is not matched to the single record.
        if (const auto* entry = classCollection()[jsonConvertListElementName(typeName)]) {
            // No exception is caught here, so one unreadable record fails the whole list and the
            // caller has to handle the error. A single record that fails in convert yields an
            // empty result instead.
            return entry->readList(payload);
        }
        json_convert_detail::reportNotFound(typeName);
        return {};
    }
    // A lone object is not wrapped into a list: with "List<Word>" the full list name is looked up
    // in convert, which knows no list names of its own.
    return convert(typeName, payload);
}
