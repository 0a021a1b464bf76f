#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include "entity/duxue_comments_entity.h"
#include "page/windows/mine/mine_comment_card.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/desktop/desktop_tab_bar.h"

class CustomText;
class MineDesktopProvider;
class QVBoxLayout;
struct MineDesktopModel;

// The teacher comments as a scrolling list of comment cards, with "加载中..." under them while a
// page loads; scrolling near the end asks for the next page. A list that grew by a page keeps its
// cards and its place; any other change builds the cards anew.
class MineCommentList : public QScrollArea {
    Q_OBJECT
public:
    // The voice comments play on `audioEngine`, the application's when none.
    MineCommentList(MineDesktopProvider& provider,
                    std::shared_ptr<CommentPlayingIndexNotifier> playing,
                    GlobalAudioDesktopManager* audioEngine = nullptr, QWidget* parent = nullptr);

    void display(const MineDesktopModel& model);

    const std::vector<MineCommentCard*>& cards() const { return cards_; }
    CustomText* loadingLine() const { return loading_; }

    // The play action of the card at `position`: marks it as playing, or clears the mark when
    // it already was.
    void togglePlaying(int position);

    // How close to the end a scroll asks for the next page.
    static constexpr int kLoadMoreDistance = 50;

private:
    void addCard(const DuxueCommentsEntity& comment);
    void clearCards();
    void loadMoreNearTheEnd();

    MineDesktopProvider& provider_;
    std::shared_ptr<CommentPlayingIndexNotifier> playing_;
    GlobalAudioDesktopManager* audioEngine_;
    QVBoxLayout* column_ = nullptr;
    CustomText* loading_ = nullptr;
    std::vector<MineCommentCard*> cards_;
    std::vector<std::string> shown_;  // the cards' comments as JSON text
};

// The "消息通知" card: the status tabs with the unread badge over the comment list, the empty
// picture, or the load state while no comment is loaded.
class MineMessageCard : public QWidget {
    Q_OBJECT
public:
    MineMessageCard(MineDesktopProvider& provider,
                    std::shared_ptr<CommentPlayingIndexNotifier> playing,
                    GlobalAudioDesktopManager* audioEngine = nullptr, QWidget* parent = nullptr);

    void display(const MineDesktopModel& model);

    DesktopTabBar* tabBar() const { return tabBar_; }
    MineCommentList* commentList() const { return list_; }
    // None while the list shows.
    DesktopLoadStateView* loadStateView() const { return loadView_; }

private:
    void selectTab(int index);

    MineDesktopProvider& provider_;
    QVBoxLayout* tabHolder_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QPointer<DesktopTabBar> tabBar_;
    QPointer<DesktopLoadStateView> loadView_;
    MineCommentList* list_ = nullptr;
};
