#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct xcb_connection_t;

// The first line a child writes to fd, within the timeout; throws std::runtime_error without one.
std::string readLine(int fd, std::chrono::milliseconds timeout);
// Ends a child: SIGTERM, then SIGKILL when it has not gone within 5 s; reaps it.
void stopProcess(pid_t pid);

// An X server of its own (Xvfb, 1280x800, black root, on the first free display number), watched
// for top-level windows being mapped.
class VirtualDisplay {
public:
    using Clock = std::chrono::steady_clock;

    struct MappedWindow {
        Clock::time_point at;
        uint32_t window = 0;
    };

    // Throws std::runtime_error when Xvfb does not start.
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", for DISPLAY.
    const std::string& name() const { return name_; }

    void discardEvents();
    // The next top-level window mapped, and when; none within the timeout.
    std::optional<MappedWindow> waitForMappedWindow(std::chrono::milliseconds timeout);
    // When the window first shows what its program drew: a pixel of the row through its middle
    // that is not the black of the bare screen. None within the timeout or once it is gone. The
    // time is taken as each look is asked for, and `beforeEachLook` runs then, so that what it
    // reads of the program is as it stood when the picture was first seen.
    std::optional<Clock::time_point> waitForPaintedWindow(
        uint32_t window, std::chrono::milliseconds timeout,
        const std::function<void()>& beforeEachLook = {});
    // A press and release of the left button at a point of the screen inside the window, as
    // events sent to it.
    void click(uint32_t window, int x, int y);
    // Asks the window to close, as a window manager's close button does (WM_DELETE_WINDOW).
    void requestClose(uint32_t window);
    // The top-most viewable top-level window over a point of the screen; none over the bare
    // screen.
    std::optional<uint32_t> topWindowAt(int x, int y);
    // The screen's root window.
    uint32_t root();
    // The 32-bit values of a window's property (a window manager's _NET_CLIENT_LIST on the root,
    // _NET_FRAME_EXTENTS on a client); none when it is not set.
    std::vector<uint32_t> values32(uint32_t window, const char* property);
    // The window the keyboard's input goes to; none while it follows the pointer or goes
    // nowhere.
    std::optional<uint32_t> inputFocus();
    // A press and release of the key that types `keysym`, as events sent to the window.
    void pressKey(uint32_t window, uint32_t keysym);
    // How many pixels of the screen show the colour 0xRRGGBB exactly.
    long pixelsOfColour(uint32_t rgb);

private:
    uint32_t atom(const char* name);

    pid_t server_ = -1;
    std::string name_;
    xcb_connection_t* connection_ = nullptr;
};
