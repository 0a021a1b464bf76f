/*
 * Draws a row of group chips and, for the frequent words, a bubble of radio items that split the
 * last chip into sub-groups. One observable index, owned by the caller, is the whole selection
 * state: clicks only write it, and its change notice makes build() replace all the controls. Chips
 * and radios share that one number range, so no separate record says which sub-group is open.
 */
#include "page/windows/practice/page/frequent_word/frequent_word_group_selector.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/retire_view.h"
#include "theme/kx_theme.h"
#include "widget/desktop/desktop_box.h"
#include "widget/text/custom_text.h"
#include "widget/text/flow_box.h"
#include "widget/tips/smooth_triangle_border.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr qreal kChipRadius = 14;
constexpr qreal kRadioSize = 14;
constexpr QRgb kBubbleFill = 0xFFF6F9FB;
constexpr QRgb kBubbleLine = 0xFFE1E8EB;

// The radio mark: a grey ring, or a teal ring round a teal dot.
class RadioMark : public QWidget {
public:
    // The state is fixed for the life of the mark; a new selection gets new marks from build().
    explicit RadioMark(bool marked) : marked_(marked) {
        setFixedSize(setWidthPx(kRadioSize), setWidthPx(kRadioSize));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal line = setWidth(1.2);
        // A pen is centred on the outline, so half its width falls outside. Insetting by a full
        // line keeps the ring from being cut off at the widget's edge.
        const QRectF ring = QRectF(rect()).adjusted(line, line, -line, -line);
        const QColor teal = QColor::fromRgba(KXTheme::kAccentColor);
        painter.setPen(QPen(marked_ ? teal : KXTheme::ff203d40With25(), line));
        painter.setBrush(Qt::white);
        painter.drawEllipse(ring);
        if (marked_) {
            // Without clearing the pen, the ring's stroke would be drawn round the dot too and
            // make it larger.
            painter.setPen(Qt::NoPen);
            painter.setBrush(teal);
            // This is a radius, not a diameter. At an unscaled size of 14 with a line of 1.2, the
            // ring is 14 - 2.4 = 11.6 wide and the dot's radius about 3.25.
            const qreal dot = ring.width() * 0.28;
            painter.drawEllipse(ring.center(), dot, dot);
        }
    }

private:
    bool marked_;
};

// The box of the sub-groups, its pointer on the left edge towards the "其他" chip.
class RadioBubble : public QWidget {
public:
    RadioBubble() {
        const int pad = setWidthPx(10);
        auto* column = new QVBoxLayout(this);
        // The pointer is drawn inside the widget, so the left margin adds its depth to the
        // padding. Rounding up keeps the radio items off it when the depth is a fraction.
        column->setContentsMargins(pad + qCeil(SmoothTriangleBorder::kPointerDepth), pad, pad, pad);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The border cuts its corners inwards: a small cut reads as a rounded corner.
        const qreal corner = 2;
        const SmoothTriangleBorder border({QColor::fromRgba(kBubbleLine), 1, false},
                                          SmoothTriangleBorder::kPointerDepth,
                                          {corner, corner, corner, corner});
        // The half pixel puts the one-pixel line fully inside the widget: centred on 0.5, it
        // covers 0 to 1. The left side also leaves room for the pointer.
        const QRectF box =
            QRectF(rect()).adjusted(SmoothTriangleBorder::kPointerDepth + 0.5, 0.5, -0.5, -0.5);
        // The fill goes first, as it would otherwise cover the inner half of the line.
        painter.fillPath(border.getOuterPath(box), QColor::fromRgba(kBubbleFill));
        border.paint(painter, box);
    }
};

QHBoxLayout* bareRow(QWidget* owner, int spacing) {
    auto* row = new QHBoxLayout(owner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

}  // namespace

// The index is held by reference and must outlive this widget. The column has to exist before the
// first build(), which adds its content to layout().
FrequentWordGroupSelector::FrequentWordGroupSelector(Kind kind, Rx<int>& selected,
                                                     std::function<void()> onChipClicked,
                                                     QWidget* parent)
    : QWidget(parent), kind_(kind), selected_(selected), onChipClicked_(std::move(onChipClicked)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    selected_.ever(this, [this](const int&) { build(); });
    build();
}

// The lists are built once and live until the program ends, so the returned references stay valid.
// Index 4 of the last frequent chip is also that of the first radio item: a click on "其他" selects
// "舌根音".
const std::vector<GroupChoice>& FrequentWordGroupSelector::chipChoices(Kind kind) {
    static const std::vector<GroupChoice> frequent = {{QStringLiteral("平翘舌"), 0},
                                                      {QStringLiteral("前后鼻音"), 1},
                                                      {QStringLiteral("nl/hf"), 2},
                                                      {QStringLiteral("jqx"), 3},
                                                      {QStringLiteral("其他"), 4}};
    static const std::vector<GroupChoice> collect = {{QStringLiteral("单音节"), 0},
                                                     {QStringLiteral("多音节"), 1}};
    return kind == Kind::frequent ? frequent : collect;
}

const std::vector<GroupChoice>& FrequentWordGroupSelector::radioChoices() {
    static const std::vector<GroupChoice> radios = {
        {QStringLiteral("舌根音"), 4},      {QStringLiteral("双唇音"), 5},
        {QStringLiteral("舌尖中音"), 6},    {QStringLiteral("零声母"), 7},
        {QStringLiteral("单韵母"), 8},      {QStringLiteral("前响复韵母"), 9},
        {QStringLiteral("中响复韵母"), 10}, {QStringLiteral("后响复韵母"), 11}};
    return radios;
}

// With 7 selected, the chip of index 4 is on because 7 > 3, while the chip of index 2 is off
// because 2 differs from 7.
bool FrequentWordGroupSelector::chipSelects(const GroupChoice& chip, int selected) {
    // Only the frequent words have a chip of index 4, "其他", which stands for its sub-groups.
    return chip.index == 4 ? selected > 3 : chip.index == selected;
}

bool FrequentWordGroupSelector::isChipSelected(int position) const {
    const auto& choices = chipChoices(kind_);
    return position >= 0 && position < static_cast<int>(choices.size()) &&
           chipSelects(choices[static_cast<size_t>(position)], selected_.value());
}

// Positions are not indexes here: position 0 has index 4, so with 7 selected the mark is at
// position 3. While one of the first four chips is selected, no radio item is marked.
bool FrequentWordGroupSelector::isRadioMarked(int position) const {
    return kind_ == Kind::frequent && position >= 0 &&
           position < static_cast<int>(radioChoices().size()) &&
           radioChoices()[static_cast<size_t>(position)].index == selected_.value();
}

// A click on one of the controls can lead here through the index, so the old content is retired
// while its handler may still be running.
void FrequentWordGroupSelector::build() {
    retireView(content_);
    // Both lists hold plain pointers into the old content, so they are emptied with it; otherwise
    // chip() and radio() could return controls of an earlier look.
    chips_.clear();
    radios_.clear();
    content_ = new QWidget;
    QHBoxLayout* row = bareRow(content_, setWidthPx(10));
    for (const GroupChoice& choice : chipChoices(kind_)) {
        QWidget* made = buildChip(choice);
        chips_.append(made);
        row->addWidget(made, 0, Qt::AlignVCenter);
    }
    if (kind_ == Kind::frequent) {
        auto* bubble = new RadioBubble;
        auto* radios = new FlowBox(setWidthPx(18), setWidthPx(10));
        for (const GroupChoice& choice : radioChoices()) {
            QWidget* made = buildRadio(choice);
            radios_.append(made);
            radios->add(made);
        }
        bubble->layout()->addWidget(radios);
        row->addSpacing(setWidthPx(2));
        // The stretch factor gives the bubble the width the chips leave over, which is the room
        // its items flow in.
        row->addWidget(bubble, 1, Qt::AlignVCenter);
    } else {
        // With no bubble to fill the row, the stretch keeps the chips together at the left.
        row->addStretch(1);
    }
    layout()->addWidget(content_);
}

QWidget* FrequentWordGroupSelector::buildChip(const GroupChoice& choice) {
    const bool selected = chipSelects(choice, selected_.value());
    auto* label = CustomText::styled(choice.label, font_config::kNormalWeight, 13,
                                     selected ? 0xFFFFFFFF : KXTheme::kBaseTextColor);
    const QMargins padding(setWidthPx(16), setWidthPx(5), setWidthPx(16), setWidthPx(5));
    // The selected chip has a solid fill and no outline; the others are white and need the outline
    // to be seen.
    auto* face =
        selected
            ? new DesktopBox(label, kChipRadius, QColor::fromRgba(KXTheme::kAccentColor),
                             std::nullopt, padding)
            : new DesktopBox(label, kChipRadius, Qt::white, KXTheme::ff203d40With25(), padding);
    CustomClickOptions options;
    options.borderRadius = setWidth(kChipRadius);
    // The handler holds a guarded pointer because the selector may be gone by the time a click is
    // delivered.
    QPointer<FrequentWordGroupSelector> self(this);
    const int index = choice.index;
    return onCustomClick(
        face,
        [self, index] {
            if (!self) {
                return;
            }
            // The callback may rebuild what holds this selector: keep what it needs first.
            const std::function<void()> clicked = self->onChipClicked_;
            // The index is set before the callback runs, so the callback can read the new group.
            // From here on only the local copy is used, as the selector may no longer exist.
            self->selected_.set(index);
            // Calling an empty std::function throws, so a selector made without a callback skips
            // the call.
            if (clicked) {
                clicked();
            }
        },
        options);
}

// A click on "零声母" sets 7; the rebuild then marks that item and keeps "其他" selected. Unlike a
// chip, it does not run the callback, so a caller that must react to sub-groups has to observe the
// index.
QWidget* FrequentWordGroupSelector::buildRadio(const GroupChoice& choice) {
    const bool marked = choice.index == selected_.value();
    auto* item = new QWidget;
    QHBoxLayout* row = bareRow(item, setWidthPx(5));
    row->addWidget(new RadioMark(marked), 0, Qt::AlignVCenter);
    row->addWidget(CustomText::styled(choice.label, font_config::kNormalWeight, 12,
                                      marked ? KXTheme::kAccentColor : KXTheme::kBaseTextColor),
                   0, Qt::AlignVCenter);
    QPointer<FrequentWordGroupSelector> self(this);
    const int index = choice.index;
    return onCustomClick(item, [self, index] {
        if (self) {
            self->selected_.set(index);
        }
    });
}
