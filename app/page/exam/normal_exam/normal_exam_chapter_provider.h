#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include "entity/normal_exam/normal_exam_course_chapter_entity.h"
#include "framework/global_providers.h"
#include "framework/state_notifier.h"

struct AiPaper;
struct NormalExamServices;

// The chapter list of one normal-exam course: every detail (tab) of the course, the one shown,
// the model-essay texts per topic and the load's progress.
struct NormalExamChapterModel {
    NormalExamCourseDetailEntity courseDetailEntity{};
    std::vector<NormalExamCourseDetailEntity> courseDetailList{};
    int selectedCourseDetailIndex = 0;
    // Model-essay texts per topic key, in the order their downloads completed.
    std::map<QString, QStringList> allTopicArticles{};
    int triggerRefresh = 0;
    bool isLoading = false;
    bool loadError = false;
};

// Where the averages read a content's stored papers from: the local paper table, or a test's.
class NormalExamContentPapers {
public:
    virtual ~NormalExamContentPapers() = default;
    // The content's papers, newest first; throws when they cannot be read.
    virtual QCoro::Task<std::vector<AiPaper>> getNormalExamAiPaperByContentId(
        QString contentId) = 0;
};

class NormalExamChapterProvider : public StateNotifier<NormalExamChapterModel> {
public:
    // Without `papers`, the papers of the local paper table.
    explicit NormalExamChapterProvider(const NormalExamServices& services,
                                       std::shared_ptr<NormalExamContentPapers> papers = nullptr);

    // Loads the details of a course (a school training's one detail with `isSchoolCustom`),
    // under the loading indicator when `showLoading`, and shows the first. Completes when the
    // details are in the state; the essays and the averages it starts come later. A failed load
    // leaves an empty course and `loadError`; a load overtaken by a newer one changes nothing.
    QCoro::Task<void> getChapterList(QString courseId, bool isSchoolCustom = false,
                                     bool showLoading = true);
    // Shows the detail at `index` of the list; the current index or one outside the list is
    // ignored.
    void switchCourseDetail(int index);
    // Starts the model-essay downloads of the shown detail's topics and returns at once.
    void loadTopicArticles();
    // Sets every content's average over the learner's stored papers of it, and publishes the
    // detail it started from; a failed read publishes nothing.
    QCoro::Task<void> selectAverageScore();
    // The essay texts of a topic key; empty for a key never loaded.
    QStringList getTopicArticle(const QString& key) const;
    // Loads the course, then opens the content at `contentIndex` of its first chapter: the topic
    // page for text type 3, else the reading page, both carrying the task. Without such a
    // content nothing opens and the learner is told.
    QCoro::Task<void> goArticleByChapterIndex(QString courseId, int64_t contentIndex,
                                              int64_t textType, int64_t taskId, bool byTask = false,
                                              std::optional<QString> parentTaskId = std::nullopt);
    // Forgets the course, quietly: the views see it at their next rebuild.
    void clear();
    // Tells the views to rebuild.
    void refreshPage();

private:
    static std::vector<NormalExamCourseDetailEntity> _schoolCustomCourse(
        const nlohmann::ordered_json& course, const QString& courseId);
    QCoro::Task<void> appendTopicArticle(QString key, std::optional<QString> textUrl,
                                         uint64_t generation);

    const NormalExamServices& services_;
    std::shared_ptr<NormalExamContentPapers> papers_;
    // Raised by every chapter load and every essay load: a late answer of an earlier one is
    // dropped.
    uint64_t loadGeneration_ = 0;
    uint64_t essayGeneration_ = 0;
    // Gone with the provider; the tasks it started check it after every wait.
    std::unique_ptr<QObject> alive_ = std::make_unique<QObject>();
};

extern const Provider<NormalExamChapterProvider> normalExamChapterProvider;
