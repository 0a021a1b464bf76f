#pragma once

#include <memory>

#include <QString>

#include "lib_base/base/base_getx_controller.h"

class WebViewController;

struct WebviewState {
    // The address shown; empty when the arguments were refused.
    QString url;
    std::shared_ptr<WebViewController> controller;
};

// The controller of the web view page. Its route's arguments are a pair of texts, the address
// and a title, given as a QStringList of two; the title is not shown. Anything else, or an
// address that is not http(s) with a host, is refused with a log line and leaves `url` empty.
class WebviewLogic : public BaseGetXController {
    Q_OBJECT
public:
    explicit WebviewLogic(std::shared_ptr<WebviewState> state) : state_(std::move(state)) {}

    WebviewState& state() const { return *state_; }
    // The web view's controller, made at the first call.
    std::shared_ptr<WebViewController> controller();

protected:
    void onArguments(const QVariant& arguments) override;

private:
    std::shared_ptr<WebviewState> state_;
};
