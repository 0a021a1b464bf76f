/*
 * Decides which of several competing recognisers wins a press. Members join while the arena is
 * open; after closing, the last one left or the first to accept wins, and a sweep picks the
 * earliest member still in. Once resolved, the arena ignores further calls to accept, reject or
 * sweep.
 */
#include "lib_base/click/touch_ripple_gesture_arena.h"

#include <algorithm>

void TouchRippleGestureArena::add(Member* member) {
    if (open_ && !resolved_) {
        members_.push_back(member);
    }
}

void TouchRippleGestureArena::close() {
    open_ = false;
    tryResolve();
}

void TouchRippleGestureArena::sweep() {
    if (resolved_ || open_) {
        return;
    }
    if (held_) {
        // While held, a sweep is only remembered, and release carries it out.
        pendingSweep_ = true;
        return;
    }
    if (members_.empty()) {
        resolved_ = true;
        return;
    }
    resolveInFavorOf(members_.front());
}

void TouchRippleGestureArena::hold() {
    held_ = true;
}

void TouchRippleGestureArena::release() {
    held_ = false;
    if (pendingSweep_) {
        pendingSweep_ = false;
        sweep();
    }
}

void TouchRippleGestureArena::accept(Member* member) {
    if (resolved_ || std::find(members_.begin(), members_.end(), member) == members_.end()) {
        return;
    }
    if (open_) {
        // Before closing, an accept is just noted, and the first one counts; close then settles
        // it.
        if (!eagerWinner_) {
            eagerWinner_ = member;
        }
        return;
    }
    resolveInFavorOf(member);
}

void TouchRippleGestureArena::reject(Member* member) {
    if (resolved_) {
        return;
    }
    const auto found = std::find(members_.begin(), members_.end(), member);
    if (found == members_.end()) {
        return;
    }
    members_.erase(found);
    if (eagerWinner_ == member) {
        eagerWinner_ = nullptr;
    }
    member->rejectGesture(*this);
    if (!open_) {
        // With two members, one rejecting makes the other win at once.
        tryResolve();
    }
}

void TouchRippleGestureArena::tryResolve() {
    if (resolved_) {
        return;
    }
    if (members_.size() == 1) {
        resolveInFavorOf(members_.front());
    } else if (members_.empty()) {
        resolved_ = true;
    } else if (eagerWinner_) {
        resolveInFavorOf(eagerWinner_);
    }
}

void TouchRippleGestureArena::resolveInFavorOf(Member* winner) {
    // Marked resolved and emptied before the callbacks, so a member that calls back into accept or
    // reject changes nothing. Losers hear first, then the winner.
    resolved_ = true;
    const std::vector<Member*> members = std::move(members_);
    members_.clear();
    for (Member* member : members) {
        if (member != winner) {
            member->rejectGesture(*this);
        }
    }
    winner->acceptGesture(*this);
}
