/*
 * Shows the course as chapter tabs over grids of cards and opens the study page for a clicked
 * card. initData loads the course, then setLastStudyContentId looks up the content studied last,
 * has test times read from the database and redraws; the same step runs again when the study page
 * closes. Redraws go through rebuild(), which keeps the header and tab bar and replaces the body.
 * Contents are shared objects, so the numbers and times written into them reach the lists and
 * cards that point to them.
 */
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_chapter_desk_top_page.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include <QCoroFuture>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "database/ai_paper_dao.h"
#include "entity/ai_paper.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "generated/json/base/bounded_json.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/retire_view.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/details_desktop_page_builder.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_card_look.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_chapter_tab_bar.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_last_study_content.h"
#include "service/course_service.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "utils/date_time_utils.h"
#include "utils/toast_utils.h"
#include "widget/custom_gridview/custom_grid_view.h"
#include "widget/desktop/desktop_box.h"
#include "widget/desktop/desktop_card.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

// These two words are compared with the category names in the course data and also serve as
// headings and as the grids' object names, so a changed text changes which contents are found.
const QString kRklExtension = QStringLiteral("拓展");
const QString kRklRequired = QStringLiteral("必练");
constexpr int kRklCardsPerRow = 4;
// Spacing and inset are design units, scaled by setWidth or setWidthPx where they are used.
constexpr qreal kRklCardSpacing = 11;
constexpr qreal kRklSideInset = 14;

CustomText* rklCatalogueText(const QString& text, int weight, qreal size, const QColor& color) {
    return new CustomText(text, font_config::textStyle(weight, size), color);
}

QColor rklDark(qreal opacity) {
    QColor color = QColor::fromRgba(KXTheme::kBaseTextColor);
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

// A small framed word beside a card's name or in its corner.
QWidget* rklCardTag(const QString& text, qreal size, const QColor& textColor,
                    const QColor& borderColor) {
    const QMargins padding(setWidthPx(4), setWidthPx(1), setWidthPx(4), setWidthPx(1));
    auto* tag = new DesktopBox(rklCatalogueText(text, font_config::kNormalWeight, size, textColor),
                               2, Qt::transparent, borderColor, padding);
    // The fixed policy keeps the tag at its own size; otherwise the row could stretch its frame.
    tag->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return tag;
}

}  // namespace

// The tab controller takes its length from this list, since it is created before the course is
// loaded and the number of chapters is known.
const QStringList& RklChapterPageState::tabLabels() {
    static const QStringList labels{"平翘舌",   " nl ",   "jpx",    " hf ",
                                    "其他声母", "单韵母", "复韵母", "鼻韵母"};
    return labels;
}

RklChapterPageState::RklChapterPageState(const CoursesServices& services, QString courseId,
                                         QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      services_(services),
      _tabController(new TabController(static_cast<int>(tabLabels().size()), this)),
      courseId_(std::move(courseId)) {
    // The handler stores the index and leaves the rest to rebuild(), which picks the chapter from
    // tabIndex_. With the page as context object, the connection ends when the page is destroyed.
    connect(_tabController, &TabController::indexChanged, this, [this](int index) {
        tabIndex_ = index;
        rebuild();
    });
}

void RklChapterPageState::initStateAsync() {
    services_.tasks.start(initData());
}

// Loads the course once; on failure it shows a toast and leaves the page. The page can be
// destroyed during the wait, so the QPointer is tested before members are touched again. It is
// tested before `loaded` too, because httpGet also returns false for a destroyed page, and going
// back then would act on whatever page is open by that time.
QCoro::Task<void> RklChapterPageState::initData() {
    QPointer<RklChapterPageState> self(this);
    const bool loaded = co_await httpGet(courseId_);
    if (!self) {
        co_return;
    }
    if (loaded) {
        self->setLastStudyContentId();
        co_return;
    }
    toastUtils().show(QStringLiteral("网络异常!"));
    ones().back();
}

// Returns true once the chapters are stored and drawn. A missing reply, unreadable JSON and a
// course without chapters all end in the catch as a logged false. The id is taken by value so that
// the coroutine has its own copy while it is suspended.
QCoro::Task<bool> RklChapterPageState::httpGet(QString courseId) {
    QPointer<RklChapterPageState> self(this);
    const std::optional<QString> reply = co_await CourseService::getRklCourse(courseId);
    if (!self) {
        co_return false;
    }
    try {
        if (!reply) {
            throw std::runtime_error("no reply");
        }
        const Shell shell =
            Shell::fromJson(BoundedJson::parse<nlohmann::ordered_json>(reply->toStdString()));
        // This check has to come before front() below, which is undefined on an empty list.
        // Members are assigned after it, so a rejected reply leaves the page's data as it was.
        if (shell.data.chapters.empty()) {
            throw std::runtime_error("the course has no chapter");
        }
        self->chapters_ = shell.data.chapters;
        self->categories_ = self->chapters_.front().rklCategories;
        self->rebuild();
        co_return true;
    } catch (const std::exception& error) {
        clog(QStringLiteral("rkl httpGet error: ") + QString::fromUtf8(error.what()));
        co_return false;
    }
}

// Runs after the first load and after each return from the study page. When the stored id is
// found, its chapter's categories are the ones whose test times are read; otherwise the current
// categories are used and lastStudyContentId_ keeps its value.
void RklChapterPageState::setLastStudyContentId() {
    const QString id = rkl_last_study_content::read(services_.preferences);
    clog(QStringLiteral("setLastStudyContentId 123 ") + id);
    const int chapter = id == rkl_last_study_content::kNone ? -1 : getChapterIndex(id, chapters_);
    // An id that names no content of the course counts as none.
    if (chapter < 0) {
        setCourseTestInfo(categories_);
        return;
    }
    lastStudyContentId_ = id;
    categories_ = chapters_[static_cast<size_t>(chapter)].rklCategories;
    setCourseTestInfo(categories_);
}

// Gives the position of the first chapter that holds the content, or -1. An id in the second
// chapter gives 1, and if a later chapter repeats it the result is still 1.
int RklChapterPageState::getChapterIndex(const QString& contentId,
                                         const std::vector<Chapter>& chapters) {
    for (size_t c = 0; c < chapters.size(); ++c) {
        for (const auto& category : chapters[c].rklCategories) {
            for (const auto& content : category->rkls) {
                if (content->contentId == contentId) {
                    return static_cast<int>(c);
                }
            }
        }
    }
    return -1;
}

// Times are read before the redraw because the cards take lastDuration while they are built. The
// list passed in decides which contents get their times; rebuild() then sets categories_ to the
// chapter of the open tab.
void RklChapterPageState::setCourseTestInfo(const RklCategoriesList& categories) {
    _updateTestInfo(categories);
    categories_ = categories;
    rebuild();
}

// The list is a copy, but its pointers are shared, so the times written here reach the contents
// held by chapters_. An exception ends the whole pass: the content being queried stays at 0 and
// those after it keep their earlier times.
void RklChapterPageState::_updateTestInfo(RklCategoriesList categories) const {
    const AiPaperDao papers(services_.database);
    try {
        for (const auto& category : categories) {
            for (const auto& content : category->rkls) {
                // Cleared before the query so that a content without a paper ends at 0, which
                // _nameInfo shows as "--".
                content->lastDuration = 0;
                const std::vector<AiPaper> newest =
                    papers.getNormalExamAiPaperByContentId(content->contentId, true);
                if (!newest.empty()) {
                    content->lastDuration = newest.front().duration;
                }
            }
        }
    } catch (const std::exception&) {
        // The store has logged it; the times loaded so far stay.
    }
}

// Saves the content's id before opening the study page, so that the refresh after closing reads it
// back and moves the last-studied tag. The content is held by value because the caller's reference
// may be gone while the coroutine waits.
QCoro::Task<void> RklChapterPageState::jumpToDetailsPage(std::shared_ptr<RklContent> content,
                                                         IndexPath path) {
    QPointer<RklChapterPageState> self(this);
    rkl_last_study_content::save(services_.preferences, content->contentId);
    DetailsDesktopPageArgs args;
    // categories_ has the order that sortAndNumberShownChapter gave it, the same order the path
    // counts in: section 1, row 2 is the third content of the second category.
    args.rklCategories = categories_;
    args.sectionIndex = path.section;
    args.rowIndex = path.row;
    auto pushed = ones().to(
        DetailsDesktopPageBuilder::pageOf(std::move(args), QStringLiteral("DetailsDesktopPage")));
    // If nothing was pushed there is no closing to wait for, and the refresh below runs at once.
    if (pushed) {
        QFuture<QVariant> closed = std::move(*pushed);
        co_await closed;
    }
    // The catalogue itself may have been destroyed while the study page was open.
    if (self) {
        self->setLastStudyContentId();
    }
}

// Puts the 拓展 categories first and numbers each content by its place. The order 必练, 拓展, 必练 becomes
// 拓展, 必练, 必练, and the first content of the second category gets section 1, row 0. It sorts the
// list inside chapters_, and since the partition is stable, running it again changes nothing.
// tabIndex_ must be a valid chapter index, as it is used unchecked.
void RklChapterPageState::sortAndNumberShownChapter() {
    RklCategoriesList& shown = chapters_[static_cast<size_t>(tabIndex_)].rklCategories;
    std::stable_partition(shown.begin(), shown.end(),
                          [](const auto& category) { return category->category == kRklExtension; });
    // Copied after the partition, so that the section numbers given below also fit categories_.
    categories_ = shown;
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = 0; j < shown[i]->rkls.size(); ++j) {
            shown[i]->rkls[j]->sectionIndex = static_cast<int64_t>(i);
            shown[i]->rkls[j]->rowIndex = static_cast<int64_t>(j);
        }
    }
}

QWidget* RklChapterPageState::buildUI() {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderRadius = BorderRadius::circular(setWidth(9));
    auto* card = new DecoratedBox(look);
    column_ = new QVBoxLayout(card);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    // The course may have arrived before this column existed, when rebuild() returned without
    // drawing; this call draws it then.
    rebuild();
    return card;
}

// Does nothing until buildUI has made the column, and shows no body until chapters are loaded, so
// it may be called at either stage.
void RklChapterPageState::rebuild() {
    if (!column_) {
        return;
    }
    retireView(body_);
    if (chapters_.empty()) {
        return;
    }
    // Made once, on the first redraw with chapters, because the tab bar needs their count. Later
    // redraws leave the header and tabs in place.
    if (!titleRow_) {
        column_->addWidget(buildHeader());
        titleRow_ = desktopCardTitle(QStringLiteral("课程目录"), {}, buildTabBar());
        titleRow_->setContentsMargins(setWidthPx(kRklSideInset), 0, setWidthPx(kRklSideInset), 0);
        titleRow_->setFixedHeight(setWidthPx(51));
        column_->addWidget(titleRow_);
    }
    // Must come before the contents are gathered: it switches categories_ to the open tab's
    // chapter and sets the numbers a card's click will use.
    sortAndNumberShownChapter();
    RklContentList contents;
    for (const auto& category : categories_) {
        contents.insert(contents.end(), category->rkls.begin(), category->rkls.end());
    }
    body_ = buildBody(contents);
    column_->addWidget(body_, 1);
    body_->show();
}

QWidget* RklChapterPageState::buildHeader() const {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(setWidthPx(kRklSideInset), setWidthPx(kRklSideInset),
                            setWidthPx(kRklSideInset), 0);
    row->setSpacing(setWidthPx(12));
    row->addWidget(new ImageItem(QStringLiteral("assets/image/normal_exam/rkl_img_bg@2x.png"),
                                 setWidth(114), setWidth(86)));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(setWidthPx(6));
    titles->addStretch(1);
    titles->addWidget(
        rklCatalogueText(QStringLiteral("绕口令"), font_config::kMediumWeight, 14, rklDark(1)));
    titles->addWidget(rklCatalogueText(QStringLiteral("普通话进阶必练"), font_config::kNormalWeight,
                                       11, rklDark(0.75)));
    titles->addStretch(1);
    row->addLayout(titles, 1);
    return header;
}

QWidget* RklChapterPageState::buildTabBar() {
    const int chapterCount = static_cast<int>(chapters_.size());
    // The labels and the controller are fixed at eight tabs, so the real chapter count is handed
    // over separately.
    tabBar_ = new RklChapterTabBar(tabLabels(), _tabController, chapterCount);
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(setWidthPx(16), 0, 0, 0);
    row->addWidget(tabBar_);
    holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return holder;
}

QWidget* RklChapterPageState::buildBody(const RklContentList& contents) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(setWidthPx(kRklSideInset), 0, setWidthPx(kRklSideInset),
                               setWidthPx(kRklSideInset));
    column->setSpacing(setWidthPx(10));
    // A heading and a grid are added for both names even when no content matches. A content with
    // another category name appears in neither grid.
    for (const QString& category : {kRklExtension, kRklRequired}) {
        column->addWidget(rklCatalogueText(category, font_config::kNormalWeight, 12, rklDark(1)));
        column->addWidget(buildGrid(contents, category));
    }
    column->addStretch(1);
    auto* scroll = new KXScrollView(content);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

QWidget* RklChapterPageState::buildGrid(const RklContentList& contents, const QString& category) {
    RklContentList shown;
    std::copy_if(contents.begin(), contents.end(), std::back_inserter(shown),
                 [&category](const auto& content) { return content->category == category; });
    QPointer<RklChapterPageState> self(this);
    CustomGridView::Options grid;
    grid.itemCount = static_cast<int>(shown.size());
    grid.crossAxisCount = kRklCardsPerRow;
    grid.crossAxisSpacing = setWidth(kRklCardSpacing);
    grid.mainAxisSpacing = setWidth(kRklCardSpacing);
    // The builder keeps its own copy of the filtered list, so its indexes stay valid after this
    // method returns. If the page is gone it hands back an empty widget instead of calling into
    // it.
    grid.itemBuilder = [self, shown](QWidget*, int index) -> QWidget* {
        return self ? self->buildCourseItem(shown[static_cast<size_t>(index)]) : new QWidget;
    };
    auto* view = new CustomGridView(std::move(grid));
    // courseItems() finds the grid by this name.
    view->setObjectName(category);
    return view;
}

QWidget* RklChapterPageState::buildCourseItem(const std::shared_ptr<RklContent>& content) {
    auto* box = new DecoratedBox(rklCardLook());
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(setWidthPx(12), setWidthPx(10), setWidthPx(8), setWidthPx(12));
    row->setSpacing(setWidthPx(6));
    row->addWidget(_nameInfo(*content), 1);
    row->addWidget(rklCardTag(content->difficultyName(), 9, rklDark(0.5), rklDark(0.25)), 0,
                   Qt::AlignTop);
    QPointer<RklChapterPageState> self(this);
    CustomClickOptions options;
    // The same 6 as the corners in rklCardLook, so the click area follows the card's outline.
    options.borderRadius = setWidth(6);
    QWidget* item = onCustomClick(
        box,
        [self, content] {
            if (self) {
                // The numbers are read at the click, not when the card is built, so they match the
                // latest sorting. They count within the whole category list, not within the
                // filtered grid.
                const IndexPath path{content->sectionIndex, content->rowIndex};
                self->services_.tasks.start(self->jumpToDetailsPage(content, path));
            }
        },
        options);
    item->setObjectName(QStringLiteral("rklCourseItem"));
    return item;
}

QWidget* RklChapterPageState::_nameInfo(const RklContent& content) const {
    auto* info = new QWidget;
    auto* column = new QVBoxLayout(info);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(6));
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(setWidthPx(4));
    nameRow->addWidget(rklCatalogueText(content.contentName.trimmed(), font_config::kNormalWeight,
                                        12, rklDark(1)));
    // The tag appears on the content whose id was last found in the course; the redraw after the
    // study page closes moves it.
    if (content.contentId == lastStudyContentId_) {
        const QColor accent = QColor::fromRgba(KXTheme::kAccentColor);
        nameRow->addWidget(rklCardTag(QStringLiteral("上次学习"), 7, accent, accent), 0,
                           Qt::AlignVCenter);
    }
    // The stretch takes the spare width, keeping the name and its tag together on the left.
    nameRow->addStretch(1);
    column->addLayout(nameRow);
    // 0 stands for no recorded test here, matching the reset in _updateTestInfo.
    const QString time = content.lastDuration == 0
                             ? QStringLiteral("--")
                             : DateTimeUtils::formatTime(content.lastDuration);
    column->addWidget(rklCatalogueText(QStringLiteral("上次用时:") + time,
                                       font_config::kNormalWeight, 10, rklDark(0.5)));
    return info;
}

// Lists the cards of the current body, 拓展 first and then 必练, each in grid order. The list is empty
// while no body has been built.
QList<QWidget*> RklChapterPageState::courseItems() const {
    QList<QWidget*> items;
    if (!body_) {
        return items;
    }
    for (const QString& category : {kRklExtension, kRklRequired}) {
        if (auto* grid = body_->findChild<CustomGridView*>(category)) {
            for (int i = 0; i < grid->itemCount(); ++i) {
                items << grid->itemAt(i);
            }
        }
    }
    return items;
}

// A thin frame around the state widget, which does the loading and drawing. The state is a child
// of this page and is destroyed with it; its waiting coroutines then find their QPointer null and
// stop.
RklChapterDeskTopPage::RklChapterDeskTopPage(const CoursesServices& services, QString courseId,
                                             QWidget* parent)
    : QWidget(parent), state_(new RklChapterPageState(services, std::move(courseId), this)) {
    setObjectName(QStringLiteral("RklChapterDeskTopPage"));
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(state_);
}
