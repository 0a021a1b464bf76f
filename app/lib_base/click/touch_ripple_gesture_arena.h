#pragma once

#include <vector>

class TouchRippleGestureArena;

// A recogniser as one press's arena sees it.
class TouchRippleGestureArenaMember {
public:
    virtual ~TouchRippleGestureArenaMember() = default;
    // This member won the press.
    virtual void acceptGesture(TouchRippleGestureArena& arena) = 0;
    // This member lost the press or left it.
    virtual void rejectGesture(TouchRippleGestureArena& arena) = 0;
};

// Decides which recogniser of one control a press belongs to. The members join at the
// pointer-down, in order; the first to accept wins and the others are rejected; once the arena is
// closed (the pointer-down has been handled), the last member left wins; a release that finds it
// undecided and not held gives it to the member that joined first.
class TouchRippleGestureArena {
public:
    using Member = TouchRippleGestureArenaMember;

    void add(Member* member);
    // The pointer-down has been handled: no member joins any more.
    void close();
    // The pointer is up: an undecided arena goes to its first member, unless it is held.
    void sweep();
    // A held arena keeps a sweep pending until it is released.
    void hold();
    void release();

    void accept(Member* member);
    // The member leaves.
    void reject(Member* member);

    bool isResolved() const { return resolved_; }
    bool hasPendingSweep() const { return pendingSweep_; }

private:
    void tryResolve();
    void resolveInFavorOf(Member* winner);

    std::vector<Member*> members_;
    Member* eagerWinner_ = nullptr;
    bool open_ = true;
    bool held_ = false;
    bool pendingSweep_ = false;
    bool resolved_ = false;
};
