#pragma once

#include <cstdint>

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "lib_audio_record/media_scheduler.h"
#include "lib_base/widgets/decorated_box.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "widget/audio_player/mic_audio_player.h"
#include "widget/text/article_widget.h"

class QVBoxLayout;
class TaskSet;

// The card of the current sentence at the bottom of the follow-reading panel: the sentence in a
// frame that lights up during follow reading and, after an evaluation, coloured by the result,
// with a note on the colours, the teacher's demo and the learner's own recording. It reports its
// height to the reading state after each build.
class ArticleSentenceWidget : public QWidget {
    Q_OBJECT
public:
    // `media` plays the learner's recording.
    explicit ArticleSentenceWidget(TaskSet& tasks,
                                   MediaEnvironment media = MediaEnvironment::system(),
                                   QWidget* parent = nullptr);
    ~ArticleSentenceWidget() override;

    // The own recording plays, or stops and goes back to its start; the teacher's demo stops
    // first. Nothing without the follow-done row.
    QCoro::Task<void> playTestVoice();

    // The views of the current build, for tests; null while not shown.
    ArticleWidget* sentence() const { return sentence_; }
    DecoratedBox* frame() const { return frame_; }
    QWidget* note() const { return note_; }
    QWidget* teacherItem() const { return teacherItem_; }
    QWidget* myVoiceItem() const { return myVoiceItem_; }
    MicAudioPlayer* myAudio() const { return myAudio_; }
    // Shown while the teacher's demo plays.
    QWidget* playingIcon() const { return playingIcon_; }

private:
    void onStateChanged(const ArticleReadingModel& previous, const ArticleReadingModel& next);
    void rebuild();
    void reportHeight();
    QWidget* buildFollowDoneBottomWidget();
    QWidget* buildItem();
    void rebuildBlueIcon();
    QWidget* buildMyVoiceItem();
    QCoro::Task<void> playStandard();

    TaskSet& tasks_;
    ArticleReadingProvider& reading_;
    MediaEnvironment media_;
    int64_t listener_ = 0;
    // A new recording came since the player was made.
    bool recordingChanged_ = true;

    QVBoxLayout* layout_;
    QPointer<QWidget> content_;
    QPointer<ArticleWidget> sentence_;
    QPointer<DecoratedBox> frame_;
    QPointer<QWidget> note_;
    QPointer<QWidget> teacherItem_;
    QVBoxLayout* iconHolder_ = nullptr;
    QPointer<QWidget> playingIcon_;
    QPointer<QWidget> stillIcon_;
    QPointer<QWidget> myVoiceItem_;
    QPointer<MicAudioPlayer> myAudio_;
};
