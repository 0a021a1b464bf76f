#pragma once

#include <array>
#include <map>
#include <optional>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "entity/ai_paper.h"
#include "framework/global_providers.h"
#include "framework/state_notifier.h"
#include "lib_audio_record/media_scheduler.h"
#include "widget/audio_player/desktop/machine_result_audio_desktop_player.h"

class QVBoxLayout;
class TaskSet;
struct TermServices;
struct MachineResultModel;

// By paper id, whether the proposition-speaking recording of that exam is known to play. Kept
// per paper so that a check that ends late never speaks for another exam.
using ValidTopicAudioState = std::map<QString, bool>;
extern const Provider<StateNotifier<ValidTopicAudioState>> validTopicAudioNotifier;
bool isValidTopicAudio(const QString& paperId);

// The error analysis of a finished mock exam: the part scores, a colour legend and a section per
// part with its marked text and the learner's recording, taken from the local file written
// during the test or else from the storage copy. The hosting page has loaded the result state
// for the same paper first.
class MachineResultAnalyPage : public QWidget {
    Q_OBJECT
public:
    // `terms`: the word cards the tapped words of the word parts open.
    MachineResultAnalyPage(AiPaper aiPaper, TaskSet& tasks, const TermServices& terms,
                           QWidget* parent = nullptr,
                           MediaEnvironment environment = MediaEnvironment::system());
    ~MachineResultAnalyPage() override;

    // Where a part's recording comes from: the local file when one exists, else the storage
    // copy. Logged.
    static QString getResultAudioUrl(const AiPaper& paper, int partIndex);
    static std::optional<QString> getLocalAudioPathIfExists(const AiPaper& paper, int partIndex);
    // Storage folder, id, part suffix, "." and format; empty for an id that cannot name a file.
    static QString buildOnlineAudioUrl(const AiPaper& paper, int partIndex);

    // Index 0 to 3 plays that part and pauses the others; -1 pauses all.
    void controlAudioPlayers(int index);

    // What the current build shows, for the hosting page and tests.
    bool showsTopicPart() const;
    QStringList sectionTitles() const { return sectionTitles_; }
    QStringList bannerLabels() const { return bannerLabels_; }
    MachineResultAudioDesktopPlayer* player(int partIndex) const { return players_.at(partIndex); }
    QWidget* sectionEstimateTag() const { return sectionEstimateTag_; }
    QWidget* estimateNote() const { return estimateNote_; }
    QWidget* tipsNote() const { return tipsNote_; }
    QStringList topicTitles() const { return topicTitles_; }
    bool showsTopicText() const { return showsTopicText_; }
    // The banner's tag of an estimated proposition-speaking score; none when not estimated.
    QWidget* bannerEstimateTag() const { return bannerEstimateTag_; }
    QWidget* estimateExplainOverlay() const { return estimateExplainOverlay_; }
    void toggleEstimateExplainOverlay();
    // A word sheet of the first two parts opened.
    void onShowWordSheet();

private:
    void rebuild();
    QWidget* buildScoreBanner(bool showTopic);
    QWidget* scoreInfoItem(const QString& label, std::optional<double> score, bool estimate);
    QWidget* buildScoreTips();
    QWidget* resultItem(std::optional<double> score, const QString& title, int partIndex);
    QWidget* wordWidget(int partIndex, const QString& audioUrl);
    QWidget* partPlayer(int partIndex, const QString& audioUrl);
    QStringList topicTitleList() const;
    bool topicAudioValid() const;
    void showEstimateExplainOverlay();
    void hideEstimateExplainOverlay();
    void scheduleTopicAudioCheck();

    AiPaper aiPaper_;
    TaskSet& tasks_;
    const TermServices& terms_;
    MediaEnvironment environment_;
    bool topicEstimateOn_ = true;
    bool showTopicEstimateTag_ = false;
    QVBoxLayout* layout_;
    QWidget* content_ = nullptr;
    std::array<QPointer<MachineResultAudioDesktopPlayer>, 4> players_;
    // The players of the last build, while the next one takes back those it keeps.
    std::array<QPointer<MachineResultAudioDesktopPlayer>, 4> retiredPlayers_;
    QStringList sectionTitles_;
    QStringList bannerLabels_;
    QStringList topicTitles_;
    bool showsTopicText_ = false;
    QPointer<QWidget> sectionEstimateTag_;
    QPointer<QWidget> estimateNote_;
    QPointer<QWidget> tipsNote_;
    QPointer<QWidget> bannerEstimateTag_;
    QPointer<QWidget> estimateExplainOverlay_;
    int64_t resultListener_ = 0;
    int64_t validListener_ = 0;
};

// Plays part `index` (0 to 3) of the analysis page opened last, pausing its other recordings;
// -1 pauses them all. Nothing without such a page.
void machineResultAudioPlayControl(int index);
