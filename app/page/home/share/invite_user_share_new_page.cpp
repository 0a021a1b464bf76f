/*
 * Shows the invitation page and shares its landing page. The constructor starts two independent
 * loads; each stores its result in a member and calls rebuildBody(), which replaces the whole
 * scrolled body from the members as they stand. buildUI() makes the lasting frame, the scroll view
 * and the column that holds the body, so a load that ends earlier only stores its data. Scrolling
 * changes the bar colours that the overrides report to the base page. A tap on the invite button
 * opens the share sheet, whose targets end in shareLandingPage().
 */
#include "page/home/share/invite_user_share_new_page.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "entity/online_param_model.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/lottie/lottie_view.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "new/utils/user_util.h"
#include "page/home/home_services.h"
#include "page/home/share/invite_share.h"
#include "page/home/share/invite_share_sheet.h"
#include "page/home/share/widget/glass_card.h"
#include "page/home/share/widget/invite_stat_item.h"
#include "page/home/share/widget/invite_user_item.h"
#include "page/home/share/widget/picture_backed_box.h"
#include "service/online_args/online_param_provider.h"
#include "theme/kx_theme.h"
#include "utils/user_utils.h"
#include "widget/custom_gridview/custom_grid_view.h"
#include "widget/dashed_line.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

// Used for the base page's background and for the scrolled content, so both show the same picture.
constexpr const char* kBackground = "assets/image/share/sharetimeh5_bg@2x.png";
// Common width of the reward card and the rules block; changing it moves the edges of both
// together.
constexpr qreal kContentWidth = 328;
constexpr QRgb kScrolledTitleColor = 0xFF203D40;
constexpr QRgb kRewardTextColor = 0xFF5B3FD9;
constexpr QRgb kRewardFigureColor = 0xFFFF5A1F;

// Children of fixed size, each centred across the block at its own distance from the top, the
// later ones drawn over the earlier ones.
class CentredLayers : public QWidget {
public:
    explicit CentredLayers(qreal height) { setFixedHeight(qRound(height)); }

    // Takes ownership through the parent link. The child is placed at the next resize event, so
    // add all children before the block is first laid out.
    void add(QWidget* child, qreal top) {
        child->setParent(this);
        layers_.push_back({child, top});
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        for (const Layer& layer : layers_) {
            // A child with a fixed size reports it as its minimum, while its layout's hint may be
            // smaller, so the larger of the two is taken. In a block 375 wide, a child 328 wide
            // starts at (375 - 328) / 2 = 23.
            const QSize size = layer.child->sizeHint().expandedTo(layer.child->minimumSize());
            layer.child->setGeometry((width() - size.width()) / 2, qRound(layer.top), size.width(),
                                     size.height());
            // Raising in insertion order leaves the child added last on top.
            layer.child->raise();
        }
    }

private:
    struct Layer {
        QWidget* child;
        qreal top;
    };
    std::vector<Layer> layers_;
};

ImageItem* picture(const char* path, qreal width, qreal height) {
    return new ImageItem(QString::fromLatin1(path), setWidth(width), setWidth(height));
}

QWidget* sloganLabel() {
    BoxDecoration pill;
    pill.color = QColor(255, 255, 255, 60);
    pill.borderColor = QColor(255, 255, 255, 140);
    pill.borderWidth = 1;
    pill.borderRadius = BorderRadius::circular(setWidth(12));
    auto* label = new DecoratedBox(pill);
    auto* row = new QHBoxLayout(label);
    row->setContentsMargins(setWidthPx(12), setWidthPx(3), setWidthPx(12), setWidthPx(3));
    row->addWidget(CustomText::styled(QStringLiteral("· 行业11年，累计5000万+用户的选择 ·"),
                                      font_config::kNormalWeight, 12, 0xFFFFFFFF));
    label->setObjectName(QStringLiteral("inviteSlogan"));
    return label;
}

QWidget* inviteButtonFace() {
    BoxDecoration face;
    face.gradient = LinearGradient{{0, 0}, {1, 0}, {QColor(0xFFFF9A3C), QColor(0xFFFF5A1F)}};
    face.borderRadius = BorderRadius::circular(setWidth(24));
    auto* button = new DecoratedBox(face);
    // Must come before the finger is placed, because the position below is computed from the
    // button's current width and height.
    button->setFixedSize(setWidthPx(260), setWidthPx(48));
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(
        CustomText::styled(QStringLiteral("邀请好友"), font_config::kBoldWeight, 18, 0xFFFFFFFF), 0,
        Qt::AlignCenter);
    // The tapping finger over the button's right end.
    auto* finger = new LottieView(QStringLiteral("assets/animation/finger_click.json"),
                                  QSizeF(setWidth(44), setWidth(44)), button);
    finger->setObjectName(QStringLiteral("inviteFinger"));
    // The finger lies over the button; without this attribute it would swallow the taps that land
    // on it.
    finger->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The finger is in no layout, so it is placed by hand. If it measures 44 x 44 and lengths are
    // unscaled, x is 260 - 44 - 14 = 202 and y is 48 - 44 = 4, which puts it on the bottom edge.
    finger->move(button->width() - finger->width() - setWidthPx(14),
                 button->height() - finger->height());
    return button;
}

QWidget* statsRow(const UserInviteInfoModel& info) {
    auto* stats = new QWidget();
    auto* row = new QHBoxLayout(stats);
    row->setContentsMargins(0, setWidthPx(4), 0, setWidthPx(4));
    row->setSpacing(0);
    auto* count = new InviteStatItem(QString::number(info.inviteCount), QStringLiteral("次"),
                                     QStringLiteral("邀请次数"));
    count->setObjectName(QStringLiteral("inviteCountStat"));
    // Both figures get stretch 1 and so share the card's width evenly, however long the numbers
    // are.
    row->addWidget(count, 1);
    auto* points = new InviteStatItem(QString::number(info.invitePoints), QStringLiteral("学币"),
                                      QStringLiteral("获得学币"));
    points->setObjectName(QStringLiteral("invitePointsStat"));
    row->addWidget(points, 1);
    return stats;
}

}  // namespace

// Keeps a reference to the services, which must therefore outlive the page. The loads run in the
// task set found there and not in the page, so they can still be waiting when the page is deleted.
InviteUserShareNewPage::InviteUserShareNewPage(const HomeServices& services, QWidget* parent)
    : BasePageStateFit(parent), services_(services) {
    // Side by side; each part shows as soon as it arrives.
    services_.tasks.start(_loadInviteInfo());
    services_.tasks.start(loadInviteDetails());
}

QString InviteUserShareNewPage::backgroundImage() const {
    return QString::fromLatin1(kBackground);
}

QString InviteUserShareNewPage::rulesShown(const QString& rules) {
    QString shown = rules;
    return shown.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
}

QCoro::Task<void> InviteUserShareNewPage::_loadInviteInfo() {
    // Taken before the wait, while the page surely exists. After the wait, no member may be
    // touched until this pointer has been checked, since the learner may have left the page
    // meanwhile.
    QPointer<InviteUserShareNewPage> self(this);
    UserInviteInfoModel info = co_await UserUtils::userInviteInfo();
    if (!self) {
        co_return;
    }
    inviteInfo_ = std::move(info);
    rebuildBody();
}

// Follows the same pattern as _loadInviteInfo() and can be called again at any time: the new list
// replaces the old one whole, and the body is rebuilt around it.
QCoro::Task<void> InviteUserShareNewPage::loadInviteDetails() {
    QPointer<InviteUserShareNewPage> self(this);
    std::vector<InviteUserDetail> details = co_await UserUtils::inviteDetails();
    if (!self) {
        co_return;
    }
    inviteDetails_ = std::move(details);
    rebuildBody();
}

QWidget* InviteUserShareNewPage::buildUI() {
    auto* content = new PictureBackedBox(QString::fromLatin1(kBackground), BoxFit::fitWidth);
    // Set before rebuildBody() runs below, which does nothing while this column is null.
    bodyColumn_ = new QVBoxLayout(content);
    bodyColumn_->setContentsMargins(0, 0, 0, 0);
    scroll_ = new KXScrollView(content);
    scroll_->setObjectName(QStringLiteral("inviteScroll"));
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &InviteUserShareNewPage::onScrolled);
    // Fills the first body at once with what the members hold, so the page has content before the
    // service has answered.
    rebuildBody();
    return scroll_;
}

void InviteUserShareNewPage::onScrolled(int offset) {
    // The limit is one scaled unit, not one pixel. If setWidth(1) is 1.5, offsets 0 and 1 keep the
    // bar transparent and 2 turns it white.
    const bool scrolled = offset >= setWidth(1);
    const QColor bar = scrolled ? QColor(Qt::white) : QColor(Qt::transparent);
    // The scroll bar reports every step, but the bar is refreshed only when the limit is crossed.
    // barColor_ stands for the whole state here, so title colour and leading icon must change
    // together with it, and the initial values of all three must describe the unscrolled page.
    if (barColor_ == bar) {
        return;
    }
    barColor_ = bar;
    titleColor_ = scrolled ? QColor::fromRgba(kScrolledTitleColor) : QColor(Qt::white);
    whiteLeading_ = !scrolled;
    // Comes last, because the overrides hand out the three members set above.
    refreshAppBar();
}

void InviteUserShareNewPage::rebuildBody() {
    // A load can finish before buildUI() has run. Its data is already stored and appears when
    // buildUI() calls this method.
    if (!bodyColumn_) {
        return;
    }
    // The new body goes in before the old one leaves, so the content never shrinks and the
    // scroll offset stays where the learner left it.
    QPointer<QWidget> old = body_;
    // From here on body_ means the new body, while the old one is reachable through `old` alone.
    // The blocks made below also point inviteButton_ and rules_ at new widgets, so a pointer taken
    // earlier from inviteButton() or rulesText() must be fetched again.
    body_ = new QWidget();
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, setWidthPx(30));
    column->setSpacing(0);
    column->addSpacing(setWidthPx(73));
    column->addWidget(picture("assets/image/share/sharetimeh5_img_title@2x.png", 300, 72), 0,
                      Qt::AlignHCenter);
    column->addWidget(rewardBlock());
    auto* results = new GlassCard(QStringLiteral("邀请成就"), statsRow(inviteInfo_));
    results->setObjectName(QStringLiteral("inviteResultsCard"));
    column->addWidget(results, 0, Qt::AlignHCenter);
    column->addSpacing(setWidthPx(12));
    column->addWidget(recordCard(), 0, Qt::AlignHCenter);
    column->addSpacing(setWidthPx(20));
    // Centred by stretches: an aligned item would be asked its height for the whole width.
    auto* rulesRow = new QHBoxLayout;
    rulesRow->addStretch(1);
    rulesRow->addWidget(rulesBlock());
    rulesRow->addStretch(1);
    column->addLayout(rulesRow);
    bodyColumn_->addWidget(body_);
    // Null on the first run, where delete does nothing. Later, deleting the widget also takes it
    // out of the column's layout.
    delete old;
}

QWidget* InviteUserShareNewPage::rewardBlock() {
    // Tops and heights are tuned to each other: the gift runs from 16 to 216 and the card from 200
    // to 415, so the card covers the last 16 of the gift and 10 stay free below it.
    auto* block = new CentredLayers(setWidth(425));
    block->add(picture("assets/image/share/sharetimeh5_img_gift@2x.png", 280, 200), setWidth(16));
    // Added after the gift, so the slogan is drawn over it where the two overlap.
    block->add(sloganLabel(), 0);

    auto* card = new PictureBackedBox(
        QStringLiteral("assets/image/share/sharetimeh5_bg_card@2x.png"), BoxFit::fill);
    card->setObjectName(QStringLiteral("inviteRewardCard"));
    card->setFixedSize(setWidthPx(kContentWidth), setWidthPx(215));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(setWidthPx(20), setWidthPx(22), setWidthPx(20), setWidthPx(20));
    column->setSpacing(setWidthPx(8));
    // One text feeds both the sentence and the large figure, so the two cannot disagree.
    const QString point = QString::number(inviteInfo_.point);
    auto* sentence =
        CustomText::styled(QStringLiteral("邀请好友注册，双方各得 ") + point + " 学币；",
                           font_config::kMediumWeight, 14, kRewardTextColor);
    sentence->setObjectName(QStringLiteral("inviteRewardSentence"));
    column->addWidget(sentence, 0, Qt::AlignHCenter);
    auto* figure = new QHBoxLayout;
    figure->setSpacing(setWidthPx(4));
    figure->addStretch(1);
    auto* amount = CustomText::styled(point, font_config::kBoldWeight, 36, kRewardFigureColor);
    amount->setObjectName(QStringLiteral("inviteRewardPoint"));
    figure->addWidget(amount, 0, Qt::AlignBottom);
    figure->addWidget(CustomText::styled(QStringLiteral("学币"), font_config::kMediumWeight, 14,
                                         kRewardFigureColor),
                      0, Qt::AlignBottom);
    figure->addStretch(1);
    column->addLayout(figure);
    auto* rule = new DashedLine(1);
    rule->setFixedHeight(setWidthPx(2));
    column->addWidget(rule);
    // Pushes the button down to the card's bottom margin, whatever height the texts above take.
    column->addStretch(1);
    // The click handler holds a guarded pointer in place of `this`, so it does nothing once the
    // page is gone.
    QPointer<InviteUserShareNewPage> self(this);
    CustomClickOptions rounded;
    // The same radius as the button face, half its height of 48, so the click area has the face's
    // rounded ends.
    rounded.borderRadius = setWidth(24);
    inviteButton_ = onCustomClick(
        inviteButtonFace(),
        [self] {
            if (self) {
                self->showShareSheet();
            }
        },
        rounded);
    inviteButton_->setObjectName(QStringLiteral("inviteButton"));
    column->addWidget(inviteButton_, 0, Qt::AlignHCenter);
    // Added last so that it lies over the gift; its position in this order matters as much as its
    // top.
    block->add(card, setWidth(200));
    return block;
}

QWidget* InviteUserShareNewPage::recordCard() {
    QWidget* records = nullptr;
    // An empty list means either that no friend has registered or that the details have not
    // arrived yet; both show the hint, and the rebuild after the load puts the list in its place.
    if (inviteDetails_.empty()) {
        records = new QWidget();
        auto* column = new QVBoxLayout(records);
        column->setContentsMargins(0, setWidthPx(8), 0, setWidthPx(8));
        column->setSpacing(setWidthPx(8));
        column->addWidget(picture("assets/image/share/xcointask_img_notask1@2x.png", 96, 96), 0,
                          Qt::AlignHCenter);
        auto* hint = CustomText::styled(QStringLiteral("暂无记录哦，快去通知好友注册登录吧"),
                                        font_config::kNormalWeight, 13, 0xFF8A9799);
        hint->setObjectName(QStringLiteral("inviteEmptyRecord"));
        column->addWidget(hint, 0, Qt::AlignHCenter);
    } else {
        CustomGridView::Options grid;
        grid.itemCount = static_cast<int>(inviteDetails_.size());
        grid.crossAxisCount = 1;
        // The builder gets its own copy. loadInviteDetails() replaces inviteDetails_ while the old
        // grid still exists, so a builder reading the member could be asked for index 4 of a list
        // that now holds 2 entries. The copy always matches the itemCount set above.
        const std::vector<InviteUserDetail> friends = inviteDetails_;
        grid.itemBuilder = [friends](QWidget*, int index) -> QWidget* {
            return new InviteUserItem(friends[static_cast<size_t>(index)]);
        };
        records = new CustomGridView(std::move(grid));
        records->setObjectName(QStringLiteral("inviteUserList"));
    }
    auto* card = new GlassCard(QStringLiteral("邀请记录"), records);
    card->setObjectName(QStringLiteral("inviteRecordCard"));
    return card;
}

QWidget* InviteUserShareNewPage::rulesBlock() {
    auto* block = new QWidget();
    // A fixed width gives the wrapped text a definite line length, from which its height follows.
    block->setFixedWidth(setWidthPx(kContentWidth));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(10));
    column->addWidget(CustomText::styled(QStringLiteral("活动规则详情"), font_config::kMediumWeight,
                                         16, KXTheme::kBaseTextColor),
                      0, Qt::AlignHCenter);
    CustomText::Options wrapped;
    wrapped.color = QColor::fromRgba(0xFF4A5B5E);
    // The rules have to be readable in full, so they wrap over as many lines as they need and are
    // not cut with an ellipsis.
    wrapped.softWrap = true;
    wrapped.ellipsis = false;
    wrapped.height = 1.6;
    auto* rules = new CustomText(rulesShown(inviteInfo_.rules),
                                 font_config::textStyle(font_config::kNormalWeight, 13), wrapped);
    rules->setObjectName(QStringLiteral("inviteRules"));
    rules_ = rules;
    column->addWidget(rules);
    return block;
}

void InviteUserShareNewPage::showShareSheet() {
    // The sheet's callbacks are guarded like the button's. As the sheet stays open after a target
    // is tapped, either of them can run several times, and each run starts a share of its own.
    QPointer<InviteUserShareNewPage> self(this);
    showInviteShareSheet(
        this,
        [self] {
            if (self) {
                self->shareToWeChatSession();
            }
        },
        [self] {
            if (self) {
                self->shareToWeChatTimeline();
            }
        });
}

// This method and the timeline one differ in the scene alone. Both can be called without the sheet
// having been opened.
void InviteUserShareNewPage::shareToWeChatSession() {
    shareLandingPage(WxScene::session);
}

void InviteUserShareNewPage::shareToWeChatTimeline() {
    shareLandingPage(WxScene::timeline);
}

void InviteUserShareNewPage::shareLandingPage(WxScene scene) {
    // The remote parameters as they are at the moment of sharing.
    const OnlineParamModel& remote = globalProvider().read(onlineParamProvider);
    // The content is built here in full and handed over by value. The share runs in the services'
    // task set and needs nothing more from the page, so it goes on if the page is closed before
    // WeChat answers.
    startInviteShare(services_.tasks,
                     inviteLandingContent(remote.shareInvitationParam, UserUtil::user().userId),
                     scene);
}
