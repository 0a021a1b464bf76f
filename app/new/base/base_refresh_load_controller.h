#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <memory>

#include "http/http_manager.h"
#include "lib_easy_refresh/qv_base_refresh_controller.h"
#include "new/base/mixin_get_controller.h"

// Puts "page" and "size" into a list request.
void putPagingParameters(DataBuild& data, int page, int size);

// A paged list of T from one API path: each page is requested through the HTTP manager, its
// reply converted to R and handed to onResult, which passes the page's items to addData.
template <typename T, typename R>
class BaseRefreshLoadController : public QVBaseRefreshController<T>, public MixinGetController {
public:
    explicit BaseRefreshLoadController(TaskSet& tasks,
                                       QVHttpManager& http = HttpManager::instance())
        : QVBaseRefreshController<T>(tasks), http_(http) {}

    // Whether the HTTP layer shows its toast for a failed page.
    bool showToastOnError = true;

protected:
    // The list's API path; the empty text makes no request.
    virtual QString onApi() const = 0;
    virtual HttpMethod onHttpMethod() const { return HttpMethod::get; }
    // Whether "page" and "size" are sent.
    virtual bool onPaging() const { return true; }
    // The alternative base address instead of the main API address.
    virtual bool onOtherUrl() const { return false; }
    // Adds the list's own parameters.
    virtual void onData(DataBuild&) {}
    virtual void onResult(const R& result) = 0;

    QCoro::Task<void> onRequest() override {
        QPointer<BaseRefreshLoadController> self(this);
        co_await this->onPreRequest();
        if (!self) {
            co_return;
        }
        const QString api = onApi();
        if (api.isEmpty()) {
            co_return;
        }
        QVRequestOptions options;
        options.method = onHttpMethod();
        options.data = [self](DataBuild& data) {
            if (!self) {
                return;
            }
            if (self->onPaging()) {
                putPagingParameters(data, self->page(), self->onPageSize());
            }
            self->onData(data);
        };
        options.otherUrl = onOtherUrl();
        options.showToastOnError = showToastOnError;
        auto answered = std::make_shared<bool>(false);
        options.onFail = [self, answered](int, const QString&) {
            *answered = true;
            if (self) {
                self->failed();
            }
        };
        QVSuccess<R> success;
        success.onSuccess = [self, answered](const R& result) {
            *answered = true;
            if (self) {
                self->onResult(result);
            }
        };
        co_await http_.request<R>(api, std::move(options), std::move(success));
        // A reply that reached neither callback still ends the page, as a failure.
        if (self && !*answered) {
            self->failed();
        }
    }

private:
    QVHttpManager& http_;
};
