#include "page/exam/normal_exam/normal_exam_chapter_provider.h"

#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "lib_base/dialog/overlay_loading_guard.h"
#include "new/route/vodu_vodez.h"
#include "page/windows/article_reading/article_reading_desk_top_page.h"
#include "page/windows/topic/topic_desktop_page.h"
#include "service/course_service.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"

const Provider<NormalExamChapterProvider> normalExamChapterProvider{[](ProviderContainer&) {
    return std::make_unique<NormalExamChapterProvider>(NormalExamChapterModel{});
}};

namespace {

constexpr int64_t kTopicTextType = 3;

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

}  // namespace

QCoro::Task<void> NormalExamChapterProvider::getChapterList(QString courseId) {
    NormalExamChapterModel loading = state();
    loading.isLoading = true;
    loading.loadError = false;
    loading.courseDetailEntity = {};
    setState(std::move(loading));
    NormalExamChapterModel next = state();
    next.isLoading = false;
    try {
        OverlayLoadingGuard indicator;
        auto request = CourseService::getNormalExamCourseChapter(courseId);
        const std::optional<JsonValue> answer = co_await std::move(request);
        indicator.close();
        if (!answer || !answer->json().is_array()) {
            throw std::runtime_error("the course detail is not a list");
        }
        std::vector<NormalExamCourseDetailEntity> details;
        for (const auto& detail : answer->json()) {
            details.push_back(NormalExamCourseDetailEntity::fromJson(detail));
        }
        next.courseDetailEntity =
            details.empty() ? NormalExamCourseDetailEntity{} : details.front();
    } catch (const std::exception& error) {
        clog(QStringLiteral("getNormalExamCourseChapter failed: ") +
             QString::fromUtf8(error.what()));
        next.loadError = true;
    }
    setState(std::move(next));
}

QCoro::Task<void> NormalExamChapterProvider::goArticleByChapterIndex(
    QString courseId, int64_t contentIndex, int64_t textType, int64_t taskId, bool byTask,
    std::optional<QString> parentTaskId) {
    auto loading = getChapterList(courseId);
    co_await std::move(loading);
    const NormalExamCourseDetailEntity& course = state().courseDetailEntity;
    const std::optional<NormalExamCourseContentEntity> content = contentAt(course, contentIndex);
    if (!content) {
        clog(QStringLiteral("goArticleByChapterIndex: no content ") +
             QString::number(contentIndex) + QStringLiteral(" in course ") + courseId);
        toastUtils().show(QStringLiteral("课程内容加载失败"));
        co_return;
    }
    if (textType == kTopicTextType) {
        TopicDesktopPage::Arguments arguments;
        arguments.content = *content;
        arguments.textType = textType;
        arguments.byTask = byTask;
        arguments.taskId = taskId;
        arguments.parentTaskId = std::move(parentTaskId);
        arguments.contentIndex = contentIndex;
        ones().to([arguments] { return new TopicDesktopPage(arguments); });
        co_return;
    }
    ArticleReadingDeskTopPage::Arguments arguments;
    arguments.content = *content;
    arguments.fileUrlPath2 = course.fileUrlPath2.value_or(QString());
    arguments.chapterIndex = 0;
    arguments.contentIndex = static_cast<int>(contentIndex);
    arguments.textType = textType;
    arguments.taskId = taskId;
    arguments.taskChapterIndex = contentIndex;
    ones().to([arguments] { return new ArticleReadingDeskTopPage(arguments); });
}
