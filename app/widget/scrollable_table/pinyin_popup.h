#pragma once

#include <array>

#include <QCoroTask>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "framework/rx.h"
#include "lib_audio_record/media_scheduler.h"
#include "widget/video_player/desktop_video_players.h"
#include "widget/video_player/video_switch_debounce.h"

class ImageItem;
class QLabel;
class SpUtil;

// The card of one syllable of the pronunciation table: its name, its demonstration video and
// five tabs (the four tones and the automatic reading). Switching is throttled so that the
// player never loads two videos at once.
class PinyinPopup : public QWidget {
    Q_OBJECT
public:
    static constexpr int kToneCount = 5;
    static constexpr qint64 kSwitchGuardMs = 1000;

    // `initial` is the row's heading, `finalIndex` the column, `syllableMap` the table's row
    // heading to its syllables in the columns' order. The player stores a chosen speed in
    // `preferences`.
    PinyinPopup(SpUtil& preferences, QString initial, int finalIndex,
                QMap<QString, QStringList> syllableMap, MediaEnvironment environment,
                QWidget* parent = nullptr);

    static QString changeUToV(const QString& syllable);
    static QString videoUrl(const QString& syllable, int tone);

    QString syllable() const;
    int tone() const { return tone_.value(); }
    PronunciationTableDesktopPlayer* player() const { return player_; }
    // The label under a tone's tab (1 to 5).
    QLabel* tabLabel(int tone) const { return labels_.at(tone - 1); }
    ImageItem* tabIcon(int tone) const { return icons_.at(tone - 1); }

    QCoro::Task<> switchVideoWithDebounce(int tone);
    // Refused while a switch runs or within a second of the last accepted one.
    bool tryStartVideoSwitch() { return switch_.tryStartVideoSwitch(); }

private:
    QWidget* buildTab(int tone);
    void showTone();

    QString initial_;
    int finalIndex_;
    QMap<QString, QStringList> syllableMap_;
    Rx<int> tone_{1};
    QPointer<PronunciationTableDesktopPlayer> player_;
    std::array<QLabel*, kToneCount> labels_{};
    std::array<ImageItem*, kToneCount> icons_{};
    // A closed popup's pending reload never runs.
    VideoSwitchDebounce switch_;
    TaskSet& tasks_;
};
