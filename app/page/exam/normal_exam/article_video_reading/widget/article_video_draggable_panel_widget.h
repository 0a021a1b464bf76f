#pragma once

#include <cstdint>
#include <functional>

#include <QPointer>
#include <QRgb>
#include <QWidget>

#include "lib_audio_record/media_scheduler.h"
#include "lib_base/animation/clocked_animation.h"
#include "lib_base/gesture/drag_velocity_tracker.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/article_video_reading/widget/article_sentence_widget.h"
#include "page/exam/normal_exam/article_video_reading/widget/article_video_bottom_buttons_widget.h"
#include "page/exam/normal_exam/article_video_reading/widget/article_video_widget.h"

class QVBoxLayout;
class SpUtil;
class TaskSet;
class VideoStateWidget;

// The strip along the top edge of the sentence panel. With no follow reading under way it is the
// drag handle and reports the vertical speed of each released drag; otherwise it is the prompt
// strip, which takes no drags: the close image at the top position, else the score badge after
// an evaluation and the prompt of the follow-reading step.
class ArticleVideoPanelTopWidget : public QWidget {
    Q_OBJECT
public:
    // `onDragEnd` gets the pointer's vertical speed at release, in pixels per second, positive
    // downwards.
    ArticleVideoPanelTopWidget(double panelHeightFactor, std::function<void(qreal)> onDragEnd,
                               QWidget* parent = nullptr);
    ~ArticleVideoPanelTopWidget() override;

    // The score as the badge shows it (its fraction cut off) and the colour of its band.
    static int badgeScore(double score);
    static QRgb badgeColor(int score);

    // The views of the current build, for tests; null while not shown.
    ImageItem* slider() const { return slider_; }
    QWidget* closeButton() const { return closeButton_; }
    DecoratedBox* badge() const { return badge_; }
    QString promptText() const { return promptText_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void rebuild();
    QWidget* buildHandle();
    QWidget* buildPrompt(FollowReadingState state);
    QWidget* buildPromptRow(FollowReadingState state);
    bool takesDrags() const;

    ArticleReadingProvider& reading_;
    int64_t listener_ = 0;
    double panelHeightFactor_;
    std::function<void(qreal)> onDragEnd_;
    QVBoxLayout* layout_;
    QPointer<QWidget> content_;
    QPointer<ImageItem> slider_;
    QPointer<QWidget> closeButton_;
    QPointer<DecoratedBox> badge_;
    QString promptText_;

    bool pressed_ = false;
    bool dragging_ = false;
    qreal pressY_ = 0;
    DragVelocityTracker velocity_;
};

// The follow-reading screen in layers: the video, a shade, the controls, the page's top bar, the
// sentence panel sliding over the video from the bottom edge, and the status overlays. The panel
// takes one of the three heights of `PanelPosition`; a drag of its handle moves it one step and
// tells the reading state, and the reading state moves it through `changePanelPosition`. It
// holds the reading state's panel key while it lives.
class ArticleVideoDraggablePanelWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeightAnimationMs = 100;

    // `media` times the panel's moves and plays the learner's recording.
    // The video plays at the reading speed kept in `preferences`, where the review given is kept.
    ArticleVideoDraggablePanelWidget(TaskSet& tasks, SpUtil& preferences, QWidget* articleContent,
                                     QWidget* appBar, QWidget* parent = nullptr,
                                     MediaEnvironment media = MediaEnvironment::system());
    ~ArticleVideoDraggablePanelWidget() override;

    // The panel goes to `position` at once; the reading state is not told.
    void changePanelPosition(PanelPosition position);
    double panelHeightFactor() const { return panelHeightFactor_; }
    // The height the panel is drawn at now, on its way to screen height x fraction + 60 units.
    qreal panelHeight() const { return panelHeight_; }

    // The views of the current build, for tests; null while not shown.
    QWidget* panel() const { return panel_; }
    ArticleVideoPanelTopWidget* topWidget() const { return top_; }
    ArticleSentenceWidget* sentenceCard() const { return card_; }
    ArticleVideoBottomButtonsWidget* buttons() const { return buttons_; }
    ArticleVideoControllerWidget* controls() const { return controls_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onStateChanged(const ArticleReadingModel& previous, const ArticleReadingModel& next);
    void onDragEnd(qreal velocity);
    void setFactor(double factor);
    void rebuildPanel();
    void showLayers();
    void layoutLayers();
    qreal targetHeight() const;

    TaskSet& tasks_;
    ArticleReadingProvider& reading_;
    MediaEnvironment media_;
    int64_t listener_ = 0;
    QWidget* articleContent_;
    QWidget* appBar_;
    double panelHeightFactor_ = 0.6;
    qreal panelHeight_ = 0;
    qreal animationFrom_ = 0;
    ClockedAnimation heightAnimation_;

    ArticleVideoWidget* video_;
    DecoratedBox* shade_;
    QPointer<ArticleVideoControllerWidget> controls_;
    QWidget* panel_;
    QVBoxLayout* sheetColumn_ = nullptr;
    VideoStateWidget* status_;
    QPointer<ArticleVideoPanelTopWidget> top_;
    QPointer<ArticleSentenceWidget> card_;
    QPointer<ArticleVideoBottomButtonsWidget> buttons_;
};
