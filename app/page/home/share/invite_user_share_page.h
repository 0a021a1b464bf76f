#pragma once

#include <nlohmann/json_fwd.hpp>

#include "base/base_page_state_fit.h"
#include "common/manager/wx_manager.h"

struct HomeServices;

// The older invitation page: the learner's study code from the stored profile, how often
// friends used it and the coins that earned, and the two WeChat targets of the invitation
// letter. It makes no request of its own.
class InviteUserSharePage : public BasePageStateFit {
    Q_OBJECT
public:
    explicit InviteUserSharePage(const HomeServices& services, QWidget* parent = nullptr);

    void shareToWeChatSession();
    void shareToWeChatTimeline();

    // The study code of a profile; "--" when it has none.
    static QString studyCodeOf(const nlohmann::ordered_json& profile);
    // How many friends used the code: a whole number or its decimal text, else 0.
    static int64_t usedTimesOf(const nlohmann::ordered_json& profile);

protected:
    QWidget* buildUI() override;
    QString setTitle() const override { return QStringLiteral("分享送学币"); }
    qreal bottomSafeAreaHeight() const override { return 0; }

private:
    QWidget* couponCard();
    void shareLetter(WxScene scene);

    const HomeServices& services_;
};
