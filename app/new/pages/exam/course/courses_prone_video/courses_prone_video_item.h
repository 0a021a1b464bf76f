#pragma once

#include <functional>
#include <memory>

#include <QPointer>
#include <QWidget>

#include "base/base_video_player_state.h"
#include "new/pages/exam/course/courses_prone/courses_prone_services.h"
#include "new/pages/exam/course/courses_prone_video/courses_prone_video_item_logic.h"

class ImageItem;
class PlayerVideoView;
class TapTarget;
class TextView;
class WordCharacterPracticeComponent;

// One page of the prone-word pager: the video over the whole page with its cover, the large
// play and "下一篇" buttons while the controls show, the "直接训练" pill and the practice panel
// across the bottom. Its logic and state are registered under `index` the first time the page
// is built and are kept when the page is built again.
class CoursesProneVideoItem : public QWidget, public MixinVideoPlayer {
    Q_OBJECT
public:
    // `nextPage` turns the pager on and answers whether a video follows the next one.
    CoursesProneVideoItem(int index, PlayerVideoController* controller,
                          GetCourseDataCourseChapterListCourseContents content, bool showNext,
                          std::function<bool()> nextPage, CoursesProneServices services,
                          QWidget* parent = nullptr);
    ~CoursesProneVideoItem() override;

    CoursesProneVideoItemLogic& logic() const { return *logic_; }
    // The views as built now; the controls and the practice only while they show.
    PlayerVideoView* video() const { return video_; }
    QWidget* controls() const { return controls_; }
    TapTarget* playButton() const { return playButton_; }
    QString playLabel() const;
    TapTarget* nextButton() const { return nextButton_; }
    TapTarget* practiceButton() const { return practiceButton_; }
    WordCharacterPracticeComponent* practice() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshControls();
    void showPractice(bool shown);
    void place();
    QWidget* buildControls();
    QWidget* buildPracticeButton();

    CoursesProneServices services_;
    std::shared_ptr<CoursesProneVideoItemLogic> logic_;
    PlayerVideoView* video_ = nullptr;
    QWidget* controls_ = nullptr;
    TapTarget* playButton_ = nullptr;
    ImageItem* playImage_ = nullptr;
    TextView* playText_ = nullptr;
    TapTarget* nextButton_ = nullptr;
    TapTarget* practiceButton_ = nullptr;
    QPointer<WordCharacterPracticeComponent> practice_;
};
