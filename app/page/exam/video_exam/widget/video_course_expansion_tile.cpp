/*
 * Draws the chapter boxes of a video course and their lesson rows from a chapter list fixed at
 * construction. Which chapters are open lives in expanded_, one flag per chapter: a tap on a
 * header flips its flag and schedules a rebuild, and build() draws the boxes from the flags. A tap
 * on a lesson goes to the course-detail provider instead, and a change there sets the flags back
 * to the first chapter open.
 */
#include "page/exam/video_exam/widget/video_course_expansion_tile.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/exam/video_exam/course_detail_provider.h"
#include "theme/kx_theme.h"
#include "widget/desktop/desktop_box.h"
#include "widget/text/custom_text.h"

namespace {

using SizeExtension::sw;

constexpr QRgb kChapterBorder = 0xFFE1E4E6;
// 1024 x 1024. As a double it keeps the fraction that the rounding in formatFileSize() needs.
constexpr qreal kBytesPerMegabyte = 1048576.0;

CustomText* lessonText(const QString& text, qreal size, const QColor& color) {
    return new CustomText(text, font_config::textStyle(font_config::kNormalWeight, size), color);
}

// A 9 x 9 icon with its text 2 to its right and 2 lower.
QWidget* iconWithText(const QString& icon, const QString& text) {
    auto* pair = new QWidget;
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(desktopLength(2));
    row->addWidget(new ImageItem(icon, sw(9), sw(9)), 0, Qt::AlignTop);
    auto* label = lessonText(text, 9, KXTheme::ff203d40With50());
    label->setContentsMargins(0, desktopLength(2), 0, 0);
    row->addWidget(label, 0, Qt::AlignTop);
    return pair;
}

// Both ids have to agree, so a lesson with the same contentId under another chapter is not marked.
// With nothing playing the result is false.
bool isPlaying(const CourseContentsEntity& lesson,
               const std::optional<CourseContentsEntity>& playing) {
    return playing && playing->chapterId == lesson.chapterId &&
           playing->contentId == lesson.contentId;
}

}  // namespace

namespace video_course_expansion_tile {

QString formatDuration(std::optional<int64_t> seconds) {
    const int64_t total = seconds.value_or(0);
    const int64_t minutes = total / 60;
    // In C++ the remainder of a negative number is negative; adding 60 and taking the remainder
    // again keeps the seconds within 0 to 59. For 65 it is (5 + 60) % 60 = 5.
    const int64_t rest = ((total % 60) + 60) % 60;
    return QString::number(minutes).rightJustified(2, QLatin1Char('0')) + QLatin1Char(':') +
           QString::number(rest).rightJustified(2, QLatin1Char('0'));
}

QString formatFileSize(std::optional<int64_t> bytes) {
    // A missing size counts as 0 bytes. Sizes under half a megabyte also read "0MB": 400000 /
    // 1048576 is about 0.38 and rounds to 0.
    const double megabytes = static_cast<double>(bytes.value_or(0)) / kBytesPerMegabyte;
    return QString::number(dart::roundHalfAwayFromZero(megabytes)) + QStringLiteral("MB");
}

}  // namespace video_course_expansion_tile

VideoCourseExpansionTile::VideoCourseExpansionTile(std::vector<VideoCourseChapterEntity> chapters,
                                                   QWidget* parent)
    : CatalogueTile(parent), chapters_(std::move(chapters)) {
    watch(courseDetailProvider, [this] { resetExpanded(); });
    // Has to come before rebuildNow(): build() reads expanded_[i] for each chapter, so the flags
    // must already have one entry per chapter.
    resetExpanded();
    rebuildNow();
}

void VideoCourseExpansionTile::resetExpanded() {
    // assign() sizes and clears the flags in one step; three chapters end up as true, false,
    // false. Without chapters there is no front element to set, hence the check that follows.
    expanded_.assign(chapters_.size(), false);
    if (!expanded_.empty()) {
        expanded_.front() = true;
    }
}

void VideoCourseExpansionTile::build(QVBoxLayout* column) {
    // Dropped first so that chapters() lists the boxes of the latest build alone, in chapter
    // order.
    chapterViews_.clear();
    // Copied once per build, so the rows are all compared with the same lesson.
    const std::optional<CourseContentsEntity> playing =
        globalProvider().read(courseDetailProvider).currentCourse;
    for (size_t i = 0; i < chapters_.size(); ++i) {
        // Used for a chapter without contents. Being a named object, it lets both branches below
        // yield a reference, so the lessons are not copied.
        const std::vector<CourseContentsEntity> none;
        const auto& lessons = chapters_[i].courseContents ? *chapters_[i].courseContents : none;
        std::vector<QWidget*> rows;
        for (size_t l = 0; l < lessons.size(); ++l) {
            rows.push_back(_tileItem(static_cast<int>(l), lessons[l], playing));
        }
        CustomText::Options wrapping;
        // A chapter name too long for the fixed width of 180 continues on a further line in place
        // of being cut.
        wrapping.softWrap = true;
        wrapping.ellipsis = false;
        auto* title =
            new CustomText(chapters_[i].chapterName.value_or(QString()),
                           font_config::textStyle(font_config::kMediumWeight, 11), wrapping);
        title->setFixedWidth(desktopLength(180));
        auto* titleBox = new QWidget;
        auto* titleRow = new QHBoxLayout(titleBox);
        titleRow->setContentsMargins(desktopLength(11), desktopLength(8), 0, desktopLength(8));
        titleRow->addWidget(title);
        titleRow->addStretch(1);
        catalogue_tile::TrailingLook look;
        look.fontSize = 10;
        look.arrowSize = 17;
        look.height = 36;
        look.rightInset = 10;
        look.arrowTopInset = 4;
        const bool expanded = expanded_[i];
        // The header's count is that of the rows just made: four lessons read "共4课时", a chapter
        // without contents "共0课时".
        auto* chapter = new CatalogueChapter(
            titleBox,
            catalogue_tile::trailing(QStringLiteral("共%1课时").arg(lessons.size()), expanded,
                                     look),
            rows, expanded, [this, i] {
                // The index stays valid because chapters_ keeps its size after construction and
                // resetExpanded() sizes the flags to match. The new flag value is what the next
                // build() reads.
                expanded_[i] = !expanded_[i];
                scheduleRebuild();
            });
        BoxDecoration frame;
        frame.color = Qt::white;
        frame.borderColor = QColor::fromRgba(kChapterBorder);
        frame.borderWidth = 1;
        frame.borderRadius = BorderRadius::circular(sw(6));
        auto* box = new DecoratedBox(frame);
        box->setFixedWidth(desktopLength(316));
        auto* inside = new QVBoxLayout(box);
        // As wide as the frame's border, so that the chapter does not lie over the line.
        inside->setContentsMargins(1, 1, 1, 1);
        inside->addWidget(chapter);
        // The gap goes in front of each box but the first, which leaves none at the top or after
        // the last.
        if (i > 0) {
            column->addSpacing(desktopLength(9));
        }
        column->addWidget(box);
        chapterViews_.push_back(chapter);
    }
}

QWidget* VideoCourseExpansionTile::_tileItem(int lessonIndex, const CourseContentsEntity& lesson,
                                             const std::optional<CourseContentsEntity>& playing) {
    using namespace video_course_expansion_tile;
    const QColor base = QColor::fromRgba(KXTheme::kBaseTextColor);
    auto* rowView = new QWidget;
    auto* row = new QHBoxLayout(rowView);
    row->setContentsMargins(desktopLength(11), 0, desktopLength(11), 0);
    row->setSpacing(0);
    // The index counts from 0 within its chapter, so the numbers start again at 1 in the next one.
    auto* number = lessonText(QString::number(lessonIndex + 1), 10, base);
    number->setFixedWidth(desktopLength(20));
    row->addWidget(number, 0, Qt::AlignTop);
    auto* middle = new QVBoxLayout;
    // The bottom margin is what separates a lesson from the next one, as the row itself has no
    // vertical margins.
    middle->setContentsMargins(0, 0, 0, desktopLength(20));
    middle->setSpacing(desktopLength(3));
    middle->addWidget(lessonText(lesson.contentName.value_or(QString()), 10, base));
    auto* facts = new QHBoxLayout;
    facts->setSpacing(desktopLength(20));
    facts->addWidget(iconWithText(QStringLiteral("assets/image/video/course_ic_ram.png"),
                                  formatFileSize(lesson.mp4FileSize)));
    facts->addWidget(iconWithText(QStringLiteral("assets/image/video/course_ic_duration.png"),
                                  formatDuration(lesson.mp4Duration)));
    facts->addStretch(1);
    middle->addLayout(facts);
    row->addLayout(middle, 1);
    if (isPlaying(lesson, playing)) {
        auto* mark = new QVBoxLayout;
        mark->setSpacing(0);
        mark->addWidget(
            new ImageItem(QStringLiteral("assets/image/video/playing.gif"), sw(17), sw(17)), 0,
            Qt::AlignHCenter);
        mark->addWidget(
            lessonText(QStringLiteral("学习中"), 9, QColor::fromRgba(KXTheme::kAccentColor)), 0,
            Qt::AlignHCenter);
        mark->addStretch(1);
        row->addLayout(mark);
    }
    // The lesson is captured by value because the reference passed in need not last until the tap.
    // The handler does not use this tile, just the provider.
    return onClick(rowView, [lesson] {
        globalProvider().readNotifier(courseDetailProvider).changeCurrentCourse(lesson);
    });
}

QWidget* videoCourseExpansionTile(std::vector<VideoCourseChapterEntity> chapters) {
    return new VideoCourseExpansionTile(std::move(chapters));
}
