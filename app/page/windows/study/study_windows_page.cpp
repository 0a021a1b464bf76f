/*
 * Shows basic and expert video courses in two cards fed by a single load of the course list. That
 * load starts when the page initialises, when the region is set, on logout, and when a card's load
 * view asks for it. Results are not awaited here: they reach the page as provider changes, upon
 * which the base class calls buildContent() again with the new model.
 */
#include "page/windows/study/study_windows_page.h"

#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/delay_scheduler.h"
#include "framework/task_set.h"
#include "new/pages/study/study_provider.h"
#include "new/utils/session_services.h"
#include "page/windows/shell_services.h"
#include "utils/clog.h"
#include "widget/desktop/desktop_card.h"
#include "widget/video_course_item.h"

using SizeExtension::setWidthPx;

StudyWindowsPage::StudyWindowsPage(const ShellServices& services, QWidget* parent)
    : DesktopCoursePage(services, course_detail_provider::studyProvider, parent) {
    // Both subscriptions are kept in members and only start a reload; the drawing follows from the
    // provider's change. A region change and a logout therefore take the same path as the first
    // load.
    regionEvents_ = sessionBus().on<EventSetRegion>(
        [reload = reloadAction()](const EventSetRegion&) { reload(); });
    logoutEvents_ = sessionBus().on<EventLoginOut>(
        [reload = reloadAction()](const EventLoginOut&) { reload(); });
}

void StudyWindowsPage::initStateAsync() {
    reload();
}

void StudyWindowsPage::reload() {
    services().tasks.start(provider().getCourseList());
}

// Makes the one callback shared by the session events and both load views. It holds a guarded
// pointer instead of `this`, so a call after the page is destroyed does nothing.
std::function<void()> StudyWindowsPage::reloadAction() {
    return [self = QPointer<StudyWindowsPage>(this)] {
        if (self) {
            self->reload();
        }
    };
}

QWidget* StudyWindowsPage::buildContent(const StudyModel& model) {
    // Runs on every rebuild, not just the first, so the log shows the two list sizes after each
    // provider change.
    clog(QStringLiteral("buildUi --- vipVideoList:") + QString::number(model.vipVideoList.size()) +
         QStringLiteral(" ,paidVideoList:") + QString::number(model.paidVideoList.size()));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(16));
    column->addWidget(basicCard(model));
    column->addWidget(expertCard(model), 1);
    return content;
}

// The item builder reads the list through a reference to `model`, so it must not be called once
// that model has changed or gone. The expert grid below differs: it owns a copy.
QWidget* StudyWindowsPage::basicCard(const StudyModel& model) {
    QWidget* content =
        model.vipVideoList.empty()
            ? desktopCourseEmptyView(QStringLiteral("暂无课程"))
            : desktopCourseWrap(static_cast<int>(model.vipVideoList.size()),
                                [&model, &tasks = services().tasks,
                                 &preferences = services().preferences](int index) {
                                    return desktopVideoCourseItem(
                                        tasks, preferences,
                                        model.vipVideoList.at(static_cast<size_t>(index)));
                                });
    // Both cards pass the same courseLoadStatus and the same reload action. A retry from either
    // one therefore loads the lists of both.
    basicLoadView_ =
        desktopCourseLoadView(model.courseLoadStatus, reloadAction(), content, services().delays);
    DesktopCard::Options card;
    card.title = QStringLiteral("基础课程");
    return new DesktopCard(card, basicLoadView_);
}

QWidget* StudyWindowsPage::expertCard(const StudyModel& model) {
    // The grid may build its items again later: it keeps its own copy of the list.
    QWidget* content = model.paidVideoList.empty()
                           ? desktopCourseEmptyView(QStringLiteral("暂无课程"))
                           : desktopCourseGrid(static_cast<int>(model.paidVideoList.size()),
                                               [experts = model.paidVideoList](int index) {
                                                   return desktopVideoPaidCourseItem(
                                                       experts.at(static_cast<size_t>(index)));
                                               });
    expertLoadView_ =
        desktopCourseLoadView(model.courseLoadStatus, reloadAction(), content, services().delays);
    DesktopCard::Options card;
    card.title = QStringLiteral("专家视频");
    return new DesktopCard(card, expertLoadView_);
}
