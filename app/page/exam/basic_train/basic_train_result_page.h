#pragma once

#include <cstdint>
#include <optional>

#include <QList>
#include <QPointer>
#include <QWidget>

#include "base/base_page_state_fit.h"
#include "entity/train_ai_paper.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "page/exam/basic_train/widget/basic_train_result_card.h"

struct TrainingServices;

struct BasicTrainResultModel;

// The mobile result page of a finished basic or intensive run: a teal band behind a scrolling
// column (the score card, the run's word sections as cards and the motto), the close button and
// "报错" over it, and "老师点评详情" pinned to the bottom once a teacher's comment is in. Opened
// for a teacher's task it tells the task lists to reload. It loads everything through the result
// provider, which it clears when it goes.
class BasicTrainResultPage : public BasePageStateFit {
    Q_OBJECT
public:
    struct Args {
        TrainAiPaper trainAiPaper;
        std::optional<int64_t> taskId;
    };

    BasicTrainResultPage(const TrainingServices& services, Args args,
                         MediaEnvironment environment = MediaEnvironment::system(),
                         QWidget* parent = nullptr);
    ~BasicTrainResultPage() override;

    const Args& args() const { return args_; }
    // The views of the build, for tests.
    QWidget* headerBand() const { return headerBand_; }
    KXScrollView* scrollView() const { return scrollView_; }
    BasicTrainResultCard* scoreCard() const { return scoreCard_; }
    QList<QWidget*> wordSections() const { return wordSections_; }
    QWidget* motto() const { return motto_; }
    QWidget* closeButton() const { return closeButton_; }
    QWidget* feedbackChip() const { return feedbackChip_; }
    // None while there is no teacher's comment.
    QWidget* reviewButton() const { return reviewButton_; }

protected:
    QWidget* buildUI() override;
    bool isShowAppBar() const override { return false; }
    QColor backgroundColor() const override { return QColor::fromRgba(0xFFF6F9FB); }
    qreal bottomSafeAreaHeight() const override { return 0; }

private:
    QWidget* _buildTopCloseFeedback();
    void buildReviewBar(const BasicTrainResultModel& model);

    const TrainingServices& services_;
    Args args_;
    MediaEnvironment environment_;
    int64_t listener_ = 0;
    QPointer<QWidget> stack_;
    QPointer<QWidget> headerBand_;
    QPointer<KXScrollView> scrollView_;
    QPointer<BasicTrainResultCard> scoreCard_;
    // Children of the build, alive as long as the page.
    QList<QWidget*> wordSections_;
    QPointer<QWidget> motto_;
    QPointer<QWidget> closeButton_;
    QPointer<QWidget> feedbackChip_;
    QPointer<QWidget> reviewBar_;
    QPointer<QWidget> reviewButton_;
};
