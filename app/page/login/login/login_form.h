#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "new/enums/login_entry_type.h"
#include "page/login/login_page_timing.h"

struct HomeServices;

class QVBoxLayout;

namespace login_form {

// The login form: the logo, the number with its middle digits masked and the panel below it,
// the password panel for any mode but 0, the code panel for 0. A switch discards the panel that
// leaves, with what was typed into it.
class myPhonePage : public QWidget {
    Q_OBJECT
public:
    myPhonePage(const HomeServices& services, QString phoneNumber, bool isRegistered, int loginMode,
                LoginEntryType entryType, LoginPageTiming timing = {}, QWidget* parent = nullptr);

    // Keeps the first three and the characters from index 7 on, "****" between them; a text
    // of at most 4 characters stays as it is.
    static QString replaceMiddle(const QString& text);

    int loginMode() const { return loginMode_; }
    QWidget* panel() const { return panel_; }
    // The switch callbacks of the code panel and of the password panel.
    void updateValue(int mode);
    void updateValue2(int mode);

private:
    void showPanel();

    const HomeServices& services_;
    QString phoneNumber_;
    bool isRegistered_;
    int loginMode_ = 0;
    LoginEntryType entryType_;
    LoginPageTiming timing_;
    QVBoxLayout* column_;
    int panelIndex_ = 0;
    QPointer<QWidget> panel_;
};

}  // namespace login_form
