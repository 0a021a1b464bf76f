#pragma once

#include <cstdint>
#include <functional>

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "base/desktop_base_page_state_fit.h"
#include "framework/global_providers.h"
#include "new/enums/desktop_load_status.h"
#include "widget/desktop/desktop_course_views.h"

class QVBoxLayout;
class StudyProvider;
struct ShellServices;
struct StudyModel;

// A desktop page of course cards drawn from one study provider: built anew from the provider's
// state at every change.
class DesktopCoursePage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    DesktopCoursePage(const ShellServices& services, const Provider<StudyProvider>& provider,
                      QWidget* parent = nullptr);
    ~DesktopCoursePage() override;

protected:
    const ShellServices& services() const { return services_; }
    StudyProvider& provider() const { return provider_; }
    // The page's cards for `model`, one below the other; the last one stretches to the page's
    // bottom.
    virtual QWidget* buildContent(const StudyModel& model) = 0;

    QWidget* buildUI() override;
    bool isContentFillingHeight() const override { return true; }

private:
    void rebuild();

    const ShellServices& services_;
    StudyProvider& provider_;
    int64_t listener_ = 0;
    QPointer<QVBoxLayout> host_;
    QPointer<QWidget> content_;
};
