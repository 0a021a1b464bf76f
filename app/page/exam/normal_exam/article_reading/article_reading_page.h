#pragma once

#include <cstdint>

#include <QPointer>
#include <QString>

#include "base/base_page_state_fit.h"
#include "lib_audio_record/media_scheduler.h"
#include "new/base/page_builders/article_reading_page_builder.h"
#include "widget/audio_player/article_audio_player.h"

class ArticleReadingProvider;
class BottomWidget;
class QVBoxLayout;
struct ArticleReadingModel;
struct NormalExamServices;

// The compact text page of one content: its paragraphs with pinyin and marks, the test card
// after them, the content audio in a panel over the bottom edge and, for a short article, the
// way over to the video follow-reading page. It starts the reading state afresh and clears it
// when it goes.
class ArticleReadingPage : public BasePageStateFit {
    Q_OBJECT
public:
    // `media` plays the content audio.
    explicit ArticleReadingPage(ArticleReadingPageArgs args, const NormalExamServices& services,
                                MediaEnvironment media = MediaEnvironment::system(),
                                QWidget* parent = nullptr);
    ~ArticleReadingPage() override;

    // The views of the current build, for tests; null while not shown.
    QWidget* videoChip() const { return videoChip_; }
    QWidget* settingsButton() const { return settingsButton_; }
    QWidget* videoBanner() const { return videoBanner_; }
    QWidget* testCard() const { return testCard_; }
    ArticleAudioPlayer* audioPlayer() const { return player_; }
    // The reading list's items: one per paragraph and the test card, none without paragraphs.
    int listItemCount() const;

protected:
    bool isTitleCenter() const override { return false; }
    QWidget* setTitleWidget() override;
    QWidget* action() override;
    QWidget* buildUI() override;
    void initStateAsync() override;

private:
    void onStateChanged(const ArticleReadingModel& previous, const ArticleReadingModel& next);
    void rebuildList();
    void rebuildPlayer();
    QWidget* buildVideoBanner();
    void openSettings();
    void toVideoReading();
    void onPlayerReady();
    QString playerContentId() const;

    const NormalExamServices& services_;
    ArticleReadingPageArgs args_;
    MediaEnvironment media_;
    ArticleReadingProvider& reading_;
    int64_t listener_ = 0;

    QVBoxLayout* listColumn_ = nullptr;
    QVBoxLayout* playerHolder_ = nullptr;
    BottomWidget* bottomPanel_ = nullptr;
    QPointer<QWidget> videoChip_;
    QPointer<QWidget> settingsButton_;
    QPointer<QWidget> videoBanner_;
    QPointer<QWidget> testCard_;
    QPointer<ArticleAudioPlayer> player_;
};
