/*
 * Builds a square floating button from a picture, an animation and a two-line label, and positions
 * it in a given area. Construction and placement are separate steps: the first returns a clickable
 * widget, the second computes its geometry once. The caller therefore has to place it again
 * whenever the area changes size.
 */
#include "widget/course/prone_course_button.h"

#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/get_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/lottie/lottie_view.h"
#include "lib_base/widgets/image_item.h"
#include "new/base/page_builders/courses_prone_routes.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

namespace {

constexpr qreal kProneButtonSide = 72;
constexpr qreal kProneButtonRight = 16;
constexpr qreal kProneButtonBottom = 20;

}  // namespace

QWidget* proneCourseButton(const QString& picture, const QString& courseId) {
    const qreal side = setWidth(kProneButtonSide);
    auto* face = new QWidget;
    face->setFixedSize(qRound(side), qRound(side));
    // The picture is a child of the face but not in its layout, so the column can lie over it. It
    // is created first because Qt stacks later siblings on top.
    auto* background = new ImageItem(picture, side, side, face);
    background->move(0, 0);
    auto* column = new QVBoxLayout(face);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(setWidth(2)));
    column->addStretch(1);
    column->addWidget(new LottieView(QStringLiteral("assets/animation/player_animation.json"),
                                     QSizeF(setWidth(22), setWidth(22))),
                      0, Qt::AlignHCenter);
    CustomText::Options look;
    look.color = Qt::white;
    look.alignment = Qt::AlignHCenter;
    look.softWrap = true;
    look.ellipsis = false;
    column->addWidget(new CustomText(QStringLiteral("易错\n巩固"),
                                     font_config::textStyle(font_config::kNormalWeight, 14), look),
                      0, Qt::AlignHCenter);
    column->addStretch(1);
    // The id is captured by copy, as the tap comes long after this function has returned.
    QWidget* button = onClick(
        face, [courseId] { GetExtension::toNamedAuto(CoursesProneRoutes::kList, courseId); });
    button->setObjectName(QStringLiteral("proneCourseButton"));
    return button;
}

// The geometry is relative to the button's parent, so the area should be measured in the parent's
// coordinates. If lengths are unscaled, a 72 square in an area of 375 by 600 lands at x = 375 - 16
// - 72 = 287 and y = 600 - 20 - 72 = 508.
void placeProneCourseButton(QWidget* button, const QSize& area) {
    button->adjustSize();
    const QSize size = button->sizeHint();
    button->setGeometry(area.width() - qRound(setWidth(kProneButtonRight)) - size.width(),
                        area.height() - qRound(setWidth(kProneButtonBottom)) - size.height(),
                        size.width(), size.height());
}
