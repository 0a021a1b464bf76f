/*
 * Opens the exercise behind one sub-item of a teacher task, chosen by its sub-type number.
 * TaskExerciseOpener::open skips items whose target is already met, then either opens a dialog or
 * page at once or awaits a coroutine that first loads a course or parses a text. The coroutines
 * defined here own their copy of the item and hold the page as a QPointer, which they test after a
 * wait before they show anything. Their failures are logged or shown as a toast instead of
 * reaching the caller. The sub-item's id goes along on every route that opens an exercise.
 */
#include "page/windows/task/task_exercise_opener.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "framework/delay_scheduler.h"
#include "framework/global_providers.h"
#include "framework/vodu_vodez.h"
#include "generated/json/base/bounded_json.h"
#include "generated/json/base/dart_number.h"
#include "http/http_manager.h"
#include "lib_base/dialog/overlay_loading_guard.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/base/page_builders/article_reading_test_desktop_page_builder.h"
#include "new/base/page_builders/basic_train_test_desktop_page_builder.h"
#include "new/base/page_builders/machine_exam_desktop_page_builder.h"
#include "new/model/course_list_model.h"
#include "new/model/frequent_word_store.h"
#include "new/model/rklmodel.h"
#include "new/pages/study/course/course_detail/course_detail_win_page_builder.h"
#include "new/utils/session_services.h"
#include "new/utils/user_util.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"
#include "page/exam/normal_exam/rkl_course/utils/word_util.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_test_ai_desk_top_page_builder.h"
#include "page/windows/shell_services.h"
#include "service/course_service.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/compute_manager.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/step_timeout.h"
#include "utils/string_utils.h"
#include "utils/test/train_utils.h"
#include "utils/toast_utils.h"
#include "widget/dialog/desktop_dialog/train_setting_dialog.h"

namespace {

using Item = TaskDetailStudentTaskDetailList;

const QString kCourseFailure = QStringLiteral("课程内容加载失败");
const QString kLoadFailure = QStringLiteral("加载失败，请稍后再试");
const QString kCourseDetailPath =
    QStringLiteral("nuvoPay/zelTestBaseCourse/v2/getBaseCourseDetail.do");
// The fixed courses of the passage and topic items.
const QString kPassageCourseId = QStringLiteral("60DW230913");
const QString kTopicCourseId = QStringLiteral("MTSH230913");
constexpr int64_t kOrganisationPaperType = 2;
constexpr int64_t kDefaultPaperType = 0;
constexpr int64_t kDefaultPaperIndexBase = 100;
constexpr int64_t kRklTxtType = 5;
constexpr int64_t kPassageTextType = 2;
constexpr int64_t kTopicTextType = 3;

// A missing index counts as 0 and so selects the first entry.
int64_t dataIndexOf(const Item& item) {
    return item.dataIndex.value_or(0);
}

int64_t idOf(const Item& item) {
    return item.id.value_or(0);
}

// The title as text; none when absent.
std::optional<QString> detailTitleText(const JsonValue& title) {
    if (title.isNull()) {
        return std::nullopt;
    }
    if (title.json().is_string()) {
        return QString::fromStdString(title.json().get<std::string>());
    }
    // A title that is not a string is shown as its JSON text, so the number 12 becomes "12".
    return QString::fromStdString(title.json().dump());
}

// "name=value", or "name=<未初始化>" for a value never set.
template <class T>
QString logPair(const char* name, const std::optional<T>& value) {
    QString text;
    if (!value) {
        // The branches must stay `if constexpr`: only the one matching T is compiled, and
        // QString::number has no overload for a QString.
        text = QStringLiteral("<未初始化>");
    } else if constexpr (std::is_same_v<T, QString>) {
        text = *value;
    } else if constexpr (std::is_same_v<T, double>) {
        // QString::number would cut a double to six significant digits by default.
        text = dart::doubleToString(*value);
    } else {
        text = QString::number(*value);
    }
    return QString::fromLatin1(name) + u'=' + text;
}

void showToast(const QString& message) {
    toastUtils().show(message);
}

// 12, 13: the paper view with the task's paper.
void openMachineExam(const Item& item) {
    // A missing dataNumber compares unequal to "1" and so takes the default paper type.
    const int64_t paperType =
        item.dataNumber == QStringLiteral("1") ? kOrganisationPaperType : kDefaultPaperType;
    // The type goes into the session store as well as into the page arguments below; both must
    // carry the same value, and the store is written before the page opens.
    sessionStore().putInt(PreferenceKeys::paperType, paperType);
    MachineExamDesktopPageArgs args;
    args.taskId = idOf(item);
    // The two paper types use separate index ranges: index 3 stays 3 for an organisation paper and
    // becomes 103 for a default one.
    args.chapterIndex = static_cast<int>(paperType == kOrganisationPaperType
                                             ? dataIndexOf(item)
                                             : dataIndexOf(item) + kDefaultPaperIndexBase);
    args.praPaperType = static_cast<int>(paperType);
    args.fromTaskPage = true;
    ones().to(MachineExamDesktopPageBuilder::pageOf(std::move(args),
                                                    QStringLiteral("MachineExamDesktopPage")));
}

// 21 to 27: the set-up dialog of one basic training kind.
void openBasicTraining(const ControlsServices& controls, const Item& item, BasicTrainType kind) {
    TrainSettingDialogOptions options;
    options.basicTrainType = kind;
    options.taskId = idOf(item);
    showTrainSettingDialog(controls, TrainType::basic, std::move(options));
}

// None for every sub-type outside 21 to 27, which tells open() to go on to its own switch.
std::optional<BasicTrainType> basicTrainTypeOf(int64_t subType) {
    switch (subType) {
        case 21:
            return BasicTrainType::all;
        case 22:
            return BasicTrainType::jqx;
        case 23:
            return BasicTrainType::nlhf;
        case 24:
            return BasicTrainType::nasalSound;
        case 25:
            return BasicTrainType::flatTongue;
        case 26:
            return BasicTrainType::other;
        case 27:
            return BasicTrainType::tone;
        default:
            return std::nullopt;
    }
}

// 28: the single training of the syllable's initial and final, or the whole basic training
// when the syllable offers neither.
void openSingleTraining(const ControlsServices& controls, const Item& item) {
    // Written before anything is decided, so the log shows the raw fields, including those never
    // set, whichever way the training opens.
    clog(QStringLiteral("--------- 单项训练任务(28)详情: ") +
         QStringList{logPair("id", item.id), logPair("type", item.type),
                     logPair("subType", item.subType), logPair("dataNumber", item.dataNumber),
                     logPair("dataIndex", item.dataIndex), logPair("dataContent", item.dataContent),
                     logPair("detailTitle", detailTitleText(item.detailTitle)),
                     logPair("targetScore", item.targetScore),
                     logPair("targetCount", item.targetCount),
                     logPair("completeCount", item.completeCount)}
             .join(QStringLiteral(", ")));
    // Only logged: the missing text is read as an empty syllable below, which yields no choices
    // and so ends in the whole basic training.
    if (!item.dataContent) {
        clog(QStringLiteral("--------- 单项训练任务(28): dataContent未初始化"));
    }
    const QString syllable = item.dataContent.value_or(QString());
    const std::vector<SelectSingleContent> choices =
        TaskExerciseOpener::buildSingleSelectList(syllable);
    QStringList shown;
    for (const SelectSingleContent& choice : choices) {
        shown << choice.title + choice.content;
    }
    clog(QStringLiteral("--------- 单项训练任务(28)解析范围: combinePy=") + syllable +
         QStringLiteral(", selectList=") + shown.join(u'/'));
    // No set-up dialog on this path, as there is nothing to choose from; the test page opens
    // directly.
    if (choices.empty()) {
        BasicTrainTestDesktopPageArgs args;
        args.basicTrainType = BasicTrainType::all;
        args.taskId = idOf(item);
        args.subTypeIndex = 0;
        ones().to(BasicTrainTestDesktopPageBuilder::pageOf(
            std::move(args), QStringLiteral("BasicTrainTestDesktopPage")));
        return;
    }
    TrainSettingDialogOptions options;
    options.basicTrainType = BasicTrainType::single;
    options.selectSingleContentList = choices;
    options.combinePy = syllable;
    options.taskId = idOf(item);
    showTrainSettingDialog(controls, TrainType::basic, std::move(options));
}

// 31, 32: the intensive training of the frequent wrong or the collected words, when any.
void openIntensiveTraining(const ControlsServices& controls, const Item& item,
                           IntensiveTrainType kind) {
    // A reference into the store's state, good only because this function never suspends. Copy
    // what is needed before adding a wait.
    const FrequentWordModel& words = frequentWordStore().state();
    const bool collect = kind == IntensiveTrainType::collect;
    // Each kind has its own word list, and only the list of the requested kind decides whether the
    // dialog opens.
    if (collect ? words.collectAll.empty() : words.testWords.empty()) {
        showToast(collect ? QStringLiteral("暂无收藏字词") : QStringLiteral("暂无常错字词"));
        return;
    }
    TrainSettingDialogOptions options;
    options.intensiveTrainType = kind;
    options.taskId = idOf(item);
    showTrainSettingDialog(controls, TrainType::intensity, std::move(options));
}

// 50: the video course.
void openVideoCourse(const Item& item) {
    const UserInfo user = UserUtil::user();
    CourseDetailWinPageArgs args;
    args.courseId = item.dataNumber.value_or(QString());
    args.fromTaskPage = true;
    // A user without duxueParam gets an empty region; the course page still opens.
    args.region = user.duxueParam ? user.duxueParam->provinceAreaPinyin : QString();
    args.taskId = idOf(item);
    ones().to(
        CourseDetailWinPageBuilder::pageOf(std::move(args), QStringLiteral("CourseDetailWinPage")));
}

// The course detail envelope, none after a failed request. Runs to its end even when its
// waiter gave up, so the answer it keeps stays in this frame.
QCoro::Task<std::optional<CourseListModel>> fetchCourseDetail(HttpManager& http, QString courseId) {
    std::optional<CourseListModel> answer;
    QVRequestOptions options;
    // The id is captured by value, so the callback does not depend on the parameter's lifetime.
    options.data = [courseId](DataBuild& data) {
        data.put(QStringLiteral("courseId"), courseId.toStdString());
    };
    options.isPrint = false;
    // openCourseItem shows its own toast when no answer comes, so a second one from the request is
    // suppressed.
    options.showToastOnError = false;
    QVSuccess<CourseListModel> success;
    // Writes into this frame by reference, which holds because the request is awaited below before
    // the frame ends. Without a success the answer stays none.
    success.onSuccess = [&answer](const CourseListModel& model) { answer = model; };
    auto pending = http.getRequest<CourseListModel>(kCourseDetailPath, options, success);
    co_await std::move(pending);
    co_return answer;
}

QCoro::Task<void> openRklTest(Item item, QPointer<QWidget> page);

// 40: an exam item of a course, opened as the reading test of one of its contents, or as the
// tongue-twister test for such a course.
QCoro::Task<void> openCourseItem(HttpManager& http, Item item, TaskExerciseOpener::Limits limits,
                                 QPointer<QWidget> page) {
    // Declared outside the try block, so a timeout and a failed request both leave it empty and
    // meet in the same check below.
    std::optional<CourseListModel> answer;
    try {
        auto request = fetchCourseDetail(http, item.dataNumber.value_or(QString()));
        auto limited =
            withStepTimeout(DelayScheduler::system(), QStringLiteral("getBaseCourseDetail"),
                            limits.course, std::move(request));
        answer = co_await std::move(limited);
    } catch (const std::exception& error) {
        // The limit ran out: a late answer is dropped with the request.
        clog(QString::fromUtf8(error.what()));
    }
    // Tested before the failure toast too: once the page is gone, the user is told nothing.
    if (!page) {
        co_return;
    }
    if (!answer || answer->data.empty()) {
        showToast(kCourseFailure);
        co_return;
    }
    const int64_t dataIndex = dataIndexOf(item);
    // Parsing the record, loading its text and starting the test share one handler, so a malformed
    // course ends in the same toast as a failed load.
    try {
        const NormalExamCourseDetailEntity course =
            NormalExamCourseDetailEntity::fromJson(answer->data.front().toJson());
        const int64_t txtType = course.txtType.value_or(0);
        if (txtType == kRklTxtType) {
            // openRklTest fetches the course again in its own format, so the chapters parsed here
            // are not used. It also catches its own exceptions, which keeps the handler below from
            // showing a second toast.
            auto rkl = openRklTest(std::move(item), page);
            co_await std::move(rkl);
            co_return;
        }
        // Types 6 and 7 are read as type 1; all others pass unchanged, and a missing type is 0.
        const int64_t textType = txtType == 6 || txtType == 7 ? 1 : txtType;
        std::optional<NormalExamCourseContentEntity> content;
        // Only the first chapter is searched. The content stays none when there are no chapters,
        // when that chapter has no contents, or when the index lies outside them.
        if (course.chapters && !course.chapters->empty() && course.chapters->front().contents) {
            const auto& contents = *course.chapters->front().contents;
            // With three contents the indexes 0 to 2 pass. The size is cast to a signed type, so
            // an index of -1 is not compared as a huge unsigned number.
            if (dataIndex >= 0 && dataIndex < static_cast<int64_t>(contents.size())) {
                content = contents[static_cast<std::size_t>(dataIndex)];
            }
        }
        if (!content) {
            showToast(kCourseFailure);
            co_return;
        }
        ArticleReadingProvider& reading = globalProvider().readNotifier(articleReadingProvider);
        // The notifier is shared through the global provider, so it gets this item's indexes, text
        // type and id before the content is loaded into it.
        reading.initData(0, dataIndex, textType, dataIndex, idOf(item));
        auto loading = reading.loadContent(*content, course.fileUrlPath2);
        co_await std::move(loading);
        if (!page) {
            co_return;
        }
        // Looked up again after the wait instead of reusing the earlier reference, so the load
        // result is read from the notifier the provider holds now.
        ArticleReadingProvider& loaded = globalProvider().readNotifier(articleReadingProvider);
        // A text that did not load would start a test with nothing to read.
        if (loaded.state().loadError) {
            showToast(kCourseFailure);
            co_return;
        }
        auto testing = loaded.goTest(textType, QString(), idOf(item));
        co_await std::move(testing);
    } catch (const std::exception& error) {
        clog(QStringLiteral("task course item failed: ") + QString::fromUtf8(error.what()));
        // The page may have closed during any of the waits above; the log entry is written either
        // way.
        if (page) {
            showToast(kCourseFailure);
        }
    }
}

// 41, 42: a character or word test of the sub-item's own text.
QCoro::Task<void> openWordTest(Item item, int64_t textType, TaskExerciseOpener::Limits limits,
                               QPointer<QWidget> page) {
    const QString raw = item.dataContent.value_or(QString());
    try {
        // The parse runs through the compute manager under its own limit, limits.parse. If the
        // limit runs out, the exception lands in the handler below and the test does not open.
        auto parse =
            ComputeManager::instance().compute(&AiPaperUtils::getArticleParagraphsByRawString, raw);
        auto limited = withStepTimeout(DelayScheduler::system(),
                                       QStringLiteral("getArticleParagraphsByRawString"),
                                       limits.parse, std::move(parse));
        ArticleParagraphs paragraphs = co_await std::move(limited);
        if (!page) {
            co_return;
        }
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        // Whitespace is removed before the unique string is built, so spaces and line breaks do
        // not count as characters of the text. The paragraphs come from the raw text and are not
        // affected.
        const QString subtitle = StringUtils::processSubtitle(raw).remove(blanks);
        ArticleReadingTestDesktopPageArgs args;
        args.paragraphs = std::move(paragraphs);
        args.uniqueString = StringUtils::processChineseString(subtitle).uniqueString;
        args.textType = textType;
        args.title = detailTitleText(item.detailTitle);
        // The sub-item has a single index, which serves as both chapter and section.
        args.chapterIndex = dataIndexOf(item);
        args.sectionIndex = dataIndexOf(item);
        const QString courseId = item.dataNumber.value_or(QString());
        // Course id and index together name the content: course "A1" with index 4 gives "A1-4".
        args.contentId = courseId + u'-' + QString::number(dataIndexOf(item));
        args.normalCourseId = courseId;
        args.taskId = idOf(item);
        args.isCompareCourse = false;
        args.learnType = QString();
        ones().to(ArticleReadingTestDesktopPageBuilder::pageOf(
            std::move(args), QStringLiteral("ArticleReadingTestDesktopPage")));
    } catch (const std::exception& error) {
        clog(QStringLiteral("处理单字/词语测试失败: ") + QString::fromUtf8(error.what()));
        if (page) {
            showToast(kLoadFailure);
        }
    }
}

// The tongue-twister test of the course content at the sub-item's index.
QCoro::Task<void> openRklTest(Item item, QPointer<QWidget> page) {
    const QString courseId = item.dataNumber.value_or(QString());
    // Covers the course request and its parsing only; it is closed before the text download. A
    // failure of that download closes it a second time in the handler, so close() has to accept
    // repeated calls.
    OverlayLoadingGuard loading;
    try {
        auto request = CourseService::getRklCourse(courseId);
        const std::optional<QString> body = co_await std::move(request);
        if (!page) {
            co_return;
        }
        if (!body) {
            // Thrown instead of handled here, so a missing answer takes the same way out as a
            // parse error: close the overlay, log, then toast.
            throw std::runtime_error("the tongue-twister course did not answer");
        }
        const Shell shell =
            Shell::fromJson(BoundedJson::parse<nlohmann::ordered_json>(body->toStdString()));
        const RklContentList contents = shell.data.allContents();
        loading.close();
        // The index counts through allContents(), not through the first chapter's contents as in
        // openCourseItem.
        const int64_t index = dataIndexOf(item);
        if (index < 0 || index >= static_cast<int64_t>(contents.size())) {
            // An index out of range is reported as a course failure, while the exceptions of this
            // function end in the general load failure toast.
            showToast(kCourseFailure);
            co_return;
        }
        // A shared pointer of its own keeps the content alive through the download and is then
        // handed to the page.
        const std::shared_ptr<RklContent> content = contents[static_cast<std::size_t>(index)];
        auto fetch = AiPaperUtils::getRawStringByUrl(content->txtUrl);
        const QString raw = co_await std::move(fetch);
        if (!page) {
            co_return;
        }
        // A text that did not come, or holds no line, would start a test with nothing to read.
        if (raw.isEmpty()) {
            throw std::runtime_error("the tongue-twister text did not load");
        }
        RklTestAiDeskTopPageArgs args;
        args.lines = WordUtil::itemRaw2words(raw);
        if (args.lines.empty()) {
            throw std::runtime_error("the tongue-twister text has no line");
        }
        args.content = content;
        args.taskDetailId = idOf(item);
        args.courseId = courseId;
        ones().to(RklTestAiDeskTopPageBuilder::pageOf(std::move(args),
                                                      QStringLiteral("RklTestAiDeskTopPage")));
    } catch (const std::exception& error) {
        loading.close();
        clog(QStringLiteral("_goRklTest error: ") + QString::fromUtf8(error.what()));
        if (page) {
            showToast(kLoadFailure);
        }
    }
}

}  // namespace

// Gives none, one or two choices, the initial before the final. An empty result makes
// openSingleTraining open the whole basic training.
std::vector<SelectSingleContent> TaskExerciseOpener::buildSingleSelectList(
    const QString& syllable) {
    std::vector<SelectSingleContent> choices;
    if (syllable.isEmpty()) {
        return choices;
    }
    const QString initial = PhonemeUtils::getConsonantFromPinyin(syllable);
    const QString final = PhonemeUtils::getRawRhymeFromPinyin(syllable);
    const QStringList& initials = TrainUtils::shengMu();
    const QStringList& finals = TrainUtils::yunMu();
    // A part that the training lists do not contain is left out, so each choice carries a real
    // position and never the -1 of a failed indexOf.
    if (!initial.isEmpty() && initials.contains(initial)) {
        choices.push_back({initial, initials.indexOf(initial), QStringLiteral("声母")});
    }
    if (!final.isEmpty() && finals.contains(final)) {
        // Finals are numbered after all initials, so both kinds share one index range without
        // overlap. If there were 23 initials, the final at position 4 would get index 27.
        choices.push_back({final, finals.indexOf(final) + initials.size(), QStringLiteral("韵母")});
    }
    return choices;
}

QCoro::Task<void> TaskExerciseOpener::open(TaskDetailStudentTaskDetailList item, QString taskId,
                                           QPointer<QWidget> page) {
    // Copied first: the opener may go while a step waits.
    const Limits limits = limits_;
    const ShellServices& services = services_;
    // Counts not set are 0. With a target of 3, two completions go on and three return without a
    // message; an item without a target counts as met.
    if (item.completeCount.value_or(0) >= item.targetCount.value_or(0)) {
        co_return;
    }
    // A missing sub-type becomes 0, which no case handles, so it ends in the toast of the default
    // branch.
    const int64_t subType = item.subType.value_or(0);
    // Sub-types 21 to 27 are settled here and never reach the switch.
    if (const std::optional<BasicTrainType> kind = basicTrainTypeOf(subType)) {
        openBasicTraining(services.controls, item, *kind);
        co_return;
    }
    switch (subType) {
        case 12:
        case 13:
            openMachineExam(item);
            break;
        case 28:
            openSingleTraining(services.controls, item);
            break;
        case 31:
            openIntensiveTraining(services.controls, item, IntensiveTrainType::frequent);
            break;
        case 32:
            openIntensiveTraining(services.controls, item, IntensiveTrainType::collect);
            break;
        case 40: {
            // The item is moved into the coroutine and must not be read afterwards. Awaiting it
            // keeps open() running until the course item has opened or failed.
            auto opening = openCourseItem(services.http, std::move(item), limits, page);
            co_await std::move(opening);
            break;
        }
        case 41:
        case 42: {
            // Sub-type 41 opens with text type 0 and 42 with text type 1. subType was read before
            // the item is moved, so it is still valid here.
            auto opening = openWordTest(std::move(item), subType == 41 ? 0 : 1, limits, page);
            co_await std::move(opening);
            break;
        }
        case 43:
        case 44: {
            const bool topic = subType == 44;
            // Passages and topics each use one fixed course, and the sub-item's index picks the
            // article. Only topics also pass on the id of the whole task; passages pass none.
            auto opening = globalProvider()
                               .readNotifier(normalExamChapterProvider)
                               .goArticleByChapterIndex(
                                   topic ? kTopicCourseId : kPassageCourseId, dataIndexOf(item),
                                   topic ? kTopicTextType : kPassageTextType, idOf(item), topic,
                                   topic ? std::optional<QString>(taskId) : std::nullopt);
            co_await std::move(opening);
            break;
        }
        case 50:
            openVideoCourse(item);
            break;
        default:
            // Reached by every sub-type without a case above; the toast sends the user to the app
            // to do the task there.
            showToast(QStringLiteral("请前往APP完成任务"));
            break;
    }
}
