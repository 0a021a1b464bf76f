/*
 * Builds the pieces that lie over a test page's material and places them within the page's body.
 * The banner and the swipe hint are made once in the constructor, whereas the text-size panel is
 * built anew at each opening. showSizeSelect gives the new panel no geometry, so layout has to run
 * afterwards. The scroll bar's position sets the hint's opacity, and the order of the raise calls
 * in layout settles what covers what.
 */
#include "widget/test_page/test_page_parts.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/widgets/bottom_widget.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "widget/text/custom_text.h"

namespace {

using SizeExtension::setWidth;

constexpr QRgb kTestPartsText = 0xFF203D40;
constexpr QRgb kTestPartsBanner = 0xFFE8F6F8;
constexpr QRgb kTestPartsSegment = 0xFFF6F9FB;
constexpr QRgb kTestPartsLine = 0xFFE1E4E6;
// Heights here are design units, which setWidth scales where they are used.
constexpr qreal kTestPartsBannerHeight = 32;
// The white panel inside the closing layer.
constexpr qreal kTestPartsSizePanelHeight = 108;

ImageItem::Options testPartsIcon() {
    ImageItem::Options icon;
    icon.width = setWidth(16);
    icon.height = setWidth(16);
    return icon;
}

// A layer that closes the text-size panel on any press on it.
class TestPartsSizeMask : public QWidget {
public:
    explicit TestPartsSizeMask(std::function<void()> onPress) : onPress_(std::move(onPress)) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // An accepted press goes no further, so it doesn't reach the page's body under the layer.
        event->accept();
        onPress_();
    }

private:
    std::function<void()> onPress_;
};

QWidget* testPartsSizeOption(const QString& label, ChangeTextSize option, ChangeTextSize current,
                             const std::function<void(ChangeTextSize)>& onChoose) {
    // This affects the look only: a tap on the option already chosen is reported like the others.
    const bool chosen = option == current;
    BoxDecoration look;
    look.borderRadius = BorderRadius::circular(10);
    if (chosen) {
        look.color = Qt::white;
        look.boxShadow = {BoxShadow{QColor(0, 0, 0, 20), QPointF(0, 2), 6}};
    }
    auto* box = new DecoratedBox(look);
    box->setFixedSize(qRound(setWidth(80.5)), qRound(setWidth(38)));
    auto* centre = new QHBoxLayout(box);
    centre->setContentsMargins(0, 0, 0, 0);
    QColor colour = QColor::fromRgba(kTestPartsText);
    if (!chosen) {
        colour.setAlphaF(0.5);
    }
    centre->addWidget(
        new CustomText(label, font_config::textStyle(font_config::kNormalWeight, 14), colour), 0,
        Qt::AlignCenter);
    // The callback and the option are captured by value, because the tap comes long after this
    // function's references have ended.
    auto* target = new TapTarget(box, [onChoose, option] { onChoose(option); });
    target->setObjectName(QStringLiteral("sizeOption_") + label);
    return target;
}

// The headphone tip with its close icon.
QWidget* testPageTopTipBanner(std::function<void()> onClose) {
    BoxDecoration look;
    look.color = QColor::fromRgba(kTestPartsBanner);
    auto* banner = new DecoratedBox(look);
    banner->setObjectName(QStringLiteral("topTipBanner"));
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(qRound(setWidth(16)), 0, qRound(setWidth(8)), 0);
    row->setSpacing(0);
    row->addWidget(new ImageItem(
        QStringLiteral("assets/image/machine_exam/common_ic_toptip@2x.png"), testPartsIcon()));
    row->addSpacing(qRound(setWidth(2)));
    row->addWidget(new CustomText(QStringLiteral("戴上耳机，大声清晰朗读能获得更精准的分数！"),
                                  font_config::textStyle(font_config::kNormalWeight, 12),
                                  QColor::fromRgba(0xBF203D40)));
    // The stretch pushes the close icon to the right end of the banner.
    row->addStretch(1);
    auto* close = new TapTarget(
        new ImageItem(QStringLiteral("assets/image/machine_exam/common_ic_toptipclose@2x.png"),
                      testPartsIcon()),
        std::move(onClose));
    close->setObjectName(QStringLiteral("topTipClose"));
    row->addWidget(close);
    return banner;
}

// A layer closing the panel on any press outside it, holding the white panel with the four sizes
// and "确定".
QWidget* testPageTextSizeSelect(ChangeTextSize current,
                                std::function<void(ChangeTextSize)> onChoose,
                                std::function<void()> onClose) {
    // The layer gets a copy of `onClose`, since the confirm button needs it too. Only that later
    // use may move it.
    auto* layer = new TestPartsSizeMask(onClose);
    layer->setObjectName(QStringLiteral("sizeSelect"));
    BoxDecoration white;
    white.color = Qt::white;
    auto* panel = new DecoratedBox(white, layer);
    // TestPageOverlays::layout finds the panel by this name to set its geometry, as the layer has
    // no layout of its own. The name must stay the same in both places.
    panel->setObjectName(QStringLiteral("sizePanel"));
    // Presses inside the panel stay there.
    panel->setAttribute(Qt::WA_NoMousePropagation);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(qRound(setWidth(12)));
    // Four options of 80.5 and a padding of 3 on either side make the strip 328 wide before
    // scaling.
    DecoratedBox* options = testPageRoundedBox(QColor::fromRgba(kTestPartsSegment), 12,
                                               qRound(setWidth(3)), QBoxLayout::LeftToRight);
    QLayout* row = options->layout();
    row->setSpacing(0);
    const std::vector<std::pair<QString, ChangeTextSize>> labels{
        {QStringLiteral("小"), ChangeTextSize::small},
        {QStringLiteral("标准"), ChangeTextSize::normal},
        {QStringLiteral("大"), ChangeTextSize::large},
        {QStringLiteral("特大"), ChangeTextSize::extraLarge}};
    for (const auto& [label, option] : labels) {
        row->addWidget(testPartsSizeOption(label, option, current, onChoose));
    }
    column->addWidget(options, 0, Qt::AlignHCenter);
    CustomText::Options centred;
    centred.color = QColor::fromRgba(kTestPartsText);
    centred.alignment = Qt::AlignCenter;
    auto* confirm = new TapTarget(
        new CustomText(QStringLiteral("确定"),
                       font_config::textStyle(font_config::kNormalWeight, 16), centred),
        std::move(onClose));
    confirm->setObjectName(QStringLiteral("sizeConfirm"));
    confirm->setFixedHeight(qRound(setWidth(46)));
    column->addWidget(confirm);
    column->addSpacing(qRound(setWidth(6)));
    auto* line = new QWidget();
    line->setFixedHeight(1);
    // A plain QWidget paints no background of its own unless this is on; the fill then takes the
    // palette's Window colour.
    line->setAutoFillBackground(true);
    QPalette lineColour = line->palette();
    lineColour.setColor(QPalette::Window, QColor::fromRgba(kTestPartsLine));
    line->setPalette(lineColour);
    column->addWidget(line);
    return layer;
}

// The swipe pill, its opacity effect starting at `opacity`.
QWidget* testPageScrollHint(double opacity) {
    QColor ground = QColor::fromRgba(kTestPartsText);
    ground.setAlphaF(0.6);
    DecoratedBox* pill =
        testPageRoundedBox(ground, 16, qRound(setWidth(8)), QBoxLayout::LeftToRight);
    pill->setObjectName(QStringLiteral("scrollHint"));
    QLayout* row = pill->layout();
    row->setSpacing(qRound(setWidth(2)));
    row->addWidget(
        new ImageItem(QStringLiteral("assets/image/rkl/common_ic_upslide.png"), testPartsIcon()));
    row->addWidget(new CustomText(QStringLiteral("注意向上滑动"),
                                  font_config::textStyle(font_config::kNormalWeight, 12),
                                  QColor(Qt::white)));
    // The effect fades the icon, the text and the ground together. The pill takes ownership of it,
    // and followScroll gets it back through graphicsEffect().
    auto* effect = new QGraphicsOpacityEffect(pill);
    effect->setOpacity(opacity);
    pill->setGraphicsEffect(effect);
    return pill;
}

}  // namespace

// The box comes with its layout installed, so callers add their content through layout(). Radius
// and padding are used as given, and a caller that wants them scaled does so beforehand.
DecoratedBox* testPageRoundedBox(const QColor& colour, qreal radius, int padding,
                                 QBoxLayout::Direction direction) {
    BoxDecoration look;
    look.color = colour;
    look.borderRadius = BorderRadius::circular(radius);
    auto* box = new DecoratedBox(look);
    auto* layout = new QBoxLayout(direction, box);
    layout->setContentsMargins(padding, padding, padding, padding);
    return box;
}

QWidget* testPageDialogText(const QString& text) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    CustomText::Options look;
    look.color = QColor::fromRgba(0xFF5C6F72);
    look.alignment = Qt::AlignHCenter;
    // Long text wraps onto further lines instead of running on in one.
    look.softWrap = true;
    column->addWidget(new CustomText(text, font_config::normal14(), look));
    return content;
}

TestPageOverlays::TestPageOverlays(QWidget* body, TestPageOverlayActions actions)
    : body_(body), actions_(std::move(actions)) {
    // The callback is copied, not moved, so `actions_` stays whole; its other two callbacks are
    // needed each time the size panel is built.
    banner_ = testPageTopTipBanner(actions_.onCloseBanner);
    banner_->setParent(body_);
    scrollHint_ = testPageScrollHint(scrollHintOpacity_);
    scrollHint_->setParent(body_);
}

void TestPageOverlays::showSizeSelect(bool shown, ChangeTextSize current) {
    // An open panel is dropped even when another is about to be shown, so a call with a new
    // `current` rebuilds the options with the mark moved.
    if (sizePanel_) {
        sizePanel_->hide();
        // The call can come from a press or tap inside this very panel, whose handler is still
        // running, so the deletion is put off. Clearing the pointer keeps layout away from the old
        // panel meanwhile.
        sizePanel_->deleteLater();
        sizePanel_ = nullptr;
    }
    if (!shown) {
        return;
    }
    sizePanel_ = testPageTextSizeSelect(current, actions_.onChooseSize, actions_.onCloseSizeSelect);
    sizePanel_->setParent(body_);
    // setParent leaves a widget hidden, so the panel has to be shown explicitly.
    sizePanel_->show();
}

void TestPageOverlays::followScroll(const QScrollBar& bar) {
    const int largest = bar.maximum();
    // The hint fades as the reader nears the end: with a maximum of 400, value 0 gives 1, 100
    // gives 0.75 and 400 gives 0. A maximum of 0 means there is nothing to scroll, so the hint is
    // fully transparent and the division is skipped.
    scrollHintOpacity_ =
        largest > 0 ? std::clamp(1.0 - static_cast<double>(bar.value()) / largest, 0.0, 1.0) : 0.0;
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(scrollHint_->graphicsEffect())) {
        effect->setOpacity(scrollHintOpacity_);
    }
}

void TestPageOverlays::layout(QWidget* scroller, BottomWidget* bar) {
    const int width = body_->width();
    const int height = body_->height();
    const int bannerHeight = qRound(setWidth(kTestPartsBannerHeight));
    banner_->setGeometry(0, 0, width, bannerHeight);
    // A hidden banner gives up its strip: in a body 600 high with a banner of 32, the scroller is
    // 568 high under the banner and 600 without it.
    const int top = banner_->isVisible() ? bannerHeight : 0;
    // A body lower than the banner gives a height of 0, not a negative one.
    scroller->setGeometry(0, top, width, std::max(0, height - top));
    // The raise calls run from the bottom up: the bar, if there is one, then the size layer over
    // it, and the hint last, above them all.
    if (bar) {
        bar->pin();
        bar->raise();
    }
    if (sizePanel_) {
        sizePanel_->setGeometry(0, 0, width, height);
        if (auto* panel = sizePanel_->findChild<QWidget*>(QStringLiteral("sizePanel"))) {
            // The layer covers the whole body to catch presses anywhere, while the white panel
            // takes only a strip at its top.
            panel->setGeometry(0, 0, width, qRound(setWidth(kTestPartsSizePanelHeight)));
        }
        sizePanel_->raise();
    }
    const QSize hint = scrollHint_->sizeHint();
    // The hint is centred, so a body 375 wide and a hint 135 wide give x = 120. Its lower edge
    // stays a scaled 62 above the bottom of the body.
    scrollHint_->setGeometry((width - hint.width()) / 2,
                             height - qRound(setWidth(62)) - hint.height(), hint.width(),
                             hint.height());
    scrollHint_->raise();
}
