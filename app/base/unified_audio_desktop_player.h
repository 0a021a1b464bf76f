#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QColor>
#include <QCoroTask>
#include <QString>
#include <QWidget>

#include "base/global_audio_desktop_manager.h"
#include "framework/rx.h"

class ImageItem;
class TaskSet;

// The round play button with a caption that desktop pages put beside a text: it plays the
// standard reading or the learner's recording, whole or as a clip, through the single desktop
// audio manager, and animates only while its own audio plays. Times are in milliseconds.
class UnifiedAudioDesktopPlayer : public QWidget {
    Q_OBJECT

public:
    struct Fields {
        QString tag;  // name in log lines
        std::optional<QString> url;
        bool isFromAssets = false;
        bool isFromDevice = false;
        std::optional<qint64> start;
        std::optional<qint64> end;
        std::optional<QString> backgroundImage;
        std::optional<QColor> color;  // 0xFF22D77D when absent
        QString label;                // "标准读音" or "我的读音"
        std::shared_ptr<Rx<bool>> enabled = std::make_shared<Rx<bool>>(true);
        std::function<void()> onTap;
        AudioSourceType sourceType = AudioSourceType::correct;
    };

    static constexpr int micFrameMs = 250;

    // `tasks` owns the taps.
    UnifiedAudioDesktopPlayer(Fields fields, TaskSet& tasks, QWidget* parent = nullptr,
                              GlobalAudioDesktopManager* manager = nullptr,
                              MediaScheduler& scheduler = MediaScheduler::system());
    ~UnifiedAudioDesktopPlayer() override;

    // A new address is checked again; the playing flag waits for the manager's next word.
    void setUrl(std::optional<QString> url);
    QCoro::Task<> onTap();

    bool isCurrentPlaying() const { return isCurrentPlaying_; }
    bool isValidUrl() const { return isValidUrl_; }
    // The picture the icon shows now.
    QString iconImage() const;
    // The circle's background picture, when it has one.
    const ImageItem* backgroundPicture() const { return background_; }

private:
    void checkValidUrl();
    bool ownsRequest(const AudioDesktopPlayRequest* request) const;
    void onAudioStateChanged(const AudioDesktopPlayRequest* request, bool isPlaying);
    void refreshButton();
    void refreshIcon();

    Fields fields_;
    TaskSet& tasks_;
    GlobalAudioDesktopManager* manager_;
    GlobalAudioDesktopManager::ListenerId listenerId_ = 0;
    bool isCurrentPlaying_ = false;
    bool isValidUrl_ = false;
    int micFrame_ = 0;
    std::unique_ptr<RepeatingTimer> micTimer_;
    ImageItem* background_ = nullptr;
    ImageItem* icon_ = nullptr;
    QWidget* button_ = nullptr;
};
