#pragma once

#include <functional>

#include <QString>

#include "lib_base/widgets/decorated_box.h"

// The agreement prompt of the mobile one-tap login: the links to the agreements, "同意并登录"
// (closes, then logs in through `onAgree`) and "不同意" (closes).
class DialogLoginPrivacy : public DecoratedBox {
    Q_OBJECT
public:
    // Closes the dialog; by default the root navigator's top route is popped.
    using Close = std::function<void()>;

    explicit DialogLoginPrivacy(std::function<void()> onAgree, Close close = {},
                                QWidget* parent = nullptr);

    void agree();
    void disagree();

private:
    void close();

    std::function<void()> onAgree_;
    Close close_;
    // A further agreement, shown as its own link when it has a name; nothing fills it yet.
    QString privacyName_;
    QString privacyUrl_;
};
