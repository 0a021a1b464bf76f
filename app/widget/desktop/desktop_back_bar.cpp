/*
 * Assembles a white bar with a back button on the left, actions on the right and a title in the
 * centre. The button and actions sit in a row layout, while the title stays outside it and is
 * positioned by hand. This keeps the title centred on the bar itself, however wide its neighbours
 * are, but means it must be placed again after each resize.
 */
#include "widget/desktop/desktop_back_bar.h"

#include <QHBoxLayout>
#include <algorithm>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/widgets/back_button.h"
#include "lib_base/widgets/text_view.h"
#include "theme/kx_theme.h"

namespace {

TextView* desktopBackBarText() {
    TextSpan span;
    span.text = QStringLiteral("返回");
    span.style.color = QColor::fromRgba(KXTheme::kBaseTextColor);
    span.style.fontSize = font_config::normal14().value(font_config::kFontSizeKey).toReal();
    span.style.fontWeight = font_config::kNormalWeight;
    return new TextView(std::move(span));
}

BoxDecoration desktopBackBarLook() {
    BoxDecoration white;
    white.color = Qt::white;
    // The shadow's alpha is 255 * 0.05 = 12.75, rounded to 13.
    white.boxShadow = {BoxShadow{QColor(0, 0, 0, qRound(255 * 0.05)), QPointF(0, 1), 1}};
    return white;
}

BackButton* desktopBackBarButton(std::function<void()> onBack) {
    BackButton::Look look;
    look.picture = QStringLiteral("assets/image/home/pctest_ic_back.png");
    look.pictureSize = QSizeF(SizeExtension::setWidth(16), SizeExtension::setWidth(16));
    look.text = desktopBackBarText();
    look.horizontalPadding = 6;
    look.verticalPadding = 4;
    return new BackButton(look, std::move(onBack));
}

}  // namespace

DesktopBackBar::DesktopBackBar(std::function<void()> onBack, QWidget* parent)
    : DecoratedBox(desktopBackBarLook(), parent),
      button_(desktopBackBarButton(std::move(onBack))),
      row_(new QHBoxLayout(this)) {
    row_->setContentsMargins(kButtonLeft, 0, kButtonLeft, 0);
    row_->addWidget(button_, 0, Qt::AlignVCenter);
    // The stretch goes in before any action, so everything addAction appends ends up at the right.
    row_->addStretch();
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DesktopBackBar::addAction(QWidget* action) {
    row_->addWidget(action, 0, Qt::AlignVCenter);
}

// The previous title is deleted, so callers must not keep a pointer to it. The new one must not be
// null.
void DesktopBackBar::setTitle(QWidget* title) {
    delete title_;
    title_ = title;
    title_->setParent(this);
    // Qt leaves a child hidden when it is added to a parent that is already visible, so it has to
    // be shown explicitly.
    title_->show();
    placeTitle();
}

void DesktopBackBar::resizeEvent(QResizeEvent* event) {
    DecoratedBox::resizeEvent(event);
    placeTitle();
}

void DesktopBackBar::placeTitle() {
    if (!title_) {
        return;
    }
    // A title wider than the bar is limited to the bar's width and starts at 0; one 100 wide on a
    // bar of 400 starts at 150.
    const int width = std::min(title_->sizeHint().width(), this->width());
    title_->setGeometry((this->width() - width) / 2, 0, width, height());
}
