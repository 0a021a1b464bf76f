#pragma once

#include <functional>

#include <QCoroTask>

// The open learning page that the main window asks before it leaves the page's tab. One page at
// a time is registered: the last one started wins, and only the page holding the registration
// may clear it.
class SentenceLearningPageExitCoordinator {
public:
    // Answers whether leaving may go on.
    using Handler = std::function<QCoro::Task<bool>()>;

    // Registers the page identified by `token`, replacing any earlier page.
    static void _register(const void* token, Handler handler);
    // Clears the registration when `token` still holds it.
    static void _clear(const void* token);

    static bool hasActiveHandler();
    // True at once without a registered page; else the page's answer to a leave request from
    // outside it.
    static QCoro::Task<bool> handleIfActive();

private:
    static inline const void* _activeToken = nullptr;
    static inline Handler _handler;
};
