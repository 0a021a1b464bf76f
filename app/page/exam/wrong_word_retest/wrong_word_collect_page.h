#pragma once

#include <optional>

#include <QPointer>
#include <QString>

#include "base/base_page_state_fit.h"
#include "entity/train_params_entity.h"
#include "entity/wrong_word.h"
#include "framework/delay_scheduler.h"
#include "lib_base/base/history_route_observer.h"
#include "new/base/page_builders/wrong_word_pages_builder.h"

struct TrainingServices;

class QVBoxLayout;
class RouteCoverWatcher;

// The words of one wrong-word retest set: all of them before the first retest, then those still
// to eliminate and those eliminated, with the retest of the remaining words or, once none
// remain, the reset of the set. The set is read again from its row whenever the page is back on
// top after a page above it; leaving by the back control makes the result page that opened it
// reload its set.
class WrongWordCollectPage : public BasePageStateFit, public RouteAware {
    Q_OBJECT
public:
    static constexpr const char* kPageName = "WrongWordCollectPage";
    static constexpr const char* kResetGuideTag = "wrong_word_reset_dialog";
    static constexpr const char* kMaxWordsDialogTag = "max_wrong_word_dialog";
    static constexpr const char* kResetConfirmTag = "reset_wrong_word_dialog";

    // `delays` times the steps after the first frame and the checks after a re-read.
    WrongWordCollectPage(const TrainingServices& services, WrongWordCollectPageArgs args,
                         DelayScheduler& delays = DelayScheduler::system(),
                         QWidget* parent = nullptr);

    const WrongWord& wrongWord() const { return _wrongWord; }
    const std::optional<WrongWordRetestModel>& wrongWordRetestModel() const {
        return wrongWordRetestModel_;
    }
    bool isReady() const { return isReady_; }
    bool showTips() const { return showTips_; }
    bool needRefresh() const { return needRefresh_; }

    // Reads the set again by its id; a found row replaces the one shown.
    void refreshWrongWord();
    // Asks the result state of the set's kind to read its set again.
    void refreshResultPageWrongWord();
    void checkShowMaxDialog();
    // Whether the too-many-words dialog has been shown to the signed-in learner.
    bool isShowedMaxDialog() const;
    void setShowedMaxDialog();
    void checkShowResetGuide();
    // The retest of the remaining words.
    void toWordTest();
    void showResetWrongWordDialog();
    // Every word of the set becomes remaining again; a database error leaves the confirmation
    // open and the set as shown.
    void resetWrongWord();

    void onBack() override;
    void didPushNext() override;
    void didPopNext() override;

    // The views of the current build, for tests; null while not shown.
    QWidget* topTips() const { return topTips_; }
    QWidget* retestButton() const { return retestButton_; }
    QWidget* resetButton() const { return resetButton_; }
    QWidget* finishButton() const { return finishButton_; }

protected:
    QString setTitle() const override;
    QWidget* buildUI() override;
    void initStateAsync() override;

private:
    void rebuild();
    QWidget* _buildTopTips();
    QWidget* _buildAllWordView();
    QWidget* _buildCorrectWordView();
    QWidget* _buildEmptyView();
    QWidget* _bottomTipView();
    QWidget* _buildBottomView();
    QWidget* _buildResetGuideView();
    void scheduleDialogChecks(std::chrono::milliseconds delay);

    const TrainingServices& services_;
    WrongWordCollectPageArgs args_;
    DelayScheduler& delays_;
    WrongWord _wrongWord;
    std::optional<WrongWordRetestModel> wrongWordRetestModel_;
    bool isReady_ = false;
    bool showTips_ = false;
    bool needRefresh_ = false;
    RouteCoverWatcher* watcher_;

    QVBoxLayout* root_ = nullptr;
    QPointer<QWidget> content_;
    QPointer<QWidget> topTips_;
    QPointer<QWidget> retestButton_;
    QPointer<QWidget> resetButton_;
    QPointer<QWidget> finishButton_;
};
