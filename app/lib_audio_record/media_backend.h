#pragma once

#include <memory>

#include <QString>
#include <Qt>

#include "lib_audio_record/audio_recorder.h"
#include "lib_audio_record/media_engine.h"

class QWidget;

// What the program plays, records and shows video with; Qt Multimedia's lives in the media
// module (MediaModule).
class MediaBackend {
public:
    virtual ~MediaBackend();

    virtual std::unique_ptr<MediaEngine> createEngine() = 0;
    // Whether the system has a default input device.
    virtual bool hasDefaultInput() = 0;
    // A recorder of the default input device; null when there is none.
    virtual std::unique_ptr<AudioRecorder> createInputRecorder() = 0;
    // A widget that shows the frames of an engine it is set on as video output.
    virtual QWidget* createVideoWidget(Qt::AspectRatioMode fit, QWidget* parent) = 0;
    // Network sources of the engines trust the authorities of the PEM file `pemFile` in place of
    // the system's; an empty name gives the system's back.
    virtual void trustAuthorities(const QString& pemFile) = 0;
};
