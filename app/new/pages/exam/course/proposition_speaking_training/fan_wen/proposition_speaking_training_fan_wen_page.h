#pragma once

#include <functional>
#include <memory>

#include <QPointer>
#include <QWidget>

#include "new/model/course_list_model.h"

class CardSwiper;
class IndexedScrollView;
struct NormalExamServices;
class PropositionSpeakingTrainingFanWenLogic;
class QVBoxLayout;
struct PropositionSpeakingTrainingFanWenState;

// The model-essay tab: the strip of essay titles with the full list behind "more", the hint and
// the essays, one per page. Its controller is registered while the view lives and starts when
// the tab is first shown.
class PropositionSpeakingTrainingFanWenPage : public QWidget {
    Q_OBJECT
public:
    // `onEssayShown` hears the model audio of each essay the pages move to.
    PropositionSpeakingTrainingFanWenPage(std::shared_ptr<CourseListDataChaptersContents> content,
                                          std::function<void(const QString& audioUrl)> onEssayShown,
                                          const NormalExamServices& services,
                                          QWidget* parent = nullptr);
    ~PropositionSpeakingTrainingFanWenPage() override;

    PropositionSpeakingTrainingFanWenLogic& logic() const { return *logic_; }
    PropositionSpeakingTrainingFanWenState& state() const;

    // The views as built now; none while the tab is empty.
    IndexedScrollView* titleStrip() const { return strip_; }
    QWidget* titleAt(int index) const;
    QWidget* moreButton() const { return more_; }
    CardSwiper* essayPages() const { return pages_; }
    // Opens the full essay list.
    void showAllEssays();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void markTitles();
    QWidget* buildStrip();
    QWidget* buildHint();

    std::shared_ptr<PropositionSpeakingTrainingFanWenLogic> logic_;
    QVBoxLayout* layout_;
    QPointer<QWidget> content_;
    IndexedScrollView* strip_ = nullptr;
    QList<QWidget*> titles_;
    QWidget* more_ = nullptr;
    CardSwiper* pages_ = nullptr;
};
