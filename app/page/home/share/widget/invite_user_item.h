#pragma once

#include <QWidget>

#include "entity/invite_user_detail.h"

// One invited friend in a row 64 high (scaled): the round avatar (the default one when the
// friend has none), the nickname over the invitation date, and at the right end whether the
// registration reward was granted.
class InviteUserItem : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kDefaultAvatar = "assets/image/avatar0@3x.png";

    explicit InviteUserItem(const InviteUserDetail& detail, QWidget* parent = nullptr);

    // "获得学币" once the reward was granted, "进行中" before.
    static QString statusText(bool point);
};
