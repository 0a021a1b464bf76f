/*
 * Builds a popup around a single comment card by copying the comment's fields into the card and
 * placing it in a padded, fixed-width white box. Popup and card share one playing-index notifier:
 * the card receives it among its fields, and the popup flips it when the card's `onPlay` callback
 * arrives. The caller's hook runs ahead of each flip.
 */
#include "page/windows/mine/user_popup_content.h"

#include <utility>

#include <QPointer>
#include <QVBoxLayout>

#include "config/size_extension.h"

using SizeExtension::sw;

namespace {

BoxDecoration userPopupCardLook() {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderRadius = BorderRadius::circular(sw(3));
    look.boxShadow = {BoxShadow{QColor(0, 0, 0, 77), QPointF(0, 2), 7}};
    return look;
}

}  // namespace

_UserPopupContent::_UserPopupContent(TaskSet& tasks, TaskDetailComment comment,
                                     std::function<void()> beforePlay, QWidget* parent,
                                     GlobalAudioDesktopManager* audioEngine)
    : DecoratedBox(userPopupCardLook(), parent),
      beforePlay_(std::move(beforePlay)),
      commentAudio_(std::make_shared<CommentPlayingIndexNotifier>(std::nullopt)) {
    setFixedWidth(qRound(sw(279)));
    MineCommentCard::Fields fields;
    // The card's fields take plain values, so a missing text becomes an empty string and a missing
    // time becomes 0.
    fields.adminName = comment.adminName.value_or(QString());
    fields.commentAudio = comment.commentAudio.value_or(QString());
    fields.commentPosition = QString();
    fields.commentPositionType = -1;
    fields.commentContent = comment.commentContent.value_or(QString());
    fields.commentTitle = comment.commentTitle.value_or(QString());
    fields.createTime = comment.createTime.value_or(0);
    // Must stay the same number that `desktopMessageAudioPlayerStateControl` writes to the shared
    // notifier.
    fields.index = 0;
    fields.playingIndex = commentAudio_;
    // The engine runs the callback once the audio has started, which may be after the popup
    // has closed.
    const QPointer<_UserPopupContent> self(this);
    fields.onPlay = [self] {
        if (self) {
            self->desktopMessageAudioPlayerStateControl();
        }
    };
    fields.needDecoration = false;
    fields.audioEngine = audioEngine;
    card_ = new MineCommentCard(tasks, std::move(fields));
    auto* column = new QVBoxLayout(this);
    const int padding = qRound(sw(12));
    column->setContentsMargins(padding, padding, padding, padding);
    column->addWidget(card_);
}

void _UserPopupContent::desktopMessageAudioPlayerStateControl() {
    if (beforePlay_) {
        beforePlay_();
    }
    // The state is read after the hook has run: nullopt turns into 0, and 0 back into nullopt.
    commentAudio_->setState(commentAudio_->state() == 0 ? std::nullopt : std::optional<int>(0));
}
