#include "page/windows/practice/page/normal_exam/article_reading/article_reading_sections.h"

#include <utility>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/provider/article_reading_provider.h"
#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "new/enums/desktop_load_status.h"
#include "theme/kx_theme.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace article_reading_desk_top {

namespace {

constexpr qreal kButtonHeight = 38;
constexpr qreal kButtonWidth = 140;
constexpr qreal kWideButtonWidth = 220;

}  // namespace

FooterButtons footerButtonsFor(const QString& learnType) {
    if (learnType.isEmpty() || learnType == u"3") {
        return {false, true};
    }
    if (learnType == u"1") {
        return {true, true};
    }
    if (learnType == u"2") {
        return {true, false};
    }
    return {};
}

QWidget* headerAction(const QString& iconPath, const QString& label, ImageItem** icon) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(setWidthPx(6), setWidthPx(4), setWidthPx(6), setWidthPx(4));
    row->setSpacing(setWidthPx(4));
    *icon = new ImageItem(iconPath, setWidth(18), setWidth(18));
    row->addWidget(*icon, 0, Qt::AlignVCenter);
    row->addWidget(
        CustomText::styled(label, font_config::kNormalWeight, 14, KXTheme::kBaseTextColor), 0,
        Qt::AlignVCenter);
    return box;
}

QWidget* readingPanel(const QString& objectName, QVBoxLayout** column) {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderRadius = BorderRadius::circular(setWidth(12));
    auto* panel = new DecoratedBox(look);
    panel->setObjectName(objectName);
    *column = new QVBoxLayout(panel);
    (*column)->setContentsMargins(setWidthPx(20), setWidthPx(14), setWidthPx(20), setWidthPx(14));
    (*column)->setSpacing(setWidthPx(12));
    return panel;
}

QWidget* readingHeader(const QString& objectName, QWidget* centre, QWidget* actions) {
    auto* header = new QWidget;
    header->setObjectName(objectName);
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(centre, 0, 0, Qt::AlignCenter);
    grid->addWidget(actions, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    return header;
}

PinyinAndSettings pinyinAndSettings(const QString& pinyinIcon, std::function<void()> onPinyin,
                                    const QString& settingsIcon, QWidget* settings,
                                    TipController& controller, TipsOptions tip) {
    PinyinAndSettings made;
    made.row = new QWidget;
    auto* row = new QHBoxLayout(made.row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(12));
    made.pinyinSwitch = onCustomClick(
        headerAction(pinyinIcon, QStringLiteral("拼音"), &made.pinyinIcon), std::move(onPinyin));
    made.pinyinSwitch->setObjectName(QStringLiteral("pinyinSwitch"));
    row->addWidget(made.pinyinSwitch);
    QWidget* settingFace =
        headerAction(settingsIcon, QStringLiteral("学习设置"), &made.settingsIcon);
    tip.offset = setWidth(6);
    made.settingsAction = tipsWidget(settingFace, settings, controller, std::move(tip));
    made.settingsAction->setObjectName(QStringLiteral("settingsAction"));
    row->addWidget(made.settingsAction);
    return made;
}

QWidget* footerButton(const QString& label, bool filled, bool wide, std::function<void()> onTap) {
    const qreal height = setWidth(kButtonHeight);
    BoxDecoration look;
    look.color = filled ? QColor::fromRgba(KXTheme::kAccentColor) : QColor(Qt::white);
    look.borderColor = QColor::fromRgba(KXTheme::kAccentColor);
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(height / 2);
    auto* face = new DecoratedBox(look);
    face->setFixedSize(setWidthPx(wide ? kWideButtonWidth : kButtonWidth), qRound(height));
    auto* row = new QHBoxLayout(face);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(CustomText::styled(label, font_config::kMediumWeight, 15,
                                      filled ? 0xFFFFFFFF : KXTheme::kAccentColor),
                   0, Qt::AlignCenter);
    CustomClickOptions rounded;
    rounded.borderRadius = height / 2;
    return onCustomClick(face, std::move(onTap), rounded);
}

QWidget* exitLink(const QString& text, std::function<void()> onTap) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(setWidthPx(4), setWidthPx(4), setWidthPx(4), setWidthPx(4));
    row->setSpacing(setWidthPx(4));
    row->addWidget(CustomText::styled(text, font_config::kNormalWeight, 14, KXTheme::kAccentColor),
                   0, Qt::AlignVCenter);
    row->addWidget(
        new ImageItem(QStringLiteral("assets/image/normal_exam/pctest_ic_userexit@2x.png"),
                      setWidth(16), setWidth(16)),
        0, Qt::AlignVCenter);
    return onCustomClick(box, std::move(onTap));
}

void replaceIn(QVBoxLayout* holder, QWidget* next) {
    while (QLayoutItem* item = holder->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    holder->addWidget(next);
}

DesktopLoadStateView* readingLoadState(const ArticleReadingModel& state,
                                       std::function<void()> onRetry,
                                       const std::function<QWidget*()>& list) {
    DesktopLoadStateView::Options options;
    options.status = state.isLoading   ? DesktopLoadStatus::loading
                     : state.loadError ? DesktopLoadStatus::error
                                       : DesktopLoadStatus::success;
    options.isExpand = true;
    options.onRetry = std::move(onRetry);
    QWidget* child = nullptr;
    if (options.status != DesktopLoadStatus::success) {
        child = new QWidget;
    } else if (state.paragraph->empty()) {
        child = desktopLoadingColumn(QStringLiteral("加载中…"), true, nullptr);
    } else {
        child = list();
    }
    return new DesktopLoadStateView(options, child);
}

}  // namespace article_reading_desk_top
