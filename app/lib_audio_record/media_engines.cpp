#include "lib_audio_record/media_engines.h"

#include "framework/app_context.h"
#include "http/extra_ca_trust.h"
#include "lib_audio_record/media_module.h"

namespace {

struct MediaModuleSlot {
    // Loaded at the first player or recorder; QLibrary never unloads it.
    std::unique_ptr<MediaModule> module;
};

}  // namespace

MediaBackend& mediaBackend() {
    MediaModuleSlot& slot = AppContext::current("The media module").state<MediaModuleSlot>();
    if (!slot.module) {
        slot.module = std::make_unique<MediaModule>(MediaModule::defaultPath());
    }
    return slot.module->backend();
}

std::unique_ptr<MediaEngine> createMediaEngine() {
    MediaBackend& backend = mediaBackend();
    // GStreamer's https sources check certificates with GLib's TLS, not Qt's: they trust what
    // the program trusts when the engine is made.
    const ExtraCaTrust* trust = ExtraCaTrust::current();
    backend.trustAuthorities(trust ? trust->bundleFile() : QString());
    return backend.createEngine();
}
