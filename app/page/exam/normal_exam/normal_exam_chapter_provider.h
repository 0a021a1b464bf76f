#pragma once

#include <cstdint>
#include <optional>

#include <QCoroTask>
#include <QString>

#include "common/provider/global_providers.h"
#include "common/provider/state_notifier.h"
#include "entity/normal_exam/normal_exam_course_chapter_entity.h"

// The normal-exam course whose chapters the catalogue shows.
struct NormalExamChapterModel {
    NormalExamCourseDetailEntity courseDetailEntity;
    bool isLoading = false;
    bool loadError = false;
};

class NormalExamChapterProvider : public StateNotifier<NormalExamChapterModel> {
public:
    using StateNotifier::StateNotifier;

    // Loads the chapters of a base course under the loading indicator; the first detail of the
    // answer becomes the course shown (an empty one for an empty answer). A failed load leaves
    // an empty course and `loadError`.
    QCoro::Task<void> getChapterList(QString courseId);
    // Loads the course, then opens the content at `contentIndex` of its first chapter: the topic
    // page for text type 3, else the reading page, both carrying the task. Without such a
    // content nothing opens and the learner is told.
    QCoro::Task<void> goArticleByChapterIndex(QString courseId, int64_t contentIndex,
                                              int64_t textType, int64_t taskId, bool byTask = false,
                                              std::optional<QString> parentTaskId = std::nullopt);
};

extern const Provider<NormalExamChapterProvider> normalExamChapterProvider;
