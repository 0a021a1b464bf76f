/*
 * Keeps a page's content in step with its provider: the constructor subscribes, each change builds
 * new content through the subclass's buildContent(), and the destructor unsubscribes. buildUI()
 * makes the lasting host layout and fills it at once; later rebuilds swap only what is inside it.
 */
#include "page/windows/school_data/desktop_course_page.h"

#include <utility>

#include <QVBoxLayout>

#include "new/pages/study/study_provider.h"

DesktopCoursePage::DesktopCoursePage(const ShellServices& services,
                                     const Provider<StudyProvider>& provider, QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      services_(services),
      provider_(globalProvider().readNotifier(provider)) {
    QPointer<DesktopCoursePage> self(this);
    listener_ = provider_.addListener([self](const StudyModel&, const StudyModel&) {
        if (self) {
            self->rebuild();
        }
    });
}

DesktopCoursePage::~DesktopCoursePage() {
    provider_.removeListener(listener_);
}

QWidget* DesktopCoursePage::buildUI() {
    auto* host = new QWidget;
    host_ = new QVBoxLayout(host);
    host_->setContentsMargins(0, 0, 0, 0);
    rebuild();
    return host;
}

void DesktopCoursePage::rebuild() {
    // A change may arrive before buildUI() has made the host. Skipping it loses nothing, as
    // buildUI() draws the provider's current state.
    if (!host_) {
        return;
    }
    // The old content goes on the next turn: the tap that rebuilt the page may be inside it.
    if (content_) {
        host_->removeWidget(content_);
        content_->hide();
        content_->deleteLater();
    }
    content_ = buildContent(provider_.state());
    host_->addWidget(content_);
}
