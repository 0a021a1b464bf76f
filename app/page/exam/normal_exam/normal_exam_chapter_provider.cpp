/*
 * Loads a course with its chapters into the shared state, then fills in what the server's answer
 * lacks: the texts of the model essays and the average score of each content. getChapterList does
 * the main load; once it is done, and again when another course detail is selected, essay
 * downloads and score reads run as separate tasks. These can finish late, so generation counters
 * mark which load or selection a result belongs to, and outdated results are dropped. After each
 * wait a weak pointer to alive_ is tested before the provider's members are used.
 * goArticleByChapterIndex builds on the same load to open a reading page directly.
 */
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include <QPointer>

#include <nlohmann/json.hpp>

#include "database/ai_paper_dao.h"
#include "entity/ai_paper.h"
#include "entity/normal_exam/school_course_detail.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/dialog/overlay_loading_guard.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_webview/web_engine_controller.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "page/windows/practice/article_reading_desk_top_page_builder.h"
#include "page/windows/practice/topic_desktop_page_builder.h"
#include "service/course_service.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"

const Provider<NormalExamChapterProvider> normalExamChapterProvider{[](ProviderContainer&) {
    return std::make_unique<NormalExamChapterProvider>(normalExamProviderServices());
}};

namespace {

// The text type that goArticleByChapterIndex opens in the topic page; other values go to the
// article page.
constexpr int64_t kTopicTextType = 3;

// The papers of the local paper table.
class LocalContentPapers : public NormalExamContentPapers {
public:
    // Keeps a reference only, so the database must outlive this object.
    explicit LocalContentPapers(AppDatabase& database) : database_(database) {}

    // Wraps a direct query in a task to fit the interface; nothing is awaited in it.
    QCoro::Task<std::vector<AiPaper>> getNormalExamAiPaperByContentId(QString contentId) override {
        co_return AiPaperDao(database_).getNormalExamAiPaperByContentId(contentId);
    }

private:
    AppDatabase& database_;
};

// Looks in the first chapter only and returns a copy. With three contents, index 2 gives the last
// one; -1, 3, a course without chapters or a chapter without contents give none.
std::optional<NormalExamCourseContentEntity> contentAt(const NormalExamCourseDetailEntity& course,
                                                       int64_t index) {
    if (!course.chapters || course.chapters->empty() || !course.chapters->front().contents) {
        return std::nullopt;
    }
    const auto& contents = *course.chapters->front().contents;
    if (index < 0 || index >= static_cast<int64_t>(contents.size())) {
        return std::nullopt;
    }
    return contents[static_cast<std::size_t>(index)];
}

// "teachers:<n> , audioTeachers:<n>" of the first content of the first chapter; a count is
// left out where there is none.
QString firstContentTeachers(const NormalExamCourseDetailEntity& detail) {
    const NormalExamCourseContentEntity* first = nullptr;
    if (detail.chapters && !detail.chapters->empty() && detail.chapters->front().contents &&
        !detail.chapters->front().contents->empty()) {
        first = &detail.chapters->front().contents->front();
    }
    const auto count = [](const std::optional<std::vector<NormalExamCourseTeacherEntity>>& list) {
        // A missing list gives an empty text while an empty list gives "0", so the log tells them
        // apart: no teachers list and two audio teachers read "teachers: , audioTeachers:2".
        return list ? QString::number(list->size()) : QString();
    };
    return QStringLiteral("teachers:") + (first ? count(first->teachers) : QString()) +
           QStringLiteral(" , audioTeachers:") + (first ? count(first->audioTeachers) : QString());
}

// The mean score of the papers that count: a school training leaves out the topic tests.
double averageScoreOf(const std::vector<AiPaper>& papers, bool schoolTraining) {
    double total = 0.0;
    int counted = 0;
    for (const AiPaper& paper : papers) {
        // Take scores 80, 60 and 90, where the 60 has a topicSpeakSec of 120: a school training
        // averages (80 + 90) / 2 = 85, another course 230 / 3, about 76.7.
        if (schoolTraining && paper.topicSpeakSec.value_or(0) != 0) {
            continue;
        }
        total += paper.score;
        ++counted;
    }
    // Without a counted paper the result is 0 rather than a division by zero.
    return counted == 0 ? 0.0 : total / counted;
}

}  // namespace

// Tests or other callers can pass their own source of papers; with none, the papers come from the
// local database of the services.
NormalExamChapterProvider::NormalExamChapterProvider(
    const NormalExamServices& services, std::shared_ptr<NormalExamContentPapers> papers)
    : StateNotifier(NormalExamChapterModel{}),
      services_(services),
      papers_(papers ? std::move(papers)
                     : std::make_shared<LocalContentPapers>(services.database)) {}

// Wraps the single school detail in a list, so that getChapterList handles both kinds of course
// alike from there on.
std::vector<NormalExamCourseDetailEntity> NormalExamChapterProvider::_schoolCustomCourse(
    const nlohmann::ordered_json& course, const QString& courseId) {
    return {makeSchoolCourseDetail(course, courseId)};
}

// Empties the course, requests it, publishes the answer and then starts the essays and the scores.
// A request or parsing error does not reach the caller: it ends as loadError in the state, with
// isLoading false again.
QCoro::Task<void> NormalExamChapterProvider::getChapterList(QString courseId, bool isSchoolCustom,
                                                            bool showLoading) {
    NormalExamChapterModel loading = state();
    loading.isLoading = true;
    loading.loadError = false;
    setState(std::move(loading));
    clear();
    // Takes a new number for this load. If another call raises the counter while this one waits,
    // this one stops when its answer arrives and leaves the state to the newer load.
    const uint64_t load = ++loadGeneration_;
    // Essay downloads of the previous course that are still running no longer match and will not
    // be added.
    ++essayGeneration_;
    // Empties itself when the provider is destroyed. The coroutine can outlive the provider, so
    // this local is tested before members such as loadGeneration_ are read.
    const QPointer<QObject> alive(alive_.get());
    std::optional<OverlayLoadingGuard> indicator;
    if (showLoading) {
        indicator.emplace();
    }
    bool failed = false;
    try {
        auto request = isSchoolCustom ? CourseService::getSchoolTrainingDetail(courseId)
                                      : CourseService::getNormalExamCourseChapter(courseId);
        const std::optional<JsonValue> answer = co_await std::move(request);
        if (!alive || load != loadGeneration_) {
            co_return;
        }
        // Takes the loading overlay away as soon as the answer is there; the later reset covers a
        // request that failed and is harmless after this one.
        indicator.reset();
        std::vector<NormalExamCourseDetailEntity> details;
        if (isSchoolCustom) {
            // An answer of the wrong shape is thrown into the catch below, so it ends as a load
            // error just like a failed request.
            if (!answer || !answer->json().is_object()) {
                throw std::runtime_error("the school training detail is not an object");
            }
            details = _schoolCustomCourse(answer->json(), courseId);
        } else {
            if (!answer || !answer->json().is_array()) {
                throw std::runtime_error("the course detail is not a list");
            }
            for (const auto& detail : answer->json()) {
                details.push_back(NormalExamCourseDetailEntity::fromJson(detail));
            }
        }
        NormalExamChapterModel loaded = state();
        // An empty list is not an error: the course becomes a default one and loadError stays
        // false.
        loaded.courseDetailEntity = details.empty() ? NormalExamCourseDetailEntity{} : details[0];
        loaded.courseDetailList = std::move(details);
        loaded.selectedCourseDetailIndex = 0;
        setState(std::move(loaded));
        if (!isSchoolCustom) {
            clog(QStringLiteral("getNormalExamCourseChapter ") +
                 firstContentTeachers(state().courseDetailEntity));
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("getNormalExamCourseChapter failed: ") +
             QString::fromUtf8(error.what()));
        failed = true;
    }
    // Copied afresh from the state, so the details published above are kept while the flags
    // change. After a failed request the course is still the empty one left by clear().
    NormalExamChapterModel done = state();
    done.isLoading = false;
    done.loadError = failed;
    setState(std::move(done));
    indicator.reset();
    // A school training has no model essays.
    if (!isSchoolCustom) {
        loadTopicArticles();
    }
    services_.tasks.start(selectAverageScore());
}

// Shows another detail of the loaded list without a new request. An index out of range, or the one
// already selected, changes nothing and starts no work.
void NormalExamChapterProvider::switchCourseDetail(int index) {
    const auto& details = state().courseDetailList;
    if (index < 0 || index >= static_cast<int>(details.size()) ||
        index == state().selectedCourseDetailIndex) {
        return;
    }
    NormalExamChapterModel switched = state();
    // `details` refers into the current state, so it has to be read before setState replaces that
    // state.
    switched.courseDetailEntity = details[static_cast<std::size_t>(index)];
    switched.selectedCourseDetailIndex = index;
    switched.allTopicArticles.clear();
    setState(std::move(switched));
    loadTopicArticles();
    services_.tasks.start(selectAverageScore());
}

void NormalExamChapterProvider::loadTopicArticles() {
    // Raised before the early return, so that a course without chapters also cuts off the
    // downloads of the one before it.
    const uint64_t generation = ++essayGeneration_;
    const auto& chapters = state().courseDetailEntity.chapters;
    if (!chapters) {
        return;
    }
    // Every list is reset before any download can answer, so contents sharing a topic key all
    // add to the one list left under it.
    std::vector<std::pair<QString, std::optional<QString>>> downloads;
    for (const NormalExamCourseChapterEntity& chapter : *chapters) {
        if (!chapter.contents) {
            continue;
        }
        for (const NormalExamCourseContentEntity& content : *chapter.contents) {
            // Contents without a name share the empty key. Two contents of the same name, with two
            // and one essays, end up with one list of three texts.
            const QString key = content.dailyContentName.value_or(QString());
            mutableState().allTopicArticles[key] = QStringList();
            for (const NormalExamCourseTopicEssayEntity& essay :
                 content.essays.value_or(std::vector<NormalExamCourseTopicEssayEntity>{})) {
                downloads.emplace_back(key, essay.textUrl);
            }
        }
    }
    for (auto& [key, textUrl] : downloads) {
        services_.tasks.start(appendTopicArticle(key, std::move(textUrl), generation));
    }
}

// Fetches one essay and adds it to the list of its key. An essay without a usable address adds an
// empty text, so it still counts as an entry. Texts are added as their downloads finish, which
// need not be the order of the essays.
QCoro::Task<void> NormalExamChapterProvider::appendTopicArticle(QString key,
                                                                std::optional<QString> textUrl,
                                                                uint64_t generation) {
    const QPointer<QObject> alive(alive_.get());
    QString text;
    // The address comes from the server: only a web address is fetched, anything else reads as
    // an essay that did not download.
    if (textUrl && isHttpWebAddress(*textUrl)) {
        auto download = AiPaperUtils::getRawStringByUrl(*textUrl);
        text = co_await std::move(download);
    } else if (textUrl && !textUrl->isEmpty()) {
        clog(QStringLiteral("loadTopicArticles: not a web address, essay left empty: ") + *textUrl);
    }
    if (!alive || generation != essayGeneration_) {
        co_return;
    }
    auto& articles = mutableState().allTopicArticles;
    // Uses find instead of operator[], so that a key no longer in the map is not created again.
    if (const auto found = articles.find(key); found != articles.end()) {
        found->second.append(text);
    }
}

// Works on a local copy of the selected course and publishes it in one step at the end. Should a
// read fail, nothing is published and the state keeps its previous scores.
QCoro::Task<void> NormalExamChapterProvider::selectAverageScore() {
    // The index and the load number are noted before the first wait, because the learner may
    // switch the detail or reload the course while the papers are read.
    const int index = state().selectedCourseDetailIndex;
    const uint64_t load = loadGeneration_;
    const QPointer<QObject> alive(alive_.get());
    NormalExamCourseDetailEntity averaged = state().courseDetailEntity;
    // A filled learnType is what marks a school training here; averageScoreOf then leaves out the
    // topic tests.
    const bool schoolTraining = !averaged.learnType.isEmpty();
    const QString lastTopic =
        services_.preferences.getString(QString(PreferenceKeys::lastTimeWeLearnedTheTopicSpeechId));
    // All reads start before any is awaited.
    std::vector<std::pair<NormalExamCourseContentEntity*, QCoro::Task<std::vector<AiPaper>>>> reads;
    if (averaged.chapters) {
        for (NormalExamCourseChapterEntity& chapter : *averaged.chapters) {
            if (!chapter.contents) {
                continue;
            }
            for (NormalExamCourseContentEntity& content : *chapter.contents) {
                content.averageScore = 0.0;
                // The test for empty keeps a content with an empty id from being marked when no
                // topic has been remembered.
                content.lastTimeWeLearnedTheTopicSpeech =
                    !lastTopic.isEmpty() && content.contentId == lastTopic;
                // A content without an id has no papers of its own.
                if (content.contentId) {
                    // The stored pointers lead into `averaged`. They stay valid because its
                    // chapters and contents are not added to or removed before the reads are done.
                    reads.emplace_back(
                        &content, papers_->getNormalExamAiPaperByContentId(*content.contentId));
                }
            }
        }
    }
    try {
        for (auto& [content, read] : reads) {
            const std::vector<AiPaper> papers = co_await std::move(read);
            if (!alive) {
                co_return;
            }
            content->averageScore = averageScoreOf(papers, schoolTraining);
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("selectAverageScore failed: ") + QString::fromUtf8(error.what()));
        co_return;
    }
    // The details of a newer load are not this one's.
    if (!alive || load != loadGeneration_) {
        co_return;
    }
    NormalExamChapterModel next = state();
    // The list entry is updated even if another detail is selected by now. Started for detail 0
    // and finished after a switch to 1, the scores go into list entry 0 and the detail on show is
    // left alone.
    if (index >= 0 && index < static_cast<int>(next.courseDetailList.size())) {
        next.courseDetailList[static_cast<std::size_t>(index)] = averaged;
    }
    if (next.selectedCourseDetailIndex == index) {
        // Moves the copy away, so it has to come after the list entry was assigned from it.
        next.courseDetailEntity = std::move(averaged);
    }
    setState(std::move(next));
}

// Returns a list of its own, empty for an unknown key, so a caller may keep it across state
// changes.
QStringList NormalExamChapterProvider::getTopicArticle(const QString& key) const {
    const auto found = state().allTopicArticles.find(key);
    return found == state().allTopicArticles.end() ? QStringList() : found->second;
}

// Resets the course and the selection but not the loading flags, which getChapterList has set just
// before calling this.
void NormalExamChapterProvider::clear() {
    NormalExamChapterModel& model = mutableState();
    model.courseDetailEntity = NormalExamCourseDetailEntity{};
    model.courseDetailList.clear();
    model.selectedCourseDetailIndex = 0;
}

// Raises a counter so that the new state differs from the old one although no course data changed.
void NormalExamChapterProvider::refreshPage() {
    NormalExamChapterModel next = state();
    ++next.triggerRefresh;
    setState(std::move(next));
}

// Loads the course first and then opens one content of its first chapter. The arguments are taken
// by value, because they are used again after the wait.
QCoro::Task<void> NormalExamChapterProvider::goArticleByChapterIndex(
    QString courseId, int64_t contentIndex, int64_t textType, int64_t taskId, bool byTask,
    std::optional<QString> parentTaskId) {
    const QPointer<QObject> alive(alive_.get());
    auto loading = getChapterList(courseId);
    co_await std::move(loading);
    if (!alive) {
        co_return;
    }
    const NormalExamCourseDetailEntity& course = state().courseDetailEntity;
    const std::optional<NormalExamCourseContentEntity> content = contentAt(course, contentIndex);
    // A failed load ends here too: getChapterList keeps its errors to itself and leaves a course
    // without contents, so the learner gets the message instead of an empty page.
    if (!content) {
        clog(QStringLiteral("goArticleByChapterIndex: no content ") +
             QString::number(contentIndex) + QStringLiteral(" in course ") + courseId);
        toastUtils().show(QStringLiteral("课程内容加载失败"));
        co_return;
    }
    // The topic page also receives byTask and parentTaskId; the article page below takes only the
    // task's id.
    if (textType == kTopicTextType) {
        TopicDesktopPageArgs arguments;
        arguments.content = *content;
        arguments.textType = textType;
        arguments.byTask = byTask;
        arguments.taskId = taskId;
        arguments.parentTaskId = std::move(parentTaskId);
        arguments.contentIndex = contentIndex;
        ones().to(TopicDesktopPageBuilder::pageOf(std::move(arguments),
                                                  QStringLiteral("TopicDesktopPage")));
        co_return;
    }
    ArticleReadingDeskTopPageArgs arguments;
    arguments.content = *content;
    arguments.fileUrlPath2 = course.fileUrlPath2.value_or(QString());
    // contentAt reads the first chapter only, so the chapter index is always 0; a contentIndex of
    // 2 opens that chapter's third content.
    arguments.chapterIndex = 0;
    arguments.contentIndex = static_cast<int>(contentIndex);
    arguments.textType = textType;
    arguments.taskId = taskId;
    arguments.taskChapterIndex = contentIndex;
    ones().to(ArticleReadingDeskTopPageBuilder::pageOf(
        std::move(arguments), QStringLiteral("ArticleReadingDeskTopPage")));
}
