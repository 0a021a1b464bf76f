/*
 * Words the scope of a single training and shows it in a box with a way back to choosing.
 * singleTrainScopeText makes the text from a syllable or from the picked initials and finals,
 * while the widget takes a finished text, so it is the caller who joins the two. The caption and
 * the arrow beside the text run the same reselect callback. The widget has no setter, so a new
 * scope calls for a new widget.
 */
#include "widget/bottom_sheet/train_single_scope.h"

#include <utility>

#include <QHBoxLayout>
#include <QStringList>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "widget/bottom_sheet/train_setup_look.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidthPx;
using namespace train_setup_look;

QString singleTrainScopeText(const QString& combinePy,
                             const std::vector<SelectSingleContent>& items) {
    // A given syllable wins, and the items are then not looked at.
    if (!combinePy.isEmpty()) {
        return combinePy;
    }
    QStringList initials;
    QStringList finals;
    for (const SelectSingleContent& item : items) {
        // Items with another title are skipped. Within each group the contents keep the order of
        // `items`.
        if (item.title == u"声母") {
            initials << item.content;
        } else if (item.title == u"韵母") {
            finals << item.content;
        }
    }
    const QString initialPart = QStringLiteral("声母") + initials.join(u"、");
    const QString finalPart = QStringLiteral("韵母") + finals.join(u"、");
    if (!initials.isEmpty() && !finals.isEmpty()) {
        return initialPart + QStringLiteral("，") + finalPart;
    }
    // With both groups empty the answer is the finals caption with nothing after it.
    return !initials.isEmpty() ? initialPart : finalPart;
}

TrainSingleScope::TrainSingleScope(const QString& text, std::function<void()> onReselect,
                                   QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(setWidthPx(16), setWidthPx(12), setWidthPx(16), 0);
    column->setSpacing(setWidthPx(13));
    column->addWidget(
        trainSetupLabel(QStringLiteral("训练范围"), font_config::medium15(), kSetupInk));
    auto* box = new DecoratedBox(trainSetupOutlinedLook(kSetupLightGrey.darker(105), 12));
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(setWidthPx(12), setWidthPx(12), setWidthPx(12), setWidthPx(12));
    line->setSpacing(setWidthPx(8));
    CustomText::Options scopeLook;
    scopeLook.color = kSetupTeal;
    scopeLook.softWrap = true;
    text_ = new CustomText(text, font_config::medium14(), scopeLook);
    // The stretch of 1 gives the text the width left over, so a long scope wraps while the caption
    // and arrow stay at the right edge.
    line->addWidget(text_, 1);
    // The callback is copied here and moved only at its second use; moving it here could leave the
    // arrow with an empty one.
    reselectText_ = onCustomClick(
        trainSetupLabel(QStringLiteral("重新选择"), font_config::normal13(), kSetupInkHalf),
        onReselect);
    line->addWidget(reselectText_);
    reselectArrow_ = onCustomClick(
        trainSetupPicture(QStringLiteral("assets/image/mine/common_ic_arrow2.png"), 12),
        std::move(onReselect));
    line->addWidget(reselectArrow_);
    column->addWidget(box);
}

QString TrainSingleScope::text() const {
    return text_->span().text;
}
