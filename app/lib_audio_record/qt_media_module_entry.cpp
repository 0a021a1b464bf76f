/*
 * Builds the Qt Multimedia backend behind the module's exported factory function. The backend
 * makes engines, recorders and video widgets on request and remembers which certificate file
 * GLib's TLS last accepted.
 */
#include <QDebug>

#include "lib_audio_record/media_backend.h"
#include "lib_audio_record/media_tls_trust.h"
#include "lib_audio_record/qt_audio_recorder.h"
#include "lib_audio_record/qt_media_engine.h"
#include "lib_audio_record/qt_video_frame_widget.h"

namespace {

class QtMediaBackend : public MediaBackend {
public:
    std::unique_ptr<MediaEngine> createEngine() override {
        return std::make_unique<QtMediaEngine>();
    }
    bool hasDefaultInput() override { return QtAudioRecorder::hasDefaultInput(); }
    std::unique_ptr<AudioRecorder> createInputRecorder() override {
        // Asked at each call, since a device may be plugged in or removed while the program runs.
        if (!QtAudioRecorder::hasDefaultInput()) {
            return nullptr;
        }
        return std::make_unique<QtAudioRecorder>();
    }
    QWidget* createVideoWidget(Qt::AspectRatioMode fit, QWidget* parent) override {
        return new QtVideoFrameWidget(fit, parent);
    }
    void trustAuthorities(const QString& pemFile) override {
        if (pemFile == trusted_) {
            return;
        }
        const std::string refused = trustGlibTlsAuthorities(pemFile.toStdString());
        if (!refused.empty()) {
            qWarning().noquote() << "The media players keep their certificate authorities:"
                                 << pemFile << QString::fromStdString(refused);
            return;
        }
        // Reached only after the file was accepted, so a refused name is tried again at the next
        // call, while an accepted one is not loaded twice in a row.
        trusted_ = pemFile;
    }

private:
    QString trusted_;  // empty: the system's
};

}  // namespace

// The module's one entry, resolved by MediaModule.
extern "C" __attribute__((visibility("default"))) MediaBackend* create_media_backend() {
    // The caller takes ownership; MediaModule puts the pointer in its unique_ptr.
    return new QtMediaBackend();
}
