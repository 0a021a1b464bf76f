#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "lib_audio_record/media_scheduler.h"

class MachineExamWeaknessWordDesktop;
class SpUtil;

// The "薄弱发音" dialog's panel: a white card with its title, a close button and the weak-sound
// videos of `letters`.
class WeakSoundDialogPanel : public QWidget {
    Q_OBJECT
public:
    WeakSoundDialogPanel(SpUtil& preferences, QStringList letters, MediaEnvironment environment,
                         QWidget* parent = nullptr);

    MachineExamWeaknessWordDesktop* videos() const { return videos_; }
    QWidget* closeButton() const { return closeButton_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    MachineExamWeaknessWordDesktop* videos_;
    QWidget* closeButton_;
    QWidget* title_;
};

namespace machine_result_desktop_sections {

// The overlay tag of the weak-sound dialog.
inline const QString kWeakSoundDialogTag = QStringLiteral("weak_sound_dialog");

// Opens the weak-sound dialog over `letters`, in the order given.
void showWeakSoundDialog(SpUtil& preferences, QStringList letters,
                         MediaEnvironment environment = MediaEnvironment::system());

}  // namespace machine_result_desktop_sections
