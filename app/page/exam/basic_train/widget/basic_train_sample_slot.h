#pragma once

#include <optional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "lib_audio_record/media_scheduler.h"

class BasicTrainAudioPlayer;
class BasicTrainTestProvider;
class QVBoxLayout;

// Where a basic-training page plays the group's model audio: a player made anew for every new
// reading, greyed and without taps while it may not play, and starting by itself only when the
// page lets it.
class BasicTrainSampleSlot : public QWidget {
    Q_OBJECT
public:
    // `newPlayerForNewPath`: a new path alone makes a new player too, not only a new key.
    BasicTrainSampleSlot(MediaEnvironment media, bool newPlayerForNewPath,
                         QWidget* parent = nullptr);

    // Shows the reading `key` of `path`; `enabled` takes taps, `autoPlay` lets it start.
    void follow(int key, const QString& path, bool enabled, bool autoPlay);
    // The run pauses the player when its button is pressed and rewinds it when a recording
    // starts.
    void attachTo(BasicTrainTestProvider& provider);

    // Null before the first reading is shown.
    BasicTrainAudioPlayer* player() const { return player_; }
    bool isPlayerEnabled() const;
    // `suppressAutoPlay` also keeps a loading player from starting.
    void pause(bool suppressAutoPlay);
    void play();
    void rewind();

private:
    MediaEnvironment media_;
    bool newPlayerForNewPath_;
    QVBoxLayout* layout_ = nullptr;
    QPointer<QWidget> box_;
    QPointer<BasicTrainAudioPlayer> player_;
    std::optional<int> key_;
    QString path_;
};
