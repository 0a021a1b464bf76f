#pragma once

// Keeps the screen on while held. This desktop has no screen lock of ours to hold off, so the
// lock only remembers whether it is held; release and a second hold are harmless.
class ScreenWakeLock {
public:
    // The process's lock.
    static ScreenWakeLock& instance();

    void enable() { held_ = true; }
    void disable() { held_ = false; }
    bool isHeld() const { return held_; }

private:
    bool held_ = false;
};
