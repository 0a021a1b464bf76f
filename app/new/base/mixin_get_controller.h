#pragma once

#include <QCoroTask>

// The pre-request step of the controllers that make requests: awaited before every request.
class MixinGetController {
public:
    virtual ~MixinGetController() = default;

protected:
    // Completes at once by default.
    virtual QCoro::Task<void> onPreRequest() { co_return; }
};
