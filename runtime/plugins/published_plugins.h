#pragma once

namespace runtime {

class PluginRegistrar;

namespace plugins {

inline constexpr char kAudioPlayerPlugin[] = "AudioPlayerPlugin";
inline constexpr char kFramelessWindowPlugin[] = "FramelessWindowPlugin";
inline constexpr char kCharsetConverterPlugin[] = "CharsetConverterPlugin";
inline constexpr char kConnectivityPlugin[] = "ConnectivityPlugin";
inline constexpr char kMultiWindowPlugin[] = "MultiWindowPlugin";
inline constexpr char kFileSelectorPlugin[] = "FileSelectorPlugin";
inline constexpr char kVideoPlayerPlugin[] = "VideoPlayerPlugin";
inline constexpr char kSoundPlayerPlugin[] = "SoundPlayerPlugin";
inline constexpr char kPermissionsPlugin[] = "PermissionsPlugin";
inline constexpr char kAudioRecorderPlugin[] = "AudioRecorderPlugin";
inline constexpr char kScreenRetrieverPlugin[] = "ScreenRetrieverPlugin";
inline constexpr char kWebViewPlugin[] = "WebViewPlugin";
inline constexpr char kWindowManagerPlugin[] = "WindowManagerPlugin";

// These register their services on the registrar's engine.
void registerFramelessWindow(PluginRegistrar& registrar);  // FramelessWindow
void registerMultiWindow(PluginRegistrar& registrar);      // MultiWindow for the engine's project
void registerScreenRetriever(PluginRegistrar& registrar);  // ScreenRetriever
void registerWindowManager(PluginRegistrar& registrar);    // WindowManager

// Registered by name only; their services come with later work.
void registerAudioPlayer(PluginRegistrar& registrar);
void registerSoundPlayer(PluginRegistrar& registrar);
void registerCharsetConverter(PluginRegistrar& registrar);
void registerConnectivity(PluginRegistrar& registrar);
void registerFileSelector(PluginRegistrar& registrar);
void registerVideoPlayer(PluginRegistrar& registrar);
void registerPermissions(PluginRegistrar& registrar);
void registerAudioRecorder(PluginRegistrar& registrar);
void registerWebView(PluginRegistrar& registrar);

}  // namespace plugins
}  // namespace runtime
