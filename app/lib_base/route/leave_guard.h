#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QPointer>
#include <QString>

class AppNavigation;
class Navigator;
class QWidget;

// A page whose work would be lost when it is left. A tab change asks it first, with the same
// leave question its own back bar asks.
class LeaveGuard {
public:
    virtual ~LeaveGuard() = default;
    // True at once when nothing would be lost; else asks the learner: true once they chose to
    // leave and the work is dropped as the page's own leaving drops it, false to stay.
    virtual QCoro::Task<bool> mayLeave() = 0;
};

// Asks the guarded pages on `navigator`, the top one first, and stops at the first that keeps
// the learner. True when none does or the navigator is gone.
QCoro::Task<bool> navigatorMayLeave(QPointer<Navigator> navigator);

// Asks the guarded pages the learner could lose work on before the session or the program ends:
// those of the root navigator, then those of the main window's current tab.
QCoro::Task<bool> openPagesMayLeave(const AppNavigation& navigation);

// The answer of a leave question shown with callbacks: `decide()` is handed to the question,
// which reports the learner's choice through it once. A question that goes without reporting
// (its dialog closed otherwise) counts as "stay".
class LeaveAnswer {
public:
    LeaveAnswer();

    std::function<void(bool left)> decide() const;
    // Waits for the choice; true for "leave".
    QCoro::Task<bool> choice();

private:
    struct Decision;
    std::shared_ptr<std::optional<bool>> value_;
    // Shared with the question; once waited for, held by it only, so that it ends with it.
    std::shared_ptr<Decision> decision_;
};
