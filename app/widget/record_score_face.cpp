/*
 * Builds the face of a score record row as a tree of widgets: the badge at the left, then a text
 * column that takes the remaining width. All values are read from the view during the call and
 * nothing is kept, so a changed record needs a new face.
 */
#include "widget/record_score_face.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "generated/json/base/dart_number.h"
#include "lib_base/extension/string_extension.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/image_util.h"
#include "theme/kx_theme.h"
#include "utils/date_time_utils.h"
#include "utils/score_result/score_utils.h"
#include "widget/record_comment_tag.h"

namespace {

constexpr qreal kRecordBadgeWidth = 56;

}  // namespace

QWidget* recordScoreFace(const RecordScoreFaceView& view) {
    // The root has no parent. The layouts give it the widgets added below, so the caller owns the
    // whole tree through this one pointer.
    auto* content = new QWidget();
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    ImageUtilOptions badge;
    badge.width = kRecordBadgeWidth;
    badge.height = kRecordBadgeWidth;
    ImageItem* badgeImage = ImageUtil::image(view.badge, badge);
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
        StringExtension::toText(ScoreUtils::getRatingByScore(view.score) + u' ' +
                                    dart::doubleToString(view.score) + QStringLiteral("分"),
                                16, scoreText),
        0, Qt::AlignVCenter);
    if (view.comment) {
        firstLine->addWidget(new RecordCommentTag(view.newComment), 0, Qt::AlignVCenter);
    }
    // Takes the spare width, so the grade and the tag stay together at the left.
    firstLine->addStretch(1);
    texts->addLayout(firstLine);
    StringExtension::TextOptions timeText;
    timeText.color = KXTheme::ff203d40With50();
    // The explicit qlonglong fixes the type held by the QVariant, since int64_t is long on some
    // platforms and long long on others.
    texts->addWidget(StringExtension::toText(DateTimeUtils::getDateTimeStringFromTimeStamp(
                                                 QVariant::fromValue<qlonglong>(view.timeStamp)),
                                             view.timeTextSize, timeText));
    row->addLayout(texts, 1);
    return content;
}
