/*
 * Draws the selectable boxes behind course chips and teacher cards. A shared choice box swaps its
 * decoration and shows or hides a check icon; the chip wraps such a box and the teacher card
 * derives from it. Check icon and tag lie outside the layouts, so the resize handlers put them
 * back in their corners and on top. Selection is set from outside; nothing here reacts to taps.
 */
#include "page/windows/practice/page/compare_course/widgets/compare_course_choice_items.h"

#include <QResizeEvent>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr qreal kChoiceRadius = 4;
constexpr qreal kChoiceCheckSide = 14;
constexpr qreal kChipHeight = 30;
constexpr qreal kChipPadding = 14;
// Room above and right of the chip's box for the tag to stick out.
constexpr qreal kChipTagOverhang = 6;
constexpr qreal kChipTagWidth = 36;
constexpr qreal kChipTagHeight = 14;
constexpr qreal kTeacherPortraitSide = 48;
constexpr qreal kTeacherPadding = 8;
constexpr QRgb kChoiceSelectedFill = 0xFFEAF9FB;
constexpr QRgb kChoiceBorder = 0xFFE1E4E6;
const QString kChoiceCheckIcon =
    QStringLiteral("assets/image/compare_course/common_ic_select@2x.png");

// The border is 1 wide in both states, so selecting a box changes its colours but not its
// geometry.
BoxDecoration choiceLook(bool selected) {
    BoxDecoration look;
    look.color = selected ? QColor::fromRgba(kChoiceSelectedFill) : QColor(Qt::white);
    look.borderColor = QColor::fromRgba(selected ? KXTheme::kAccentColor : kChoiceBorder);
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(setWidth(kChoiceRadius));
    return look;
}

QWidget* choiceTeacherContent(const QString& portrait, const QString& name) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    const int padding = setWidthPx(kTeacherPadding);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(setWidthPx(4));
    column->addWidget(
        new ImageItem(portrait, setWidth(kTeacherPortraitSide), setWidth(kTeacherPortraitSide)), 0,
        Qt::AlignHCenter);
    column->addWidget(
        new CustomText(name, font_config::normal12(), QColor::fromRgba(KXTheme::kBaseTextColor)), 0,
        Qt::AlignHCenter);
    return content;
}

}  // namespace

// The box starts with the unselected look to match the initial value of selected_; setSelected
// relies on that when it skips a call that changes nothing.
CompareCourseChoiceBox::CompareCourseChoiceBox(QWidget* content, QWidget* parent)
    : QWidget(parent), box_(new DecoratedBox(choiceLook(false), this)) {
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(box_);
    auto* inside = new QVBoxLayout(box_);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->addWidget(content);
    // A child of this widget but in no layout, so it can overlap the content; resizeEvent gives it
    // its place.
    check_ = new ImageItem(kChoiceCheckIcon, setWidth(kChoiceCheckSide), setWidth(kChoiceCheckSide),
                           this);
    check_->hide();
}

void CompareCourseChoiceBox::setSelected(bool selected) {
    if (selected == selected_) {
        return;
    }
    selected_ = selected;
    box_->setDecoration(choiceLook(selected));
    check_->setVisible(selected);
}

// Runs before the first show and after every later size change, which keeps the icon flush with
// the bottom-right corner. Raising it keeps it above the box.
void CompareCourseChoiceBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    check_->move(width() - check_->width(), height() - check_->height());
    check_->raise();
}

CompareCourseChip::CompareCourseChip(QString title, QWidget* parent)
    : QWidget(parent), title_(std::move(title)) {
    auto* label =
        new CustomText(title_, font_config::normal13(), QColor::fromRgba(KXTheme::kBaseTextColor));
    auto* padded = new QWidget;
    auto* row = new QVBoxLayout(padded);
    row->setContentsMargins(setWidthPx(kChipPadding), 0, setWidthPx(kChipPadding), 0);
    row->addWidget(label, 0, Qt::AlignCenter);
    box_ = new CompareCourseChoiceBox(padded);
    box_->setFixedHeight(setWidthPx(kChipHeight));
    auto* frame = new QVBoxLayout(this);
    const int overhang = setWidthPx(kChipTagOverhang);
    // The free strip above and to the right belongs to the chip itself, since a child widget is
    // clipped to its parent. A 14 unit high tag at the top thus has 6 units above the box and 8
    // over it.
    frame->setContentsMargins(0, overhang, overhang, 0);
    frame->addWidget(box_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Replaces the picture widget as a whole. The same picture again is a no-op, so callers may
// refresh tags freely.
void CompareCourseChip::setTag(const QString& image) {
    if (image == tag()) {
        return;
    }
    // Deleting also clears the QPointer, so after an empty image tag() returns an empty string and
    // resizeEvent skips the tag. With no tag yet, this deletes null, which does nothing.
    delete tag_;
    if (!image.isEmpty()) {
        tag_ = new ImageItem(image, setWidth(kChipTagWidth), setWidth(kChipTagHeight), this);
        // Places the tag by the current width; if the chip is laid out later, resizeEvent moves it
        // again.
        tag_->move(width() - tag_->width(), 0);
        tag_->show();
        tag_->raise();
    }
}

QString CompareCourseChip::tag() const {
    return tag_ ? tag_->source() : QString();
}

void CompareCourseChip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (tag_) {
        tag_->move(width() - tag_->width(), 0);
        tag_->raise();
    }
}

CompareCourseTeacherCard::CompareCourseTeacherCard(const QString& portrait, const QString& name,
                                                   QWidget* parent)
    : CompareCourseChoiceBox(choiceTeacherContent(portrait, name), parent), name_(name) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}
