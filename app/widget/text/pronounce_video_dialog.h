#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "lib_audio_record/media_scheduler.h"

class PronunciationTableDesktopPlayer;
class QLabel;
class SpUtil;
class TextView;

// The videos of the sounds named in a text ("zh、ch"): a tab for each, the selected one's
// demonstration video and its pronunciation tip. The first sound is selected at first.
class PronounceVideoDialog : public QWidget {
    Q_OBJECT
public:
    static inline const QString tag = QStringLiteral("pronounce_video_dialog");

    PronounceVideoDialog(SpUtil& preferences, const QString& text, MediaEnvironment environment,
                         QWidget* parent = nullptr);

    // The demonstration video of a sound: its syllable in the study table read in the first
    // tone. A sound the table lacks gets an address without a syllable.
    static QString videoUrl(const QString& sound);

    const QStringList& items() const { return items_; }
    int selectedIndex() const { return selectedIndex_; }
    void select(int index);
    PronunciationTableDesktopPlayer* player() const { return player_; }
    QString tipText() const;
    QLabel* tab(int index) const { return tabs_.at(index); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showSelection();

    QStringList items_;
    int selectedIndex_ = 0;
    std::vector<QLabel*> tabs_;
    PronunciationTableDesktopPlayer* player_ = nullptr;
    TextView* tip_ = nullptr;
};

// Opens the dialog of `text` over the active window.
void showPronounceVideoDialog(SpUtil& preferences, const QString& text,
                              MediaEnvironment environment);
