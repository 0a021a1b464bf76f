/*
 * Runs an Xvfb server for a test, and watches and drives the windows on it over an xcb connection
 * of its own. The constructor spawns the server, reads the display number from a pipe, connects,
 * and subscribes to changes among the root window's children. waitForMappedWindow() takes map
 * events from that stream, and discardEvents() empties it so that an earlier window is not taken
 * for a new one. Queries wait for a reply that must be freed, while clicks, keys and close
 * requests are events sent straight to one window and then flushed.
 */
#include "virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

using namespace std::chrono_literals;

// Reads one byte at a time, so nothing after the newline is consumed and a later call on the same
// descriptor starts at the next line. The newline is not returned. Running out of time and
// reaching the end of the stream before a newline both throw.
std::string readLine(int fd, std::chrono::milliseconds timeout) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    char c = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd waitFor{fd, POLLIN, 0};
        // Nothing to read (0) and an interrupted poll (-1) are both retried; the 100 ms slice
        // bounds how far the wait can run past the deadline.
        if (poll(&waitFor, 1, 100) <= 0) {
            continue;
        }
        if (read(fd, &c, 1) != 1) {
            break;
        }
        if (c == '\n') {
            return line;
        }
        line += c;
    }
    throw std::runtime_error("no line from a helper program");
}

// The process must be a child of this one, since waitpid also reaps it. It gets 50 looks 100 ms
// apart, about 5 s, to act on SIGTERM.
void stopProcess(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return;
        }
        std::this_thread::sleep_for(100ms);
    }
    // SIGKILL cannot be caught or ignored, so this last wait may block without a limit of its own.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

namespace {

pid_t spawnServer(int displayFd) {
    const std::string fd = std::to_string(displayFd);
    std::vector<std::string> argv = {"/usr/bin/Xvfb", "-displayfd", fd,    "-screen",  "0",
                                     "1280x800x24",   "-nolisten",  "tcp", "-noreset", "-br"};
    // These pointers lead into the strings of argv, which must stay alive and unresized until
    // posix_spawn has returned.
    std::vector<char*> args;
    for (std::string& arg : argv) {
        args.push_back(arg.data());
    }
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawn returns the error number itself instead of setting errno, hence strerror(failed)
    // below.
    const int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        throw std::runtime_error(std::string("cannot start Xvfb: ") + std::strerror(failed));
    }
    return pid;
}

xcb_window_t rootOf(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    server_ = spawnServer(fds[1]);
    // The server holds its own copy of the write end. With this one closed, a server that dies
    // early ends the stream, and readLine() throws at once instead of sitting out the 10 s.
    close(fds[1]);
    try {
        // Appended, not `":" + line`: GCC 12 at -O3 takes that for an overlapping copy.
        name_ = std::string(":").append(readLine(fds[0], 10s));
    } catch (...) {
        // The destructor does not run when a constructor throws, so the server has to be stopped
        // by hand here and on the failed connection below.
        close(fds[0]);
        stopProcess(server_);
        throw;
    }
    close(fds[0]);
    connection_ = xcb_connect(name_.c_str(), nullptr);
    // xcb_connect returns a connection object even on failure, so the error is asked for
    // separately and the object still has to be released with xcb_disconnect.
    if (xcb_connection_has_error(connection_)) {
        xcb_disconnect(connection_);
        stopProcess(server_);
        throw std::runtime_error("cannot connect to Xvfb on " + name_);
    }
    // On the root window this mask reports the mapping of its direct children, which are the
    // top-level windows.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, rootOf(connection_), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
}

VirtualDisplay::~VirtualDisplay() {
    xcb_disconnect(connection_);
    stopProcess(server_);
}

void VirtualDisplay::discardEvents() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        free(event);
    }
}

// The time returned is when the event was read here, not when the server mapped the window. The
// first map event ends the call, and later ones stay queued for the next.
std::optional<VirtualDisplay::MappedWindow> VirtualDisplay::waitForMappedWindow(
    std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        // The queue is drained before polling because xcb may already have read events off the
        // socket, and poll would not report those.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            std::optional<MappedWindow> mapped;
            // The top bit marks an event sent by another client, so it is masked off: 0x93 becomes
            // 0x13, which is 19, XCB_MAP_NOTIFY.
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                mapped = MappedWindow{Clock::now(),
                                      reinterpret_cast<xcb_map_notify_event_t*>(event)->window};
            }
            free(event);
            if (mapped) {
                return mapped;
            }
        }
        if (xcb_connection_has_error(connection_)) {
            return std::nullopt;
        }
        pollfd waitFor{xcb_get_file_descriptor(connection_), POLLIN, 0};
        poll(&waitFor, 1, 50);
    }
    return std::nullopt;
}

// Looks at one row of pixels at half the window's height, row 400 of 800, until a byte in it is
// not zero. A window whose middle row is wholly black therefore counts as not painted. The size is
// asked for anew on each look, so a resize is followed.
std::optional<VirtualDisplay::Clock::time_point> VirtualDisplay::waitForPaintedWindow(
    uint32_t window, std::chrono::milliseconds timeout,
    const std::function<void()>& beforeEachLook) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
        if (!geometry) {
            return std::nullopt;
        }
        const uint16_t width = geometry->width;
        const int16_t middle = static_cast<int16_t>(geometry->height / 2);
        free(geometry);
        // Taken before the callback and the image request, so the time returned does not include
        // what the look itself costs.
        const auto lookedAt = Clock::now();
        if (beforeEachLook) {
            beforeEachLook();
        }
        // A window not yet drawn shows the screen behind it, which is black.
        xcb_get_image_reply_t* row =
            xcb_get_image_reply(connection_,
                                xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0,
                                              middle, width, 1, 0x00ffffff),
                                nullptr);
        // The server refuses an image of a window that is not viewable; that leaves row null and
        // the loop tries again.
        if (row) {
            const uint8_t* bytes = xcb_get_image_data(row);
            const bool drawn = std::any_of(bytes, bytes + xcb_get_image_data_length(row),
                                           [](uint8_t byte) { return byte != 0; });
            free(row);
            if (drawn) {
                return lookedAt;
            }
        }
        std::this_thread::sleep_for(1ms);
    }
    return std::nullopt;
}

// The point is given in root coordinates and also translated into the window's own: with the
// window at (100, 50), a click at (130, 70) arrives as (30, 20). The events go directly to the
// window, so the real pointer does not move.
void VirtualDisplay::click(uint32_t window, int x, int y) {
    const xcb_window_t root = rootOf(connection_);
    xcb_translate_coordinates_reply_t* inWindow = xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, root, window, x, y), nullptr);
    if (!inWindow) {
        throw std::runtime_error("the window to click is gone");
    }
    // An event's state tells which buttons were down just before it, so the press carries none and
    // the release carries button 1.
    const struct {
        uint8_t type;
        uint32_t mask;
        uint16_t state;
    } steps[] = {{XCB_MOTION_NOTIFY, XCB_EVENT_MASK_POINTER_MOTION, 0},
                 {XCB_BUTTON_PRESS, XCB_EVENT_MASK_BUTTON_PRESS, 0},
                 {XCB_BUTTON_RELEASE, XCB_EVENT_MASK_BUTTON_RELEASE, XCB_BUTTON_MASK_1}};
    for (const auto& step : steps) {
        // Motion, press and release events share this layout.
        xcb_button_press_event_t event{};
        event.response_type = step.type;
        event.detail = step.type == XCB_MOTION_NOTIFY ? 0 : XCB_BUTTON_INDEX_1;
        event.time = XCB_CURRENT_TIME;
        event.root = root;
        event.event = window;
        event.root_x = static_cast<int16_t>(x);
        event.root_y = static_cast<int16_t>(y);
        event.event_x = inWindow->dst_x;
        event.event_y = inWindow->dst_y;
        event.state = step.state;
        event.same_screen = 1;
        xcb_send_event(connection_, false, window, step.mask,
                       reinterpret_cast<const char*>(&event));
    }
    free(inWindow);
    xcb_flush(connection_);
}

// Creates the atom when the name is not known yet, because only-if-exists is 0. A failed request
// gives XCB_ATOM_NONE.
uint32_t VirtualDisplay::atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
    return value;
}

uint32_t VirtualDisplay::root() {
    return rootOf(connection_);
}

// Reads at most 1024 values. A property that is missing or not in 32-bit format gives an empty
// vector.
std::vector<uint32_t> VirtualDisplay::values32(uint32_t window, const char* property) {
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection_,
                               xcb_get_property(connection_, 0, window, atom(property),
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                               nullptr);
    std::vector<uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* first = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        // The length is in bytes: 12 bytes make 3 values.
        values.assign(first, first + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return values;
}

// Asks the window's program to close it and returns without waiting, so the window may still be
// there afterwards. With an empty event mask the server delivers the message to the client that
// created the window.
void VirtualDisplay::requestClose(uint32_t window) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection_, false, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection_);
}

std::optional<uint32_t> VirtualDisplay::topWindowAt(int x, int y) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(
        connection_, xcb_query_tree(connection_, rootOf(connection_)), nullptr);
    if (!tree) {
        return std::nullopt;
    }
    const xcb_window_t* children = xcb_query_tree_children(tree);
    std::optional<uint32_t> found;
    // The children come bottom to top.
    for (int index = xcb_query_tree_children_length(tree) - 1; index >= 0 && !found; --index) {
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, children[index]), nullptr);
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(
            connection_, xcb_get_geometry(connection_, children[index]), nullptr);
        // Either reply is null if the window vanished after the tree was read, and the search then
        // moves on to the one below. The right and bottom edges are exclusive: x 100 with width
        // 200 covers 100 to 299.
        if (attributes && geometry && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
            x >= geometry->x && y >= geometry->y && x < geometry->x + geometry->width &&
            y < geometry->y + geometry->height) {
            found = children[index];
        }
        free(attributes);
        free(geometry);
    }
    free(tree);
    return found;
}

std::optional<uint32_t> VirtualDisplay::inputFocus() {
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
    std::optional<uint32_t> focus;
    // No focus, focus that follows the pointer, and focus on the root all count as no window
    // having it.
    if (reply && reply->focus != XCB_NONE && reply->focus != XCB_INPUT_FOCUS_POINTER_ROOT &&
        reply->focus != rootOf(connection_)) {
        focus = reply->focus;
    }
    free(reply);
    return focus;
}

void VirtualDisplay::pressKey(uint32_t window, uint32_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const uint8_t count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
        connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, count), nullptr);
    if (!mapping) {
        throw std::runtime_error("the display gives no keyboard mapping");
    }
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
    const int perKeycode = mapping->keysyms_per_keycode;
    const int length = xcb_get_keyboard_mapping_keysyms_length(mapping);
    // The table holds perKeycode entries for each keycode in turn. With 7 per keycode and a lowest
    // keycode of 8, index 205 gives 205 / 7 = 29, so keycode 37.
    const xcb_keysym_t* found = std::find(keysyms, keysyms + length, keysym);
    const bool mapped = found != keysyms + length;
    const auto keycode =
        static_cast<xcb_keycode_t>(setup->min_keycode + (found - keysyms) / perKeycode);
    // The table's pointers are invalid from here on, which is why mapped and keycode are worked
    // out first.
    free(mapping);
    if (!mapped) {
        throw std::runtime_error("no key types the keysym");
    }
    const xcb_window_t root = rootOf(connection_);
    for (const auto& [type, mask] : {std::pair{XCB_KEY_PRESS, XCB_EVENT_MASK_KEY_PRESS},
                                     std::pair{XCB_KEY_RELEASE, XCB_EVENT_MASK_KEY_RELEASE}}) {
        // Press and release events share this layout.
        xcb_key_press_event_t event{};
        event.response_type = type;
        event.detail = keycode;
        event.time = XCB_CURRENT_TIME;
        event.root = root;
        event.event = window;
        event.same_screen = 1;
        xcb_send_event(connection_, false, window, mask, reinterpret_cast<const char*>(&event));
    }
    xcb_flush(connection_);
}

// Takes the colour as 0xRRGGBB and ignores its top byte. The whole first screen is read, so
// whatever covers a window is counted in its place.
long VirtualDisplay::pixelsOfColour(uint32_t rgb) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0,
                      screen->width_in_pixels, screen->height_in_pixels, ~0u),
        nullptr);
    if (!image) {
        throw std::runtime_error("the screen gives no image");
    }
    // A 24-bit screen keeps each pixel in 32 bits, blue first.
    const uint8_t* data = xcb_get_image_data(image);
    const int length = xcb_get_image_data_length(image);
    long matching = 0;
    for (int at = 0; at + 3 < length; at += 4) {
        // Bytes 33 22 11 in hex make 0x112233; the fourth byte of each pixel is left out of the
        // comparison.
        const uint32_t pixel = data[at] | (data[at + 1] << 8) | (data[at + 2] << 16);
        matching += pixel == (rgb & 0xffffff);
    }
    free(image);
    return matching;
}
