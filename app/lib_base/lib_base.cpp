/*
 * Connects the application to its platform side over binary message channels. Two awaitable calls
 * ask the platform to start reporting, while two separate stream methods install a message handler
 * and send "listen" on the stream's own channel. Incoming envelopes are decoded, turned into a
 * dark-mode or app state and emitted as signals, with undecodable ones reported through
 * streamError. Each stream has a started flag, which prevents a second subscription and tells the
 * destructor which handlers to remove.
 */
#include "lib_base/lib_base.h"

#include <QPointer>

#include "channel/binary_messenger.h"
#include "channel/method_channel.h"
#include "codec/standard_codec.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "utils/clog.h"

namespace {

constexpr char kLibBaseChannel[] = "lib_base";
constexpr char kAppStateChannel[] = "lib_base_app_state";
constexpr char kDarkModeChannel[] = "lib_base_dark_mode";

// Meant for responses that did not succeed. The unimplemented case is handled first because the
// rest reads the error; a code "E1" without a message gives "E1: ".
QString libBaseResponseText(const runtime::MethodResponse& response) {
    if (response.isNotImplemented()) {
        return QStringLiteral("MissingPluginException: no handler");
    }
    return QString::fromStdString(response.error.code + ": " +
                                  response.error.message.value_or(std::string()));
}

}  // namespace

QString appStateText(AppState state) {
    return state == AppState::foreground ? QStringLiteral("AppState.foreground")
                                         : QStringLiteral("AppState.background");
}

QString darkModeStateText(DarkModeState state) {
    return state == DarkModeState::dark ? QStringLiteral("DarkModeState.dark")
                                        : QStringLiteral("DarkModeState.light");
}

MethodChannelLibBase::MethodChannelLibBase(runtime::BinaryMessenger& messenger, QObject* parent)
    : QObject(parent),
      messenger_(messenger),
      channel_(std::make_unique<runtime::MethodChannel>(messenger, kLibBaseChannel)) {}

MethodChannelLibBase::~MethodChannelLibBase() {
    // Only handlers this object installed are cleared, so a channel it never listened on is left
    // alone.
    if (darkModeStarted_) {
        messenger_.setMessageHandler(kDarkModeChannel, {});
    }
    if (appStateStarted_) {
        messenger_.setMessageHandler(kAppStateChannel, {});
    }
}

QCoro::Task<void> MethodChannelLibBase::startDarkModeListening() {
    return invokeStart("startDarkModeListening");
}

QCoro::Task<void> MethodChannelLibBase::startAppStateListening() {
    return invokeStart("startAppStateListening");
}

QCoro::Task<void> MethodChannelLibBase::invokeStart(const char* method) {
    const runtime::MethodResponse response = co_await channel_->invoke(method);
    // Both an error and an unimplemented method surface as an exception to whoever awaits the
    // call.
    if (!response.isSuccess()) {
        throw LibBaseChannelError(libBaseResponseText(response).toStdString());
    }
}

void MethodChannelLibBase::darkModeStream() {
    listen(kDarkModeChannel, darkModeStarted_);
}

void MethodChannelLibBase::appStateStream() {
    listen(kAppStateChannel, appStateStarted_);
}

// Events arrive as success envelopes on the stream's channel once "listen" was accepted.
void MethodChannelLibBase::listen(const char* channel, bool& started) {
    if (started) {
        return;
    }
    started = true;
    // Compares the text, not the pointers. The handler keeps the raw channel pointer as well, so
    // the name must outlive it, as the constants above do.
    const bool darkMode = std::string_view(channel) == kDarkModeChannel;
    const QPointer<MethodChannelLibBase> self(this);
    // The handler goes in before "listen" is sent, so that no early event finds the channel
    // without one.
    messenger_.setMessageHandler(channel, [self, darkMode, channel](runtime::ByteBuffer message,
                                                                    runtime::BinaryReply reply) {
        // The sender gets its empty reply first, whether or not this object still exists or the
        // event can be read.
        if (reply) {
            reply({});
        }
        if (!self) {
            return;
        }
        try {
            const runtime::MethodResponse event =
                runtime::StandardMethodCodec::decodeEnvelope(message);
            if (!event.isSuccess()) {
                emit self->streamError(QString::fromLatin1(channel), libBaseResponseText(event));
            } else if (darkMode) {
                // An unreadable dark-mode event is reported as an error, whereas an unreadable
                // app-state event below is dropped silently.
                if (const auto state = darkModeFromEvent(event.value)) {
                    emit self->darkModeChanged(*state);
                } else {
                    emit self->streamError(QString::fromLatin1(channel),
                                           QStringLiteral("malformed dark-mode event"));
                }
            } else if (const auto state = appStateFromEvent(event.value)) {
                emit self->appStateChanged(*state);
            }
        } catch (const runtime::CodecError& error) {
            emit self->streamError(QString::fromLatin1(channel), QString::fromUtf8(error.what()));
        }
    });
    runtime::MethodChannel(messenger_, channel)
        .invokeMethod("listen", {}, [self, channel](runtime::MethodResponse response) {
            // A refused "listen" is only logged; it raises no streamError.
            if (self && !response.isSuccess()) {
                clog(QString::fromLatin1(channel) + QStringLiteral(" stream not available: ") +
                     libBaseResponseText(response));
            }
        });
}

std::optional<DarkModeState> MethodChannelLibBase::darkModeFromEvent(
    const runtime::EncodableValue& event) {
    if (!event.getIf<runtime::EncodableMap>()) {
        return std::nullopt;
    }
    const runtime::EncodableValue* type = event.find("type");
    const auto* typeText = type ? type->getIf<std::string>() : nullptr;
    // A map of another type, or with none, counts as light. Only a non-map, or a "darkModeChange"
    // whose isDarkMode is absent or not a bool, yields no state.
    if (!typeText || *typeText != "darkModeChange") {
        return DarkModeState::light;
    }
    const runtime::EncodableValue* isDark = event.find("isDarkMode");
    const auto* flag = isDark ? isDark->getIf<bool>() : nullptr;
    if (!flag) {
        return std::nullopt;
    }
    return *flag ? DarkModeState::dark : DarkModeState::light;
}

std::optional<AppState> MethodChannelLibBase::appStateFromEvent(
    const runtime::EncodableValue& event) {
    const auto* text = event.getIf<std::string>();
    if (!text) {
        return std::nullopt;
    }
    // Any text other than "foreground" counts as background; only a value that is not a string
    // yields no state.
    return *text == "foreground" ? AppState::foreground : AppState::background;
}

bool App::isPad(const SpUtil& preferences) {
    try {
        return preferences.getBool(PreferenceKeys::isPad, false);
    } catch (const PreferenceKindError&) {
        // A PreferenceKindError gives the same answer as the default passed above, so callers need
        // not handle it.
        return false;
    }
}
