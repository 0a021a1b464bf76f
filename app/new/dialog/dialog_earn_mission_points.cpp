/*
 * Stacks a picture, a message, the points line and a button in one column of fixed width, and
 * paints the white card behind them itself. The card starts only at the picture's middle, so the
 * upper half of the picture rises above it. paintEvent() takes that edge from the picture's
 * geometry, so it follows wherever the layout puts picture_.
 */
#include "new/dialog/dialog_earn_mission_points.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/dialog_builder/dialog_text.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/image_util.h"
#include "lib_base/widgets/text_view.h"
#include "theme/kx_theme.h"

namespace {

constexpr qreal kEarnPointsWidth = 268;
constexpr qreal kEarnPointsPictureHeight = 130;
constexpr qreal kEarnPointsRadius = 14;
constexpr QRgb kEarnPointsOrange = 0xFFFF8A00;

}  // namespace

DialogEarnMissionPoints::DialogEarnMissionPoints(int points, QString message, QWidget* parent)
    : QWidget(parent), points_(points), message_(std::move(message)) {
    using SizeExtension::setWidth;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, qRound(setWidth(16)));
    column->setSpacing(qRound(setWidth(8)));
    // Across the full width of the card.
    ImageItem::Options picture;
    picture.width = setWidth(kEarnPointsWidth);
    picture.height = setWidth(kEarnPointsPictureHeight);
    picture.fit = BoxFit::fitWidth;
    picture_ =
        new ImageItem(ImageUtil::assetPath(QStringLiteral("exam/popup_img_Integralcoin")), picture);
    column->addWidget(picture_, 0, Qt::AlignHCenter);
    const QColor dark = QColor::fromRgba(KXTheme::kBaseTextColor);
    column->addWidget(dialogText(message_, dialogTextStyle(font_config::kNormalWeight, 11, dark),
                                 Qt::AlignHCenter));
    auto* figure = new QHBoxLayout;
    figure->setSpacing(0);
    figure->addStretch(1);
    // QString::number() writes no plus sign for a positive number, so it is put in front: 50 reads
    // "+50". The layout's spacing is 0, and the space that starts the unit's text makes the gap
    // between the two.
    figure->addWidget(dialogText(QStringLiteral("+") + QString::number(points_),
                                 dialogTextStyle(font_config::kBoldWeight, 24,
                                                 QColor::fromRgba(kEarnPointsOrange))),
                      0, Qt::AlignBottom);
    figure->addWidget(
        dialogText(QStringLiteral(" 积分"), dialogTextStyle(font_config::kNormalWeight, 11, dark)),
        0, Qt::AlignBottom);
    figure->addStretch(1);
    column->addLayout(figure);
    acceptButton_ =
        desktopDialogConfirmButton(QStringLiteral("收下奖励"), [] { dismissDialog(kTag); });
    column->addWidget(acceptButton_, 0, Qt::AlignHCenter);
    setFixedWidth(qRound(setWidth(kEarnPointsWidth)));
}

void DialogEarnMissionPoints::paintEvent(QPaintEvent*) {
    // White behind the texts; the picture's own top stays over the mask.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // A picture 130 pixels high at y 0 has its centre at 64, so the white runs from 64 down to the
    // bottom edge. Child widgets are painted after their parent, so the picture lies over the card
    // where they overlap.
    const qreal top = picture_->geometry().center().y();
    const qreal radius = SizeExtension::setWidth(kEarnPointsRadius);
    painter.drawRoundedRect(QRectF(0, top, width(), height() - top), radius, radius);
}
