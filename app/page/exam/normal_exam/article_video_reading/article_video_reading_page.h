#pragma once

#include <cstdint>

#include <QPointer>
#include <QString>

#include "base/base_page_state_fit.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "new/base/page_builders/article_reading_page_builder.h"
#include "page/exam/normal_exam/article_video_reading/widget/article_video_draggable_panel_widget.h"

class ArticleReadingProvider;
class QHBoxLayout;
class QVBoxLayout;
struct ArticleReadingModel;
struct NormalExamServices;

// The compact page on which one content is studied over the teacher's video and followed
// sentence by sentence. It loads the content in video mode after its first frame and gives the
// screen its top bar and its article list; the sentence panel lays out the rest. Leaving offers
// the course review until one was sent.
class ArticleVideoReadingPage : public BasePageStateFit {
    Q_OBJECT
public:
    // `media` plays and times the panel's recordings and animations.
    explicit ArticleVideoReadingPage(ArticleVideoReadingPageArgs args,
                                     const NormalExamServices& services,
                                     MediaEnvironment media = MediaEnvironment::system(),
                                     QWidget* parent = nullptr);
    ~ArticleVideoReadingPage() override;

    const ArticleVideoReadingPageArgs& arguments() const { return args_; }

    // The views of the current build, for tests; null while not shown.
    ArticleVideoDraggablePanelWidget* panel() const { return panel_; }
    KXScrollView* articleList() const { return list_; }
    QWidget* topBar() const { return topBar_; }
    QWidget* backButton() const { return backButton_; }
    QWidget* textModeButton() const { return textModeButton_; }
    QWidget* settingsButton() const { return settingsButton_; }
    // The article list's items: one per paragraph.
    int listItemCount() const;

protected:
    bool isShowAppBar() const override { return false; }
    bool isFullScreenBody() const override { return true; }
    qreal bottomSafeAreaHeight() const override { return 0; }
    QColor backgroundColor() const override { return Qt::black; }
    // Leaving is always allowed; the review sheet is offered by `onBack` alone, so that one back
    // action has one effect.
    bool canPopOut() const override { return true; }
    void onBack() override;
    QWidget* buildUI() override;
    void initStateAsync() override;

private:
    void onStateChanged(const ArticleReadingModel& previous, const ArticleReadingModel& next);
    void buildArticleContent();
    void rebuildAppBar();
    QWidget* buildTextModeSwitch();
    // Runs `action` only while no follow reading is under way.
    void whenNotFollowing(void (ArticleVideoReadingPage::*action)());
    void toTextReading();
    void openSettings();

    const NormalExamServices& services_;
    ArticleVideoReadingPageArgs args_;
    MediaEnvironment media_;
    ArticleReadingProvider& reading_;
    QString openArticlePracticeEvaluate_;
    int64_t listener_ = 0;

    QPointer<ArticleVideoDraggablePanelWidget> panel_;
    QPointer<KXScrollView> list_;
    QVBoxLayout* listColumn_ = nullptr;
    QPointer<QWidget> topBar_;
    QHBoxLayout* topBarRow_ = nullptr;
    QPointer<QWidget> topBarContent_;
    QPointer<QWidget> backButton_;
    QPointer<QWidget> textModeButton_;
    QPointer<QWidget> settingsButton_;
};
