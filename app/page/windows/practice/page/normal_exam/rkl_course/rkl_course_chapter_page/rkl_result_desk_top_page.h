#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

#include "base/desktop_base_page_state_fit.h"
#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "framework/delay_scheduler.h"
#include "lib_audio_record/media_scheduler.h"
#include "new/pages/exam/course/courses_services.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_result_desk_top_page_builder.h"
#include "widget/dialog/desktop_dialog/task_completion_reminder.h"

class AuPlayer;
class QVBoxLayout;
class TextView;

// What the result page reaches outside itself: the task service, the points award and the
// switch to the task tab.
struct RklResultDeskTopHooks {
    TaskReminderHooks reminder = TaskReminderHooks::app();
    // The points of a finished tongue-twister test.
    std::function<void(const AiPaper& paper)> addPointShow;
    // Shows the task tab; throws when the main window cannot.
    std::function<void()> showTaskTab;

    // The task holder and the main window.
    static RklResultDeskTopHooks app();
};

// The paper's marks in the runs between punctuation marks.
using RklDyeWordGroups = std::vector<std::vector<DyeWordPin>>;

// The result of one tongue-twister test: the time used and a sentence on speed and accuracy,
// the text with each character and its pinyin coloured by its mark, and the teacher's and the
// learner's readings. After a task test it tells how far the task has come; after a fresh test
// it awards the points. Closing it stops every tongue-twister player.
class RklResultDeskTopPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    static inline const QString kSpeedDividerKey = QStringLiteral("speed_rkl_divider");
    static inline const QString kDefaultSpeedDivider = QStringLiteral("150_190_270");

    RklResultDeskTopPage(RklResultDeskTopPageArgs args, const CoursesServices& services,
                         RklResultDeskTopHooks hooks = RklResultDeskTopHooks::app(),
                         MediaEnvironment environment = MediaEnvironment::system(),
                         DelayScheduler& delays = DelayScheduler::system(),
                         QWidget* parent = nullptr);
    ~RklResultDeskTopPage() override;

    const RklResultDeskTopPageArgs& args() const { return args_; }

    // Level 0 (slow) to 3 (very fast) of a speed in characters per minute against the remote
    // dividers; a remote value that is not three whole numbers counts as the default.
    static int getSpeedLevelByRkl(int64_t speed);
    // The same against the given dividers text; throws std::invalid_argument for one that does
    // not start with three whole numbers.
    static int getSpeedLevelByRkl(int64_t speed, const QString& divider);
    // The sentence on the paper's speed and score; empty for a score that is no number.
    static QString _getEvaluate(const AiPaper& paper);
    // The marks split at punctuation marks, which are dropped, without empty groups.
    static RklDyeWordGroups dyeWordPinsToParagraph(const std::vector<DyeWordPin>& pins);
    // The colour of a character, or of its pinyin, with the mark `dye`.
    static QColor _getDyeWordColor(const std::optional<QString>& dye, bool isPinyin);

    // The learner's recording as the test page wrote it.
    QString myAudioPath() const;
    // Runs the back bar's action.
    void back() { goBack(); }

    // The state and the views of the current build, for tests.
    const std::optional<AiPaper>& paper() const { return paper_; }
    const RklDyeWordGroups& dyeWordGroups() const { return dyeWordGroups_; }
    const std::optional<QString>& evaluation() const { return evaluation_; }
    QString shownTime() const { return shownTime_; }
    QString shownContentName() const { return shownContentName_; }
    // The pinyin line and the character line of each group, in order.
    QList<QPair<TextView*, TextView*>> groupLines() const;
    AuPlayer* samplePlayer() const;
    AuPlayer* myPlayer() const;

protected:
    QWidget* buildUI() override;
    bool isScrollable() const override { return false; }
    std::function<void()> onBack() const override;
    void initStateAsync() override;

private:
    void _initData();
    RklDyeWordGroups getDyeWords() const;
    void rebuildResult();
    QWidget* buildHeader();
    QWidget* buildTextBox();
    QWidget* buildWords();
    QWidget* _item(const std::vector<DyeWordPin>& group);
    QWidget* playerSection(const QString& picture, const QString& label, AuPlayer* player);

    RklResultDeskTopPageArgs args_;
    CoursesServices services_;
    RklResultDeskTopHooks hooks_;
    MediaEnvironment environment_;
    DelayScheduler& delays_;
    std::optional<AiPaper> paper_;
    RklDyeWordGroups dyeWordGroups_;
    std::optional<QString> evaluation_;

    QVBoxLayout* headerSlot_ = nullptr;
    QVBoxLayout* wordsSlot_ = nullptr;
    QWidget* header_ = nullptr;
    QWidget* words_ = nullptr;
    QPointer<AuPlayer> samplePlayer_;
    QPointer<AuPlayer> myPlayer_;
    QString shownTime_;
    QString shownContentName_;
};

// Sets the page's builder over the given services.
void registerRklResultDeskTopPage(const CoursesServices& services);
