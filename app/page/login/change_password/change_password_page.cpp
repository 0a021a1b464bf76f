/*
 * Builds the change-password screen as two stacked layers, a background picture under the form,
 * inside one scroll view. The build takes the page's present height as the layers' minimum, and
 * each later resize renews it. A resize that comes before the build finds no layers and changes
 * only the base page.
 */
#include "page/login/change_password/change_password_page.h"

#include <QResizeEvent>
#include <QStackedLayout>

#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/background_picture.h"
#include "page/login/change_password/my_phone_page.h"

ChangePasswordPage::ChangePasswordPage(const HomeServices& services, QString phoneNumber,
                                       QWidget* parent)
    : BasePage(parent), services_(services), phoneNumber_(std::move(phoneNumber)) {}

QWidget* ChangePasswordPage::onBuild() {
    screen_ = new QWidget;
    auto* layers = new QStackedLayout(screen_);
    layers->setStackingMode(QStackedLayout::StackAll);
    auto* picture = new BackgroundPicture;
    picture->set(QStringLiteral("assets/image/login/login_bg_colour@3x.png"), BoxFit::cover,
                 Qt::white, Qt::AlignCenter);
    form_ = new change_password::myPhonePage(services_, phoneNumber_);
    layers->addWidget(form_);
    layers->addWidget(picture);
    // StackAll shows both layers at once, so the picture has to lie below the form or it would
    // hide it.
    picture->lower();
    layers->setCurrentWidget(form_);
    screen_->setMinimumHeight(height());
    return new KXScrollView(screen_);
}

void ChangePasswordPage::resizeEvent(QResizeEvent* event) {
    BasePage::resizeEvent(event);
    // As tall as the screen: the picture covers it all, the form scrolls only when taller.
    if (screen_) {
        screen_->setMinimumHeight(event->size().height());
    }
}
