#pragma once

#include <memory>

#include <QColor>
#include <QCoroTask>
#include <QString>

#include "entity/online_parameters_model.h"
#include "lib_base/base/base_getx_controller.h"
#include "new/pages/exam/proposition_speaking/proposition_speaking_result_state.h"
#include "utils/random_source.h"

class QWidget;
struct NormalExamServices;

// The controller of the proposition-speaking result page: reads the paper from the
// arguments, loads its marks and sub scores, and runs the page's buttons.
class PropositionSpeakingResultLogic : public BaseGetXController {
    Q_OBJECT
public:
    // `params` are the page's remote switches; `chance` draws the share of learners beaten.
    PropositionSpeakingResultLogic(const NormalExamServices& services,
                                   std::shared_ptr<PropositionSpeakingResultState> state,
                                   OnlineParametersPropositionSpeakingResultModel params,
                                   const RandomSource& chance = RandomSource::system());

    PropositionSpeakingResultState& state() const { return *state_; }

    QCoro::Task<void> init();
    bool isShowScore() const;
    // Refills the sub-score cells.
    void scoreWidget();
    QColor getColor(double score) const;
    // The course rating sheet; a submitted rating counts.
    QCoro::Task<void> feedback(QWidget* context);
    QCoro::Task<void> _getTaskComment(QString scoreId);
    // Back to where the test began, or the mock exam's part again; `page` is the page shown.
    void testAgain(QWidget* page);

signals:
    void updated();

protected:
    // A map; every key optional, one of the wrong type reads as absent.
    void onArguments(const QVariant& arguments) override;
    void onReady() override;

private:
    QCoro::Task<DyeWordPinList> resultFileMarks(AiPaper paper);
    DyeWordPinList itemMarks(const AiPaper& paper) const;
    QCoro::Task<void> fillSubScores(DyeWordPinList marks, AiPaper paper);
    void fillReview(const AiPaper& paper);

    const NormalExamServices& services_;
    std::shared_ptr<PropositionSpeakingResultState> state_;
    OnlineParametersPropositionSpeakingResultModel params_;
    const RandomSource& chance_;
};
