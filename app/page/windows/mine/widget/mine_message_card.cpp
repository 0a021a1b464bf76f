/*
 * Shows a message card with three filter tabs above a scrolling list of comments.
 * MineMessageCard::display() takes a model, rebuilds the tab bar, passes the model to
 * MineCommentList and then shows either the list or a load view. User actions go the other way:
 * tabs, scrolling near the end and retry call the provider, while play taps change the shared
 * playing index. Both widgets keep a reference to the provider, so it must outlive them.
 */
#include "page/windows/mine/widget/mine_message_card.h"

#include <algorithm>
#include <utility>

#include <QScrollBar>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/task_set.h"
#include "page/windows/mine/mine_desktop_provider.h"
#include "page/windows/shell_services.h"
#include "theme/kx_theme.h"
#include "widget/desktop/desktop_card.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/desktop/desktop_tab_bar.h"
#include "widget/desktop/mine_card_parts.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr qreal kMineMessageListHeight = 746;

// A widget taken out of a layout goes on the next turn: the tap that replaced it may be in it.
void mineDropLater(QWidget* widget) {
    // Null is accepted. The widget is hidden at once because it remains a visible child of its
    // parent until the deferred deletion runs.
    if (widget) {
        widget->hide();
        widget->deleteLater();
    }
}

}  // namespace

MineCommentList::MineCommentList(MineDesktopProvider& provider,
                                 std::shared_ptr<CommentPlayingIndexNotifier> playing,
                                 GlobalAudioDesktopManager* audioEngine, QWidget* parent)
    : QScrollArea(parent),
      provider_(provider),
      playing_(std::move(playing)),
      audioEngine_(audioEngine) {
    setObjectName(QStringLiteral("mineCommentList"));
    setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, so cards fit the list without the horizontal bar,
    // which is switched off.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFixedHeight(qRound(setWidth(kMineMessageListHeight)));
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(setWidthPx(14), 0, setWidthPx(8), setWidthPx(10));
    column_->setSpacing(setWidthPx(10));
    loading_ = CustomText::styled(QStringLiteral("加载中..."), font_config::kNormalWeight, 11,
                                  KXTheme::ff203d40With50().rgba());
    // The loading line and the stretch remain the last two items of the column; addCard() counts
    // on exactly these two.
    column_->addWidget(loading_, 0, Qt::AlignHCenter);
    column_->addStretch(1);
    // QScrollArea::setWidget() switches autoFillBackground on for the widget it takes, so the flag
    // has to be cleared again afterwards.
    setWidget(content);
    // The card's white shows through the list.
    content->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { loadMoreNearTheEnd(); });
}

// Compares the new comments, as JSON text, with those on screen and touches as few cards as it
// can. With A, B shown, A, B, C adds one card for C, while A alone or X, B clears the list and
// builds it anew. A change in any field that toJson() writes therefore counts as a different
// comment.
void MineCommentList::display(const MineDesktopModel& model) {
    std::vector<std::string> next;
    next.reserve(model.duxueComments.size());
    for (const DuxueCommentsEntity& comment : model.duxueComments) {
        next.push_back(comment.toJson().dump());
    }
    // The size check must come first: std::equal reads as many items from `next` as `shown_` holds
    // and would run past the end of a shorter list.
    const bool grew =
        next.size() >= shown_.size() && std::equal(shown_.begin(), shown_.end(), next.begin());
    if (!grew) {
        clearCards();
    }
    // After clearCards() `shown_` is empty, so this loop starts at 0 and builds each card again.
    for (std::size_t i = shown_.size(); i < next.size(); ++i) {
        addCard(model.duxueComments[i]);
    }
    shown_ = std::move(next);
    loading_->setVisible(model.commentLoadStatus == DesktopLoadStatus::loading);
}

void MineCommentList::addCard(const DuxueCommentsEntity& comment) {
    // The position is taken before the card is stored, so it equals the comment's index in the
    // model. This holds because cards are only appended or cleared together.
    const int position = static_cast<int>(cards_.size());
    MineCommentCard::Fields fields;
    fields.adminName = comment.adminName.value_or(QString());
    fields.commentAudio = comment.commentAudio.value_or(QString());
    fields.commentPosition = comment.commentPosition.value_or(QString());
    // A missing type becomes -1, which keeps it apart from a type of 0.
    fields.commentPositionType = static_cast<int>(comment.commentPositionType.value_or(-1));
    fields.commentContent = comment.commentContent.value_or(QString());
    fields.commentTitle = comment.commentTitle.value_or(QString());
    fields.createTime = comment.createTime.value_or(0);
    fields.index = position;
    fields.playingIndex = playing_;
    // The card keeps this callback, so it checks through the QPointer that the list still exists.
    const QPointer<MineCommentList> self(this);
    fields.onPlay = [self, position] {
        if (self) {
            self->togglePlaying(position);
        }
    };
    fields.score = comment.score;
    fields.bcscore = comment.bcscore;
    fields.wordsScore = comment.wordsScore;
    fields.audioEngine = audioEngine_;
    auto* card = new MineCommentCard(provider_.services().tasks, std::move(fields));
    cards_.push_back(card);
    // Cards go above the loading line and the closing stretch.
    column_->insertWidget(column_->count() - 2, card);
}

void MineCommentList::clearCards() {
    for (MineCommentCard* card : cards_) {
        column_->removeWidget(card);
        mineDropLater(card);
    }
    cards_.clear();
    // `shown_` must be emptied along with the cards, or display() would take the missing cards for
    // present ones.
    shown_.clear();
}

void MineCommentList::loadMoreNearTheEnd() {
    const QScrollBar* bar = verticalScrollBar();
    // Runs on each change of the scroll value and goes on only within kLoadMoreDistance of the
    // end.
    if (bar->value() < bar->maximum() - kLoadMoreDistance) {
        return;
    }
    const MineDesktopModel& model = provider_.state();
    // Without the loading test, each further scroll step would ask for another page while one is
    // on its way. The second test stops at the total: with 20 of 45 comments loaded on page 2 it
    // asks for page 3, with 45 of 45 for nothing.
    if (model.commentLoadStatus != DesktopLoadStatus::loading &&
        static_cast<int64_t>(model.duxueComments.size()) < model.commentsNum) {
        provider_.changeMessagePageNum(model.pageNum + 1);
    }
}

void MineCommentList::togglePlaying(int position) {
    // One shared index means at most one comment plays. With 2 playing, a tap on 2 clears the
    // index and a tap on 5 moves it to 5.
    playing_->setState(playing_->state() == position ? std::nullopt : std::optional<int>(position));
}

MineMessageCard::MineMessageCard(MineDesktopProvider& provider,
                                 std::shared_ptr<CommentPlayingIndexNotifier> playing,
                                 GlobalAudioDesktopManager* audioEngine, QWidget* parent)
    : QWidget(parent), provider_(provider) {
    auto* tabs = new QWidget;
    tabHolder_ = new QVBoxLayout(tabs);
    tabHolder_->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget;
    body_ = new QVBoxLayout(body);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(0);
    list_ = new MineCommentList(provider_, std::move(playing), audioEngine);
    // Hidden explicitly so that showing the card does not reveal the list before display() has
    // decided what to show. The tab holder likewise stays empty until the first display().
    list_->hide();
    body_->addWidget(list_);
    DesktopCard::Options look;
    look.title = QStringLiteral("消息通知");
    look.targetWidget = mineTitleControl(tabs);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new DesktopCard(look, body));
}

void MineMessageCard::display(const MineDesktopModel& model) {
    if (tabBar_) {
        tabHolder_->removeWidget(tabBar_);
        mineDropLater(tabBar_);
    }
    const QPointer<MineMessageCard> self(this);
    // The bar takes the selected tab and the counts in its constructor, so each display() makes a
    // new one. The counts go tab by tab, and only "未读" is given the unread number.
    tabBar_ =
        new DesktopTabBar({QStringLiteral("全部"), QStringLiteral("已读"), QStringLiteral("未读")},
                          static_cast<int>(model.messageTabIndex),
                          [self](int index) {
                              if (self) {
                                  self->selectTab(index);
                              }
                          },
                          {0, 0, static_cast<int>(model.unread)});
    tabHolder_->addWidget(tabBar_);

    // Loaded comments stay on screen while a further page or another tab loads or failed.
    const DesktopLoadStatus shownStatus =
        model.duxueComments.empty() ? model.commentLoadStatus : DesktopLoadStatus::success;
    // A successful load with a total of 0 is not a list: the load view below then receives the
    // success status with the empty view as its content.
    const bool listShown = shownStatus == DesktopLoadStatus::success && model.commentsNum > 0;
    if (loadView_) {
        body_->removeWidget(loadView_);
        mineDropLater(loadView_);
    }
    // Called even when the list will be hidden, so that cards of an earlier model are cleared when
    // the new one has no comments.
    list_->display(model);
    list_->setVisible(listShown);
    if (!listShown) {
        // Retry works on the provider alone and loads page 1 of the tab that was selected when
        // this view was built; it does not use the card.
        MineDesktopProvider* holder = &provider_;
        const int64_t tab = model.messageTabIndex;
        QWidget* emptyView = mineEmptyRecords();
        emptyView->setFixedHeight(qRound(setWidth(kMineMessageListHeight)));
        loadView_ = mineLoadArea(
            shownStatus, setWidth(kMineMessageListHeight),
            [holder, tab] { holder->services().tasks.start(holder->getDuxueComment(tab, 1)); },
            emptyView, provider_.services().delays);
        loadView_->setObjectName(QStringLiteral("mineMessageLoad"));
        body_->addWidget(loadView_);
    }
}

void MineMessageCard::selectTab(int index) {
    // The provider is told first; then a visible list goes back to the top, so the new tab does
    // not open at the old tab's scroll position.
    provider_.changeMessageTabIndex(index);
    if (list_->isVisible()) {
        list_->verticalScrollBar()->setValue(0);
    }
}
