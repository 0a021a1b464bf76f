#pragma once

#include <array>
#include <cstdint>

#include <QPointer>
#include <QString>

#include "base/base_audio_player_state.h"

class QLabel;
class MachineResultProvider;
class QVBoxLayout;
class TaskSet;

// One of the six rows of the teacher demonstration: a teacher's model reading (positions 0-2:
// single syllables, multi-syllable words, passage) or the learner's own (3-5, same order).
// While it plays it shows the remaining whole seconds of its play window.
class TeacherDemoAudioPlayer : public BaseAudioPlayer {
    Q_OBJECT
public:
    ~TeacherDemoAudioPlayer() override;

    int index() const { return index_; }
    QString label() const;
    bool showsSeconds() const { return showSeconds_; }
    QString secondsText() const { return secondsText_; }
    // A tap on the row: pauses it while playing, else plays it and pauses the others.
    void tap();

protected:
    TeacherDemoAudioPlayer(int index, const QString& audioUrl, MediaEnvironment environment,
                           QWidget* parent);

    void onAudioDurationChanged(qint64 durationMs) override;
    void onAudioPositionChanged(qint64 positionMs) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setSecondsText(QString text);
    void refresh();

    int index_;
    QString secondsText_ = QStringLiteral("0");
    bool showSeconds_ = false;
    QLabel* label_;
};

// The teacher's reading of a section; no limit on its length.
class TeacherAudioPlayer : public TeacherDemoAudioPlayer {
    Q_OBJECT
public:
    TeacherAudioPlayer(int index, const QString& audioUrl,
                       MediaEnvironment environment = MediaEnvironment::system(),
                       QWidget* parent = nullptr);
};

// The learner's recording of a section, played for its first 10 s at most.
class MyAudioPlayer : public TeacherDemoAudioPlayer {
    Q_OBJECT
public:
    static constexpr qint64 kPlayWindowMs = 10000;

    MyAudioPlayer(int index, const QString& audioUrl,
                  MediaEnvironment environment = MediaEnvironment::system(),
                  QWidget* parent = nullptr);
};

// The six players of the demonstration by position, shared by the sheet and the dialog for the
// whole process; a position is empty while no player of it is shown.
std::array<QPointer<TeacherDemoAudioPlayer>, 6>& machineResultTeacherDemoAudioKey();

// The six rows for the paper of the mock-exam result, rebuilt whenever that result changes.
class TeacherDemoList : public QWidget {
    Q_OBJECT
public:
    explicit TeacherDemoList(MediaEnvironment environment = MediaEnvironment::system(),
                             QWidget* parent = nullptr);
    ~TeacherDemoList() override;

    TeacherDemoAudioPlayer* row(int index) const;

private:
    void build();

    MediaEnvironment environment_;
    MachineResultProvider& result_;
    int64_t listener_ = 0;
    QVBoxLayout* rows_;
};

namespace bottom_teacher_demo_sheet {
// Plays the player at `index` and pauses the other mounted ones; `tasks` owns both.
void playControl(int index, TaskSet& tasks);
}  // namespace bottom_teacher_demo_sheet

// The mobile result page's teacher demonstration, 70 % of the screen high, with the
// course-adviser button under the rows.
void showBottomTeacherDemoSheet(QWidget* context,
                                MediaEnvironment environment = MediaEnvironment::system());
