#include "widget/bottom_sheet/bottom_train_sheet.h"

#include <utility>

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>

#include "lib_base/click/custom_click.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/image_item.h"
#include "utils/toast_utils.h"

namespace bottom_train_sheet {

namespace {

StateReset& installedStateReset() {
    static StateReset reset;
    return reset;
}

int64_t& rememberedWordTotal() {
    static int64_t total = 0;
    return total;
}

}  // namespace

void setStateReset(StateReset reset) {
    installedStateReset() = std::move(reset);
}

void setWordTotal(int64_t wordTotal) {
    rememberedWordTotal() = wordTotal;
}

int64_t wordTotal() {
    return rememberedWordTotal();
}

void reset(int64_t wordTotal, bool isClear) {
    SpUtil& preferences = SpUtil::getInstance();
    preferences.putBool(PreferenceKeys::trainShowPinDefault, true);
    preferences.putBool(PreferenceKeys::trainPlayAudioDefault, true);
    preferences.putBool(PreferenceKeys::trainVsResultDefault, true);
    if (const StateReset& stateReset = installedStateReset()) {
        stateReset(wordTotal, isClear);
    }
}

HeadLeading::HeadLeading(QWidget* parent) : QWidget(parent) {
    auto* content = new QWidget;
    auto* line = new QHBoxLayout(content);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    line->addWidget(
        new ImageItem(QStringLiteral("assets/image/train/trainpopup_ic_reset.png"), 18, 18));
    auto* label = new QLabel(QStringLiteral("重置"));
    label->setStyleSheet(QStringLiteral("color: #203D40; font-size: 13px;"));
    line->addWidget(label);
    auto* halfOpacity = new QGraphicsOpacityEffect(content);
    halfOpacity->setOpacity(0.5);
    content->setGraphicsEffect(halfOpacity);
    button_ = onCustomClick(content, [] {
        reset(wordTotal());
        toastUtils().show(QStringLiteral("已重置设置~"));
    });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 0, 0);
    layout->addWidget(button_);
}

}  // namespace bottom_train_sheet
