#pragma once

#include <QString>
#include <memory>

#include "lib_audio_record/media_backend.h"
#include "platform/data_module.h"

// Qt Multimedia lives in a module of its own, loaded with the first player, recorder or question
// about the input device: start-up maps none of Qt Multimedia, PulseAudio or their codecs.
class MediaModule {
public:
    explicit MediaModule(QString path);
    ~MediaModule();

    // The program's module, in data/ beside the library that holds this loader.
    static QString defaultPath();

    // The module's backend; when the module cannot be loaded, one whose engines fail every load
    // with the reason, with no input device and video widgets that stay blank.
    MediaBackend& backend();

private:
    runtime::DataModule module_;
    std::unique_ptr<MediaBackend> backend_;
};
