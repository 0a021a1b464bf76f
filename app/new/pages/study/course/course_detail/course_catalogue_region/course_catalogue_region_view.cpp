/*
 * Shows a regional course's chapters and lessons as a folding list that is rebuilt from the
 * controller's state. The widget creates and registers its own controller, gives it the course id
 * and readies it once shown. Each updated() leads to rebuild, which retires the old list and
 * builds a new one from the current chapters; the local helper functions draw its chapter headers
 * and lesson rows. A picked lesson goes out through onPick_, and the destructor closes and
 * unregisters the controller.
 */
#include "new/pages/study/course/course_detail/course_catalogue_region/course_catalogue_region_view.h"

#include <QFuture>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/controller_registry.h"
#include "lib_base/extension/int_extension.h"
#include "lib_base/extension/widget_extension.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/retire_view.h"
#include "new/pages/study/course/course_detail/course_catalogue_region/course_catalogue_region_logic.h"
#include "theme/kx_theme.h"
#include "widget/expansion_tile/two_level_expansion_list.h"
#include "widget/text/custom_text.h"

namespace {

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;
using RegionChapter = GetCourseWithRegionDataCourseChapterList;
using RegionLesson = GetCourseWithRegionDataCourseChapterListCourseContents;
using RegionList = TwoLevelExpansionList<RegionChapter, RegionLesson>;

constexpr qreal kRegionIconSide = 12;

CustomText* regionText(const QString& text, const QVariantMap& style, const QColor& color) {
    CustomText::Options look;
    look.color = color;
    return new CustomText(text, style, look);
}

QWidget* regionFact(const QString& icon, const QString& text) {
    auto* fact = new QWidget;
    auto* row = new QHBoxLayout(fact);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(3));
    row->addWidget(new ImageItem(icon, setWidth(kRegionIconSide), setWidth(kRegionIconSide)));
    row->addWidget(regionText(text, font_config::normal12(), KXTheme::ff203d40With50()));
    return fact;
}

QWidget* regionChapterHeader(const RegionChapter& chapter, bool expanded) {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(setWidthPx(16), setWidthPx(12), setWidthPx(12), setWidthPx(12));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(setWidthPx(4));
    titles->addWidget(regionText(chapter.chapterName, font_config::bold14(),
                                 QColor::fromRgba(KXTheme::kBaseTextColor)));
    // The count is the size of the chapter's own lesson list, so three lessons read "共3课时" and an
    // empty list reads "共0课时".
    titles->addWidget(regionText(QStringLiteral("共") +
                                     QString::number(chapter.courseContents.size()) +
                                     QStringLiteral("课时"),
                                 font_config::normal12(), KXTheme::ff203d40With50()));
    row->addLayout(titles, 1);
    QWidget* arrow =
        new ImageItem(QStringLiteral("assets/image/normal_exam/list/common_ic_fold.png"),
                      setWidth(24), setWidth(24));
    // The picture is used as it is for an open chapter and turned by 180 for a folded one. The
    // rotation gives back the widget to place in the row, so arrow must take its result.
    if (!expanded) {
        arrow = WidgetExtension(arrow).toTransformRotate(180);
    }
    row->addWidget(arrow, 0, Qt::AlignVCenter);
    return header;
}

// A row is built for one state: selected gives the name the accent colour and adds the playing
// mark at the end. Nothing here changes the row afterwards, so a new selection needs a new row.
QWidget* regionLessonRow(const RegionLesson& lesson, bool selected) {
    auto* item = new QWidget;
    auto* row = new QHBoxLayout(item);
    row->setContentsMargins(setWidthPx(16), setWidthPx(10), setWidthPx(12), setWidthPx(10));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(setWidthPx(6));
    const QColor nameColor =
        QColor::fromRgba(selected ? KXTheme::kAccentColor : KXTheme::kBaseTextColor);
    texts->addWidget(regionText(CourseCatalogueRegionWidget::shownContentName(lesson.contentName),
                                font_config::bold14(), nameColor));
    auto* facts = new QHBoxLayout;
    facts->setSpacing(setWidthPx(16));
    facts->addWidget(regionFact(QStringLiteral("assets/image/video/course_ic_ram.png"),
                                IntExtension::formatFileSize(lesson.mp4FileSize)));
    facts->addWidget(regionFact(QStringLiteral("assets/image/video/course_ic_duration.png"),
                                IntExtension::toTimeFormatMMSS(lesson.mp4Duration)));
    // Takes the spare width, so that size and duration stay together on the left.
    facts->addStretch(1);
    texts->addLayout(facts);
    row->addLayout(texts, 1);
    if (selected) {
        auto* mark = new QVBoxLayout;
        mark->setSpacing(0);
        mark->addWidget(new ImageItem(QStringLiteral("assets/image/video/playing.gif"),
                                      setWidth(24), setWidth(24)),
                        0, Qt::AlignHCenter);
        mark->addWidget(regionText(QStringLiteral("学习中"), font_config::normal12(),
                                   QColor::fromRgba(KXTheme::kAccentColor)),
                        0, Qt::AlignHCenter);
        row->addLayout(mark);
    }
    return item;
}

}  // namespace

// The course id must be in the state before the controller becomes ready, since getData returns at
// once without one. The load waits for ready() from showEvent, so updated() is connected by then.
// The first rebuild finds no chapters and leaves the column empty.
CourseCatalogueRegionWidget::CourseCatalogueRegionWidget(QString courseId, OnPick onPick,
                                                         const CoursesServices& services,
                                                         QWidget* parent)
    : QWidget(parent),
      courseId_(std::move(courseId)),
      onPick_(std::move(onPick)),
      logic_(ControllerRegistry::instance().putOwned(std::make_shared<CourseCatalogueRegionLogic>(
          std::make_shared<CourseCatalogueRegionState>(), services))),
      column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    logic_->state().courseId = courseId_;
    logic_->start();
    connect(logic_.get(), &CourseCatalogueRegionLogic::updated, this,
            &CourseCatalogueRegionWidget::rebuild);
    rebuild();
}

// Undoes the constructor's putOwned: the controller is closed first, while it is still registered,
// and then leaves the registry.
CourseCatalogueRegionWidget::~CourseCatalogueRegionWidget() {
    logic_->close();
    ControllerRegistry::instance().removeOwned(logic_);
}

// Defined here because the header only declares the controller's type and cannot call into it.
CourseCatalogueRegionState& CourseCatalogueRegionWidget::state() const {
    return logic_->state();
}

TwoLevelExpansionListState* CourseCatalogueRegionWidget::chapterList() const {
    return list_;
}

QString CourseCatalogueRegionWidget::shownContentName(const QString& contentName) {
    QString shown = contentName;
    return shown.replace(QLatin1Char('.'), QStringLiteral("  "));
}

// The call is queued, so it runs from the event loop and not inside the show. It holds its own
// share of the controller, and Qt drops it if this widget is destroyed first.
void CourseCatalogueRegionWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Ready after the first frame that shows the catalogue; later shows change nothing.
    QMetaObject::invokeMethod(
        this, [logic = logic_] { logic->ready(); }, Qt::QueuedConnection);
}

// Runs at construction and after each updated(). getData also emits after clearing the chapters,
// so the lessons of the former region vanish while the new request is still running; the empty
// state ends here without a new list.
void CourseCatalogueRegionWidget::rebuild() {
    retireView(list_);
    const auto& chapters = logic_->state().courseChapterList;
    if (chapters.empty()) {
        return;
    }
    // The outer index is the chapter's index: chapters with three and one lessons give two inner
    // lists of sizes three and one. An empty chapter still adds its empty list, or the later ones
    // would shift to the wrong header.
    std::vector<std::vector<RegionLesson>> lessons;
    for (const RegionChapter& chapter : chapters) {
        lessons.push_back(chapter.courseContents);
    }
    RegionList::Builders builders;
    builders.primaryItemBuilder = regionChapterHeader;
    builders.secondaryItemBuilder = [](const RegionLesson& lesson, int, int, bool selected) {
        return regionLessonRow(lesson, selected);
    };
    // The list expects a future here; one that is already finished with true lets every lesson be
    // selected without a question or a wait.
    builders.canSelectSecondaryItem = [](const RegionLesson&, int, int) {
        return QtFuture::makeReadyFuture(true);
    };
    // onPick_ may be empty, and calling an empty std::function throws.
    builders.onSecondaryItemSelected = [this](const RegionLesson& lesson, int, int) {
        if (onPick_) {
            onPick_(lesson);
        }
    };
    TwoLevelExpansionListState::Options options;
    options.frame.backgroundColor = QColor(Qt::white);
    options.frame.borderColor = QColor(Qt::white);
    options.frame.radius = setWidth(12);
    // The bottom margin is 0, so the gap between two chapters comes from the top margin of the
    // lower one alone.
    options.frame.itemMargin = QMarginsF(setWidth(16), setWidth(13), setWidth(16), 0);
    auto* list = new RegionList(chapters, std::move(lessons), std::move(builders), options);
    list_ = list;
    column_->addWidget(list);
}
