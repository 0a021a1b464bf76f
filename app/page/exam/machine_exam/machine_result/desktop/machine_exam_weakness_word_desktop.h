#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "lib_audio_record/media_scheduler.h"
#include "widget/video_player/desktop_video_players.h"

// The weak-sound panel of the desktop result page: the portrait teaching video of the selected
// sound with one tab button per sound laid over its bottom. Each choice of another sound makes a
// new player for that sound's video. Lengths are design units.
class MachineExamWeaknessWordDesktop : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kVideoWidth = 270;
    static constexpr qreal kVideoHeight = 465;

    // The players' speed menus store a chosen speed in `preferences`.
    MachineExamWeaknessWordDesktop(SpUtil& preferences, QStringList names,
                                   MediaEnvironment environment = MediaEnvironment::system(),
                                   QWidget* parent = nullptr);

    // The teaching video of a sound on the content host; "ü" is written "v" in the file name.
    static QString videoUrlOf(const QString& name);

    const QStringList& names() const { return names_; }
    int selectedIndex() const { return selected_; }
    void selectTab(int index);
    // False until the first frame has been shown.
    bool isReady() const { return ready_; }
    WeaknessWordVideoDesktopPlayer* player() const { return player_; }
    QWidget* tabStrip() const { return strip_; }
    // The tab buttons while the panel shows; empty otherwise.
    QList<QWidget*> tabButtons() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void clearPanel();
    QWidget* buildTabStrip();
    QWidget* buildTabButton(int index);
    void placeLayers();

    SpUtil& preferences_;
    QStringList names_;
    MediaEnvironment environment_;
    int selected_ = 0;
    bool ready_ = false;
    bool readyQueued_ = false;
    QPointer<WeaknessWordVideoDesktopPlayer> player_;
    QString playerUrl_;
    QPointer<QWidget> strip_;
    QList<QPointer<QWidget>> tabButtons_;
};
