#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include "new/enums/change_text_size.h"
#include "page/exam/machine_exam/machine_test/machine_test_page_steps.h"
#include "page/exam/machine_exam/machine_test/widget/speech_widget.h"
#include "widget/test_page/reading_test_page.h"
#include "widget/test_progress_bar/test_progress_bar.h"

class AudioService;
struct MachineTestModel;
struct MockExamServices;

// The mock test page: the current part's material (characters, words, the passage or the
// topic view), the tip banner, the scroll hint, the text-size panel and the timed recording bar.
// It follows the test provider's state and rebuilds at each new state; the bar and the topic
// view are kept while the part and the interrupt flag stay, and made anew when either changes.
class MachineTestPage : public ReadingTestPage {
    Q_OBJECT
public:
    // `audioService` plays the voice prompts: the context's shared one when null.
    MachineTestPage(MachineTestPageArgs args, const MockExamServices& services,
                    AudioService* audioService = nullptr, QWidget* parent = nullptr);
    ~MachineTestPage() override;

    // The grid columns of the characters and words at the state's text size.
    static int getAxisCount(const MachineTestModel& state);
    // The passage without its ASCII-parenthesised notes and its "@" marks.
    static QString cleanDisplayArticleText(const QString& text);
    // The prompt asset of a part and kind; empty for the combinations that play nothing.
    static QString promptAsset(int partIndex, int kind);

    MachineTestPageSteps& steps() { return *steps_; }
    bool showResult() const { return showResult_; }
    const std::set<QString>& playedAudioKeys() const { return playedAudioKeys_; }
    TestProgressBar* progressBar() const { return bar_; }
    SpeechWidget* speechWidget() const { return speech_; }
    QWidget* material() const { return material_; }

    // Hands the prompt of the part and kind to the audio service, once per part.
    QCoro::Task<void> playAudio(int partIndex, int kind);
    void startRecording();
    // The topic view's callbacks: a topic chosen, and its preparation over.
    void startPrepare();
    void startSpeech();

signals:
    void showResultChanged(bool shown);

protected:
    bool isHandleLifecycle() const override { return true; }
    void initStateAsync() override;
    QWidget* buildUI() override;
    QString setTitle() const override;
    QWidget* action() override;
    void onBack() override;
    void didPageLifecycleChanged(AppLifecycleState state) override;
    void layoutBody() override;

private:
    void rebuild();
    void rebuildMaterial(const MachineTestModel& state);
    void rebuildBar(const MachineTestModel& state);
    QWidget* resultWidget();
    void setShowResult(bool shown);
    void startPrompt(int partIndex, int kind);

    const MockExamServices& services_;
    MachineTestProvider& provider_;
    std::unique_ptr<MachineTestPageSteps> steps_;
    AudioService& audioService_;
    int64_t listener_ = 0;
    bool showResult_ = false;
    bool showTopTip_ = true;
    std::set<QString> playedAudioKeys_;
    bool lastIsInterrupt_ = false;

    QPointer<QWidget> material_;
    QString materialKey_;
    QPointer<SpeechWidget> speech_;
    QString barKey_;
};
