#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QPointer>
#include <QString>

#include "base/base_page_state_fit.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/widgets/bottom_widget.h"
#include "page/exam/machine_exam/machine_exam_page_actions.h"
#include "widget/top_tip_banner.h"
#include "widget/video_player/exam_intro_player.h"

class ExamIntroPlayerController;
class KXScrollView;
class MachineExamIntroVideoProvider;
class MachineExamPage;
class MachineExamProvider;
class MachineExamResultRecordProvider;
struct MockExamServices;
class QWidget;
struct MachineExamModel;

// Where the exam home hands its choices on. Unset calls fall back to the exam's own operations
// (the tests, the exam room, the paper picker, the two loads); an unset `openPractice` does
// nothing.
struct MachineExamPageCalls {
    // The loaded paper sat as a fast or a full test.
    std::function<void(bool fast, bool checkAvailable)> goTest;
    // One part of the loaded paper.
    std::function<void(int partIndex)> goSingleTest;
    // The exam room for a paper, with the short province name of a regional paper.
    std::function<void(int chapterIndex, std::optional<QString> region)> openExamRoom;
    // The paper picker over the page.
    std::function<void(MachineExamPage& page)> showPaperSheet;
    // The chapter practice page for the loaded paper.
    std::function<void()> openPractice;
    std::function<void(const QString& region)> initData;
    std::function<void()> loadRecords;
};

// Where the exam room opens for the loaded paper.
struct MachineExamRoomTarget {
    int chapterIndex = 0;
    std::optional<QString> region;

    bool operator==(const MachineExamRoomTarget&) const = default;
};

// The mobile home of the mock exam: the loaded paper in a scrolling column under a tip banner,
// the introduction video, and a bottom bar that starts a fast, a full or an exam-room test. The
// title names the paper and opens the picker; a two-step guide shows until it is finished once.
class MachineExamPage : public BasePageStateFit {
    Q_OBJECT
public:
    static constexpr int kSecondGuideDelayMs = 200;

    // `media` plays the introduction video.
    explicit MachineExamPage(const MockExamServices& services, MachineExamPageCalls calls = {},
                             MediaEnvironment media = MediaEnvironment::system(),
                             QWidget* parent = nullptr);
    ~MachineExamPage() override;

    // The title of the loaded paper for a paper type (0 default, 1 regional, other organisation).
    static QString paperTitle(int paperType, const MachineExamModel& exam, const QString& region);
    // The paper type: the stored "paperType", else organisation papers for a member of one
    // that has some, else default papers.
    static int paperType(const MachineExamModel& exam);
    static MachineExamRoomTarget examRoomTarget(int currentChapterIndex,
                                                const QString& regionTestIndex);

    bool showFrequentErrors() const { return showFrequentErrors_; }
    bool showTopTip() const { return showTopTip_; }
    bool isGuiding() const { return isGuiding_; }
    int examModeIndex() const { return examModeIndex_; }
    qreal bottomHeight() const { return bottomHeight_; }
    ExamIntroPlayerController& introPlayerController() { return *introPlayerController_; }
    MachineExamIntroVideoProvider& introVideo() { return *introVideo_; }

    QWidget* titleControl() const { return titleKey_; }
    QWidget* lockControl() const { return lockControl_; }
    // None for organisation papers.
    QWidget* practiceControl() const { return practiceControl_; }
    QWidget* switchRoomControl() const { return switchRoomKey_; }
    BottomWidget* bottomBar() const { return bottomBarKey_; }
    KXScrollView* scroller() const { return scroller_; }
    QWidget* column() const { return column_; }
    TopTipBanner* tipBanner() const { return banner_; }
    // The introduction video, when shown.
    ExamIntroPlayer* introPlayer() const { return player_; }

protected:
    void initStateAsync() override;
    QWidget* buildUI() override;
    QWidget* setTitleWidget() override;
    // The paper lock and, but for organisation papers, the practice entry.
    QWidget* action() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void rebuildColumn();
    void rebuildVideo();
    void rebuildBottomBar();
    void layoutBody();
    bool videoShown() const;
    // The video's address when it may be opened: https only.
    QString introAddress() const;
    QWidget* buildModeButtons();
    void _updateBottomHeight();
    void showFirstGuide();
    void _showSecondGuide();
    void _finishPreviewGuide();

    const MockExamServices& services_;
    MachineExamPageCalls calls_;
    MediaEnvironment media_;
    MachineExamProvider& provider_;
    MachineExamResultRecordProvider& records_;
    std::unique_ptr<MachineExamIntroVideoProvider> introVideo_;
    std::unique_ptr<ExamIntroPlayerController> introPlayerController_;
    MachineExamPageActions actions_;
    int64_t examListener_ = 0;
    int64_t recordListener_ = 0;
    int64_t videoListener_ = 0;
    bool showFrequentErrors_ = true;
    qreal bottomHeight_ = 0;
    // The body's width when the bar was built with a publicity picture; 0 without one.
    int barWidth_ = 0;
    QString region_;
    bool showTopTip_ = true;
    bool isGuiding_ = false;
    int examModeIndex_ = 0;

    QWidget* body_ = nullptr;
    QPointer<TopTipBanner> banner_;
    KXScrollView* scroller_ = nullptr;
    QPointer<QWidget> column_;
    QPointer<ExamIntroPlayer> player_;
    QString playerKey_;
    QPointer<BottomWidget> bottomBarKey_;
    QPointer<QWidget> titleKey_;
    QPointer<QWidget> switchRoomKey_;
    QPointer<QWidget> lockControl_;
    QPointer<QWidget> practiceControl_;
};
