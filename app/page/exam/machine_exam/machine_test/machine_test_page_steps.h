#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QObject>
#include <QString>

#include "base/app_lifecycle_state.h"
#include "entity/dye_word_pin.h"
#include "generated/json/base/json_value.h"
#include "new/base/page_builders/machine_test_page_builder.h"

class MachineTestProvider;
class TaskSet;

// One button of the test page's action bar.
struct MachineTestActionButton {
    QString icon;
    std::function<void()> onTap;
};

// The test page's own steps around the provider: its back action, its reaction to the
// application being paused, its action-bar buttons and the stop of a part. The page widget
// forwards to them; they need no widget.
class MachineTestPageSteps : public QObject {
    Q_OBJECT
public:
    // `pauseAudio` pauses the page's audio player, `showResult` sets the progress bar's result
    // flag; `openTestGuidedTalk` is the remote switch of the skip button.
    MachineTestPageSteps(MachineTestProvider& provider, TaskSet& tasks, MachineTestPageArgs args,
                         std::function<void()> pauseAudio, std::function<void()> showResult,
                         bool openTestGuidedTalk, QObject* parent = nullptr);

    const MachineTestPageArgs& args() const { return args_; }
    void setArticleTitle(std::optional<QString> title) { args_.articleTitle = std::move(title); }

    void onBack();
    void didPageLifecycleChanged(AppLifecycleState state);
    std::vector<MachineTestActionButton> action();
    // The stop of the running part: evaluated with `getResult`, the interruption stop without;
    // with `skip` the part is not checked. Goes on to the next part unless the page is cleared.
    QCoro::Task<void> stopRecording(bool getResult = true, bool skip = false,
                                    std::optional<int64_t> taskId = std::nullopt);

private:
    void tapSkip();
    void saveSkippedTopic();

    MachineTestProvider& provider_;
    TaskSet& tasks_;
    MachineTestPageArgs args_;
    std::function<void()> pauseAudio_;
    std::function<void()> showResult_;
    bool openTestGuidedTalk_;
    std::optional<AppLifecycleState> lifecycleState_;
};
