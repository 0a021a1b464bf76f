#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <stdexcept>

#include "framework/controller_registry.h"
#include "lib_easy_refresh/qv_base_refresh_controller.h"

class RefresherComponent;
class RefreshListView;

// The hooks of a paged list page, with their defaults, and the status and end-of-list the
// controller reports to it. A page overrides what it needs.
class RefreshListHooks : public RefreshView {
public:
    EmptyStatus status() const { return status_; }
    bool noMore() const { return noMore_; }

    void onStatus(EmptyStatus status) override;
    void onNoMore(bool noMore) override;

    // The tag of the list's controller in the registry; none by default.
    virtual QString onTag() const { return {}; }
    // Shown for the statuses empty and loading, and for an error before any item came.
    virtual QWidget* onEmptyWidget();
    // Appended after the last item when there are no more pages.
    virtual QWidget* onNoMoreChild();
    virtual QString onNoMoreText() const { return QStringLiteral("没有更多了"); }
    // The scrolling content: the items as a list (or grid), the end marker, the bottom gap.
    virtual QWidget* onSlivers();
    virtual int onCrossAxisCount() const { return 2; }
    virtual bool isColumnList() const { return false; }
    virtual bool isGridList() const { return false; }
    virtual bool onEnableRefresh() const { return true; }
    virtual bool onEnableLoad() const { return true; }
    virtual qreal onHorizontalPadding() const { return 0; }
    virtual qreal onBottomPadding() const { return 0; }
    // Called before page 1 is requested again by a pull.
    virtual void onPullRefresh() {}

    // The item views, built from the controller's list.
    virtual int itemCount() const = 0;
    virtual QWidget* buildItem(int index) = 0;

protected:
    friend class RefreshListView;
    QPointer<RefreshListView> view_;

private:
    EmptyStatus status_ = EmptyStatus::none;
    bool noMore_ = false;
};

// The list of a paged page: the refresher over the hooks' content, built again whenever the
// items, the status or the end-of-list change. It runs the controller's steps: start and ready
// when first shown (ready requests page 1), close when it goes.
class RefreshListView : public QWidget {
    Q_OBJECT
public:
    RefreshListView(std::shared_ptr<QVBaseRefreshControllerBase> logic, RefreshListHooks& hooks,
                    QWidget* parent = nullptr);
    ~RefreshListView() override;

    RefresherComponent* refresher() const { return refresher_; }
    // The status or end-of-list changed.
    void stateChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildChild();

    std::shared_ptr<QVBaseRefreshControllerBase> logic_;
    RefreshListHooks& hooks_;
    RefresherComponent* refresher_ = nullptr;
};

// The paged-list part of a page whose controller C (a QVBaseRefreshController<T>) is registered
// under onTag before the page is shown.
template <class C, class T>
class QvBaseRefreshLoadPage : public RefreshListHooks {
public:
    ~QvBaseRefreshLoadPage() override {
        if (logic_) {
            logic_->detach(this);
        }
    }

    C& logic() const { return *logic_; }

protected:
    // One row or cell; every page implements it.
    virtual QWidget* onItem(int index, const T& item) = 0;

    // Finds the controller and attaches the page to it. Throws std::logic_error when the
    // controller is not registered or the page was attached already.
    void onInit() {
        if (logic_) {
            throw std::logic_error("QvBaseRefreshLoadPage: the controller is set already");
        }
        logic_ = ControllerRegistry::instance().find<C>(onTag());
        if (!logic_) {
            throw std::logic_error(
                "QvBaseRefreshLoadPage: the list's controller is not registered");
        }
        logic_->attach(this);
    }

    // The list view of the page (attaching the page first when it is not yet).
    QWidget* onGetBuild() {
        if (!logic_) {
            onInit();
        }
        return new RefreshListView(logic_, *this);
    }

private:
    int itemCount() const final { return int(logic_->dataList().size()); }
    QWidget* buildItem(int index) final { return onItem(index, logic_->dataList().at(index)); }

    std::shared_ptr<C> logic_;
};
