/*
 * Builds the chapter list pieces and the teacher cards of a course out of plain widgets and
 * layouts. The free functions hand back new widgets that nothing here keeps, so the caller places
 * them in a layout or gives them a parent. They draw what they are given once: a changed fold,
 * selection or task status shows after a new header or item is built. The teacher row is the
 * exception, as it remembers its cards and check marks and restyles them in place whenever the
 * selection moves.
 */
#include "new/pages/study/course/course_detail/course_detail_widgets.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/extension/int_extension.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/vector_picture.h"
#include "new/pages/study/course/course_detail/course_detail_logic.h"
#include "widget/text/custom_text.h"

namespace {

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

// Colours are 0xAARRGGBB. The leading FF matters because QColor::fromRgba keeps the alpha, so
// 0x2BC5D6 without it would be fully transparent.
constexpr QRgb kRowTeal = 0xFF2BC5D6;
constexpr QRgb kRowDark = 0xFF203D40;
constexpr QRgb kRowGrey = 0xFF9AA5A7;
constexpr QRgb kRowFrameGrey = 0xFFE1E4E6;
constexpr QRgb kRowPaleTeal = 0xFFEAF9FB;
constexpr QRgb kRowTagBrown = 0xFF9B6A3C;
constexpr QRgb kRowTagGround = 0xFFFBF1E6;

QWidget* rowIconWithText(const QString& icon, const QString& value) {
    auto* pair = new QWidget;
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(3));
    row->addWidget(new ImageItem(icon, setWidth(12), setWidth(12)));
    row->addWidget(course_detail_widgets::label(value, 11, kRowGrey));
    return pair;
}

// The fold arrow, turned half a circle while its chapter is folded.
class CourseChapterFoldArrow : public QWidget {
public:
    // The picture is loaded once here, so repaints only render it. The direction is fixed for the
    // arrow's life.
    explicit CourseChapterFoldArrow(bool turned)
        : turned_(turned),
          picture_(VectorPicture::fromFile(
              QStringLiteral(":/assets/image/normal_exam/list/common_ic_fold.svg"))) {
        setFixedSize(setWidthPx(24), setWidthPx(24));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Rotation turns about the origin, which would put the picture outside the widget. Moving
        // the origin to the far corner first brings it back: in a 24 by 24 widget, (0, 0) lands on
        // (24, 24) and (24, 24) on (0, 0).
        if (turned_) {
            painter.translate(width(), height());
            painter.rotate(180);
        }
        picture_.render(&painter, QRectF(rect()));
    }

private:
    bool turned_;
    VectorPicture picture_;
};

}  // namespace

namespace course_detail_widgets {

// Wrapping and the ellipsis exclude each other: a text either breaks onto further lines or stays
// on one and is cut short.
CustomText* label(const QString& value, qreal size, QRgb color, int weight, bool wrap) {
    CustomText::Options look;
    look.color = QColor::fromRgba(color);
    look.softWrap = wrap;
    look.ellipsis = !wrap;
    return new CustomText(value, font_config::textStyle(weight, size), look);
}

QWidget* pill(const QString& value, qreal size, QRgb color, QRgb ground) {
    BoxDecoration look;
    look.color = QColor::fromRgba(ground);
    look.borderRadius = BorderRadius::circular(setWidth(4));
    auto* box = new DecoratedBox(look);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(setWidthPx(6), setWidthPx(1), setWidthPx(6), setWidthPx(1));
    row->addWidget(label(value, size, color));
    return box;
}

// The stretch on the name gives it the spare width, which keeps the lesson count and the arrow at
// the right edge. The arrow takes the opposite of `expanded`, since it is turned for a folded
// chapter.
QWidget* chapterHeader(const GetCourseWithRegionDataCourseChapterList& chapter, bool expanded) {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(setWidthPx(12), setWidthPx(10), setWidthPx(12), setWidthPx(10));
    row->setSpacing(setWidthPx(8));
    row->addWidget(label(chapter.chapterName, 16, kRowDark, font_config::kBoldWeight), 1);
    row->addWidget(label(QStringLiteral("共") + QString::number(chapter.courseContents.size()) +
                             QStringLiteral("课时"),
                         12, kRowGrey));
    row->addWidget(new CourseChapterFoldArrow(!expanded));
    return header;
}

// The pending test comes first, so a content that counts as a task never shows as finished,
// whatever its status says. With a count of 3 the text is "任务待完成·看3遍".
QString taskBadgeText(const CourseDetailContent& content) {
    if (CourseDetailLogic::isTaskContent(content)) {
        return QStringLiteral("任务待完成·看") + QString::number(content.duxueTaskCount) +
               QStringLiteral("遍");
    }
    // The status is raw JSON and need not be a number. The type test must stay ahead of
    // get<double>(), which throws on a string or null; 1 and 1.0 both count as finished, while "1"
    // gives no badge.
    const nlohmann::ordered_json& status = content.duxueTaskStatus.json();
    return status.is_number() && status.get<double>() == 1 ? QStringLiteral("任务已完成")
                                                           : QString();
}

// `number` is printed as given, so the caller does any counting from 1.
QWidget* chapterItem(const CourseDetailContent& content, int number, bool selected) {
    auto* item = new QWidget;
    auto* row = new QHBoxLayout(item);
    row->setContentsMargins(setWidthPx(12), setWidthPx(8), setWidthPx(12), setWidthPx(8));
    auto* column = new QVBoxLayout;
    column->setSpacing(setWidthPx(4));
    auto* title = new QHBoxLayout;
    title->setSpacing(setWidthPx(8));
    title->addWidget(label(QString::number(number) + QStringLiteral("  ") + content.contentName, 14,
                           selected ? kRowTeal : kRowDark),
                     1);
    const QString badge = taskBadgeText(content);
    if (!badge.isEmpty()) {
        // A badge that isn't empty has two possible meanings. Asking the same question as
        // taskBadgeText keeps the colours in step with the text: teal for pending, grey for
        // finished.
        const bool pending = CourseDetailLogic::isTaskContent(content);
        title->addWidget(
            pill(badge, 11, pending ? kRowTeal : kRowGrey, pending ? kRowPaleTeal : 0xFFF2F4F5));
    }
    column->addLayout(title);
    auto* facts = new QHBoxLayout;
    facts->setSpacing(setWidthPx(14));
    facts->addWidget(rowIconWithText(QStringLiteral("assets/image/video/course_ic_ram.png"),
                                     IntExtension::formatFileSize(content.mp4FileSize)));
    facts->addWidget(rowIconWithText(QStringLiteral("assets/image/video/course_ic_duration.png"),
                                     IntExtension::toTimeFormatMMSS(content.mp4Duration)));
    facts->addStretch(1);
    column->addLayout(facts);
    row->addLayout(column, 1);
    // The playing column is added for the selected item alone, so the other rows give their titles
    // the full width.
    if (selected) {
        auto* playing = new QVBoxLayout;
        playing->setSpacing(0);
        playing->addWidget(new ImageItem(QStringLiteral("assets/image/video/playing.gif"),
                                         setWidth(24), setWidth(24)),
                           0, Qt::AlignHCenter);
        playing->addWidget(label(QStringLiteral("学习中"), 11, kRowTeal), 0, Qt::AlignHCenter);
        row->addLayout(playing);
    }
    return item;
}

}  // namespace course_detail_widgets

// The teachers are read only during construction and `onTap` is copied into each card's handler. A
// tap doesn't move the selection by itself; whoever receives it calls setSelected.
CourseTeacherRow::CourseTeacherRow(
    const std::vector<GetCourseWithRegionDataCourseTeacher>& teachers, int selected,
    std::function<void(int)> onTap, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(12));
    for (int i = 0; i < static_cast<int>(teachers.size()); ++i) {
        const GetCourseWithRegionDataCourseTeacher& teacher = teachers[static_cast<size_t>(i)];
        auto* card = new DecoratedBox;
        card->setFixedHeight(setWidthPx(84));
        auto* layout = new QHBoxLayout(card);
        layout->setContentsMargins(setWidthPx(12), setWidthPx(10), setWidthPx(12), setWidthPx(10));
        layout->setSpacing(setWidthPx(10));
        ImageItem::Options portrait;
        portrait.width = setWidth(40);
        portrait.height = setWidth(40);
        portrait.radius = 20;
        portrait.fit = BoxFit::cover;
        layout->addWidget(new ImageItem(teacher.teacherIcon, portrait), 0, Qt::AlignTop);
        auto* column = new QVBoxLayout;
        column->setSpacing(setWidthPx(4));
        auto* name = new QHBoxLayout;
        name->setSpacing(setWidthPx(6));
        name->addWidget(course_detail_widgets::label(teacher.teacherName, 14, kRowDark,
                                                     font_config::kBoldWeight));
        if (!teacher.teacherTag.isEmpty()) {
            name->addWidget(
                course_detail_widgets::pill(teacher.teacherTag, 10, kRowTagBrown, kRowTagGround));
        }
        name->addStretch(1);
        column->addLayout(name);
        // The one text of the card that wraps, as descriptions can be longer than a line. The
        // card's height stays fixed however many lines it takes.
        auto* description =
            course_detail_widgets::label(descriptionText(teacher.teacherDescription), 11, kRowGrey,
                                         font_config::kNormalWeight, true);
        column->addWidget(description);
        column->addStretch(1);
        layout->addLayout(column, 1);
        auto* check = new ImageItem(QStringLiteral("assets/image/train/contrast_ic_choose.png"),
                                    setWidth(18), setWidth(18));
        layout->addWidget(check, 0, Qt::AlignBottom);
        // Both lists grow together, so the same index means the same teacher in each; setSelected
        // relies on this.
        checks_.append(check);
        cards_.append(card);
        // The layout gets what onCustomClick returns, while cards_ keeps the card itself, whose
        // decoration changes later. `i` is captured by value, so each handler keeps its own index,
        // and the equal stretch makes the cards equally wide.
        row->addWidget(onCustomClick(card, [onTap, i] { onTap(i); }), 1);
    }
    // Must follow the loop: the cards have no frame or ground until this styles them, and it
    // reaches only those already in the list.
    setSelected(selected);
}

// Null for an index out of range, because QList::value then yields an empty pointer, and also for
// a card already destroyed.
QWidget* CourseTeacherRow::card(int index) const {
    return cards_.value(index).data();
}

// An index that matches no card, such as -1, clears every highlight and is still what selected()
// returns. `onTap` isn't called, so this can be used while handling a tap without looping.
void CourseTeacherRow::setSelected(int index) {
    selected_ = index;
    for (int i = 0; i < cards_.size(); ++i) {
        DecoratedBox* card = cards_[i];
        // The guarded pointer turns null once its card is deleted.
        if (!card) {
            continue;
        }
        const bool chosen = i == index;
        BoxDecoration look;
        look.color = chosen ? QColor::fromRgba(kRowPaleTeal) : QColor(Qt::white);
        // Chosen or not, the border is equally wide; only its colour differs.
        look.borderColor = QColor::fromRgba(chosen ? kRowTeal : kRowFrameGrey);
        look.borderWidth = 1;
        look.borderRadius = BorderRadius::circular(setWidth(6));
        card->setDecoration(look);
        if (ImageItem* check = checks_[i]) {
            check->setVisible(chosen);
        }
    }
    update();
}

// The + takes a whole run of breaks as one match, so "A\r\n\r\nB" becomes "A，B" with a single
// comma. A break at the very start or end leaves a comma there too.
QString CourseTeacherRow::descriptionText(const QString& description) {
    static const QRegularExpression kLineBreaks(QStringLiteral("[\\r\\n]+"));
    QString shown = description;
    return shown.replace(kLineBreaks, QStringLiteral("，"));
}
