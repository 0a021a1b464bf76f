/*
 * Turns one invitation record into a row of picture, name over date, and status; the record is
 * read once, in the constructor, so a later change to it does not reach the row.
 */
#include "page/home/share/widget/invite_user_item.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/widgets/image_item.h"
#include "theme/kx_theme.h"
#include "utils/date_time_utils.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr qreal kAvatarSide = 36;

ImageItem* avatarOf(const QString& avatar) {
    const QString source =
        avatar.isEmpty() ? QString::fromLatin1(InviteUserItem::kDefaultAvatar) : avatar;
    ImageItem::Options look;
    look.width = setWidth(kAvatarSide);
    look.height = setWidth(kAvatarSide);
    look.fit = BoxFit::cover;
    // Network and file pictures scale the radius twice, assets once: either way a circle.
    look.radius =
        imageSourceKindOf(source) == ImageSourceKind::asset ? kAvatarSide / 2 : kAvatarSide / 2.4;
    auto* picture = new ImageItem(source, look);
    picture->setObjectName(QStringLiteral("inviteUserAvatar"));
    return picture;
}

}  // namespace

InviteUserItem::InviteUserItem(const InviteUserDetail& detail, QWidget* parent) : QWidget(parent) {
    setFixedHeight(setWidthPx(64));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(10));
    row->addWidget(avatarOf(detail.avatar), 0, Qt::AlignVCenter);

    auto* who = new QVBoxLayout;
    who->setSpacing(setWidthPx(2));
    // The stretches above and below keep name and date together at mid-height of the row.
    who->addStretch(1);
    auto* name = CustomText::styled(detail.nickName, font_config::kMediumWeight, 14,
                                    KXTheme::kBaseTextColor);
    name->setObjectName(QStringLiteral("inviteUserName"));
    who->addWidget(name);
    auto* date = CustomText::styled(
        DateTimeUtils::getDateTimeStringFromTimeStamp(QVariant::fromValue(detail.createTime),
                                                      QStringLiteral("yyyy-MM-dd")),
        font_config::kNormalWeight, 12, 0xFF8A9799);
    date->setObjectName(QStringLiteral("inviteUserDate"));
    who->addWidget(date);
    who->addStretch(1);
    // The stretch factor gives this column the spare width, which pushes the status to the right
    // end.
    row->addLayout(who, 1);

    // One flag picks both wording and colour: orange once granted, grey while in progress.
    auto* status = CustomText::styled(statusText(detail.point), font_config::kNormalWeight, 13,
                                      detail.point ? 0xFFFF7A1A : 0xFF8A9799);
    status->setObjectName(QStringLiteral("inviteUserStatus"));
    row->addWidget(status, 0, Qt::AlignVCenter);
}

QString InviteUserItem::statusText(bool point) {
    return point ? QStringLiteral("获得学币") : QStringLiteral("进行中");
}
