#pragma once

#include <memory>
#include <optional>

#include <QList>
#include <QPointer>
#include <QVariantMap>

#include "lib_audio_record/media_scheduler.h"
#include "new/component/score_report/score_report_page.h"

class ArticleWidget;
class MachineResultAudioPlayer;
struct NormalExamServices;
class PropositionSpeakingResultLogic;
struct PropositionSpeakingResultState;

// The screen of "/exam/PropositionSpeaking/Result": the result of one proposition-speaking
// paper with its share beaten, grade, warning tags, review and ring, the sub-score cells, the
// marked transcript with the learner's recording, test again and the teacher's comment. The
// route's arguments are a map with the paper ("aiPaper", an AiPaper) and its context.
class PropositionSpeakingResultPage : public ScoreReportPage {
    Q_OBJECT
public:
    explicit PropositionSpeakingResultPage(const NormalExamServices& services,
                                           QWidget* parent = nullptr);
    // Off a route (the mock exam swaps the page in): the page reads these arguments instead.
    PropositionSpeakingResultPage(QVariantMap arguments, const NormalExamServices& services,
                                  MediaEnvironment environment = MediaEnvironment::system(),
                                  QWidget* parent = nullptr);
    ~PropositionSpeakingResultPage() override;

    PropositionSpeakingResultLogic& logic() const { return *logic_; }
    PropositionSpeakingResultState& state() const;

    // The views as built now beyond the report's own; none while their part is absent.
    QWidget* content() const { return content_; }
    ScoreReportHead* head() const { return head_; }
    QList<ArticleWidget*> articleWidgets() const;
    MachineResultAudioPlayer* audioPlayer() const { return audioPlayer_; }
    QWidget* testAgainButton() const { return testAgainButton_; }
    QWidget* commentButton() const { return commentButton_; }
    QString commentLabel() const { return commentLabel_; }

protected:
    QList<QWidget*> onActions() override;
    QWidget* onBuild() override;
    void showEvent(QShowEvent* event) override;

private:
    PropositionSpeakingResultPage(std::optional<QVariantMap> arguments,
                                  const NormalExamServices& services, MediaEnvironment environment,
                                  QWidget* parent);
    void rebuild();
    void updateFeedbackAction() override;
    QWidget* buildWordCard();
    QWidget* buildBottomBar();
    QString localAudioPath() const;

    const NormalExamServices& services_;
    std::shared_ptr<PropositionSpeakingResultLogic> logic_;
    std::optional<QVariantMap> arguments_;
    MediaEnvironment environment_;
    MachineResultAudioPlayer* audioPlayer_ = nullptr;
    QWidget* testAgainButton_ = nullptr;
    QWidget* commentButton_ = nullptr;
    QString commentLabel_;
};
