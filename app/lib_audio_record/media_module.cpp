/*
 * Loads the media backend from its module on first use and supplies a substitute when that fails.
 * backend() resolves the module's factory, keeps the backend it returns and hands out the same
 * object from then on. If the factory cannot be resolved, the substitute backend passes the
 * module's error text to the engines it makes, so the failure surfaces when a player loads its
 * first source.
 */
#include "lib_audio_record/media_module.h"

#include <QDebug>
#include <QWidget>

namespace {

// Must match the name the module exports; C linkage there keeps it unmangled, so it can be looked
// up as written.
constexpr char kFactorySymbol[] = "create_media_backend";

// Stands in for the engine when the media module is missing or broken: every load fails with the
// reason, which the players report as they report a source that cannot be loaded.
class UnavailableMediaEngine : public MediaEngine {
public:
    explicit UnavailableMediaEngine(QString reason) : reason_(std::move(reason)) {}

    QCoro::Task<> load(MediaSource) override {
        throw MediaEngineError(reason_);
        // Not reached, but it makes this a coroutine: the exception is stored in the task and
        // comes out at the caller's co_await, not at the call itself.
        co_return;
    }
    void clearSource() override {}
    void play() override {}
    void pause() override {}
    void stop() override {}
    void seek(qint64) override {}
    void setRate(double) override {}
    void setVideoOutput(QObject*) override {}
    void setVolume(double) override {}
    void setLooping(bool) override {}

    MediaPlaybackState playbackState() const override { return MediaPlaybackState::stopped; }
    MediaProcessingState processingState() const override { return MediaProcessingState::idle; }
    qint64 positionMs() const override { return 0; }
    qint64 durationMs() const override { return 0; }
    QSize frameSize() const override { return QSize(); }
    double rate() const override { return 1.0; }
    std::optional<MediaSource> source() const override { return std::nullopt; }

private:
    QString reason_;
};

class UnavailableMediaBackend : public MediaBackend {
public:
    explicit UnavailableMediaBackend(QString reason) : reason_(std::move(reason)) {}

    std::unique_ptr<MediaEngine> createEngine() override {
        return std::make_unique<UnavailableMediaEngine>(reason_);
    }
    bool hasDefaultInput() override { return false; }
    // Null agrees with hasDefaultInput(), which reports no device.
    std::unique_ptr<AudioRecorder> createInputRecorder() override { return nullptr; }
    QWidget* createVideoWidget(Qt::AspectRatioMode, QWidget* parent) override {
        return new QWidget(parent);
    }
    void trustAuthorities(const QString&) override {}

private:
    QString reason_;
};

}  // namespace

MediaModule::MediaModule(QString path) : module_(std::move(path), QStringLiteral("media")) {}

// backend_ is declared after module_ and so is destroyed first, before the module its code may
// come from.
MediaModule::~MediaModule() = default;

// The address of this very function tells which loaded library to look beside.
QString MediaModule::defaultPath() {
    return runtime::DataModule::pathBeside(reinterpret_cast<void*>(&MediaModule::defaultPath),
                                           QStringLiteral(SONARA_MEDIA_MODULE));
}

// A failure is kept too: the substitute fills backend_, so this object does not try the module
// again.
MediaBackend& MediaModule::backend() {
    if (!backend_) {
        using BackendFactory = MediaBackend* (*)();
        const auto factory = reinterpret_cast<BackendFactory>(module_.resolve(kFactorySymbol));
        if (factory) {
            backend_.reset(factory());
        } else {
            qWarning().noquote() << module_.error();
            backend_ = std::make_unique<UnavailableMediaBackend>(module_.error());
        }
    }
    return *backend_;
}
