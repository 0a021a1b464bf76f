#pragma once

#include <vector>

#include <QColor>
#include <QCoroTask>
#include <QPointer>

#include "base/base_page_state_fit.h"
#include "common/manager/wx_manager.h"
#include "entity/invite_user_detail.h"
#include "entity/user_invite_info.h"

class KXScrollView;
class QVBoxLayout;
struct HomeServices;

// The invitation programme: the reward a friend's registration earns, the learner's invitation
// results, the friends who came through the learner's link and the rules, all from the
// service, with the sheet that shares the landing page to WeChat. The bar turns white once the
// page is scrolled.
class InviteUserShareNewPage : public BasePageStateFit {
    Q_OBJECT
public:
    explicit InviteUserShareNewPage(const HomeServices& services, QWidget* parent = nullptr);

    const UserInviteInfoModel& inviteInfo() const { return inviteInfo_; }
    const std::vector<InviteUserDetail>& inviteDetails() const { return inviteDetails_; }
    KXScrollView* scrollView() const { return scroll_; }
    QWidget* inviteButton() const { return inviteButton_; }
    QWidget* rulesText() const { return rules_; }

    QCoro::Task<void> loadInviteDetails();
    void shareToWeChatSession();
    void shareToWeChatTimeline();

    // The rules as shown: every backslash followed by "n" becomes a line break.
    static QString rulesShown(const QString& rules);

protected:
    QWidget* buildUI() override;
    QString setTitle() const override { return QStringLiteral("邀请好友"); }
    QString backgroundImage() const override;
    QColor backgroundColor() const override { return QColor::fromRgba(0xFFC5C3FA); }
    QColor titleColor() const override { return titleColor_; }
    QColor appBarColor() const override { return barColor_; }
    bool isWhiteLeading() const override { return whiteLeading_; }
    bool isFullScreenBody() const override { return true; }

private:
    QCoro::Task<void> _loadInviteInfo();
    void onScrolled(int offset);
    void rebuildBody();
    void showShareSheet();
    void shareLandingPage(WxScene scene);
    QWidget* rewardBlock();
    QWidget* recordCard();
    QWidget* rulesBlock();

    const HomeServices& services_;
    bool whiteLeading_ = true;
    QColor titleColor_ = Qt::white;
    QColor barColor_ = Qt::transparent;
    KXScrollView* scroll_ = nullptr;
    UserInviteInfoModel inviteInfo_;
    std::vector<InviteUserDetail> inviteDetails_;

    QVBoxLayout* bodyColumn_ = nullptr;
    QPointer<QWidget> body_;
    QPointer<QWidget> inviteButton_;
    QPointer<QWidget> rules_;
};
