#include "new/pages/mine/record/record_content_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/controller_registry.h"
#include "framework/extensions/string_extension.h"
#include "lib_base/extension/container_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "new/pages/mine/record/record_comment_tag.h"
#include "theme/kx_theme.h"
#include "utils/dart_number.h"
#include "utils/date_time_utils.h"
#include "utils/image_util.h"
#include "utils/score_result/score_utils.h"

namespace {

constexpr qreal kRecordBadgeWidth = 56;
}  // namespace

RecordContentPage::RecordContentPage(QWidget* parent) : BaseRefreshLoadPage(parent) {
    // A page opened again before the previous one is gone takes the tag over.
    ControllerRegistry& registry = ControllerRegistry::instance();
    registry.remove<RecordContentLogic>(kLogicTag);
    registered_ = registry.putPermanent(
        std::make_shared<RecordContentLogic>(std::make_shared<RecordContentState>()), kLogicTag);
}

RecordContentPage::~RecordContentPage() {
    ControllerRegistry& registry = ControllerRegistry::instance();
    if (registry.find<RecordContentLogic>(kLogicTag) == registered_) {
        registry.remove<RecordContentLogic>(kLogicTag);
    }
}

QWidget* RecordContentPage::onItem(int index, const DetailRecordsData& item) {
    auto* content = new QWidget();
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    ImageUtilOptions badge;
    badge.width = kRecordBadgeWidth;
    badge.height = kRecordBadgeWidth;
    ImageItem* badgeImage = ImageUtil::image(logic().getImagePath(item), badge);
    badgeImage->setObjectName(QStringLiteral("recordBadge"));
    row->addWidget(badgeImage, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout();
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(6);
    auto* firstLine = new QHBoxLayout();
    firstLine->setSpacing(8);
    StringExtension::TextOptions scoreText;
    scoreText.bold = true;
    scoreText.color = QColor(KXTheme::kBaseTextColor);
    firstLine->addWidget(
        StringExtension::toText(ScoreUtils::getRatingByScore(item.baseScore) + u' ' +
                                    dart::doubleToString(item.baseScore) + QStringLiteral("分"),
                                16, scoreText),
        0, Qt::AlignVCenter);
    if (item.comment) {
        firstLine->addWidget(new RecordCommentTag(item.comment->newComment > 0), 0,
                             Qt::AlignVCenter);
    }
    firstLine->addStretch(1);
    texts->addLayout(firstLine);
    StringExtension::TextOptions timeText;
    timeText.color = KXTheme::ff203d40With50();
    texts->addWidget(StringExtension::toText(DateTimeUtils::getDateTimeStringFromTimeStamp(
                                                 QVariant::fromValue<qlonglong>(item.createTime)),
                                             13, timeText));
    row->addLayout(texts, 1);

    ContainerBox::Options card;
    card.margin = QMarginsF(16, 6, 16, 6);
    card.padding = QMarginsF(16, 12, 16, 12);
    card.decoration.color = Qt::white;
    card.decoration.borderRadius = BorderRadius::circular(12);
    auto* box = new ContainerBox(content, card);
    std::weak_ptr<RecordContentLogic> logic = registered_;
    auto* target = new TapTarget(box, [logic, index] {
        if (const auto held = logic.lock()) {
            held->toResult(std::size_t(index));
        }
    });
    target->setObjectName(QStringLiteral("recordRow"));
    return target;
}
