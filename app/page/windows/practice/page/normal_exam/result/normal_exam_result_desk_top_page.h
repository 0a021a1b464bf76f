#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include "base/desktop_base_page_state_fit.h"
#include "entity/dye_word_pin.h"
#include "entity/line_content_entity.h"
#include "entity/task_detail_entity.h"
#include "lib_audio_record/media_scheduler.h"
#include "new/base/page_builders/normal_exam_result_desk_top_page_builder.h"
#include "widget/audio_player/desktop/machine_result_audio_desktop_player.h"
#include "widget/dialog/desktop_dialog/task_completion_reminder.h"

class ArticleWidget;
class NormalExamResultProvider;
class QVBoxLayout;
struct NormalExamResultModel;
struct NormalExamServices;

// What the result page reaches outside itself: the task service, the teacher's comment, the
// points award and the switch to the task tab.
struct NormalExamResultDeskTopHooks {
    TaskReminderHooks reminder = TaskReminderHooks::app();
    // The teacher's comment on a record of a record type; none without one.
    std::function<QCoro::Task<std::optional<JsonValue>>(QString id, int recordType)> comment;
    // The points of a finished test (the test kind of a normal-course test).
    std::function<void(const AiPaper& paper)> addPointShow;
    // Shows the task tab; throws when the main window cannot.
    std::function<void()> showTaskTab;

    // The task holder and the main window.
    static NormalExamResultDeskTopHooks app();
};

// The desktop result of one normal-exam item: grade and score, review, part scores, the read
// text coloured by its marks and the learner's recording. After a task test it tells how far
// the task has come; after a fresh test it awards the points; a teacher's comment opens from a
// floating button. The result itself comes from the shared result provider, reset on leaving.
class NormalExamResultDeskTopPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    explicit NormalExamResultDeskTopPage(
        NormalExamResultDeskTopPageArgs args, const NormalExamServices& services,
        NormalExamResultDeskTopHooks hooks = NormalExamResultDeskTopHooks::app(),
        MediaEnvironment environment = MediaEnvironment::system(), QWidget* parent = nullptr);
    ~NormalExamResultDeskTopPage() override;

    const NormalExamResultDeskTopPageArgs& args() const { return args_; }

    // The learner's recording: the local file when it is there, else the uploaded copy.
    QString getUrlPath() const;
    // Asks for the teacher's comment on the record; one that comes back shows the button.
    QCoro::Task<void> checkCommentButton(QString recordId);
    void showCommentPopup();
    // Runs the back bar's action.
    void back() { goBack(); }

    // "二级甲等, 88.5分".
    static QString titleText(double score);
    // "命题说话", "短文朗读", "单音节字词" for the characters, else "多音节字词"; the word
    // sheet of a character or word result carries the same title.
    static QString partTitle(std::optional<int64_t> subIndex);

    // The views of the current build, for tests.
    QWidget* loadingCard() const { return loadingCard_; }
    QString shownTitle() const { return shownTitle_; }
    QString shownReview() const { return shownReview_; }
    // Label and value of each score cell, in order.
    QList<QPair<QString, QString>> scoreCells() const { return scoreCells_; }
    QString shownPartTitle() const { return shownPartTitle_; }
    QString shownHeading() const { return shownHeading_; }
    QList<ArticleWidget*> articleWidgets() const;
    MachineResultAudioDesktopPlayer* audioPlayer() const { return player_; }
    QWidget* commentButton() const { return commentButton_; }
    QWidget* commentGap() const { return commentGap_; }
    bool showsComment() const { return showComment_; }
    const std::optional<TaskDetailComment>& comment() const { return comment_; }

protected:
    QWidget* buildUI() override;
    bool isScrollable() const override { return false; }
    std::function<void()> onBack() const override;
    QWidget* buildFloatButton() override;
    void initStateAsync() override;

private:
    void watch(const NormalExamResultModel& previous, const NormalExamResultModel& next);
    bool isLoading() const;
    void rebuildBody();
    void rebuildHeader();
    QWidget* buildLoadingCard();
    QWidget* buildResult();
    QWidget* _buildHeader();
    QWidget* _buildTitle();
    QWidget* _buildScores();
    QWidget* buildPartTitleRow();
    QWidget* buildTextBox();
    QWidget* wordWidget();
    void showCommentButton();
    void backToTaskTab();

    const NormalExamServices& services_;
    NormalExamResultDeskTopPageArgs args_;
    NormalExamResultDeskTopHooks hooks_;
    MediaEnvironment environment_;
    NormalExamResultProvider& _provider;
    int64_t listener_ = 0;
    // The provider's sub-scores are this result's once its score update moved past this.
    int64_t startScoreUpdate_ = 0;
    bool subScoresReady_ = false;
    bool started_ = false;
    DyeWordPinList _pins;
    std::vector<LineContentEntity> _lineContents;
    bool showComment_ = false;
    std::optional<TaskDetailComment> comment_;

    QVBoxLayout* root_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* headerSlot_ = nullptr;
    QWidget* header_ = nullptr;
    QPointer<QWidget> loadingCard_;
    QPointer<QWidget> textBox_;
    QPointer<MachineResultAudioDesktopPlayer> player_;
    QPointer<QWidget> commentButton_;
    QPointer<QWidget> commentGap_;
    QString shownTitle_;
    QString shownReview_;
    QList<QPair<QString, QString>> scoreCells_;
    QString shownPartTitle_;
    QString shownHeading_;
};
