#pragma once

#include <cstdint>
#include <memory>

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include "base/base_page_state_fit.h"
#include "entity/dye_word_pin.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "new/base/page_builders/normal_exam_result_page_builder.h"
#include "utils/article_paragraphs.h"
#include "utils/random_source.h"
#include "widget/audio_player/machine_result_audio_player.h"

class ArticleWidget;
class NormalExamResultProvider;
struct NormalExamResultModel;
struct NormalExamServices;

// The report ("测试报告") of one scored reading: a normal-exam item, a stored record or a single
// part of the mock exam. It shows the score, grade, badge and share of learners beaten, the
// marked text and the learner's recording, with test-again, the teacher's comment or the
// consultant, and the wrong-word retest at the bottom. Everything but the paper comes from the
// result provider, which it loads when first shown and resets when it goes.
class NormalExamResultPage : public BasePageStateFit {
    Q_OBJECT
public:
    // `chance` draws the share of learners beaten, once for the page.
    explicit NormalExamResultPage(NormalExamResultPageArgs args, const NormalExamServices& services,
                                  const RandomSource& chance = RandomSource::system(),
                                  MediaEnvironment environment = MediaEnvironment::system(),
                                  QWidget* parent = nullptr);
    ~NormalExamResultPage() override;

    const NormalExamResultPageArgs& args() const { return args_; }

    // Sits the part again: the mock exam's test page in place of this one, else back to the
    // reading (past the record list when it lies below) and a new test of its content.
    void testAgain();
    void toWrongWordRetest();
    // The teacher's comment when there is one, else the course consultant.
    void openComment();

    // The views of the current build, for tests.
    QString scoreText() const { return scoreText_; }
    QString gradeText() const { return gradeText_; }
    int64_t defeatNum() const { return defeatNum_; }
    QWidget* header() const { return header_; }
    QWidget* badge() const { return badge_; }
    // The bordered box of text and recording; none without a part.
    QWidget* resultBox() const { return resultBox_; }
    // The text views, once the frame after the page's first has built them.
    QList<ArticleWidget*> articleWidgets() const;
    MachineResultAudioPlayer* audioPlayer() const { return audioPlayer_; }
    QWidget* bottomBar() const { return bottomBar_; }
    // None where the bar leaves a gap instead.
    QWidget* testAgainButton() const { return testAgainButton_; }
    QWidget* commentButton() const { return commentButton_; }
    QString commentLabel() const { return commentLabel_; }
    QWidget* wrongWordButton() const { return wrongWordButton_; }

protected:
    QWidget* buildUI() override;
    void initStateAsync() override;
    bool isShowAppBar() const override { return false; }
    qreal bottomSafeAreaHeight() const override { return 0; }

private:
    QCoro::Task<void> load();
    // Rebuilds on the provider changes the page shows.
    void watch(const NormalExamResultModel& previous, const NormalExamResultModel& next);
    void rebuild();
    const DyeWordPinList& shownMarks() const;
    QWidget* _buildHeader();
    QWidget* _buildResultBox(const DyeWordPinList& marks);
    QWidget* wordWidget(int64_t part, const DyeWordPinList& marks);
    QWidget* normalButton(const NormalExamResultModel& model);
    static bool hasComment(const NormalExamResultModel& model);
    // The local recording: its file under the root the online switch picks.
    QString localAudioPath() const;

    const NormalExamServices& services_;
    NormalExamResultPageArgs args_;
    MediaEnvironment environment_;
    NormalExamResultProvider& provider_;
    int64_t listener_ = 0;
    int64_t defeatNum_ = 0;
    // The item's own marks, a passage part of the mock exam with its punctuation runs split.
    DyeWordPinList itemMarks_;

    QVBoxLayout* root_ = nullptr;
    QWidget* content_ = nullptr;
    QPointer<KXScrollView> scrollView_;
    QString scoreText_;
    QString gradeText_;
    QString commentLabel_;
    QPointer<QWidget> header_;
    QPointer<QWidget> badge_;
    QPointer<QWidget> resultBox_;
    QPointer<QWidget> textView_;
    QPointer<MachineResultAudioPlayer> audioPlayer_;
    QPointer<QWidget> bottomBar_;
    QPointer<QWidget> testAgainButton_;
    QPointer<QWidget> commentButton_;
    QPointer<QWidget> wrongWordButton_;
};
