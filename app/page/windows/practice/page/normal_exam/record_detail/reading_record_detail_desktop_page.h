#pragma once

#include <memory>

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include "base/desktop_base_page_state_fit.h"
#include "lib_audio_record/media_engine.h"
#include "lib_audio_record/media_scheduler.h"
#include "page/windows/practice/reading_record_detail_desktop_page_builder.h"

#include <QLabel>
#include <QSlider>

struct NormalExamServices;

// One saved free reading played back beside its passage: the title, the passage without
// pinyin, and a play button with a position slider and the total length. The recording comes
// from its local file when that is still there, else from its uploaded copy; nothing plays until
// the learner taps play.
class ReadingRecordDetailDesktopPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    explicit ReadingRecordDetailDesktopPage(
        ReadingRecordDetailDesktopPageArgs args, const NormalExamServices& services,
        MediaEnvironment environment = MediaEnvironment::system(), QWidget* parent = nullptr);
    ~ReadingRecordDetailDesktopPage() override;

    // The recording's two places.
    QString localAudioPath() const;
    QString networkAudioUrl() const;
    // "mm:ss" of a length in milliseconds.
    static QString formatLength(qint64 ms);

    void _togglePlayback();

    // The views and the player, for tests.
    MediaEngine& player() const { return *_player; }
    QWidget* playButton() const { return playButton_; }
    QSlider* slider() const { return slider_; }
    QString totalText() const;
    QString titleText() const { return title_; }

protected:
    QWidget* buildUI() override;
    bool isScrollable() const override { return false; }

private:
    QCoro::Task<void> _loadAudio();
    QWidget* _audioPlayer();
    // The slider and the length text from the player's figures.
    void updateAudioRow();

    const NormalExamServices& services_;
    ReadingRecordDetailDesktopPageArgs args_;
    std::unique_ptr<MediaEngine> _player;
    QString title_;
    QPointer<QWidget> playButton_;
    QPointer<QWidget> playFace_;
    QPointer<QSlider> slider_;
    QPointer<QLabel> total_;
};
