#pragma once

#include <functional>

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "lib_audio_record/media_scheduler.h"
#include "widget/text/term_services.h"

struct CompareAudioServices;
struct MachineResultModel;
class SpUtil;

// What the test-analysis sections open; the page installs the desktop dialogs, tests their own.
struct ResultSectionActions {
    std::function<void(WordDialogRequest request)> showWordDialog;
    std::function<void()> showTeacherDemo;
    std::function<void(QStringList letters)> showWeakSounds;

    static ResultSectionActions desktop(MediaEnvironment environment,
                                        const CompareAudioServices& compare, SpUtil& preferences);
};

// A part of the test analysis built from the result model and built again whenever the model
// changes in more than its selected tab.
class MachineResultModelSection : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*(const MachineResultModel& model)>;

    explicit MachineResultModelSection(Builder build, QWidget* parent = nullptr);
    ~MachineResultModelSection() override;

    // The view of the current build; none when the model gives the section nothing to show.
    QWidget* content() const { return content_; }

private:
    void rebuild();

    Builder build_;
    QWidget* content_ = nullptr;
    int64_t listener_ = 0;
};

// A speed level's ring: filled to (level + 1) / 6 from the top, clockwise, on a grey track.
class SpeedCircleIndicator : public QWidget {
    Q_OBJECT
public:
    explicit SpeedCircleIndicator(int level, QWidget* parent = nullptr);

    // The filled share, 0 to 1.
    double share() const { return share_; }
    QColor color() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double share_;
    QColor color_;
};

// The sections of the desktop result page's test analysis: the problem summary, the
// pronunciation to practise and the speed analysis.
namespace machine_result_desktop_sections {

// The filled share of a speed level's ring, kept within 0 and 1 for levels outside 0..4.
double speedShare(int level);
// Orange for levels 0 and 1 (and below), green for 2, red for 3 and 4 (and above).
QColor speedColor(int level);
// The letters the weak-sound dialog explains: the basic card's chips, then the further weak
// initials for the exam's score.
QStringList weakSoundLetters(const MachineResultModel& model, double score);

// The summaries' video dialogs store a chosen speed in `preferences`.
QWidget* _buildProblemSummary(SpUtil& preferences, const MachineResultModel& model);
// One practice card, or none without chips.
QWidget* _buildCorrectPronounceItem(const MachineResultModel& model, bool isWordCard, double score,
                                    const ResultSectionActions& actions);
// The hint strip over the word-correction and basic-pronunciation cards.
QWidget* _buildCorrectPronounce(const MachineResultModel& model, double score,
                                const ResultSectionActions& actions);
// One ring of part `part` (0..3) with the part's and the level's names.
QWidget* _buildSpeedCircleIndicator(int part, int level);
QWidget* _buildVolumeSpeedAnalysis(const MachineResultModel& model,
                                   const ResultSectionActions& actions);

}  // namespace machine_result_desktop_sections
