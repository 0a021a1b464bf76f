/*
 * Builds a sheet for choosing one teacher from a list. The chosen index lives in a shared int
 * outside the widgets: a tap on a row writes it through the sheet's state setter, the body is
 * built again with the new highlight, and the confirm button hands the index over. The rows
 * themselves are fixed once built and only report taps.
 */
#include "widget/bottom_sheet/bottom_course_teacher_sheet.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/sheet/base_bottom_modal_sheet.h"
#include "lib_base/widgets/bottom_widget.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "new/dialog/dialog_card_look.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::sw;

namespace {

constexpr qreal kTeacherSheetMargin = 16;
constexpr QRgb kTeacherSheetRowBorder = 0xFFF0F3F5;

// Layout margins and spacing need whole pixels, so the scaled size is rounded; radii and picture
// sizes use sw directly and keep their fraction.
int teacherSheetPx(qreal designSize) {
    return qRound(sw(designSize));
}

TextView* teacherSheetText(const QString& text, qreal size, const QColor& color,
                           int weight = font_config::kNormalWeight) {
    TextSpan span;
    span.text = text;
    span.style = CustomText::styleOf(font_config::textStyle(weight, size), color);
    return new TextView(std::move(span));
}

QWidget* teacherTagBadge(const QString& tag) {
    BoxDecoration look;
    look.color = KXTheme::withOpacity(KXTheme::kAccentColor, 0.1);
    look.borderRadius = BorderRadius::circular(sw(4));
    auto* badge = new DecoratedBox(look);
    auto* row = new QHBoxLayout(badge);
    row->setContentsMargins(teacherSheetPx(6), teacherSheetPx(2), teacherSheetPx(6),
                            teacherSheetPx(2));
    row->addWidget(teacherSheetText(tag, 10, QColor::fromRgba(KXTheme::kAccentColor)));
    return badge;
}

// The rows, `selected` highlighted, and, pinned under them, the bar with "确认".
QWidget* courseTeacherSheetBody(const std::vector<VideoCourseTeacherEntity>& teachers,
                                const std::shared_ptr<int>& selected,
                                const SheetStateSetter& setState,
                                const std::function<void(int index)>& onConfirm) {
    // The body is built anew after a choice, so nothing held in these widgets survives a tap;
    // `selected` carries the choice across.
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    // The bottom margin of 76 leaves room for the pinned bar, which would otherwise cover the end
    // of the last row.
    column->setContentsMargins(teacherSheetPx(kTeacherSheetMargin), 0,
                               teacherSheetPx(kTeacherSheetMargin), teacherSheetPx(76));
    column->setSpacing(teacherSheetPx(12));
    for (int i = 0; i < static_cast<int>(teachers.size()); ++i) {
        // The index is written inside setState, so the rebuild that follows already sees it. `i`
        // is copied because the loop is long over when the tap comes. An index outside the list
        // highlights no row.
        column->addWidget(new TeacherSheetItem(
            i, teachers[static_cast<std::size_t>(i)], i == *selected,
            [setState, selected, i] { setState([selected, i] { *selected = i; }); }));
    }
    auto* bar = new QWidget;
    auto* line = new QHBoxLayout(bar);
    line->setContentsMargins(teacherSheetPx(kTeacherSheetMargin), teacherSheetPx(8),
                             teacherSheetPx(kTeacherSheetMargin), teacherSheetPx(8));
    // The width is in design units, the full design width less the 16 unit margin on both sides.
    QWidget* confirm = dialogWideButton(QStringLiteral("确认"),
                                        SizeExtension::kDesignWidth - 2 * kTeacherSheetMargin,
                                        [onConfirm, selected] {
                                            if (onConfirm) {
                                                // Without a tap on a row this is the index the sheet
                                                // was opened with, passed on unchecked against the
                                                // list. The callback runs while the sheet is still
                                                // up; going back comes after it.
                                                onConfirm(*selected);
                                            }
                                            ones().back();
                                        });
    confirm->setObjectName(QStringLiteral("course_teacher_confirm"));
    line->addWidget(confirm);
    BottomWidgetOptions options;
    options.isShowTopBorder = true;
    bottomWidget(bar, body, options);
    return body;
}

}  // namespace

QString TeacherSheetItem::descriptionLines(const QString& description) {
    QString lines = description;
    // A line separator breaks the line without starting a new paragraph. For example "a/b\c"
    // becomes "a", a break, then "bc".
    lines.replace(u'/', QChar::LineSeparator);
    lines.remove(u'\\');
    return lines;
}

TeacherSheetItem::TeacherSheetItem(int index, const VideoCourseTeacherEntity& teacher,
                                   bool highlighted, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), index_(index), highlighted_(highlighted) {
    // The look is settled here from `highlighted`; moving the highlight means building new items,
    // not changing this one.
    BoxDecoration look;
    look.color = Qt::white;
    look.borderRadius = BorderRadius::circular(sw(8));
    look.borderWidth = isHighlighted() ? 1.5 : 1;
    look.borderColor = isHighlighted() ? QColor::fromRgba(KXTheme::kAccentColor)
                                       : QColor::fromRgba(kTeacherSheetRowBorder);
    auto* box = new DecoratedBox(look);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(teacherSheetPx(10), teacherSheetPx(10), teacherSheetPx(10),
                            teacherSheetPx(10));
    row->setSpacing(teacherSheetPx(12));
    ImageItem::Options picture;
    picture.width = sw(100);
    picture.height = sw(80);
    picture.fit = BoxFit::cover;
    picture.radius = 4;
    row->addWidget(new ImageItem(teacher.teacherIcon.value_or(QString()), picture), 0,
                   Qt::AlignTop);
    auto* text = new QVBoxLayout;
    text->setSpacing(teacherSheetPx(6));
    auto* title = new QHBoxLayout;
    title->setSpacing(teacherSheetPx(6));
    title->addWidget(teacherSheetText(teacher.teacherName.value_or(QString()), 15,
                                      QColor::fromRgba(KXTheme::kBaseTextColor),
                                      font_config::kMediumWeight));
    // An empty tag is treated like a missing one, so no blank badge is drawn beside the name.
    if (teacher.teacherTag && !teacher.teacherTag->isEmpty()) {
        title->addWidget(teacherTagBadge(*teacher.teacherTag));
    }
    // The stretch takes the spare width, which keeps the badge next to the name.
    title->addStretch();
    text->addLayout(title);
    TextView* description =
        teacherSheetText(descriptionLines(teacher.teacherDescription.value_or(QString())), 12,
                         KXTheme::ff203d40With50());
    description->setObjectName(QStringLiteral("course_teacher_description"));
    text->addWidget(description);
    text->addStretch();
    row->addLayout(text, 1);
    // The box goes into the click wrapper and the wrapper into the layout, so the whole row takes
    // the tap, picture and text included.
    tap_ = onCustomClick(box, std::move(onTap));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(tap_);
}

QFuture<void> showCourseTeacherBottomSheet(QWidget* context, int index,
                                           std::function<void(int index)> onConfirm,
                                           std::vector<VideoCourseTeacherEntity> teachers,
                                           qreal height) {
    // One int shared by the builder, the row taps and the confirm button; a copy in each of them
    // would lose the choice at the next rebuild.
    auto selected = std::make_shared<int>(index);
    BottomModalSheetOptions options;
    options.headTitle = QStringLiteral("选择老师");
    options.scrollable = false;
    options.height = height;
    // The builder owns the teachers and the callback, as it runs again long after this function
    // has returned.
    return showBottomModalSheet(
        context,
        [teachers = std::move(teachers), selected, onConfirm = std::move(onConfirm)](
            QWidget*, const SheetStateSetter& setState) {
            return courseTeacherSheetBody(teachers, selected, setState, onConfirm);
        },
        std::move(options));
}
