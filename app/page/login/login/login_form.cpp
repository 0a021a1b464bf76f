/*
 * Shows the masked phone number under a logo and, below it, one of two login panels that can
 * replace each other. Each panel is given a callback through which it asks for another mode.
 * showPanel() then drops the old panel and builds the new one at the same place in the column.
 */
#include "page/login/login/login_form.h"

#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "page/login/login_panel_parts.h"
#include "page/login/password/password_page.h"
#include "page/login/verify_code/verify_code_page.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

namespace login_form {

namespace {

constexpr qreal kSide = 30;

}  // namespace

myPhonePage::myPhonePage(const HomeServices& services, QString phoneNumber, bool isRegistered,
                         int loginMode, LoginEntryType entryType, LoginPageTiming timing,
                         QWidget* parent)
    : QWidget(parent),
      services_(services),
      phoneNumber_(std::move(phoneNumber)),
      isRegistered_(isRegistered),
      loginMode_(loginMode),
      entryType_(entryType),
      timing_(std::move(timing)) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(login_parts::px(kSide), login_parts::px(50), login_parts::px(kSide),
                                login_parts::px(120));
    column_->setSpacing(0);
    column_->addWidget(login_parts::logo(), 0, Qt::AlignHCenter);
    column_->addSpacing(login_parts::px(16));
    CustomText::Options number;
    number.color = QColor::fromRgba(login_parts::kInk);
    number.alignment = Qt::AlignHCenter;
    number.fontFamily = QStringLiteral("Din");
    column_->addWidget(new CustomText(
        replaceMiddle(phoneNumber_), font_config::textStyle(font_config::kBoldWeight, 32), number));
    column_->addSpacing(login_parts::px(32));
    // The logo, a gap, the number and a second gap come first, so the panel's index is 4. The
    // stretch is added after the panel and stays below it when a later one is inserted at 4.
    panelIndex_ = column_->count();
    showPanel();
    column_->addStretch();
}

QString myPhonePage::replaceMiddle(const QString& text) {
    if (text.size() <= 4) {
        return text;
    }
    // "12345678901" becomes "123****8901". The mask has four stars whatever it replaces: "12345"
    // gives "123****", since nothing is left from index 7 on.
    return text.left(3) + QStringLiteral("****") + text.mid(7);
}

void myPhonePage::updateValue(int mode) {
    loginMode_ = mode;
    showPanel();
}

void myPhonePage::updateValue2(int mode) {
    updateValue(mode);
}

void myPhonePage::showPanel() {
    if (panel_) {
        // The switch comes from a button of the leaving panel: it goes once that returns.
        panel_->hide();
        // Taken out of the layout at once, although the deletion waits, so that the new panel does
        // not share the column with the old one.
        column_->removeWidget(panel_);
        panel_->deleteLater();
    }
    if (loginMode_ != 0) {
        panel_ = new PasswordPage(
            services_, phoneNumber_, [this](int mode) { updateValue2(mode); }, entryType_, timing_);
    } else {
        panel_ = new VerifyCodePage(
            services_, phoneNumber_, isRegistered_, [this](int mode) { updateValue(mode); },
            entryType_, timing_);
    }
    column_->insertWidget(panelIndex_, panel_);
}

}  // namespace login_form
