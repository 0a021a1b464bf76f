#pragma once

#include <memory>
#include <optional>
#include <stdexcept>

#include <QCoroTask>
#include <QObject>
#include <QString>

#include "codec/encodable_value.h"

class SpUtil;

namespace runtime {
class BinaryMessenger;
class MethodChannel;
}  // namespace runtime

enum class AppState { foreground, background };
enum class DarkModeState { light, dark };

// "AppState.foreground", "DarkModeState.dark".
QString appStateText(AppState state);
QString darkModeStateText(DarkModeState state);

// A base-library call that native code refused or does not handle.
class LibBaseChannelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The base library's bridge to native code: "lib_base" for the start calls, the event channels
// "lib_base_app_state" and "lib_base_dark_mode" for the two streams. No native side handles them
// on this desktop, so the calls fail and the streams stay silent; callers keep their defaults.
class MethodChannelLibBase : public QObject {
    Q_OBJECT

public:
    explicit MethodChannelLibBase(runtime::BinaryMessenger& messenger, QObject* parent = nullptr);
    ~MethodChannelLibBase() override;

    // Throw LibBaseChannelError when native code answers with an error or not at all.
    QCoro::Task<void> startDarkModeListening();
    QCoro::Task<void> startAppStateListening();

    // The two streams, started at the first request and kept: their signals below carry the
    // events. Asking again changes nothing.
    void darkModeStream();
    void appStateStream();

    // One event of each stream; a dark-mode event that is no map, or whose "isDarkMode" is no
    // truth value, is an error of the stream (none).
    static std::optional<DarkModeState> darkModeFromEvent(const runtime::EncodableValue& event);
    static std::optional<AppState> appStateFromEvent(const runtime::EncodableValue& event);

signals:
    void darkModeChanged(DarkModeState state);
    void appStateChanged(AppState state);
    void streamError(const QString& channel, const QString& message);

private:
    QCoro::Task<void> invokeStart(const char* method);
    void listen(const char* channel, bool& started);

    runtime::BinaryMessenger& messenger_;
    std::unique_ptr<runtime::MethodChannel> channel_;
    bool darkModeStarted_ = false;
    bool appStateStarted_ = false;
};

// The application as a whole.
class App {
public:
    // Whether the start page classed this device as a tablet ("isPad"; false before).
    static bool isPad(const SpUtil& preferences);
};
