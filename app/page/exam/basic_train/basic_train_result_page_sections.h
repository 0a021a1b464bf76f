#pragma once

#include <QList>

#include "entity/train_ai_paper.h"
#include "lib_audio_record/media_scheduler.h"

class QWidget;
struct TermServices;

// The word sections of a finished run in the order both result pages show them: a basic run's
// wrong words, eliminated words and group review; an intensive run's eliminated words and all
// its words; none for another kind of run. `desktop` picks the twin; `terms` opens the words'
// cards.
QList<QWidget*> basicTrainResultWordSections(const TrainAiPaper& paper, bool desktop,
                                             const TermServices& terms,
                                             const MediaEnvironment& environment);
