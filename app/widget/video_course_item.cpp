/*
 * Builds the two course cards out of a cover with a badge, a column of texts with the lesson
 * count, and one click handler around the whole card. The course is read while the card is built,
 * so a later change to the entity needs a new card. The built-in click handlers keep their own
 * copy of the course and end in openCourseDetail, unless the upright card has to ask for a region
 * first. Margins and corner radii are written unscaled and go through sw or desktopLength on their
 * way to a widget.
 */
#include "widget/video_course_item.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "entity/video_course/video_course_entity.h"
#include "framework/get_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/dialog/dialog_util.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "new/dialog/dialog_region_select.h"
#include "theme/kx_theme.h"
#include "widget/desktop/desktop_box.h"
#include "widget/text/custom_text.h"

namespace {

using SizeExtension::sw;

constexpr QRgb kCardBorder = 0xFFE1E4E6;
const QString kCourseDetailRoute = QStringLiteral("/study/courseDetail");

// A cover whose drawn area is cut to the given rounded corners.
class CourseCover : public QWidget {
public:
    // The width and height are unscaled, but the corners must come already scaled, because the
    // mask uses them as pixels. The new widget is still hidden, so Qt holds back the resize event
    // until it is shown, and resizeEvent then finds image_ set.
    CourseCover(const QString& source, qreal width, qreal height, BorderRadius corners)
        : corners_(corners) {
        setFixedSize(desktopLength(width), desktopLength(height));
        ImageItem::Options look;
        look.width = sw(width);
        look.height = sw(height);
        look.fit = BoxFit::cover;
        image_ = new ImageItem(source, look, this);
        image_->setGeometry(rect());
    }

    ImageItem* image() const { return image_; }

protected:
    void resizeEvent(QResizeEvent*) override {
        image_->setGeometry(rect());
        if (corners_.isZero()) {
            clearMask();
            return;
        }
        const QRectF box(rect());
        QPainterPath path;
        {
            const qreal tl = corners_.topLeft, tr = corners_.topRight;
            const qreal br = corners_.bottomRight, bl = corners_.bottomLeft;
            // Runs clockwise, each curve using the box corner as its control point. With radii of
            // 6 on a box 140 wide, the top edge goes from x 6 to x 134; a radius of 0 shrinks the
            // curve to the corner itself.
            path.moveTo(box.left() + tl, box.top());
            path.lineTo(box.right() - tr, box.top());
            path.quadTo(box.topRight(), {box.right(), box.top() + tr});
            path.lineTo(box.right(), box.bottom() - br);
            path.quadTo(box.bottomRight(), {box.right() - br, box.bottom()});
            path.lineTo(box.left() + bl, box.bottom());
            path.quadTo(box.bottomLeft(), {box.left(), box.bottom() - bl});
            path.lineTo(box.left(), box.top() + tl);
            path.quadTo(box.topLeft(), {box.left() + tl, box.top()});
        }
        // A mask clips child widgets too, so the image and the badge are cut together with the
        // cover.
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    }

private:
    BorderRadius corners_;
    ImageItem* image_;
};

// "精品课" over the cover's bottom-left corner.
QWidget* premiumBadge(QWidget* cover, qreal cornerRadius) {
    BoxDecoration look;
    look.color = KXTheme::withOpacity(0xFF000000, 0.3);
    look.borderColor = Qt::white;
    look.borderWidth = 0.5;
    look.borderRadius = BorderRadius::circular(sw(cornerRadius));
    auto* badge = new DecoratedBox(look, cover);
    auto* layout = new QHBoxLayout(badge);
    layout->setContentsMargins(desktopLength(4), desktopLength(1), desktopLength(4),
                               desktopLength(1));
    layout->addWidget(new CustomText(QStringLiteral("精品课"),
                                     font_config::textStyle(font_config::kNormalWeight, 9),
                                     Qt::white));
    // The size has to be settled before the move, since no layout places the badge and its top
    // edge depends on its height. If desktopLength changed nothing, a badge 15 high on a cover 79
    // high would sit at y 79 - 6 - 15 = 58.
    badge->adjustSize();
    badge->move(desktopLength(6), cover->height() - desktopLength(6) - badge->height());
    return badge;
}

// The lesson-count tag: a thin bordered box 16 high.
QWidget* lessonCountTag(const VideoCourseEntity& course, qreal cornerRadius) {
    BoxDecoration look;
    look.borderColor = KXTheme::ff203d40With25();
    look.borderWidth = 0.5;
    look.borderRadius = BorderRadius::circular(sw(cornerRadius));
    auto* tag = new DecoratedBox(look);
    tag->setFixedHeight(desktopLength(16));
    auto* layout = new QHBoxLayout(tag);
    layout->setContentsMargins(desktopLength(4), 0, desktopLength(4), 0);
    layout->addWidget(new CustomText(courseLessonCountText(course),
                                     font_config::textStyle(font_config::kNormalWeight, 9),
                                     KXTheme::ff203d40With50()),
                      0, Qt::AlignVCenter);
    return tag;
}

// Title, subtitle and the lesson-count tag, one below the other.
void addCourseTexts(QVBoxLayout* column, const VideoCourseEntity& course, qreal tagRadius) {
    // A missing title or subtitle still adds an empty text, so the column keeps its three items.
    column->addWidget(new CustomText(course.title.value_or(QString()),
                                     font_config::textStyle(font_config::kMediumWeight, 11),
                                     QColor::fromRgba(KXTheme::kBaseTextColor)));
    column->addWidget(new CustomText(course.subTitle.value_or(QString()),
                                     font_config::textStyle(font_config::kNormalWeight, 10),
                                     KXTheme::ff203d40With50()));
    // AlignLeft keeps the tag at its own width; without it the border would stretch across the
    // column.
    column->addWidget(lessonCountTag(course, tagRadius), 0, Qt::AlignLeft);
}

void openCourseDetail(const VideoCourseEntity& course) {
    GetExtension::toNamedAuto(kCourseDetailRoute, course.courseId.value_or(QString()));
}

// The upright card's text panel: white, bottom corners rounded, edged left, right and bottom.
class UprightTextPanel : public QWidget {
public:
    // Only the width is fixed; the height comes from the texts laid out inside.
    UprightTextPanel() { setFixedWidth(desktopLength(138)); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal r = sw(6);
        // Moving in by half a pixel puts the 1 wide line on pixel centres: on a panel 138 wide it
        // runs at x 0.5 and x 137.5. The top stays where it is, so the side lines reach the cover.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0, -0.5, -0.5);
        QPainterPath edge;
        edge.moveTo(box.topLeft());
        edge.lineTo(box.left(), box.bottom() - r);
        edge.quadTo(box.bottomLeft(), {box.left() + r, box.bottom()});
        edge.lineTo(box.right() - r, box.bottom());
        edge.quadTo(box.bottomRight(), {box.right(), box.bottom() - r});
        edge.lineTo(box.topRight());
        // The path is open at the top: filling closes it by itself, while the pen leaves that side
        // without a line. The fill comes first, or it would cover the inner half of the border.
        painter.fillPath(edge, Qt::white);
        painter.setPen(QPen(QColor::fromRgba(kCardBorder), 1));
        painter.drawPath(edge);
    }
};

}  // namespace

// A region's cover is returned even when it is empty; the icon stands in for a missing region, not
// for a missing picture.
QString uprightCourseCover(const VideoCourseEntity& course) {
    if (course.courseRegion) {
        return course.courseRegion->coverList;
    }
    return course.courseIconV3.value_or(QString());
}

QString courseLessonCountText(const VideoCourseEntity& course) {
    // Zero is a known count: 0 gives "共0小节" and 12 gives "共12小节", while no count gives "共小节".
    const QString count = course.courseNum ? QString::number(*course.courseNum) : QString();
    return QStringLiteral("共") + count + QStringLiteral("小节");
}

QWidget* desktopVideoCourseItem(TaskSet& tasks, const SpUtil& preferences,
                                const VideoCourseEntity& course, std::function<void()> onTap) {
    auto* card = new QWidget;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const qreal corner = sw(6);
    auto* cover = new CourseCover(uprightCourseCover(course), 140, 79, {corner, corner, 0, 0});
    premiumBadge(cover, 6);
    column->addWidget(cover, 0, Qt::AlignHCenter);
    auto* panel = new UprightTextPanel;
    auto* texts = new QVBoxLayout(panel);
    texts->setContentsMargins(desktopLength(8), desktopLength(6), desktopLength(8),
                              desktopLength(8));
    texts->setSpacing(desktopLength(3));
    addCourseTexts(texts, course, 6);
    column->addWidget(panel, 0, Qt::AlignHCenter);
    // An empty onTap selects the built-in tap. It holds tasks and preferences by reference, so
    // both must outlive the card, but it copies the course, which the caller may drop once the
    // card is built.
    auto tap = onTap ? std::move(onTap) : std::function<void()>([&tasks, &preferences, course] {
        // Looked up at the tap, so a region chosen after the card was built counts.
        const bool regionChosen =
            !preferences.getString(PreferenceKeys::regionPy, QString()).isEmpty();
        if (course.courseRegion && !regionChosen) {
            DialogUtil::showDialogWidget(new DialogRegionSelect(tasks));
            return;
        }
        openCourseDetail(course);
    });
    return onCustomClick(card, std::move(tap));
}

QWidget* desktopVideoPaidCourseItem(const VideoCourseEntity& course) {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderColor = QColor::fromRgba(kCardBorder);
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(sw(6));
    auto* card = new DecoratedBox(look);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(desktopLength(6), desktopLength(6), desktopLength(6), desktopLength(6));
    row->setSpacing(desktopLength(8));
    const qreal corner = sw(6);
    auto* cover = new CourseCover(course.courseIconV2.value_or(QString()), 100, 75,
                                  BorderRadius::circular(corner));
    premiumBadge(cover, 3);
    row->addWidget(cover, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(desktopLength(3));
    addCourseTexts(texts, course, 3);
    texts->addStretch(1);
    // The texts layout has no parent until this call, which also makes its widgets children of the
    // card.
    row->addLayout(texts, 1);
    // Unlike the upright card, this one checks no region and goes straight to the detail page.
    return onCustomClick(card, [course] { openCourseDetail(course); });
}
