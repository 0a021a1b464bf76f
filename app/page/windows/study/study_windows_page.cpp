#include "page/windows/study/study_windows_page.h"

#include <QVBoxLayout>

#include "common/provider/global_providers.h"
#include "config/size_extension.h"
#include "framework/app_context.h"
#include "framework/task_set.h"
#include "new/pages/study/study_provider.h"
#include "new/utils/session_services.h"
#include "page/windows/school_data/school_data_desktop_page.h"
#include "utils/clog.h"
#include "widget/desktop/desktop_card.h"
#include "widget/video_course_item.h"

using SizeExtension::setWidthPx;

StudyWindowsPage::StudyWindowsPage(QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      provider_(globalProvider().readNotifier(course_detail_provider::studyProvider)) {
    QPointer<StudyWindowsPage> self(this);
    listener_ = provider_.addListener([self](const StudyModel&, const StudyModel&) {
        if (self) {
            self->rebuild();
        }
    });
    regionEvents_ =
        sessionBus().on<EventSetRegion>([reload = reloadAction()](const EventSetRegion&) { reload(); });
    logoutEvents_ =
        sessionBus().on<EventLoginOut>([reload = reloadAction()](const EventLoginOut&) { reload(); });
}

StudyWindowsPage::~StudyWindowsPage() {
    provider_.removeListener(listener_);
}

QWidget* StudyWindowsPage::buildUI() {
    auto* host = new QWidget;
    host_ = new QVBoxLayout(host);
    host_->setContentsMargins(0, 0, 0, 0);
    rebuild();
    return host;
}

void StudyWindowsPage::initStateAsync() {
    reload();
}

void StudyWindowsPage::reload() {
    appContext().tasks().start(provider_.getCourseList());
}

std::function<void()> StudyWindowsPage::reloadAction() {
    return [self = QPointer<StudyWindowsPage>(this)] {
        if (self) {
            self->reload();
        }
    };
}

void StudyWindowsPage::rebuild() {
    if (!host_) {
        return;
    }
    // The old content goes on the next turn: the tap that rebuilt the page may be inside it.
    if (content_) {
        host_->removeWidget(content_);
        content_->hide();
        content_->deleteLater();
    }
    const StudyModel& model = provider_.state();
    clog(QStringLiteral("buildUi --- vipVideoList:") + QString::number(model.vipVideoList.size()) +
         QStringLiteral(" ,paidVideoList:") + QString::number(model.paidVideoList.size()));
    content_ = new QWidget;
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(16));
    column->addWidget(basicCard(model));
    column->addWidget(expertCard(model));
    column->addStretch(1);
    host_->addWidget(content_);
}

QWidget* StudyWindowsPage::basicCard(const StudyModel& model) {
    QWidget* content =
        model.vipVideoList.empty()
            ? desktopCourseEmptyView(QStringLiteral("暂无课程"))
            : desktopCourseWrap(static_cast<int>(model.vipVideoList.size()), [&model](int index) {
                  return desktopVideoCourseItem(model, index);
              });
    basicLoadView_ = desktopCourseLoadView(model.courseLoadStatus, reloadAction(), content);
    DesktopCard::Options card;
    card.title = QStringLiteral("基础课程");
    return new DesktopCard(card, basicLoadView_);
}

QWidget* StudyWindowsPage::expertCard(const StudyModel& model) {
    // The grid may build its items again later: it keeps its own copy of the list.
    StudyModel experts;
    experts.paidVideoList = model.paidVideoList;
    QWidget* content =
        model.paidVideoList.empty()
            ? desktopCourseEmptyView(QStringLiteral("暂无课程"))
            : desktopCourseGrid(static_cast<int>(model.paidVideoList.size()),
                                [experts = std::move(experts)](int index) {
                                    return desktopVideoPaidCourseItem(experts, index);
                                });
    expertLoadView_ = desktopCourseLoadView(model.courseLoadStatus, reloadAction(), content);
    DesktopCard::Options card;
    card.title = QStringLiteral("专家视频");
    return new DesktopCard(card, expertLoadView_);
}
