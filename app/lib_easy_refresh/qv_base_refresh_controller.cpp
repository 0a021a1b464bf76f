/*
 * Keeps the page number of a list and turns each request's outcome into a status, an end-of-list
 * flag and a finished load. The number changes before onRequest() runs, so the outcome is judged
 * against the page being asked for.
 */
#include "lib_easy_refresh/qv_base_refresh_controller.h"

#include "framework/task_set.h"

QVBaseRefreshControllerBase::QVBaseRefreshControllerBase(TaskSet& tasks, QObject* parent)
    : BaseGetXController(parent), tasks_(tasks) {}

void QVBaseRefreshControllerBase::detach(RefreshView* view) {
    // A view that detaches after another has attached leaves the newer one in place.
    if (refreshView_ == view) {
        refreshView_ = nullptr;
    }
}

QCoro::Task<void> QVBaseRefreshControllerBase::init() {
    setStateType(EmptyStatus::loading);
    co_await onRequest();
}

QCoro::Task<void> QVBaseRefreshControllerBase::request() {
    page_ = 1;
    co_await onRequest();
}

QCoro::Task<void> QVBaseRefreshControllerBase::next() {
    ++page_;
    co_await onRequest();
}

void QVBaseRefreshControllerBase::failed() {
    // After page 3 fails the number is 2, so next() asks for 3 again; a failed page 1 gives 0.
    page_ = std::max(0, page_ - 1);
    setStateType(EmptyStatus::error);
    setNoMore(false);
    refreshController_.finishLoad(RefresherController::Phase::failed);
    emit updated();
}

void QVBaseRefreshControllerBase::setStateType(EmptyStatus status) {
    if (refreshView_) {
        refreshView_->onStatus(status);
    }
}

void QVBaseRefreshControllerBase::onReady() {
    tasks_.start(init());
}

void QVBaseRefreshControllerBase::onClose() {
    refreshView_ = nullptr;
    BaseGetXController::onClose();
}

void QVBaseRefreshControllerBase::setNoMore(bool noMore) {
    if (refreshView_) {
        refreshView_->onNoMore(noMore);
    }
}

void QVBaseRefreshControllerBase::pageArrived(std::size_t received, std::size_t held) {
    if (received == 0) {
        if (held == 0 && page_ > 1) {
            --page_;
        }
        setStateType(held > 0 ? EmptyStatus::none : EmptyStatus::empty);
        setNoMore(true);
        if (page_ == 1) {
            emit updated();
        }
    } else {
        setStateType(EmptyStatus::none);
        // Page 2 with 10 held and 7 received makes 17 of 20, so the list has ended.
        setNoMore(held + received < std::size_t(page_) * std::size_t(onPageSize()));
        emit updated();
    }
    refreshController_.finishLoad();
}
