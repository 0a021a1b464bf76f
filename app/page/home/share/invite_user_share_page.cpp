/*
 * Shows the learner's study code and what sharing it has earned, and sends an invitation letter to
 * one of two WeChat targets. buildUI stacks the banner, the card and the tap targets in one
 * scrolling column; the card takes its figures from the stored profile through two static readers
 * that turn missing or mistyped fields into a displayable value. Both taps end in shareLetter,
 * which gathers the user's data at that moment and hands the letter over with the task set of
 * services_. The page keeps services_ only as a reference, so the object behind it has to outlive
 * the page.
 */
#include "page/home/share/invite_user_share_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "new/utils/user_util.h"
#include "page/home/home_services.h"
#include "page/home/share/invite_share.h"
#include "page/home/share/widget/picture_backed_box.h"
#include "theme/kx_theme.h"
#include "utils/user_utils.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr qreal kCardWidth = 328;
// Multiplies the use count into the coins figure: 3 uses show as 300学币. The 100 in the card's
// sentence and in the letter's description is separate literal text, so a new rate has to be
// entered there too.
constexpr int64_t kCoinsPerUse = 100;
constexpr QRgb kCardTextColor = 0xFF7A4A12;
constexpr QRgb kCodeColor = 0xFFE8581C;

CustomText* cardText(const QString& text, int weight, qreal size, QRgb color = kCardTextColor) {
    return CustomText::styled(text, weight, size, color);
}

// A row of the card: the label at the left, the figure at the right.
QWidget* figureRow(const QString& label, const QString& figure, const QString& name) {
    auto* row = new QWidget();
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(cardText(label, font_config::kNormalWeight, 14));
    line->addStretch(1);
    auto* value = cardText(figure, font_config::kMediumWeight, 14, kCodeColor);
    // The name goes on the figure, not on the row, so a lookup by object name reaches the text
    // that changes.
    value->setObjectName(name);
    line->addWidget(value);
    return row;
}

QWidget* shareTarget(const char* picture, const char* name, std::function<void()> onTap) {
    QWidget* tap = onCustomClick(
        new ImageItem(QString::fromLatin1(picture), setWidth(52), setWidth(52)), std::move(onTap));
    tap->setObjectName(QString::fromLatin1(name));
    return tap;
}

}  // namespace

InviteUserSharePage::InviteUserSharePage(const HomeServices& services, QWidget* parent)
    : BasePageStateFit(parent), services_(services) {}

QString InviteUserSharePage::studyCodeOf(const nlohmann::ordered_json& profile) {
    if (profile.is_object()) {
        const auto found = profile.find("coupon");
        // The type test comes before get, which throws on a value that is not a string. A coupon
        // stored as a number therefore reads as "--", and so does an empty text.
        if (found != profile.end() && found->is_string() && !found->get<std::string>().empty()) {
            return QString::fromStdString(found->get<std::string>());
        }
    }
    return QStringLiteral("--");
}

int64_t InviteUserSharePage::usedTimesOf(const nlohmann::ordered_json& profile) {
    if (!profile.is_object()) {
        return 0;
    }
    const auto found = profile.find("couponUsedTimes");
    if (found == profile.end()) {
        return 0;
    }
    // Takes signed and unsigned JSON integers; a number written as 3.0 is a float and falls
    // through to the closing 0.
    if (found->is_number_integer()) {
        return found->get<int64_t>();
    }
    if (found->is_string()) {
        bool whole = false;
        const qlonglong count =
            QString::fromStdString(found->get<std::string>()).toLongLong(&whole);
        // The whole text has to be an integer in range: "12" gives 12, while "12.5", "12人" and a
        // value beyond 64 bits give 0.
        return whole ? count : 0;
    }
    return 0;
}

QWidget* InviteUserSharePage::buildUI() {
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, setWidthPx(30));
    column->setSpacing(0);
    column->addWidget(
        new ImageItem(QStringLiteral("assets/image/share/profile_sharecoupons_new@2x.png"),
                      setWidth(360), setWidth(180)),
        0, Qt::AlignHCenter);
    column->addSpacing(setWidthPx(12));
    column->addWidget(couponCard(), 0, Qt::AlignHCenter);
    column->addSpacing(setWidthPx(28));
    column->addWidget(cardText(QStringLiteral("分享给你的朋友"), font_config::kMediumWeight, 15,
                               KXTheme::kBaseTextColor),
                      0, Qt::AlignHCenter);
    column->addSpacing(setWidthPx(16));
    auto* targets = new QHBoxLayout;
    targets->setSpacing(setWidthPx(56));
    // With the equal stretch after the second target this centres the pair, whatever the page
    // width.
    targets->addStretch(1);
    // Both callbacks capture this, so neither may run after the page is gone.
    targets->addWidget(shareTarget("assets/image/share/share_ic_wuchat@2x.png", "shareToSession",
                                   [this] { shareToWeChatSession(); }));
    targets->addWidget(shareTarget("assets/image/share/share_ic_pyq@2x.png", "shareToTimeline",
                                   [this] { shareToWeChatTimeline(); }));
    targets->addStretch(1);
    column->addLayout(targets);
    column->addStretch(1);
    return new KXScrollView(content);
}

QWidget* InviteUserSharePage::couponCard() {
    // Read at each build: the profile may have been refreshed since the page opened.
    const nlohmann::ordered_json& profile = UserUtils::userProfile();
    const int64_t usedTimes = usedTimesOf(profile);
    // Only the width is fixed; the height follows the column, and fill stretches the picture to
    // whatever size results.
    auto* card = new PictureBackedBox(
        QStringLiteral("assets/image/share/profile_sharecoupons_bg.png"), BoxFit::fill);
    card->setObjectName(QStringLiteral("couponCard"));
    card->setFixedWidth(setWidthPx(kCardWidth));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(setWidthPx(24), setWidthPx(20), setWidthPx(24), setWidthPx(20));
    column->setSpacing(setWidthPx(8));
    column->addWidget(cardText(QStringLiteral("我的学习码"), font_config::kNormalWeight, 14), 0,
                      Qt::AlignHCenter);
    auto* code = cardText(studyCodeOf(profile), font_config::kMediumWeight, 32, kCodeColor);
    code->setObjectName(QStringLiteral("studyCode"));
    column->addWidget(code, 0, Qt::AlignHCenter);
    column->addWidget(cardText(QStringLiteral("每成功分享学习码1次，即获100学币"),
                               font_config::kNormalWeight, 13),
                      0, Qt::AlignHCenter);
    column->addWidget(cardText(QStringLiteral("分享越多赚得越多"), font_config::kNormalWeight, 13),
                      0, Qt::AlignHCenter);
    column->addSpacing(setWidthPx(8));
    column->addWidget(figureRow(QStringLiteral("邀请人数"),
                                QString::number(usedTimes) + QStringLiteral("人"),
                                QStringLiteral("couponUsedTimes")));
    BoxDecoration line;
    // The RGB of kCardTextColor at alpha 40 of 255, about 16 percent, so the rule is a faint
    // version of the text.
    line.color = QColor(0x7A, 0x4A, 0x12, 40);
    auto* divider = new DecoratedBox(line);
    divider->setFixedHeight(1);
    column->addWidget(divider);
    column->addWidget(figureRow(QStringLiteral("获得学币"),
                                QString::number(usedTimes * kCoinsPerUse) + QStringLiteral("学币"),
                                QStringLiteral("couponCoins")));
    return card;
}

void InviteUserSharePage::shareToWeChatSession() {
    shareLetter(WxScene::session);
}

void InviteUserSharePage::shareToWeChatTimeline() {
    shareLetter(WxScene::timeline);
}

// Session and timeline send the same letter; only the scene differs. The address is built on each
// call, so it carries the user id, name and portrait held at the time of the tap.
void InviteUserSharePage::shareLetter(WxScene scene) {
    InviteShareContent content;
    content.title = QStringLiteral("Sonara邀请函");
    content.description = QStringLiteral("你的好友送你100学币，邀请一起测试普通话");
    content.thumbnailAsset = QStringLiteral("assets/image/mine/zeltest@3x.png");
    content.webPage = inviteLetterAddress(UserUtil::user().userId, UserUtil::userName(),
                                          UserUtils::getUserSocialPortrait());
    startInviteShare(services_.tasks, std::move(content), scene);
}
