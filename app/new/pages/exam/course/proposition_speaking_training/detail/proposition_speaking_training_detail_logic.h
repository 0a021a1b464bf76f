#pragma once

#include <memory>

#include <QCoroTask>

#include "lib_base/base/base_getx_controller.h"
#include "new/pages/exam/course/proposition_speaking_training/detail/proposition_speaking_training_detail_state.h"

struct NormalExamServices;

// The controller of the topic-detail tab: the last score of the topic and its study guide.
class PropositionSpeakingTrainingDetailLogic : public BaseGetXController {
    Q_OBJECT
public:
    PropositionSpeakingTrainingDetailLogic(
        const NormalExamServices& services,
        std::shared_ptr<PropositionSpeakingTrainingDetailState> state);

    PropositionSpeakingTrainingDetailState& state() const { return *state_; }

    void getLastAiPaper();
    // Fetches the study guide; the guide shown stays until a new one arrives.
    QCoro::Task<> getData();
    void upContent(std::shared_ptr<CourseListDataChaptersContents> content);
    // Opens the topic's record list.
    void openRecords() const;

signals:
    void updated();

protected:
    void onReady() override;

private:
    const NormalExamServices& services_;
    std::shared_ptr<PropositionSpeakingTrainingDetailState> state_;
    // Drops the guide of a topic that was changed while it loaded.
    int generation_ = 0;
};
