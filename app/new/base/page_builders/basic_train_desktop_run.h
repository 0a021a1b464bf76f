#pragma once

#include <QString>
#include <QWidget>

#include "lib_audio_record/media_scheduler.h"
#include "new/base/page_builders/basic_train_test_desktop_page_builder.h"

// What the training's part of the desktop basic-run page is made with: the page's arguments,
// the title it shows and the media the model reading and the count-downs run on.
struct BasicTrainDesktopRunArgs {
    BasicTrainTestDesktopPageArgs page;
    QString title;
    MediaEnvironment media;
};

// The training's part of the desktop basic-run page: the card with the title and progress, the
// group's words, its model reading and the action area, over the run provider, which it starts
// when made and clears when it goes. The page around it looks after leaving and window pauses
// and asks it what they need.
class BasicTrainDesktopRun : public QWidget {
public:
    using QWidget::QWidget;

    // Has the run count the learner's progress once the page is on screen.
    virtual void updateProgress() = 0;
    // Stops a recording that runs or is about to start, without a score: the group is read
    // again.
    virtual void dropRecording() = 0;
    // Pauses the group's model reading.
    virtual void pauseSample() = 0;
};
