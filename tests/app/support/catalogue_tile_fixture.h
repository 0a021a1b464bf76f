#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include <QCoreApplication>
#include <QStringList>

#include "entity/ai_paper.h"
#include "entity/normal_exam/normal_exam_course_chapter_entity.h"
#include "framework/global_providers.h"
#include "framework/vodu_vodez.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/widgets/text_view.h"
#include "new/route/navigator_wrapper.h"
#include "support/provider_container.h"
#include "support/route_test_pages.h"
#include "utils/toast_utils.h"
#include "widget/expansion_tile/catalogue_tile.h"

// A lesson of a normal-exam course.
inline NormalExamCourseContentEntity catalogueLesson(const QString& name, const QString& id,
                                                     int64_t index,
                                                     const QString& courseId = "c1") {
    NormalExamCourseContentEntity lesson;
    lesson.contentName = name;
    lesson.contentId = id;
    lesson.courseId = courseId;
    lesson.contentIndex = index;
    return lesson;
}

inline NormalExamCourseChapterEntity catalogueChapter(
    const QString& name, std::vector<NormalExamCourseContentEntity> lessons) {
    NormalExamCourseChapterEntity chapter;
    chapter.chapterName = name;
    chapter.contents = std::move(lessons);
    return chapter;
}

inline AiPaper paperOf(const QString& contentId, double score) {
    AiPaper paper;
    paper.contentId = contentId;
    paper.score = score;
    return paper;
}

// The texts a view shows, in tree order.
inline QStringList shownTexts(const QWidget& view) {
    QStringList texts;
    for (const TextView* text : view.findChildren<TextView*>()) {
        texts.append(text->span().text);
    }
    return texts;
}

// Lets a pending rebuild of a tile run.
inline void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The page on top of `tab` when it is a `Page`, or inside the box the tab puts around it; none
// otherwise.
template <class Page>
Page* topPageOf(const NavigatorWrapper& tab) {
    const Route* route = tab.navigator()->currentRoute();
    if (!route || !route->page()) {
        return nullptr;
    }
    if (auto* page = qobject_cast<Page*>(route->page())) {
        return page;
    }
    return route->page()->findChild<Page*>();
}

// The current tab's navigator, on which tiles push their pages, and the toasts shown.
class CataloguePageStack {
public:
    CataloguePageStack() : host_({&key_}) {
        NavigatorWrapperConfig config;
        config.tabIndex = 0;
        config.tabKey = QStringLiteral("/mine");
        config.tabNavigatorKey = &key_;
        tab_ = std::make_unique<NavigatorWrapper>(config, routeTestTables());
        ones().clearPageNames();
        QObject::connect(&toastUtils(), &ToastUtils::shown, &toastContext_,
                         [this](const ToastEntry& entry) { toasts << entry.message; });
    }
    ~CataloguePageStack() {
        ones().clearPageNames();
        tab_.reset();
        releaseClosedRoutes();
    }

    // The page on top when it is a `Page`; none otherwise.
    template <class Page>
    Page* top() const {
        return topPageOf<Page>(*tab_);
    }
    int depth() const { return static_cast<int>(tab_->navigator()->routes().size()); }

    QStringList toasts;

private:
    NavigatorKey key_;
    FakeMainTabHost host_;
    std::unique_ptr<NavigatorWrapper> tab_;
    QObject toastContext_;
};
