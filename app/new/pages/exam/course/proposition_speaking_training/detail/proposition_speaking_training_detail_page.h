#pragma once

#include <memory>

#include <QPointer>
#include <QWidget>

#include "new/model/course_list_model.h"

struct NormalExamServices;
class PropositionSpeakingTrainingDetailLogic;
class QVBoxLayout;
struct PropositionSpeakingTrainingDetailState;

// The topic-detail tab: the last training's score, the outline picture, the key points and the
// ideas of the topic's study guide. Its controller is registered while the view lives and starts
// when the tab is first shown.
class PropositionSpeakingTrainingDetailPage : public QWidget {
    Q_OBJECT
public:
    PropositionSpeakingTrainingDetailPage(std::shared_ptr<CourseListDataChaptersContents> content,
                                          const NormalExamServices& services,
                                          QWidget* parent = nullptr);
    ~PropositionSpeakingTrainingDetailPage() override;

    PropositionSpeakingTrainingDetailLogic& logic() const { return *logic_; }
    PropositionSpeakingTrainingDetailState& state() const;

    // The last-training row; none while there is no last score or no guide.
    QWidget* lastTrainingRow() const { return lastRow_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    QWidget* buildLastTraining();

    std::shared_ptr<PropositionSpeakingTrainingDetailLogic> logic_;
    QVBoxLayout* layout_;
    QPointer<QWidget> content_;
    QWidget* lastRow_ = nullptr;
};
