#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QPointer>
#include <QWidget>

#include "entity/train_ai_paper.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/swiper/card_swiper.h"
#include "page/exam/basic_train/basic_train_result_provider.h"
#include "widget/audio_player/mic_audio_player.h"
#include "widget/text/article_widget.h"

class QVBoxLayout;
struct TermServices;

// The word sections the training result pages place under the score card. Each watches only
// its own fields of the result provider; `desktop` picks the desktop twin (a column of the
// page's panel) over the mobile one (a white card).

// The colours of the word grids: not accurate, and wrong or missed.
QWidget* basicTrainResultLegend();

// The title row: the desktop card title, or on mobile the title with `trailing` at the right
// end; `trailing` (may be null) sits at the far right in both.
QWidget* basicTrainResultSectionTitle(const QString& title, QWidget* trailing, bool desktop);

// A section's message when it has no words.
QWidget* basicTrainResultEmptyState(const QString& message, bool desktop);

// A word grid of the sections, 5 words a row on the desktop and 4 on mobile; a word opens its
// sheet with the learner's recording at `myAudioUrl`. The desktop builds it one frame after the
// rest of the page. `terms` opens the sheets.
QWidget* basicTrainResultArticle(DyeWordPinList pins, const QString& sheetTitle,
                                 const QString& myAudioUrl, bool desktop,
                                 const TermServices& terms);

// Base of the sections: the title row, a body rebuilt whenever the watched fields change.
class BasicTrainResultWordSection : public QWidget {
    Q_OBJECT
public:
    ~BasicTrainResultWordSection() override;

    const TrainAiPaper& paper() const { return paper_; }
    bool isDesktop() const { return desktop_; }

protected:
    // `terms`: the word cards its words open.
    BasicTrainResultWordSection(TrainAiPaper paper, bool desktop, const TermServices& terms,
                                QWidget* parent);
    // Listens to the provider; `build` runs now and whenever `watched` says a change matters.
    void watch(std::function<bool(const BasicTrainResultModel& previous,
                                  const BasicTrainResultModel& next)>
                   watched);
    virtual void build() = 0;
    // Empties the section and returns the column of its new body (a white card on mobile).
    QVBoxLayout* resetColumn();
    // Empties the section and leaves it without a body, so that it takes no room.
    void leaveEmpty();
    BasicTrainResultProvider& provider() const { return provider_; }
    const TermServices& terms() const { return terms_; }

private:
    TrainAiPaper paper_;
    bool desktop_;
    const TermServices& terms_;
    BasicTrainResultProvider& provider_;
    int64_t listener_ = 0;
    QVBoxLayout* outer_;
    QWidget* body_ = nullptr;
};

// This run's wrong words (basic runs).
class BasicTrainResultWrongWords : public BasicTrainResultWordSection {
    Q_OBJECT
public:
    BasicTrainResultWrongWords(TrainAiPaper paper, bool desktop, const TermServices& terms,
                               QWidget* parent = nullptr);

protected:
    void build() override;
};

// The earlier wrong words this run eliminated (basic runs). On the desktop each word plays the
// learner's recording of its own group.
class BasicTrainResultCorrectWords : public BasicTrainResultWordSection {
    Q_OBJECT
public:
    BasicTrainResultCorrectWords(TrainAiPaper paper, bool desktop, const TermServices& terms,
                                 QWidget* parent = nullptr);

protected:
    void build() override;
};

// The earlier wrong words an intensive run eliminated.
class BasicTrainResultIntensityWrongOutWords : public BasicTrainResultWordSection {
    Q_OBJECT
public:
    BasicTrainResultIntensityWrongOutWords(TrainAiPaper paper, bool desktop,
                                           const TermServices& terms, QWidget* parent = nullptr);

protected:
    void build() override;
};

// Every word of an intensive run; drawn only when the run has words.
class BasicTrainResultIntensityAllWords : public BasicTrainResultWordSection {
    Q_OBJECT
public:
    BasicTrainResultIntensityAllWords(TrainAiPaper paper, bool desktop, const TermServices& terms,
                                      QWidget* parent = nullptr);

protected:
    void build() override;
};
