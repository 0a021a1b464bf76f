#include <gtest/gtest.h>

#include <QCoroTask>
#include <QFile>
#include <QString>
#include <QWidget>
#include <memory>

#include "lib_audio_record/media_engines.h"
#include "lib_audio_record/media_module.h"

// Qt Multimedia comes with the first player or recorder, not with the application's code.
namespace {

bool qtMultimediaMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

// Taken before any test runs, whatever the order.
const bool kQtMultimediaMappedAtStart = qtMultimediaMapped();

QCoro::Task<QString> loadErrorOf(MediaEngine& engine, MediaSource source) {
    try {
        co_await engine.load(std::move(source));
        co_return QString();
    } catch (const MediaEngineError& error) {
        co_return QString::fromUtf8(error.what());
    }
}

QString loadError(MediaEngine& engine, const QString& path) {
    return QCoro::waitFor(loadErrorOf(engine, MediaSource{MediaSource::Kind::file, path}));
}

TEST(MediaModuleTest, QtMultimediaIsLoadedWithTheFirstEngineOnly) {
    EXPECT_FALSE(kQtMultimediaMappedAtStart);
    const std::unique_ptr<MediaEngine> engine = createMediaEngine();
    EXPECT_TRUE(qtMultimediaMapped());
}

TEST(MediaModuleTest, AMissingModuleFailsEveryLoadWithTheReasonAndHasNoInput) {
    MediaModule module(QStringLiteral("/nonexistent/libqt_media.so"));
    MediaBackend& backend = module.backend();
    const std::unique_ptr<MediaEngine> engine = backend.createEngine();
    const QString error = loadError(*engine, QStringLiteral("/nonexistent/clip.wav"));
    EXPECT_TRUE(error.startsWith("the media module cannot be loaded")) << error.toStdString();
    EXPECT_FALSE(engine->isPlaying());
    EXPECT_FALSE(backend.hasDefaultInput());
    EXPECT_EQ(backend.createInputRecorder(), nullptr);
    // Video boxes stay blank instead of failing their page.
    QWidget page;
    const QWidget* video = backend.createVideoWidget(Qt::KeepAspectRatio, &page);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->parentWidget(), &page);
    // Asked again, the same backend answers without trying to load anything else.
    EXPECT_EQ(&module.backend(), &backend);
    EXPECT_EQ(loadError(*backend.createEngine(), QStringLiteral("/x.wav")), error);
}

}  // namespace
