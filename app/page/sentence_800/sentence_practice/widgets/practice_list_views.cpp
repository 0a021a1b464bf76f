/*
 * Builds a pill-shaped start button inside a tap area, and a picture with a text below it for an
 * empty list. Sizes are design units that pass through the scaling helpers as the widgets are
 * made. Both classes read their text back from the label that shows it, so there is no second copy
 * to keep in step.
 */
#include "page/sentence_800/sentence_practice/widgets/practice_list_views.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr qreal kStartWidth = 272;
constexpr qreal kStartHeight = 44;
constexpr qreal kEmptyPictureWidth = 160;
constexpr qreal kEmptyPictureHeight = 120;
constexpr qreal kEmptyGap = 12;
constexpr qreal kEmptyPadding = 24;
// Has to agree with the index the caller passes for its favourites, as shownText() picks the text
// by it.
constexpr int kFavoriteTab = 2;

}  // namespace

StartPracticeButton::StartPracticeButton(std::function<void()> onTap, const QString& title,
                                         QWidget* parent)
    : QWidget(parent), title_(new CustomText(title, font_config::medium16(), QColor(Qt::white))) {
    BoxDecoration pill;
    pill.color = QColor::fromRgba(KXTheme::kAccentColor);
    // Half the height makes the ends semicircles: 44 / 2 = 22 design units. The tap area below
    // takes the same radius.
    pill.borderRadius = BorderRadius::circular(setWidth(kStartHeight) / 2);
    auto* face = new DecoratedBox(pill);
    face->setFixedSize(setWidthPx(kStartWidth), setWidthPx(kStartHeight));
    auto* centre = new QHBoxLayout(face);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(title_, 0, Qt::AlignCenter);
    CustomClickOptions click;
    click.borderRadius = setWidth(kStartHeight) / 2;
    // The layout must receive the widget returned here, not the face, which now belongs to the tap
    // area.
    tapArea_ = onCustomClick(face, std::move(onTap), click);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(tapArea_, 0, Qt::AlignCenter);
    // The button may grow in width, where the row keeps the pill centred, but its height stays
    // that of the pill.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString StartPracticeButton::title() const {
    return title_->span().text;
}

_EmptyStateView::_EmptyStateView(int tabIndex, const QString& text, QWidget* parent)
    : QWidget(parent) {
    CustomText::Options look;
    look.color = KXTheme::ff203d40With50();
    look.softWrap = true;
    look.alignment = Qt::AlignHCenter;
    text_ = new CustomText(shownText(tabIndex, text), font_config::normal14(), look);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, setWidthPx(kEmptyPadding), 0, setWidthPx(kEmptyPadding));
    column->setSpacing(setWidthPx(kEmptyGap));
    column->addWidget(new ImageItem(QStringLiteral("assets/image/sentence/pctest_img_notask.png"),
                                    setWidth(kEmptyPictureWidth), setWidth(kEmptyPictureHeight)),
                      0, Qt::AlignHCenter);
    column->addWidget(text_);
}

// Spaces alone count as blank, so "  " on tab 2 gives the hint about collecting sentences. Any
// other text is returned as passed, with its outer spaces.
QString _EmptyStateView::shownText(int tabIndex, const QString& text) {
    if (!text.trimmed().isEmpty()) {
        return text;
    }
    return tabIndex == kFavoriteTab ? QStringLiteral("当前暂无内容，练习后可手动收藏句子。")
                                    : QStringLiteral("当前暂无内容。");
}

QString _EmptyStateView::text() const {
    return text_->span().text;
}
