/*
 * Builds the widgets of a paged list page and keeps them in step with its controller. The
 * controller reports status and end-of-list to RefreshListHooks, which stores them and then pokes
 * the view; the view hands the flag to its refresher and has the content rebuilt through
 * buildChild. The controller's updated signal takes the same rebuild path, so the content is made
 * afresh each time rather than patched. The hooks are held by reference and must outlive the view.
 */
#include "lib_easy_refresh/qv_base_refresh_load_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "lib_base/extension/string_extension.h"
#include "lib_base/route/route_controller_start.h"
#include "lib_base/widgets/empty_widget.h"
#include "lib_easy_refresh/refresher_component.h"
#include "theme/kx_theme.h"

namespace {

constexpr int kRefreshNoMoreHeight = 40;
constexpr int kRefreshGridRowGap = 10;
constexpr int kRefreshGridColumnGap = 20;

// Each item goes to the column that is shortest so far.
QWidget* refreshMasonryGrid(RefreshListHooks& hooks) {
    auto* grid = new QWidget();
    auto* row = new QHBoxLayout(grid);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kRefreshGridColumnGap);
    // At least one column, because min_element below needs a non-empty vector: a count of 0 gives
    // a single column.
    const int columns = std::max(1, hooks.onCrossAxisCount());
    std::vector<QVBoxLayout*> stacks;
    std::vector<int> heights(columns, 0);
    for (int c = 0; c < columns; ++c) {
        auto* stack = new QVBoxLayout();
        stack->setSpacing(kRefreshGridRowGap);
        row->addLayout(stack, 1);
        stacks.push_back(stack);
    }
    for (int i = 0; i < hooks.itemCount(); ++i) {
        // On a tie the leftmost column wins. With two columns and items 100, 50 and 30 high, the
        // first goes left (110 with the gap), the second right (60), and the third right again
        // (100).
        const auto shortest = std::min_element(heights.begin(), heights.end()) - heights.begin();
        QWidget* item = hooks.buildItem(i);
        stacks[shortest]->addWidget(item);
        // The size hint stands in for the real height, since nothing has been laid out yet.
        heights[shortest] += item->sizeHint().height() + kRefreshGridRowGap;
    }
    for (QVBoxLayout* stack : stacks) {
        // The stretch takes the spare height of the shorter columns, so their items stay packed at
        // the top.
        stack->addStretch(1);
    }
    return grid;
}

}  // namespace

// The status is stored before the view is told, as the rebuild reads it back. Without a view it is
// just kept, and the view reads it when it is constructed.
void RefreshListHooks::onStatus(EmptyStatus status) {
    status_ = status;
    if (view_) {
        view_->stateChanged();
    }
}

void RefreshListHooks::onNoMore(bool noMore) {
    noMore_ = noMore;
    if (view_) {
        view_->stateChanged();
    }
}

QWidget* RefreshListHooks::onEmptyWidget() {
    EmptyWidget::Options empty;
    empty.text = QStringLiteral("暂无相关内容");
    empty.status = status_;
    empty.pictureWidth = 160;
    return new EmptyWidget(empty);
}

QWidget* RefreshListHooks::onNoMoreChild() {
    auto* box = new QWidget();
    box->setFixedHeight(kRefreshNoMoreHeight);
    auto* centre = new QHBoxLayout(box);
    centre->setContentsMargins(0, 0, 0, 0);
    StringExtension::TextOptions text;
    text.color = KXTheme::ff203d40With50();
    centre->addWidget(StringExtension::toText(onNoMoreText(), 12, text), 0, Qt::AlignCenter);
    return box;
}

QWidget* RefreshListHooks::onSlivers() {
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (isGridList()) {
        column->addWidget(refreshMasonryGrid(*this));
    } else {
        for (int i = 0; i < itemCount(); ++i) {
            column->addWidget(buildItem(i));
        }
    }
    if (noMore_) {
        column->addWidget(onNoMoreChild());
    }
    if (onBottomPadding() != 0) {
        column->addSpacing(qRound(onBottomPadding()));
    }
    column->addStretch(1);
    return content;
}

RefreshListView::RefreshListView(std::shared_ptr<QVBaseRefreshControllerBase> logic,
                                 RefreshListHooks& hooks, QWidget* parent)
    : QWidget(parent), logic_(std::move(logic)), hooks_(hooks) {
    hooks_.view_ = this;
    auto* padding = new QVBoxLayout(this);
    const int side = qRound(hooks_.onHorizontalPadding());
    padding->setContentsMargins(side, 0, side, 0);
    RefresherComponent::Options options;
    // The lambdas below capture plain pointers; logic_ keeps the controller alive as long as this
    // view exists.
    options.controller = &logic_->refreshController();
    QVBaseRefreshControllerBase* list = logic_.get();
    RefreshListHooks* page = &hooks_;
    options.onRefresh = [list, page] {
        page->onPullRefresh();
        return list->request();
    };
    options.onLoad = [list] { return list->next(); };
    options.childBuilder = [this] { return buildChild(); };
    // Both switches are read once, here. Only noMore is passed on again later, by stateChanged.
    options.enableRefresh = hooks_.onEnableRefresh();
    options.enableLoad = hooks_.onEnableLoad();
    options.noMore = hooks_.noMore();
    // The constructor already calls buildChild, while refresher_ is still null, so buildChild may
    // use only the hooks.
    refresher_ = new RefresherComponent(options, logic_->tasks());
    padding->addWidget(refresher_);
    connect(logic_.get(), &QVBaseRefreshControllerBase::updated, this,
            [this] { refresher_->rebuild(); });
}

RefreshListView::~RefreshListView() {
    logic_->close();
}

void RefreshListView::stateChanged() {
    // The refresher has its own copy of the flag, which decides the footer and whether loading is
    // allowed.
    refresher_->setNoMore(hooks_.noMore());
    refresher_->rebuild();
}

void RefreshListView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    startOnRoute(logic_, this);
}

QWidget* RefreshListView::buildChild() {
    const EmptyStatus status = hooks_.status();
    // A failed page 3 with 20 items in the list keeps those items on screen; an error with 0 items
    // shows the empty widget.
    const bool nothingYet = status == EmptyStatus::error && hooks_.itemCount() == 0;
    if (status == EmptyStatus::empty || status == EmptyStatus::loading || nothingYet) {
        return hooks_.onEmptyWidget();
    }
    return hooks_.onSlivers();
}
