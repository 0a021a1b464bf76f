#pragma once

#include <QCoroTask>
#include <QPointer>
#include <vector>

#include "lib_base/base/base_getx_controller.h"
#include "lib_easy_refresh/refresher_controller.h"
#include "utils/shared_enums.h"

class TaskSet;

// The list page a refresh controller reports its status and end-of-list to.
class RefreshView {
public:
    virtual ~RefreshView() = default;
    virtual void onStatus(EmptyStatus status) = 0;
    virtual void onNoMore(bool noMore) = 0;
};

// The paging of a list: the page last requested (from 1), the loading, empty and no-more
// decisions, and the list's header and footer. Subclasses make the request (onRequest) and hand
// each page's items to addData, or report failed.
class QVBaseRefreshControllerBase : public BaseGetXController {
    Q_OBJECT
public:
    // `tasks` owns the first page's load and the list's gestures.
    explicit QVBaseRefreshControllerBase(TaskSet& tasks, QObject* parent = nullptr);

    TaskSet& tasks() const { return tasks_; }

    RefresherController& refreshController() { return refreshController_; }
    RefreshView* refreshView() const { return refreshView_; }
    void attach(RefreshView* view) { refreshView_ = view; }
    void detach(RefreshView* view);

    int page() const { return page_; }
    virtual int onPageSize() const { return 10; }

    // The loading view (when a page is attached), then page 1.
    QCoro::Task<void> init();
    // Pull-to-refresh: page 1 again.
    QCoro::Task<void> request();
    // Pull-up loading: the next page.
    QCoro::Task<void> next();
    // A page that did not come: status error, the page number back to the last page that came,
    // so that loading again asks for the same page.
    void failed();
    void setStateType(EmptyStatus status);

signals:
    // The items changed; the views show them again.
    void updated();

protected:
    virtual QCoro::Task<void> onRequest() = 0;
    // Starts the list once the page is in use.
    void onReady() override;
    void onClose() override;

    // The decisions of one page of `received` items; `held` items are kept from before.
    void pageArrived(std::size_t received, std::size_t held);
    void setNoMore(bool noMore);

private:
    TaskSet& tasks_;
    RefresherController refreshController_;
    RefreshView* refreshView_ = nullptr;
    int page_ = 1;
};

// The paging controller of a list of T.
template <typename T>
class QVBaseRefreshController : public QVBaseRefreshControllerBase {
public:
    using QVBaseRefreshControllerBase::QVBaseRefreshControllerBase;

    // Every item received since the last first page.
    const std::vector<T>& dataList() const { return dataList_; }

    // A first page replaces the list; a later one is appended. A page shorter than the page
    // size ends the list; an empty first page shows the empty view.
    void addData(std::vector<T> items) {
        if (page() == 1) {
            dataList_.clear();
        }
        const std::size_t held = dataList_.size();
        dataList_.insert(dataList_.end(), std::make_move_iterator(items.begin()),
                         std::make_move_iterator(items.end()));
        pageArrived(items.size(), held);
    }

protected:
    // An item changed in place by the controller, which then emits updated.
    T& itemAt(std::size_t index) { return dataList_.at(index); }
    // An item the controller took out of the list, which then emits updated.
    void removeAt(std::size_t index) { dataList_.erase(dataList_.begin() + std::ptrdiff_t(index)); }

private:
    std::vector<T> dataList_;
};
