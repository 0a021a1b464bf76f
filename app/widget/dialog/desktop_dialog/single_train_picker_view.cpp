/*
 * Builds the picker's widgets for both forms and keeps them in step with a SingleTrainPickerState.
 * Taps call the state; its observable values and its signal then lead back to the methods that
 * mark chips, rows and tabs, so a tap and a restored choice are drawn the same way. The pages have
 * to be built before the listeners are attached and the first values shown, as those steps use
 * widgets the builders create. A confirmation passes through confirm and ends in deliver, which a
 * subclass such as the desktop dialog overrides, or in nothingToConfirm.
 */
#include "widget/dialog/desktop_dialog/single_train_picker_view.h"

#include <utility>

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/controls_services.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/bottom_widget.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "lib_base/widgets/wrap_layout.h"
#include "theme/kx_theme.h"
#include "utils/test/train_utils.h"

namespace {

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

// These are 0xAARRGGBB values and go through QColor::fromRgba, which keeps the alpha byte; the
// plain QColor constructor for a QRgb ignores it.
constexpr QRgb kPickerChipFill = 0xFFF5F7F8;
constexpr QRgb kPickerDivider = 0xFFE1E4E6;
constexpr QRgb kPickerTabTile = 0xFFF0F3F5;
// The margin, row height and column width are unscaled and pass through setWidth or setWidthPx
// where they are used.
constexpr qreal kPickerMargin = 20;
constexpr qreal kPickerGroupRowHeight = 44;
constexpr qreal kPickerGroupColumnWidth = 80;
constexpr int kPickerScrollMs = 300;
const QString kPickerWeakTag = QStringLiteral("assets/image/train/trainpopup_tag_bad.png");
const QString kPickerEraser = QStringLiteral("assets/image/train/trainpopup_ic_eliminate.png");

// Scales the size itself, so callers pass the unscaled font size. The view comes back without a
// parent and belongs to the widget whose layout it joins.
TextView* pickerText(const QString& text, qreal size, QColor color, int weight = 400,
                     Qt::Alignment alignment = Qt::AlignLeft) {
    TextStyle style;
    style.fontSize = setWidth(size);
    style.color = color;
    style.fontWeight = weight;
    TextViewOptions options;
    options.alignment = alignment;
    return new TextView(TextSpan{text, style, {}, {}}, options);
}

// The radius is used as given: callers scale it first, unlike the size passed to pickerText. The
// same holds for pickerClickRadius.
BoxDecoration pickerBox(QColor color, qreal radius = 0) {
    BoxDecoration box;
    box.color = color;
    box.borderRadius = BorderRadius::circular(radius);
    return box;
}

CustomClickOptions pickerClickRadius(qreal radius) {
    CustomClickOptions options;
    options.borderRadius = radius;
    return options;
}

// The orientation is the direction of the line itself, so a horizontal one fixes its height and
// leaves its length to the layout.
QWidget* pickerDivider(Qt::Orientation orientation) {
    auto* line = new DecoratedBox(pickerBox(QColor::fromRgba(kPickerDivider)));
    if (orientation == Qt::Horizontal) {
        line->setFixedHeight(1);
    } else {
        line->setFixedWidth(setWidthPx(1));
    }
    return line;
}

QColor pickerAccentTint(qreal opacity) {
    return KXTheme::withOpacity(KXTheme::kAccentColor, opacity);
}

// A row of the group column: the current one in accent text on an accent tint with a bar on
// its left edge, the others dark on white.
class SingleTrainGroupRow : public QWidget {
public:
    SingleTrainGroupRow(QString text, qreal fontSize)
        : text_(std::move(text)), fontSize_(fontSize) {
        setFixedHeight(setWidthPx(kPickerGroupRowHeight));
    }

    void setCurrent(bool current) {
        // showCurrentGroup calls this for every row, and the check limits the repaint to the row
        // that loses the mark and the row that gains it.
        if (current != current_) {
            current_ = current;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), current_ ? pickerAccentTint(0.08) : QColor(Qt::white));
        if (current_) {
            painter.fillRect(QRectF(0, 0, setWidth(2), height()),
                             QColor::fromRgba(KXTheme::kAccentColor));
        }
        QFont font = painter.font();
        font.setPixelSize(qRound(setWidth(fontSize_)));
        painter.setFont(font);
        painter.setPen(
            QColor::fromRgba(current_ ? KXTheme::kAccentColor : KXTheme::kBaseTextColor));
        painter.drawText(rect(), Qt::AlignCenter, text_);
    }

private:
    QString text_;
    qreal fontSize_;
    bool current_ = false;
};

}  // namespace

// A chip paints its own fill, border and text and carries its images as child widgets. The check
// mark exists from the start but hidden, while the weak tag is created only for a weak item.
SingleTrainChip::SingleTrainChip(QString text, bool weak, const SingleTrainPickerLook& look,
                                 QWidget* parent)
    : QWidget(parent), text_(std::move(text)), fontSize_(look.chipFontSize) {
    setFixedSize(setWidthPx(look.chipWidth), setWidthPx(look.chipHeight));
    check_ = new ImageItem(look.checkImage, setWidth(14), setWidth(14), this);
    check_->hide();
    if (weak) {
        weakTag_ = new ImageItem(kPickerWeakTag, setWidth(24), setWidth(14), this);
    }
}

void SingleTrainChip::setChosen(bool chosen) {
    // Each change of the selection passes through all chips, so those whose state stays the same
    // stop here without a repaint.
    if (chosen == chosen_) {
        return;
    }
    chosen_ = chosen;
    check_->setVisible(chosen);
    update();
}

// Puts the check mark in the bottom right corner and the weak tag in the top left one. For a chip
// 80 pixels wide and a mark 14 wide, the mark starts at x = 66.
void SingleTrainChip::resizeEvent(QResizeEvent*) {
    check_->move(width() - check_->width(), height() - check_->height());
    if (weakTag_) {
        weakTag_->move(0, 0);
    }
}

void SingleTrainChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    BoxDecoration box;
    box.borderRadius = BorderRadius::circular(setWidth(4));
    if (chosen_) {
        box.color = pickerAccentTint(0.1);
        box.borderColor = QColor::fromRgba(KXTheme::kAccentColor);
        box.borderWidth = 1;
    } else {
        box.color = QColor::fromRgba(kPickerChipFill);
    }
    box.paint(painter, QRectF(rect()));
    QFont font = painter.font();
    font.setPixelSize(qRound(setWidth(fontSize_)));
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(chosen_ ? KXTheme::kAccentColor : KXTheme::kBaseTextColor));
    painter.drawText(rect(), Qt::AlignCenter, text_);
}

SingleTrainPickerView::SingleTrainPickerView(const ControlsServices& services,
                                             SingleTrainPickerArgs args, SingleTrainPickerLook look,
                                             QWidget* parent)
    : QWidget(parent),
      look_(std::move(look)),
      state_(new SingleTrainPickerState(std::move(args), services.practice, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The state settles pyGroupEnabled in its constructor, so the tab bar and the combination page
    // are built together or not at all. Without them the stack holds the multi-select page alone.
    if (state_->pyGroupEnabled) {
        column->addWidget(buildTabBar());
    }
    // A height of 0 or less leaves the size to the layout. columnHeight covers the whole view, tab
    // bar included, and pageHeight only the stack; both are expected in scaled units, as
    // dialogLook supplies them.
    if (look_.columnHeight > 0) {
        setFixedHeight(qRound(look_.columnHeight));
    }
    pages_ = new QStackedWidget;
    if (look_.pageHeight > 0) {
        pages_->setFixedHeight(qRound(look_.pageHeight));
    }
    pages_->addWidget(buildMultiSelectPage());
    if (state_->pyGroupEnabled) {
        pages_->addWidget(buildSingleSelectPage());
    }
    column->addWidget(pages_, 1);

    // The state reads the alphabet on a later turn of the event loop, so listeners attached here
    // are in time for the syllables and for a restored combination.
    state_->tabIndex.ever(this, [this](int index) { showTab(index); });
    state_->selectSmYmList.ever(this, [this](const QStringList& chosen) { showSelection(chosen); });
    state_->syIndex.ever(this, [this](int group) {
        showCurrentGroup(group);
        scrollToSyIndex(group);
    });
    state_->pyIndex.ever(this, [this](int index) { showChosenPy(index); });
    connect(state_, &SingleTrainPickerState::groupPyListChanged, this,
            &SingleTrainPickerView::rebuildPyChips);
    // The opening selection was set inside the state's constructor, before any listener existed,
    // so the present values are shown once by hand. The chosen syllable needs no call here because
    // rebuildPyChips shows it.
    showTab(state_->tabIndex.value());
    showSelection(state_->selectSmYmList.value());
    showCurrentGroup(state_->syIndex.value());
}

QWidget* SingleTrainPickerView::currentPage() const {
    return pages_->currentWidget();
}

QWidget* SingleTrainPickerView::buildTabBar() {
    auto* tile = new DecoratedBox(pickerBox(QColor::fromRgba(kPickerTabTile), setWidth(8)));
    auto* row = new QHBoxLayout(tile);
    const int inset = setWidthPx(3);
    row->setContentsMargins(inset, inset, inset, inset);
    row->setSpacing(0);
    const QStringList titles{QStringLiteral("声母/韵母（多选）"),
                             QStringLiteral("声韵母组合（单选）")};
    for (int index = 0; index < titles.size(); ++index) {
        auto* tab = new DecoratedBox;
        tab->setFixedHeight(setWidthPx(32));
        auto* inner = new QHBoxLayout(tab);
        inner->setContentsMargins(0, 0, 0, 0);
        TextView* label =
            pickerText(titles[index], look_.tabFontSize, QColor::fromRgba(KXTheme::kBaseTextColor),
                       look_.tabFontWeight, Qt::AlignCenter);
        inner->addWidget(label, 0, Qt::AlignCenter);
        // The tap only sets tabIndex; its listener calls showTab, which switches the page. A
        // combination restored by the state takes the same path.
        QWidget* target = onCustomClick(
            tab, [this, index] { state_->tabIndex.set(index); }, pickerClickRadius(setWidth(6)));
        row->addWidget(target, 1);
        // The three lists run in parallel: one position means the same tab in each, and showTab
        // relies on this when it pairs a tile with its label.
        tabs_.append(target);
        tabTiles_.append(tab);
        tabLabels_.append(label);
    }
    auto* bar = new QWidget;
    auto* margins = new QVBoxLayout(bar);
    margins->setContentsMargins(setWidthPx(kPickerMargin), setWidthPx(12),
                                setWidthPx(kPickerMargin), setWidthPx(4));
    margins->addWidget(tile);
    tabBar_ = bar;
    return bar;
}

void SingleTrainPickerView::showTab(int index) {
    // The stack may hold a single page, so an index such as 1 is checked against its count before
    // the switch.
    if (index >= 0 && index < pages_->count()) {
        pages_->setCurrentIndex(index);
    }
    for (int tab = 0; tab < tabTiles_.size(); ++tab) {
        const bool current = tab == index;
        auto* tile = static_cast<DecoratedBox*>(tabTiles_[tab]);
        tile->setDecoration(
            pickerBox(current ? QColor(Qt::white) : QColor(Qt::transparent), setWidth(6)));
        // Works on a copy of the label's span and changes only the colour, so the text, size and
        // weight from buildTabBar survive.
        TextSpan span = tabLabels_[tab]->span();
        span.style.color =
            current ? QColor::fromRgba(KXTheme::kBaseTextColor) : KXTheme::ff203d40With50();
        tabLabels_[tab]->setSpan(span);
    }
}

QWidget* SingleTrainPickerView::buildSmYmSection(const QString& heading, const QStringList& items) {
    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(10));
    column->addWidget(pickerText(heading, 14, QColor::fromRgba(KXTheme::kBaseTextColor), 600));
    auto* chips = new QWidget;
    auto* wrap = new WrapLayout(setWidthPx(12), setWidthPx(12), chips);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (const QString& item : items) {
        // The weak mark is decided once, when the chip is made. This works because the state has
        // read its weak items before any page is built.
        auto* chip = new SingleTrainChip(item, state_->isWeak(item), look_);
        QWidget* target = onCustomClick(chip, [this, item] {
            // Only a refused tap needs an answer here. An added or removed item comes back through
            // the selectSmYmList listener, and an unchanged one alters nothing on screen.
            if (state_->tapSmYm(item) == SingleTrainPickerState::ChipTap::atLimit) {
                limitReached();
            }
        });
        wrap->addWidget(target);
        // The item's text is the key in both maps and also the value kept in selectSmYmList. Texts
        // must therefore be unique across both sections: a second chip with the same text would
        // replace the first in the map, and showSelection would no longer reach it.
        smYmChips_.insert(item, chip);
        smYmTargets_.insert(item, target);
    }
    column->addWidget(chips);
    return section;
}

QWidget* SingleTrainPickerView::buildConfirmButton(std::function<void()> onTap) {
    auto* button =
        new DecoratedBox(pickerBox(QColor::fromRgba(KXTheme::kAccentColor), setWidth(20)));
    button->setFixedHeight(setWidthPx(40));
    // When the bar overlays the page, both callers give the button a stretch of 1 and it fills the
    // free width. Otherwise it has a fixed width and a stretch before it pushes it to the right.
    if (!look_.barsOverlayPages) {
        button->setFixedWidth(setWidthPx(140));
    }
    auto* inner = new QHBoxLayout(button);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(
        pickerText(QStringLiteral("确定"), look_.confirmFontSize, Qt::white, 500, Qt::AlignCenter),
        0, Qt::AlignCenter);
    return onCustomClick(button, std::move(onTap), pickerClickRadius(setWidth(20)));
}

QWidget* SingleTrainPickerView::withBar(QWidget* scrolled, QWidget* bar) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(scrolled, 1);
    // An overlaid bar takes no height in this column, so the scrolled content needs the look's
    // multiSelectEndSpace or groupEndSpace to bring its last row clear of the bar. In the other
    // case the divider and the bar are stacked below the content.
    if (look_.barsOverlayPages) {
        BottomWidgetOptions options;
        options.bottom = 0;
        options.isShowTopBorder = true;
        bottomWidget(bar, page, options);
    } else {
        column->addWidget(pickerDivider(Qt::Horizontal));
        column->addWidget(bar);
    }
    return page;
}

QWidget* SingleTrainPickerView::buildMultiSelectPage() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(setWidthPx(kPickerMargin), setWidthPx(16), setWidthPx(kPickerMargin),
                               setWidthPx(16 + look_.multiSelectEndSpace));
    column->setSpacing(setWidthPx(16));
    column->addWidget(buildSmYmSection(QStringLiteral("声母"), TrainUtils::shengMu()));
    column->addWidget(buildSmYmSection(QStringLiteral("韵母"), TrainUtils::yunMu()));
    // Takes up spare height, so the two sections stay at the top when the page is taller than they
    // are.
    column->addStretch(1);

    auto* bar = new QWidget;
    auto* barColumn = new QVBoxLayout(bar);
    barColumn->setContentsMargins(setWidthPx(kPickerMargin), setWidthPx(10),
                                  setWidthPx(kPickerMargin), setWidthPx(12));
    barColumn->setSpacing(setWidthPx(8));
    // Starts empty; showSelection fills it and decides whether it is visible, for the first time
    // at the end of the constructor.
    selectedLine_ = new TextView(TextSpan{});
    barColumn->addWidget(selectedLine_);

    // Created without a parent; barColumn->addLayout adopts it further down, together with the
    // widgets added to it.
    auto* actions = new QHBoxLayout;
    actions->setSpacing(setWidthPx(16));
    auto* clear = new QWidget;
    auto* clearRow = new QHBoxLayout(clear);
    clearRow->setContentsMargins(0, setWidthPx(6), setWidthPx(6), setWidthPx(6));
    clearRow->setSpacing(setWidthPx(4));
    clearRow->addWidget(new ImageItem(kPickerEraser, setWidth(16), setWidth(16)));
    clearRow->addWidget(pickerText(QStringLiteral("清除已选"), 13, KXTheme::ff203d40With75()));
    clearButton_ = onCustomClick(clear, [this] { afterClear(state_->clearSelected()); });
    actions->addWidget(clearButton_);
    multiConfirm_ = buildConfirmButton([this] { confirm(false); });
    if (look_.barsOverlayPages) {
        actions->addWidget(multiConfirm_, 1);
    } else {
        actions->addStretch(1);
        actions->addWidget(multiConfirm_);
    }
    barColumn->addLayout(actions);
    // The button is only dimmed, not disabled, so a tap with nothing chosen still reaches confirm
    // and ends in nothingToConfirm. The button owns the effect, and showSelection looks it up
    // there instead of keeping a pointer.
    multiConfirm_->setGraphicsEffect(new QGraphicsOpacityEffect(multiConfirm_));
    return withBar(new KXScrollView(content), bar);
}

// The answer is read back from the effect itself: 0.5 for an empty selection counts as dimmed, 1
// does not.
bool SingleTrainPickerView::multiConfirmDimmed() const {
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(multiConfirm_->graphicsEffect());
    return effect && effect->opacity() < 1;
}

void SingleTrainPickerView::showSelection(const QStringList& chosen) {
    for (auto it = smYmChips_.cbegin(); it != smYmChips_.cend(); ++it) {
        it.value()->setChosen(chosen.contains(it.key()));
    }
    // A missing effect gives a null pointer from the cast, and the dimming is then skipped.
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(multiConfirm_->graphicsEffect())) {
        effect->setOpacity(chosen.isEmpty() ? 0.5 : 1);
    }
    selectedLine_->setVisible(!chosen.isEmpty());
    TextStyle lead;
    lead.fontSize = setWidth(13);
    lead.color = QColor::fromRgba(KXTheme::kBaseTextColor);
    TextStyle summary = lead;
    summary.color = QColor::fromRgba(KXTheme::kAccentColor);
    // The chosen items form a child span, which lets them take the accent colour within the same
    // line. With a limit of 4 the leading part reads "已选（可多选，上限4个）：".
    selectedLine_->setSpan(
        TextSpan{QStringLiteral("已选（可多选，上限%1个）：").arg(state_->multiSelectMaxCount),
                 lead,
                 {TextSpan{single_train_pinyin::getContentText(chosen), summary, {}, {}}},
                 {}});
}

QWidget* SingleTrainPickerView::buildSingleSelectPage() {
    auto* rows = new QWidget;
    auto* rowColumn = new QVBoxLayout(rows);
    rowColumn->setContentsMargins(0, 0, 0, setWidthPx(look_.groupEndSpace));
    rowColumn->setSpacing(0);
    // syList is filled in the state's constructor, so all rows can be made now although the
    // syllables are still to come. A row's position is the group number that selectGroup and
    // showCurrentGroup work with.
    for (int group = 0; group < state_->syList.size(); ++group) {
        auto* row = new SingleTrainGroupRow(state_->syList[group], look_.chipFontSize);
        QWidget* target = onCustomClick(row, [this, group] { state_->selectGroup(group); });
        rowColumn->addWidget(target);
        groupRows_.append(row);
    }
    rowColumn->addStretch(1);
    groupColumn_ = new KXScrollView(rows);
    groupColumn_->setFixedWidth(setWidthPx(kPickerGroupColumnWidth));

    pyArea_ = new QWidget;
    // Has no parent yet; pyColumn takes it over below. It has to exist before rebuildPyChips is
    // called at the end, which does nothing without it.
    pyLayout_ = new WrapLayout(setWidthPx(12), setWidthPx(12));
    auto* pyColumn = new QVBoxLayout(pyArea_);
    pyColumn->setContentsMargins(setWidthPx(16), setWidthPx(16), setWidthPx(16),
                                 setWidthPx(16 + look_.groupEndSpace));
    pyColumn->addLayout(pyLayout_);
    pyColumn->addStretch(1);

    auto* body = new QWidget;
    auto* bodyRow = new QHBoxLayout(body);
    bodyRow->setContentsMargins(0, 0, 0, 0);
    bodyRow->setSpacing(0);
    bodyRow->addWidget(groupColumn_);
    bodyRow->addWidget(pickerDivider(Qt::Vertical));
    bodyRow->addWidget(new KXScrollView(pyArea_), 1);

    auto* bar = new QWidget;
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(setWidthPx(kPickerMargin), setWidthPx(10), setWidthPx(kPickerMargin),
                               setWidthPx(12));
    combinationConfirm_ = buildConfirmButton([this] { confirm(true); });
    if (!look_.barsOverlayPages) {
        barRow->addStretch(1);
    }
    barRow->addWidget(combinationConfirm_, look_.barsOverlayPages ? 1 : 0);
    // While the view is being constructed groupPyList is still empty, so this adds no chips; they
    // arrive with groupPyListChanged.
    rebuildPyChips();
    return withBar(body, bar);
}

void SingleTrainPickerView::showCurrentGroup(int group) {
    for (int row = 0; row < groupRows_.size(); ++row) {
        // The cast relies on groupRows_ receiving nothing but SingleTrainGroupRow objects in
        // buildSingleSelectPage. The class has no Q_OBJECT, so qobject_cast is not an option.
        static_cast<SingleTrainGroupRow*>(groupRows_[row])->setCurrent(row == group);
    }
}

void SingleTrainPickerView::rebuildPyChips() {
    // The layout exists only when the combination page was built, while the state's methods that
    // signal a new list are public and can be called without that page.
    if (!pyLayout_) {
        return;
    }
    // The old chips leave the layout at once and go once the tap that replaced them ends.
    for (QWidget* target : std::as_const(pyTargets_)) {
        target->hide();
        pyLayout_->removeWidget(target);
        target->deleteLater();
    }
    pyTargets_.clear();
    pyChips_.clear();
    const std::vector<SyPyBean>& members = state_->groupPyList;
    for (int index = 0; index < static_cast<int>(members.size()); ++index) {
        auto* chip = new SingleTrainChip(members[static_cast<std::size_t>(index)].py, false, look_);
        // The captured index is a position in the present groupPyList. It stays right because a
        // new list always comes with a full set of new chips.
        QWidget* target = onCustomClick(chip, [this, index] { state_->selectPy(index); });
        pyLayout_->addWidget(target);
        pyTargets_.append(target);
        pyChips_.append(chip);
    }
    // New chips know nothing of the choice, so it is applied again. When a combination is
    // restored, pyIndex is set after this and its listener marks the chip.
    showChosenPy(state_->pyIndex.value());
}

void SingleTrainPickerView::showChosenPy(int index) {
    // An index of -1, meaning no syllable, equals no position and so clears every mark.
    for (int chip = 0; chip < pyChips_.size(); ++chip) {
        pyChips_[chip]->setChosen(chip == index);
    }
}

void SingleTrainPickerView::scrollToSyIndex(int group) {
    // After the frame, once the column has its height.
    QTimer::singleShot(0, this, [this, group] {
        // This runs a turn later, so it checks again that there is a group column to scroll;
        // without the combination page there is none.
        if (!groupColumn_ || state_->syList.isEmpty()) {
            return;
        }
        QScrollBar* bar = groupColumn_->verticalScrollBar();
        const int target = qRound(single_train_pinyin::centredScrollOffset(
            group, setWidth(kPickerGroupRowHeight), groupColumn_->viewport()->height(),
            bar->maximum()));
        // The animation deletes itself when it stops, and as a child of groupColumn_ it also goes
        // with the column if that is destroyed first.
        auto* scroll = new QPropertyAnimation(bar, "value", groupColumn_);
        scroll->setDuration(kPickerScrollMs);
        QEasingCurve easeInOut(QEasingCurve::BezierSpline);
        // The curve has to end at (1, 1) for the bar to finish on the target. It is symmetric: a
        // scroll from 0 to 200 passes 100 after 150 of its 300 ms.
        easeInOut.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
        scroll->setEasingCurve(easeInOut);
        scroll->setStartValue(bar->value());
        scroll->setEndValue(target);
        scroll->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

void SingleTrainPickerView::confirm(bool combinationPage) {
    // Comes before the choice is examined, so it also runs for a tap that has nothing to confirm.
    confirmTapped(combinationPage);
    std::optional<SingleTrainChoice> choice = state_->confirmation(combinationPage);
    if (!choice) {
        nothingToConfirm(combinationPage);
        return;
    }
    // Keep this as the last step: in the desktop dialog deliver dismisses the dialog that holds
    // this view, so members should not be used after it.
    deliver(std::move(*choice));
}
