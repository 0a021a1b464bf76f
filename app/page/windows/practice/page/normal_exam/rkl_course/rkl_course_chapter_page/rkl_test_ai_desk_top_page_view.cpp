/*
 * Builds the widgets of the test page and redraws the two parts that follow its state. A white
 * card and a processing overlay share one grid cell; the card stacks the title, the tips, the
 * scrolling text and a bottom row with the clock and the action button. That row is not changed in
 * place here but rebuilt whole from testStatus_ and timeText_, while the overlay stays and is
 * switched by processing_. Parts needed again later are held by QPointer, so one already destroyed
 * reads as null.
 */
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/delay_scheduler.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/base_loading_animation.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_test_ai_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_test_rules.h"
#include "theme/kx_theme.h"
#include "widget/test_top_tips.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

// Named: the unity build puts this file beside others.
namespace rkl_test_look {

// The colours are 0xAARRGGBB. They go through QColor::fromRgba, which keeps the alpha byte,
// whereas the QColor constructor taking a QRgb ignores it.
constexpr QRgb kAccent = 0xFF2BC5D6;
constexpr QRgb kStopRed = 0xFFFF5259;
constexpr QRgb kBorder = 0xFFE1E4E6;
const QString kIdleTime = QStringLiteral("00:00:00");

}  // namespace rkl_test_look

// The order matters: bottomHolder_ has to be set before refreshBottomRow and overlay_ before
// refreshOverlay, since both pass over a null pointer without a word. The overlay is added to the
// cell after the card and so lies above it.
QWidget* _RklTestAiPage::buildUI() {
    auto* holder = new QWidget();
    auto* stack = new QGridLayout(holder);
    stack->setContentsMargins(0, 0, 0, 0);

    BoxDecoration decoration;
    decoration.color = Qt::white;
    decoration.borderRadius = BorderRadius::circular(setWidth(9));
    auto* card = new DecoratedBox(decoration);
    card->setObjectName(QStringLiteral("rklTestCard"));
    card_ = card;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(setWidthPx(24), setWidthPx(16), setWidthPx(24), setWidthPx(16));
    column->setSpacing(setWidthPx(12));
    CustomText* title = CustomText::styled(QStringLiteral("绕口令"), font_config::kMediumWeight, 14,
                                           KXTheme::kBaseTextColor);
    title->setObjectName(QStringLiteral("rklTestTitle"));
    column->addWidget(title, 0, Qt::AlignLeft);
    column->addWidget(testTopTips2());
    // The stretch of 1 gives the text area the spare height; the title, the tips and the bottom
    // row have none.
    column->addWidget(buildTextArea(), 1);
    auto* bottom = new QVBoxLayout();
    bottom->setContentsMargins(0, 0, 0, 0);
    column->addLayout(bottom);
    bottomHolder_ = bottom;
    refreshBottomRow();

    stack->addWidget(card, 0, 0);
    QWidget* overlay = buildOverlay();
    stack->addWidget(overlay, 0, 0);
    overlay_ = overlay;
    refreshOverlay();
    return holder;
}

QWidget* _RklTestAiPage::buildTextArea() {
    BoxDecoration border;
    border.color = Qt::white;
    border.borderColor = QColor::fromRgba(rkl_test_look::kBorder);
    border.borderWidth = 1;
    border.borderRadius = BorderRadius::circular(setWidth(6));
    auto* box = new DecoratedBox(border);
    box->setObjectName(QStringLiteral("rklTestText"));
    auto* stack = new QGridLayout(box);
    // A margin of 1 matches the border width, so the scroll view does not paint over the border
    // line.
    stack->setContentsMargins(1, 1, 1, 1);
    auto* scroll = new KXScrollView(buildLines());
    scroll->setFrameShape(QFrame::NoFrame);
    scroll_ = scroll;
    stack->addWidget(scroll, 0, 0);
    QWidget* hint = buildHint();
    hint_ = hint;
    hint->setVisible(showScrollHint_);
    // The hint shares the scroll view's cell, so it floats over the bottom of the text and takes
    // no height from it when shown.
    stack->addWidget(hint, 0, 0, Qt::AlignBottom | Qt::AlignHCenter);
    return box;
}

QWidget* _RklTestAiPage::buildLines() {
    auto* column = new QWidget();
    column->setObjectName(QStringLiteral("rklTestLines"));
    auto* layout = new QVBoxLayout(column);
    // The bottom margin of 40 lets the last row scroll clear of the hint, which covers at least 36
    // before scaling: the 14 icon, 5 above and 5 below it, and 12 under the pill.
    layout->setContentsMargins(setWidthPx(16), setWidthPx(16), setWidthPx(16), setWidthPx(40));
    layout->setSpacing(setWidthPx(10));
    for (const rkl::LineContentEntity& line : args_.lines) {
        // Each row becomes a centred label of its own, so a line that lineRows splits adds two
        // labels with the same spacing as between lines.
        for (const QString& row : rkl_test::lineRows(line)) {
            CustomText* text =
                CustomText::styled(row, font_config::kNormalWeight, 14, KXTheme::kBaseTextColor);
            text->setObjectName(QStringLiteral("rklTestLine"));
            layout->addWidget(text, 0, Qt::AlignHCenter);
        }
    }
    // Takes up the height a short text leaves, so its rows stay together at the top instead of
    // spreading out.
    layout->addStretch(1);
    return column;
}

QWidget* _RklTestAiPage::buildHint() {
    BoxDecoration pill;
    // An alpha of 153 out of 255 makes the black pill 60% opaque, so the text beneath shows
    // through.
    pill.color = QColor(0, 0, 0, 153);
    pill.borderRadius = BorderRadius::circular(setWidth(14));
    auto* box = new DecoratedBox(pill);
    box->setObjectName(QStringLiteral("rklTestScrollHint"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(setWidthPx(12), setWidthPx(5), setWidthPx(12), setWidthPx(5));
    row->setSpacing(setWidthPx(4));
    row->addWidget(new ImageItem(QStringLiteral("assets/image/rkl/common_ic_upslide.png"),
                                 setWidth(14), setWidth(14)));
    row->addWidget(CustomText::styled(QStringLiteral("注意向上滑动"), font_config::kNormalWeight,
                                      12, 0xFFFFFFFF));
    // The gap of 12 under the pill belongs to this outer widget, outside the painted background.
    // It is the widget returned and kept as hint_, so hiding that hides the pill and its gap
    // together.
    QWidget* margin = new QWidget();
    auto* spaced = new QVBoxLayout(margin);
    spaced->setContentsMargins(0, 0, 0, setWidthPx(12));
    spaced->addWidget(box);
    return margin;
}

// Status 1 is the recording look; any other status gives the idle one. The status is read once, so
// label, clock, colour, icon and caption of one row agree with each other.
QWidget* _RklTestAiPage::buildBottomRow() {
    const bool recording = testStatus_ == 1;
    auto* row = new QWidget();
    row->setObjectName(QStringLiteral("rklTestBottomRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(setWidthPx(24));
    // This stretch and the one after the button centre the clock and the button as a group.
    layout->addStretch(1);

    auto* timeBox = new QWidget();
    auto* timeColumn = new QVBoxLayout(timeBox);
    timeColumn->setContentsMargins(0, 0, 0, 0);
    timeColumn->setSpacing(setWidthPx(2));
    CustomText* label =
        CustomText::styled(recording ? QStringLiteral("录音中") : QStringLiteral("用时"),
                           font_config::kNormalWeight, 12, KXTheme::kBaseTextColor);
    label->setObjectName(QStringLiteral("rklTestTimeLabel"));
    timeColumn->addWidget(label, 0, Qt::AlignHCenter);
    CustomText::Options figures;
    figures.color = QColor::fromRgba(rkl_test_look::kAccent);
    figures.fontFamily = QStringLiteral("Din");
    // An idle row shows the fixed zero text and not timeText_, so the clock of a finished reading
    // does not stay on screen.
    auto* time = new CustomText(recording ? timeText_ : rkl_test_look::kIdleTime,
                                font_config::textStyle(font_config::kBoldWeight, 24), figures);
    time->setObjectName(QStringLiteral("rklTestTime"));
    timeColumn->addWidget(time, 0, Qt::AlignHCenter);
    layout->addWidget(timeBox);

    BoxDecoration face;
    face.color = QColor::fromRgba(recording ? rkl_test_look::kStopRed : rkl_test_look::kAccent);
    // A radius of 20, half the button's height of 40, rounds its ends into half circles.
    face.borderRadius = BorderRadius::circular(setWidth(20));
    auto* button = new DecoratedBox(face);
    button->setFixedSize(setWidthPx(120), setWidthPx(40));
    auto* buttonRow = new QHBoxLayout(button);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(setWidthPx(6));
    buttonRow->addStretch(1);
    buttonRow->addWidget(
        new ImageItem(recording ? QStringLiteral("assets/image/rkl/rkl_ic_over.png")
                                : QStringLiteral("assets/image/rkl/rkl_ic_begin.png"),
                      setWidth(16), setWidth(16)),
        0, Qt::AlignVCenter);
    CustomText* action =
        CustomText::styled(recording ? QStringLiteral("结束") : QStringLiteral("开始"),
                           font_config::kMediumWeight, 14, 0xFFFFFFFF);
    action->setObjectName(QStringLiteral("rklTestActionText"));
    buttonRow->addWidget(action, 0, Qt::AlignVCenter);
    buttonRow->addStretch(1);
    // The click handler holds the page by QPointer, so a click that arrives once the page is gone
    // does nothing.
    QPointer<_RklTestAiPage> self(this);
    QWidget* tap = onCustomClick(button, [self] {
        if (self) {
            self->tapAction();
        }
    });
    tap->setObjectName(QStringLiteral("rklTestAction"));
    layout->addWidget(tap);
    layout->addStretch(1);
    return row;
}

// Swaps the bottom row for one drawn from the current state. Before buildUI has set bottomHolder_
// it does nothing, and buildUI then draws the first row itself.
void _RklTestAiPage::refreshBottomRow() {
    if (!bottomHolder_) {
        return;
    }
    if (bottomRow_) {
        // Deleted later: the tap that asked for the new row may still be running in the old.
        bottomRow_->hide();
        // The old row lives until the event loop deletes it, so it gives up its name: a lookup of
        // rklTestBottomRow in between finds the new row.
        bottomRow_->setObjectName(QString());
        bottomRow_->deleteLater();
    }
    QWidget* row = buildBottomRow();
    bottomHolder_->addWidget(row);
    bottomRow_ = row;
}

QWidget* _RklTestAiPage::buildOverlay() {
    BoxDecoration shade;
    // An alpha of 26 out of 255 dims the card by about a tenth; the radius of 9 is the card's own,
    // so the corners coincide.
    shade.color = QColor(0, 0, 0, 26);
    shade.borderRadius = BorderRadius::circular(setWidth(9));
    auto* overlay = new DecoratedBox(shade);
    overlay->setObjectName(QStringLiteral("rklTestProcessing"));
    auto* column = new QVBoxLayout(overlay);
    BaseLoadingAnimation::Options look;
    look.intervalMs = 150;
    look.width = setWidth(72);
    look.height = setWidth(24);
    // The animation is built at rest; refreshOverlay starts it once processing_ is true.
    look.running = false;
    auto* animation = new BaseLoadingAnimation({QStringLiteral("assets/image/rkl/pcloading1.png"),
                                                QStringLiteral("assets/image/rkl/pcloading2.png"),
                                                QStringLiteral("assets/image/rkl/pcloading3.png")},
                                               look, &courses_.delays);
    animation->setObjectName(QStringLiteral("rklTestProcessingAnimation"));
    column->addWidget(animation, 0, Qt::AlignCenter);
    processingAnimation_ = animation;
    return overlay;
}

// Visibility and animation both follow processing_, so the frames run only while the overlay is
// meant to be seen. A change of processing_ needs this call to show.
void _RklTestAiPage::refreshOverlay() {
    if (overlay_) {
        overlay_->setVisible(processing_);
    }
    if (processingAnimation_) {
        processingAnimation_->setRunning(processing_);
    }
}
