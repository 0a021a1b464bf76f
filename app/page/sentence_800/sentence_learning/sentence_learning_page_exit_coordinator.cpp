/*
 * Keeps one shared leave handler and the token of the page that set it, and lets leaving go on
 * when there is none.
 */
#include "page/sentence_800/sentence_learning/sentence_learning_page_exit_coordinator.h"

void SentenceLearningPageExitCoordinator::_register(const void* token, Handler handler) {
    _activeToken = token;
    _handler = std::move(handler);
}

void SentenceLearningPageExitCoordinator::_clear(const void* token) {
    // If page B registers before page A clears, A's token no longer matches and B's handler stays.
    if (_activeToken != token) {
        return;
    }
    _activeToken = nullptr;
    _handler = nullptr;
}

bool SentenceLearningPageExitCoordinator::hasActiveHandler() {
    return static_cast<bool>(_handler);
}

QCoro::Task<bool> SentenceLearningPageExitCoordinator::handleIfActive() {
    if (!_handler) {
        co_return true;
    }
    // A copy: the page may clear its registration while it answers.
    const Handler handler = _handler;
    co_return co_await handler();
}
