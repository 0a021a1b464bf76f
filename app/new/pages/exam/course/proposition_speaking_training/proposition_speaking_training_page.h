#pragma once

#include <QPointer>

#include "lib_audio_record/media_engine.h"
#include "new/base/base_page_less.h"
#include "new/component/recording_evaluation/recording_evaluation_logic.h"
#include "new/pages/exam/course/proposition_speaking_training/proposition_speaking_training_logic.h"

struct ControlsServices;
class DialogTestSetting;
class MethodChannelLibBase;
class SpUtil;
struct NormalExamServices;
class QStackedWidget;
class RecordingEvaluationComponent;
class RectangularBorderProgressIndicator;
class TrainingPageLayers;

// What the page plays and records with; the defaults are the application's.
struct PropositionSpeakingTrainingServices {
    MediaEngineFactory engines;
    RecordingEvaluationServices recording;
    MethodChannelLibBase* libBase = nullptr;

    static PropositionSpeakingTrainingServices system(const NormalExamServices& normalExam);
};

// The screen of "/exam/Course/PropositionSpeakingTraining": one speaking topic in two kept-alive
// tabs (its detail and its model essays) over one control bar: change of topic, the practice
// recording or the model audio, and the tab switch. The route's arguments are a map whose
// "content" holds the topic as a CourseListDataChaptersContents.
class PropositionSpeakingTrainingPage : public BasePageLess<PropositionSpeakingTrainingLogic> {
    Q_OBJECT
public:
    explicit PropositionSpeakingTrainingPage(const NormalExamServices& normalExam,
                                             QWidget* parent = nullptr);
    PropositionSpeakingTrainingPage(const NormalExamServices& normalExam,
                                    PropositionSpeakingTrainingServices services,
                                    QWidget* parent = nullptr);
    ~PropositionSpeakingTrainingPage() override;

    PropositionSpeakingTrainingState& state() const { return logic().state(); }

    // The views as built now; none while hidden.
    QStackedWidget* tabs() const { return tabs_; }
    QWidget* controlBar() const { return bar_; }
    QWidget* changeButton() const { return changeButton_; }
    QWidget* playButton() const { return playButton_; }
    QWidget* switchButton() const { return switchButton_; }
    RectangularBorderProgressIndicator* progressBorder() const { return border_; }
    RecordingEvaluationComponent* recordingBar() const;
    QWidget* fontSizeButton() const { return fontSizeButton_; }
    DialogTestSetting* settingPanel() const;

protected:
    QWidget* onBuild() override;
    QList<QWidget*> onActions() override;
    bool onShowBack() override { return true; }
    QString onBackImage() override { return QStringLiteral("rkl/actionbar_ic_back_black"); }
    // The back picture is the page's only back control.
    QWidget* onTitleWidget() override { return nullptr; }
    void onClickBack() override;

private:
    void rebuildTabs();
    void rebuildBar();
    void showRecording(bool recording);
    void showSetting(bool shown);
    QWidget* buildMiddle();
    QWidget* barButton(const QString& icon, const QString& label, std::function<void()> onTap);
    void askToLeave();

    PropositionSpeakingTrainingServices services_;
    SpUtil& preferences_;
    TrainingPageLayers* layers_ = nullptr;
    QStackedWidget* tabs_ = nullptr;
    QPointer<QWidget> bar_;
    QWidget* changeButton_ = nullptr;
    QWidget* playButton_ = nullptr;
    QWidget* switchButton_ = nullptr;
    RectangularBorderProgressIndicator* border_ = nullptr;
    QPointer<RecordingEvaluationComponent> recordingBar_;
    QWidget* fontSizeButton_ = nullptr;
    QPointer<DialogTestSetting> setting_;
};
