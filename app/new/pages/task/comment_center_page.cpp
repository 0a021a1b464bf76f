#include "new/pages/task/comment_center_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/controller_registry.h"
#include "lib_audio_record/audio_player_controller.h"
#include "lib_audio_record/media_engines.h"
#include "lib_base/extension/container_box.h"
#include "lib_base/extension/string_extension.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/image_util.h"
#include "lib_base/widgets/tap_target.h"
#include "new/component/audio_player/audio_player_component.h"
#include "new/component/audio_player/audio_player_logic.h"
#include "new/pages/task/comment_lib_base.h"
#include "theme/kx_theme.h"
#include "utils/date_time_utils.h"

namespace {

constexpr qreal kCommentIconSide = 16;
constexpr QRgb kCommentStripColor = 0xFFEAF9FB;

StringExtension::TextOptions commentText(const QColor& color, bool bold = false) {
    StringExtension::TextOptions text;
    text.color = color;
    text.bold = bold;
    return text;
}

QWidget* commentDivider() {
    auto* line = new QWidget();
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, KXTheme::withOpacity(KXTheme::kBaseTextColor, 0.08));
    line->setPalette(palette);
    return line;
}

ImageItem* commentIcon(const QString& name) {
    ImageUtilOptions picture;
    picture.width = kCommentIconSide;
    picture.height = kCommentIconSide;
    ImageItem* icon = ImageUtil::image(name, picture);
    icon->setObjectName(name.section(u'/', -1));
    return icon;
}

}  // namespace

CommentCenterPage::CommentCenterPage(const ShellServices& services, MediaEngineFactory engines,
                                     QWidget* parent)
    : BaseRefreshLoadPage(parent),
      engines_(engines ? std::move(engines) : MediaEngineFactory(&createMediaEngine)) {
    registered_ = ControllerRegistry::instance().putOwned(
        std::make_shared<CommentCenterLogic>(services, std::make_shared<CommentCenterState>()));
}

CommentCenterPage::~CommentCenterPage() {
    ControllerRegistry::instance().removeOwned(registered_);
}

QWidget* CommentCenterPage::onItem(int index, const ZelTestDuxueCommentsData& item) {
    const QColor dark(KXTheme::kBaseTextColor);
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(StringExtension::toText(item.commentTitle, 16, commentText(dark, true)));
    column->addWidget(StringExtension::toText(
        item.commentContent, 16, commentText(KXTheme::withOpacity(KXTheme::kBaseTextColor, 0.75))));

    if (!item.commentAudio.isEmpty()) {
        AudioPlayerComponent::Options voice;
        voice.url = item.commentAudio;
        voice.controller = std::make_unique<AudioPlayerController>(engines_());
        std::weak_ptr<CommentCenterLogic> logic = registered_;
        voice.onClickPlayer = [logic, index] {
            if (const auto held = logic.lock()) {
                held->clickPlayer(std::size_t(index));
            }
        };
        auto* player =
            new AudioPlayerComponent(std::move(voice), commentLibBase(), registered_->tasks());
        player->setObjectName(QStringLiteral("commentVoice"));
        registered_->bindPlayer(
            std::size_t(index),
            ControllerRegistry::instance().find<AudioPlayerLogic>(player->tag()));
        column->addWidget(player);
    }

    column->addWidget(commentDivider());
    auto* footer = new QHBoxLayout();
    footer->addWidget(StringExtension::toText(
        DateTimeUtils::getDateTimeStringFromTimeStamp(
            QVariant::fromValue<qlonglong>(item.createTime), QStringLiteral("yyyy-MM-dd HH:mm:ss")),
        13, commentText(KXTheme::ff203d40With50())));
    footer->addStretch(1);
    footer->addWidget(StringExtension::toText(item.adminName, 13, commentText(dark, true)));
    column->addLayout(footer);

    if (CommentCenterLogic::showsPosition(item)) {
        column->addWidget(buildPositionStrip(item));
    }

    ContainerBox::Options card;
    card.margin = QMarginsF(16, 6, 16, 6);
    card.padding = QMarginsF(16, 14, 16, 14);
    card.decoration.color = Qt::white;
    card.decoration.borderRadius = BorderRadius::circular(12);
    auto* box = new ContainerBox(content, card);
    box->setObjectName(QStringLiteral("commentCard"));
    return box;
}

QWidget* CommentCenterPage::buildPositionStrip(const ZelTestDuxueCommentsData& item) {
    auto* content = new QWidget();
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(commentIcon(QStringLiteral("task/xjtask_ic_review")), 0, Qt::AlignVCenter);
    row->addWidget(StringExtension::toText(item.commentPosition, 14,
                                           commentText(QColor(KXTheme::kBaseTextColor))),
                   1, Qt::AlignVCenter);
    if (CommentCenterLogic::hasAttempt(item)) {
        row->addWidget(commentIcon(QStringLiteral("task/xjtask_ic_details")), 0, Qt::AlignVCenter);
    }
    ContainerBox::Options strip;
    strip.padding = QMarginsF(12, 8, 12, 8);
    strip.decoration.color = QColor::fromRgba(kCommentStripColor);
    strip.decoration.borderRadius = BorderRadius::circular(8);
    std::weak_ptr<CommentCenterLogic> logic = registered_;
    auto* target = new TapTarget(new ContainerBox(content, strip), [logic, item] {
        if (const auto held = logic.lock()) {
            held->goToDetails(item);
        }
    });
    target->setObjectName(QStringLiteral("commentPosition"));
    return target;
}
