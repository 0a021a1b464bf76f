#include "generated/json/base/json_convert.h"

#include <QDebug>
#include <QRegularExpression>
#include <QTime>

#include <limits>

#include "entity/ai_paper.h"
#include "entity/ai_paper_up.h"
#include "entity/count_task_status_entity.h"
#include "entity/course_region_model.h"
#include "entity/daily_max_scores_entity.h"
#include "entity/duxue_comments_entity.h"
#include "entity/dye_word_pin.h"
#include "entity/frequent_word_entity.h"
#include "entity/kt_chapter_entity.h"
#include "entity/kt_result_model.h"
#include "entity/machine_exam_test_result.h"
#include "entity/machine_test_instruction_sheet_model_entity.h"
#include "entity/normal_exam/normal_exam_base_course_entity.h"
#include "entity/normal_exam/normal_exam_course_chapter_entity.h"
#include "entity/oss_result_model.h"
#include "entity/point_Details_entity.h"
#include "entity/rank_student_entity.h"
#include "entity/ranking_entity.h"
#include "entity/ranking_test_podium_entity.h"
#include "entity/task_detail_entity.h"
#include "entity/test_char.h"
#include "entity/test_entity.h"
#include "entity/test_subject.h"
#include "entity/test_word.h"
#include "entity/tone_avg_scores_entity.h"
#include "entity/topic_course_test_op.h"
#include "entity/train_ai_paper.h"
#include "entity/train_data.h"
#include "entity/train_setting_entity.h"
#include "entity/video_course/video_course_chapter_list_entity.h"
#include "entity/video_course/video_course_detail_entity.h"
#include "entity/video_course/video_course_entity.h"
#include "entity/video_course/video_course_teacher_entity.h"
#include "entity/word_dye_param.h"
#include "entity/wrong_word.h"
#include "http/response_entity.h"
#include "new/model/article_pause_model.h"
#include "new/model/base_engine_model.h"
#include "new/model/base_model.h"
#include "new/model/core_algorithm_model.h"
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
#include "new/model/kt_online_param_model.h"
#include "new/model/list_course_join_model.h"
#include "new/model/online_parameters_model.h"
#include "new/model/oss_sts_credential_model.h"
#include "new/model/point_details_model.h"
#include "new/model/quick_login_model.h"
#include "new/model/region_test_machine_model.h"
#include "new/model/register_model.h"
#include "new/model/score_comment_model.h"
#include "new/model/secret_book_model.h"
#include "new/model/sign_model.h"
#include "new/model/task_completion_reminder_model.h"
#include "new/model/test_result_model.h"
#include "new/model/test_setting_model.h"
#include "new/model/test_word_result_model.h"
#include "new/model/train_params_entity.h"
#include "new/model/training_record_model.h"
#include "new/model/user_by_device_id_model.h"
#include "new/model/words_sub_avg_score_model.h"
#include "new/model/words_total_info_model.h"
#include "new/model/zel_test_duxue_comments_model.h"
#include "new/model/zel_test_duxue_main_info_model.h"
#include "new/model/zel_test_duxue_tasks_model.h"
#include "utils/dart_number.h"

namespace {

// ISO 8601 as the server's time stamps write it: a date, optionally a time after "T" or a blank,
// optionally a zone ("Z" or an offset), with the compact forms without separators.
const QRegularExpression& jsonConvertIsoPattern() {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
        R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    return pattern;
}

std::optional<QDateTime> jsonConvertParseIso(const QString& text) {
    const auto match = jsonConvertIsoPattern().match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const auto number = [&](int group) { return match.captured(group).toInt(); };
    const QString fraction = match.captured(7);
    const int millis = fraction.isEmpty() ? 0 : fraction.left(3).leftJustified(3, u'0').toInt();
    int minute = number(5);
    const bool utc = match.capturedLength(8) > 0;
    if (match.capturedLength(9) > 0) {
        const int offset = number(10) * 60 + number(11);
        minute += match.captured(9) == u"-" ? offset : -offset;
    }
    // Out-of-range months, days and times carry over into the next unit rather than fail.
    const QDate date = QDate(number(1), 1, 1).addMonths(number(2) - 1).addDays(number(3) - 1);
    if (!date.isValid()) {
        return std::nullopt;
    }
    const qint64 sinceMidnight =
        ((qint64(number(4)) * 60 + minute) * 60 + number(6)) * 1000 + millis;
    return QDateTime(date, QTime(0, 0), utc ? Qt::UTC : Qt::LocalTime).addMSecs(sinceMidnight);
}

// "List<X>", "List<X?>" or "List<X>?" -> "X"; empty for any other name.
QString jsonConvertListElementName(QString name) {
    if (name.endsWith(u'?')) {
        name.chop(1);
    }
    if (!name.startsWith(u"List<") || !name.endsWith(u'>')) {
        return {};
    }
    QString element = name.mid(5, name.size() - 6);
    if (element.endsWith(u'?')) {
        element.chop(1);
    }
    return element;
}

template <typename T>
std::any jsonConvertAsAny(std::optional<T> value) {
    return value ? std::any(std::move(*value)) : std::any();
}

}  // namespace

std::string jsonTypeName(const nlohmann::ordered_json& value) {
    using Kind = nlohmann::ordered_json::value_t;
    switch (value.type()) {
        case Kind::null:
            return "Null";
        case Kind::boolean:
            return "bool";
        case Kind::number_integer:
        case Kind::number_unsigned:
            return "int";
        case Kind::number_float:
            return "double";
        case Kind::string:
            return "String";
        case Kind::array:
            return "List<dynamic>";
        case Kind::object:
            return "_Map<String, dynamic>";
        default:
            return "Object";
    }
}

namespace json_convert_detail {

QString toText(const nlohmann::ordered_json& value) {
    using Kind = nlohmann::ordered_json::value_t;
    switch (value.type()) {
        case Kind::string:
            return QString::fromStdString(value.get_ref<const std::string&>());
        case Kind::number_integer:
            return QString::number(value.get<int64_t>());
        case Kind::number_unsigned:
            return QString::number(value.get<uint64_t>());
        case Kind::number_float:
            return dart::doubleToString(value.get<double>());
        case Kind::boolean:
            return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
        default:
            return QString::fromStdString(value.dump());
    }
}

std::optional<int64_t> toInt(const nlohmann::ordered_json& value) {
    using Kind = nlohmann::ordered_json::value_t;
    switch (value.type()) {
        case Kind::number_integer:
            return value.get<int64_t>();
        case Kind::number_unsigned:
            // Whole numbers beyond 64 bits saturate, as they would after a read as a real.
            return value.get<uint64_t>() <= uint64_t(std::numeric_limits<int64_t>::max())
                       ? value.get<int64_t>()
                       : std::numeric_limits<int64_t>::max();
        case Kind::number_float:
            return dart::truncateToInt(value.get<double>());
        default:
            break;
    }
    const QString text = toText(value);
    if (const auto whole = dart::tryParseInt(text)) {
        return whole;
    }
    if (const auto real = dart::tryParseDouble(text)) {
        return dart::truncateToInt(*real);
    }
    return std::nullopt;
}

double toDouble(const nlohmann::ordered_json& value) {
    if (value.is_number()) {
        return value.get<double>();
    }
    if (const auto real = dart::tryParseDouble(toText(value))) {
        return *real;
    }
    throw JsonConvertError("FormatException: Invalid double");
}

bool toBool(const nlohmann::ordered_json& value) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    const QString text = toText(value);
    if (text == u"0") {
        return false;
    }
    return text == u"1" || text == u"true";
}

QDateTime toDateTime(const nlohmann::ordered_json& value) {
    if (auto time = jsonConvertParseIso(toText(value))) {
        return *time;
    }
    throw JsonConvertError("FormatException: Invalid date format");
}

void requireObject(const nlohmann::ordered_json& value) {
    if (!value.is_object()) {
        throw JsonConvertError("type '" + jsonTypeName(value) +
                               "' is not a subtype of type 'Map<String, dynamic>'");
    }
}

void requireObjectElements(const nlohmann::ordered_json& list) {
    for (const auto& element : list) {
        if (!element.is_object()) {
            throw JsonConvertError("type '" + jsonTypeName(element) +
                                   "' is not a subtype of type 'Map<String, dynamic>' in a list");
        }
    }
}

std::string isoText(const QDateTime& time) {
    const QDateTime shown = time.timeSpec() == Qt::LocalTime ? time : time.toUTC();
    QString text = shown.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (shown.timeSpec() == Qt::UTC) {
        text += u'Z';
    }
    return text.toStdString();
}

void reportConversionFailure(const QString& typeName, const QString& error, ConvertTrace trace) {
    qDebug().noquote() << QStringLiteral("asT<%1> %2 at %3.%4")
                              .arg(
                                  typeName, error,
                                  QString::fromUtf8(trace.owner.data(),
                                                    qsizetype(trace.owner.size())),
                                  QString::fromUtf8(trace.key.data(), qsizetype(trace.key.size())));
}

void reportNotFound(const QString& typeName) {
    qDebug().noquote() << typeName + QStringLiteral(" not found");
}

QString unimplementedMessage(const QString& typeName) {
    return typeName + QStringLiteral(" unimplemented,you can try running the app again");
}

}  // namespace json_convert_detail

namespace records::detail {

std::string describeTrace(ConvertTrace trace) {
    return std::string(trace.owner) + "." + std::string(trace.key);
}

}  // namespace records::detail

template <JsonRecord T>
void JsonConvertClassCollection::add() {
    const std::string_view typeName = T::typeName;
    const QString name = QString::fromLatin1(typeName.data(), qsizetype(typeName.size()));
    Q_ASSERT_X(!index_.contains(name), "JsonConvertClassCollection", "a record registered twice");
    index_.insert(name, qsizetype(entries_.size()));
    entries_.push_back(
        {name, [](const nlohmann::ordered_json& object) { return std::any(T::fromJson(object)); },
         [](const nlohmann::ordered_json& list) {
             return std::any(json_convert_detail::readRecordList<T>(list));
         }});
}

// The registered records, in table order. Each record adds its line here.
JsonConvertClassCollection::JsonConvertClassCollection() {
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

const JsonConvertClassCollection::Entry* JsonConvertClassCollection::operator[](
    const QString& name) const {
    const auto it = index_.constFind(name);
    return it == index_.constEnd() ? nullptr : &entries_[size_t(*it)];
}

const JsonConvertClassCollection& JsonConvert::classCollection() const {
    static const JsonConvertClassCollection collection;
    return collection;
}

std::any JsonConvert::convert(const QString& typeName, const nlohmann::ordered_json& value) const {
    namespace detail = json_convert_detail;
    if (value.is_null()) {
        return {};
    }
    if (typeName == u"String") {
        return jsonConvertAsAny(convert<QString>(value));
    }
    if (typeName == u"int") {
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
    if (typeName == u"Map" || typeName.startsWith(u"Map<")) {
        return jsonConvertAsAny(convert<JsonMap>(value));
    }
    if (typeName == u"dynamic") {
        return JsonValue(value);
    }
    QString error;
    if (const auto* entry = classCollection()[typeName]) {
        try {
            detail::requireObject(value);
            return entry->read(value);
        } catch (const std::exception& failure) {
            error = QString::fromUtf8(failure.what());
        }
    } else {
        error = detail::unimplementedMessage(typeName);
    }
    detail::reportConversionFailure(typeName, error, {});
    return {};
}

std::any JsonConvert::fromJsonAsT(const QString& typeName,
                                  const nlohmann::ordered_json& payload) const {
    if (typeName == u"dynamic") {
        return convert(typeName, payload);
    }
    if (payload.is_array()) {
        json_convert_detail::requireObjectElements(payload);
        if (const auto* entry = classCollection()[jsonConvertListElementName(typeName)]) {
            return entry->readList(payload);
        }
        json_convert_detail::reportNotFound(typeName);
        return {};
    }
    return convert(typeName, payload);
}
