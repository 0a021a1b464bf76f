#pragma once

#include <cstdint>
#include <memory>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "lib_audio_record/media_scheduler.h"
#include "widget/tips/tips_widget.h"

class CustomText;
class EssayWidget;
class MachineResultAudioDesktopPlayer;
class QVBoxLayout;
class TabBarViewWidget;
class TabBarWidget;
class TabController;
class TopicProvider;
struct TopicModel;

// The model essays of the current topic beside the topic page's tips: the essay tabs with the
// essay picker, a hint line, the essay pages and the player of the essay's model recording.
// The essays, their order and the selected one are the topic provider's.
class TopicArticleDesktopPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCompletedGapMs = 2000;

    explicit TopicArticleDesktopPage(MediaEnvironment media = MediaEnvironment::system(),
                                     QWidget* parent = nullptr);
    ~TopicArticleDesktopPage() override;

    // The hint for `model`'s current essay.
    static QString hintFor(const TopicModel& model);
    // The current essay's recording address, empty when it has none.
    static QString recordingOf(const TopicModel& model);

    // The views of the current build; none while the essays load.
    QWidget* loadingView() const { return loading_; }
    TabBarWidget* tabBar() const;
    QWidget* pickerAnchor() const { return pickerAnchor_; }
    TipsWidget* picker() const { return picker_; }
    CustomText* hint() const;
    QList<EssayWidget*> essays() const;
    MachineResultAudioDesktopPlayer* player() const;
    TipController& pickerController() const { return *pickerController_; }
    int pickerGeneration() const { return pickerGeneration_; }

private:
    void onTopicChanged(const TopicModel& previous, const TopicModel& next);
    void rebuild();
    void rebuildTabs();
    void rebuildEssays();
    void updateHintAndPlayer();
    void followCurrentEssay();
    void rebuildTooltipAfterMetrics();
    QWidget* buildTabRow();
    QWidget* buildPickerAnchor();

    TopicProvider& provider_;
    MediaEnvironment media_;
    int64_t listener_ = 0;
    std::unique_ptr<TipController> pickerController_;
    int pickerGeneration_ = 0;

    QVBoxLayout* layout_ = nullptr;
    QPointer<QWidget> body_;
    QPointer<QWidget> loading_;
    QVBoxLayout* tabHolder_ = nullptr;
    QVBoxLayout* hintHolder_ = nullptr;
    QVBoxLayout* essayHolder_ = nullptr;
    QVBoxLayout* playerHolder_ = nullptr;
    QPointer<QWidget> tabRow_;
    QPointer<TabBarWidget> tabBar_;
    QPointer<QWidget> pickerAnchor_;
    QPointer<TipsWidget> picker_;
    QPointer<QWidget> essayPages_;
    QPointer<TabBarViewWidget> essayView_;
    // The essay tabs' controller the shown tabs and pages follow.
    QPointer<TabController> shownController_;
    QPointer<CustomText> hint_;
    QPointer<MachineResultAudioDesktopPlayer> player_;
    QString playerUrl_;
};
