#include <QCoroFuture>

#include "new/route/vodu_vodez.h"
#include "page/login/phone/phone_page.h"
#include "utils/user_utils.h"

// Kept with the page it opens: the account helpers themselves know no page.
QCoro::Task<void> UserUtils::goLoginPage(LoginEntryType entryType) {
    auto pushed = ones().to([entryType] { return new PhonePage(false, entryType); });
    if (pushed) {
        QFuture<QVariant> result = std::move(*pushed);
        co_await result;
    }
}
