/*
 * Shows the compare-course catalogue and keeps it in step with a shared provider, which holds the
 * chosen tab, the sorted titles and the course records. A click on a pill asks the provider to
 * change the tab; the provider's notification reaches rebuild(), which replaces the title row and
 * the grid and brings the TabController into line. The banner and the white panel are built once,
 * in buildUI(). Until that has made the panel's column, rebuild() returns at once, so earlier
 * notifications draw nothing.
 */
#include "page/windows/practice/page/compare_course/compare_chapter_list_desk_top_page.h"

#include <stdexcept>

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QVariantMap>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/retire_view.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "page/exam/compare_course/compare_course_chapter_list_provider.h"
#include "page/windows/practice/page/compare_course/widgets/course_item.h"
#include "theme/kx_theme.h"
#include "widget/custom_gridview/custom_grid_view.h"
#include "widget/desktop/desktop_box.h"
#include "widget/desktop/desktop_card.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr qreal kCatalogueInset = 20;
constexpr qreal kCatalogueGridGap = 14;
constexpr int kCatalogueColumns = 3;
const QString kCatalogueBanner =
    QStringLiteral("assets/image/compare_course/contrast_banner_olvo2x.png");

QVBoxLayout* catalogueColumn(QWidget* owner, int spacing = 0) {
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

// Whether the route opened the catalogue for choosing a course; a page outside any route was not.
bool catalogueOpenedForChoosing(const QWidget* page) {
    // A std::logic_error from the route lookup counts as "no". Null arguments turn into an empty
    // map and a missing key reads as false, while {"isFromVideoPage": true} gives true.
    try {
        const QVariantMap arguments = ones().getArgs(page).toMap();
        return !arguments.isEmpty() && arguments.value(QStringLiteral("isFromVideoPage")).toBool();
    } catch (const std::logic_error&) {
        return false;
    }
}

}  // namespace

CompareChapterListDeskTopPage::CompareChapterListDeskTopPage(QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      provider_(globalProvider().readNotifier(compareCourseChapterListProvider)),
      tabController_(new TabController(2, this)) {
    // The provider is shared and can outlive the page, so the callback holds a QPointer and checks
    // it instead of capturing this.
    QPointer<CompareChapterListDeskTopPage> self(this);
    listener_ = globalProvider().listen(
        compareCourseChapterListProvider,
        [self](const CompareCourseChapterListModel&, const CompareCourseChapterListModel&) {
            if (self) {
                self->rebuild();
            }
        });
    // The titles are sorted before buildUI() runs, because its first build reads them through
    // shownTitles(). The listener is already in place, but a change made here finds no column and
    // draws nothing.
    provider_.initSort();
    // Set directly, as no view of this page has been built yet; later corrections are queued by
    // _syncTabController().
    tabController_->setIndex(_safeTabIndex(provider_.state().tabIndex));
}

CompareChapterListDeskTopPage::~CompareChapterListDeskTopPage() {
    // The listener goes first, so that a change made by reset() cannot call rebuild() on a page
    // that is being destroyed.
    provider_.removeListener(listener_);
    provider_.reset();
}

// The position in this list is the tab index, and shownTitles() ties index 0 to record type 0. A
// third label would also need changes in _safeTabIndex(), shownTitles() and the count given to the
// TabController.
const QStringList& CompareChapterListDeskTopPage::tabLabels() {
    static const QStringList labels{QStringLiteral("声母"), QStringLiteral("韵母")};
    return labels;
}

// A stored index of 7 becomes 1 and one of -1 becomes 0, so code that uses the result can rely on
// a tab that exists.
int CompareChapterListDeskTopPage::_safeTabIndex(int index) {
    return qBound(0, index, 1);
}

// Walks all sorted titles and keeps those whose record has the tab's type, so the sorted order is
// preserved. A title without a record is left out, which is what lets buildCourseGrid()
// dereference each record.
QStringList CompareChapterListDeskTopPage::shownTitles() const {
    const CompareCourseChapterListModel& model = provider_.state();
    const int64_t shownType = _safeTabIndex(model.tabIndex) == 0 ? 0 : 1;
    QStringList titles;
    for (const QString& title : *model.sortedTitles) {
        const CompareCourseRecord* record = model.recordOf(title);
        if (record && record->type == shownType) {
            titles.append(title);
        }
    }
    return titles;
}

// QList::value() gives null for an index outside the current pills, so asking before the first
// build is fine.
QWidget* CompareChapterListDeskTopPage::tabPill(int index) const {
    return pills_.value(index);
}

QList<CourseItem*> CompareChapterListDeskTopPage::courseItems() const {
    QList<CourseItem*> items;
    // The QPointer reads as null once the grid is deleted, and the list is then empty.
    if (grid_) {
        for (int i = 0; i < grid_->itemCount(); ++i) {
            items.append(qobject_cast<CourseItem*>(grid_->itemAt(i)));
        }
    }
    return items;
}

QWidget* CompareChapterListDeskTopPage::buildUI() {
    auto* host = new QWidget;
    BoxDecoration white;
    white.color = Qt::white;
    white.borderRadius = BorderRadius::circular(setWidth(9));
    panel_ = new DecoratedBox(white);
    panel_->setObjectName(QStringLiteral("compareCataloguePanel"));
    const int inset = setWidthPx(kCatalogueInset);
    panelColumn_ = catalogueColumn(panel_, setWidthPx(18));
    // No bottom margin: the scrolled content brings its own inset at its end, so cards run to the
    // panel's lower edge while scrolling.
    panelColumn_->setContentsMargins(inset, inset, inset, 0);
    panelColumn_->addWidget(buildHeader());
    catalogueColumn(host)->addWidget(panel_, 0, Qt::AlignTop);
    // Has to come after panelColumn_ is set, or the first body would not be built.
    rebuild();
    return host;
}

void CompareChapterListDeskTopPage::initStateAsync() {
    // Written on every start of the page, false as well as true, so that the shared provider does
    // not keep the answer of an earlier visit.
    provider_.setFromVideoPage(catalogueOpenedForChoosing(this));
}

void CompareChapterListDeskTopPage::layoutFrame() {
    DeskTopBasePageStateFit::layoutFrame();
    if (panel_) {
        // The page itself does not scroll, so the panel is pinned to the page height and the grid
        // scrolls inside it. A negative height is raised to 0.
        panel_->setFixedHeight(qMax(0, qRound(pageHeight())));
    }
}

void CompareChapterListDeskTopPage::rebuild() {
    if (!panelColumn_) {
        return;
    }
    const int tab = _safeTabIndex(provider_.state().tabIndex);
    // Comes before the early return, so the controller is corrected even when the shown body is
    // already right.
    _syncTabController(tab);
    // builtTab_ starts at -1, which no clamped index equals, so the first call with a column
    // builds. Later changes that leave the tab alone keep the grid and its scroll position.
    if (tab == builtTab_) {
        return;
    }
    builtTab_ = tab;
    // The pill whose click led here may sit inside this body, so the body is handed to
    // retireView() and not deleted on the spot.
    retireView(body_);
    body_ = new QWidget;
    QVBoxLayout* column = catalogueColumn(body_, setWidthPx(14));
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addWidget(desktopCardTitle(QStringLiteral("课程目录")), 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    titleRow->addWidget(buildTabBar(tab), 0, Qt::AlignVCenter);
    column->addLayout(titleRow);
    column->addWidget(buildCourseGrid(shownTitles()), 1);
    panelColumn_->addWidget(body_, 1);
}

QWidget* CompareChapterListDeskTopPage::buildHeader() {
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("compareCatalogueHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(20));
    row->addWidget(new ImageItem(kCatalogueBanner, setWidth(240), setWidth(120)), 0,
                   Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(setWidthPx(8));
    texts->addWidget(CustomText::styled(QStringLiteral("易错音训练"), font_config::kMediumWeight,
                                        20, KXTheme::kBaseTextColor));
    // Adds to the column's own spacing, so the gap under the heading is wider than the gaps
    // between the lines.
    texts->addSpacing(setWidthPx(4));
    for (const QString& line :
         {QStringLiteral("讲解普通话发音重难点"), QStringLiteral("示范发音，词语带读"),
          QStringLiteral("举例重难点音的地区分布")}) {
        texts->addWidget(CustomText::styled(line, font_config::kNormalWeight, 12,
                                            KXTheme::ff203d40With75().rgba()));
    }
    row->addLayout(texts, 1);
    row->setAlignment(texts, Qt::AlignVCenter);
    return header;
}

QWidget* CompareChapterListDeskTopPage::buildTabBar(int index) {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("compareCatalogueTabs"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(10));
    // These are plain pointers into the previous tab bar, which goes away with the old body, so
    // they are dropped before new pills are added.
    pills_.clear();
    QPointer<CompareChapterListDeskTopPage> self(this);
    for (int i = 0; i < tabLabels().size(); ++i) {
        const bool selected = i == index;
        auto* label = CustomText::styled(tabLabels()[i], font_config::kNormalWeight, 12,
                                         selected ? 0xFFFFFFFF : KXTheme::kBaseTextColor);
        const QMargins padding(setWidthPx(18), setWidthPx(5), setWidthPx(18), setWidthPx(5));
        auto* face = selected
                         ? new DesktopBox(label, 14, QColor::fromRgba(KXTheme::kAccentColor),
                                          std::nullopt, padding)
                         : new DesktopBox(label, 14, Qt::white, KXTheme::ff203d40With25(), padding);
        CustomClickOptions options;
        options.borderRadius = setWidth(14);
        // The click does not redraw anything itself: the provider gets a way to move the
        // controller, and the new tab is drawn when its state change reaches rebuild().
        QWidget* pill = onCustomClick(
            face,
            [self, i] {
                if (self) {
                    TabController* controller = self->tabController_;
                    self->provider_.changeTab([controller](int to) { controller->setIndex(to); },
                                              i);
                }
            },
            options);
        pill->setObjectName(QStringLiteral("compareCatalogueTab"));
        pills_.append(pill);
        row->addWidget(pill);
    }
    return bar;
}

QWidget* CompareChapterListDeskTopPage::buildCourseGrid(const QStringList& titles) {
    CustomGridView::Options options;
    options.itemCount = static_cast<int>(titles.size());
    options.crossAxisCount = kCatalogueColumns;
    options.crossAxisSpacing = setWidth(kCatalogueGridGap);
    options.mainAxisSpacing = setWidth(kCatalogueGridGap);
    const CompareCourseChapterListModel& model = provider_.state();
    std::vector<CompareCourseRecord> courses;
    // Each title must have a record, as recordOf() is dereferenced unchecked; titles from
    // shownTitles() meet this.
    for (const QString& title : titles) {
        courses.push_back(*model.recordOf(title));
    }
    // The builder owns copies of the records, so cards it makes later do not depend on the
    // provider's state at that time.
    options.itemBuilder = [courses](QWidget*, int index) -> QWidget* {
        return new CourseItem(courses[static_cast<size_t>(index)]);
    };
    grid_ = new CustomGridView(options);
    auto* content = new QWidget;
    auto* column = catalogueColumn(content);
    column->addWidget(grid_);
    column->addSpacing(setWidthPx(kCatalogueInset));
    // Takes up the spare height when there are few courses, so the cards stay at the top.
    column->addStretch(1);
    auto* scroll = new KXScrollView(content);
    scroll->setObjectName(QStringLiteral("compareCatalogueScroll"));
    return scroll;
}

// Moves the controller to the provider's tab when something other than the controller changed it.
// The controller is the context object of the queued call and a child of the page, so Qt drops the
// call if the page is destroyed first.
void CompareChapterListDeskTopPage::_syncTabController(int index) {
    if (tabController_->index() == index) {
        return;
    }
    // After the current frame, and only while the page is still there.
    QMetaObject::invokeMethod(
        tabController_, [controller = tabController_, index] { controller->setIndex(index); },
        Qt::QueuedConnection);
}
