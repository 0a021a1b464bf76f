/*
 * Builds a catalogue card once, in the constructor, from its own copy of the course record. The
 * card is wrapped in a click area, and a tap passes the record to the chapter list provider's
 * notifier, which does the navigation. Nothing updates the card afterwards, so a changed course
 * needs a new item.
 */
#include "page/windows/practice/page/compare_course/widgets/course_item.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/exam/compare_course/compare_course_chapter_list_provider.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr QRgb kCourseItemBorder = 0xFFE1E4E6;
constexpr qreal kCourseItemRadius = 8;
constexpr qreal kCourseItemPadding = 12;
constexpr qreal kCourseItemPictureSide = 76;

// "#" and the tag on a light teal chip.
QWidget* courseItemTagChip(const QString& tag) {
    BoxDecoration look;
    look.color = KXTheme::withOpacity(KXTheme::kAccentColor, 0.1);
    look.borderRadius = BorderRadius::circular(setWidth(4));
    auto* chip = new DecoratedBox(look);
    // The name lets the chip be found among the card's children, as the item has no accessor for
    // it.
    chip->setObjectName(QStringLiteral("courseItemTag"));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(setWidthPx(6), setWidthPx(2), setWidthPx(6), setWidthPx(2));
    row->addWidget(CustomText::styled(QStringLiteral("#") + tag, font_config::kNormalWeight, 10,
                                      KXTheme::kAccentColor));
    return chip;
}

}  // namespace

CourseItem::CourseItem(CompareCourseRecord course, QWidget* parent)
    : QWidget(parent), course_(std::move(course)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The callback captures this copy and not the item, so it doesn't depend on the item still
    // being alive when it runs.
    const CompareCourseRecord tapped = course_;
    CustomClickOptions options;
    // The same radius as the card's, so the click area's shape matches the visible corners.
    options.borderRadius = setWidth(kCourseItemRadius);
    tapArea_ = onCustomClick(
        buildCard(),
        [tapped] {
            globalProvider()
                .readNotifier(compareCourseChapterListProvider)
                .directToCompareCourseVideoPage(tapped);
        },
        options);
    layout->addWidget(tapArea_);
}

// Reads course_ and sets picture_, so it has to run after the members are initialised; the
// constructor calls it from its body.
QWidget* CourseItem::buildCard() {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderColor = QColor::fromRgba(kCourseItemBorder);
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(setWidth(kCourseItemRadius));
    auto* card = new DecoratedBox(look);
    auto* row = new QHBoxLayout(card);
    const int padding = setWidthPx(kCourseItemPadding);
    row->setContentsMargins(padding, padding, padding, padding);
    row->setSpacing(setWidthPx(12));

    ImageItem::Options picture;
    picture.width = setWidth(kCourseItemPictureSide);
    picture.height = setWidth(kCourseItemPictureSide);
    picture.radius = 4;
    // Fills the square and crops what sticks out, so pictures of other proportions are not
    // distorted.
    picture.fit = BoxFit::cover;
    picture_ = new ImageItem(course_.img, picture);
    row->addWidget(picture_, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(setWidthPx(5));
    texts->addWidget(
        CustomText::styled(course_.title, font_config::kMediumWeight, 15, KXTheme::kBaseTextColor));
    CustomText::Options desc;
    desc.color = KXTheme::ff203d40With50();
    // A one-line teaser: the card is only as tall as its picture.
    desc.maxLines = 1;
    texts->addWidget(
        new CustomText(course_.desc, font_config::textStyle(font_config::kNormalWeight, 11), desc));
    // Takes up the spare height, which keeps title and teaser at the top and pushes the tag chip
    // to the bottom edge.
    texts->addStretch(1);
    texts->addWidget(courseItemTagChip(course_.tag), 0, Qt::AlignLeft);
    // The stretch factor gives the texts the width left beside the picture.
    row->addLayout(texts, 1);
    // Picture plus padding above and below, 76 + 2 * 12 = 100 units. The texts don't add to this
    // height, so another line of text would have to fit into the picture's 76 units.
    card->setFixedHeight(padding * 2 + setWidthPx(kCourseItemPictureSide));
    return card;
}
