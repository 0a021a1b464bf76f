#include "new/pages/mine/record/record_content_page.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "framework/controller_registry.h"
#include "framework/extensions/string_extension.h"
#include "lib_base/extension/container_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "theme/kx_theme.h"
#include "utils/dart_number.h"
#include "utils/date_time_utils.h"
#include "utils/image_util.h"
#include "utils/score_result/score_utils.h"

namespace {

constexpr qreal kRecordBadgeWidth = 56;
constexpr qreal kRecordTagWidth = 38;
constexpr qreal kRecordTagHeight = 18;
constexpr int kRecordDotSide = 8;
constexpr QRgb kRecordDotRed = 0xFFFF5259;

// The unread mark: a red disc in a white ring.
class RecordUnreadDot : public QWidget {
public:
    RecordUnreadDot() { setFixedSize(kRecordDotSide, kRecordDotSide); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(QColor::fromRgba(kRecordDotRed));
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

// The comment tag, the dot over its top right corner while a comment is unread.
QWidget* recordCommentTag(bool unread) {
    auto* tag = new QWidget();
    tag->setObjectName(QStringLiteral("recordCommentTag"));
    ImageUtilOptions picture;
    picture.width = kRecordTagWidth;
    picture.height = kRecordTagHeight;
    ImageItem* image = ImageUtil::image(QStringLiteral("mine/study_tag_comment"), picture);
    image->setParent(tag);
    const QSize imageSize = image->sizeHint();
    const int half = kRecordDotSide / 2;
    image->setGeometry(0, half, imageSize.width(), imageSize.height());
    tag->setFixedSize(imageSize.width() + half, imageSize.height() + half);
    if (unread) {
        auto* dot = new RecordUnreadDot();
        dot->setObjectName(QStringLiteral("recordUnreadDot"));
        dot->setParent(tag);
        dot->move(tag->width() - kRecordDotSide, 0);
    }
    return tag;
}

}  // namespace

RecordContentPage::RecordContentPage(QWidget* parent) : BaseRefreshLoadPage(parent) {
    registered_ = ControllerRegistry::instance().putOwned(
        std::make_shared<RecordContentLogic>(std::make_shared<RecordContentState>()), kLogicTag);
}

RecordContentPage::~RecordContentPage() {
    ControllerRegistry::instance().removeOwned(registered_, kLogicTag);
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
        firstLine->addWidget(recordCommentTag(item.comment->newComment > 0), 0, Qt::AlignVCenter);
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
