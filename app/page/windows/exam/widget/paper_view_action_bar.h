#pragma once

#include <functional>

#include <QPointer>
#include <QWidget>

#include "framework/rx.h"

class QGraphicsOpacityEffect;
class QVariantAnimation;

// The bottom bar of the paper view, as wide as the page: the test preview and the exam-room
// buttons centred, then the audio check and the back-to-top icons at the right. Empty while
// the paper loads.
class PaperViewActionBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBackToTopFadeMs = 300;

    struct Actions {
        std::function<void()> onTestPreview;
        std::function<void()> onExamRoom;
        std::function<void()> onAudioCheck;
        std::function<void()> onBackToTop;
    };

    // The back-to-top icon fades in and out following `showBackToTop`, which outlives the bar.
    PaperViewActionBar(Actions actions, Rx<bool>& showBackToTop, QWidget* parent = nullptr);

    // Hides the controls while the paper loads.
    void setLoading(bool loading);
    bool isLoading() const { return loading_; }

    QWidget* testPreviewButton() const { return testPreview_; }
    QWidget* examRoomButton() const { return examRoom_; }
    QWidget* audioCheckButton() const { return audioCheck_; }
    QWidget* backToTopButton() const { return backToTop_; }
    // The opacity the back-to-top icon is fading to.
    qreal backToTopTarget() const { return backToTopTarget_; }

    // The page's width, so that the base page lays the bar across the whole page.
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fadeBackToTop(bool shown);
    // Only the controls take the pointer: the paper under the rest of the bar stays reachable.
    void passThroughBesideControls();

    Actions actions_;
    bool loading_ = false;
    QWidget* row_ = nullptr;
    QWidget* testPreview_ = nullptr;
    QWidget* examRoom_ = nullptr;
    QWidget* audioCheck_ = nullptr;
    QWidget* backToTop_ = nullptr;
    QGraphicsOpacityEffect* backToTopOpacity_ = nullptr;
    QVariantAnimation* backToTopFade_ = nullptr;
    qreal backToTopTarget_ = 0;
};
