/*
 * Shows papers as tappable rows in a scroll area and supplies the score text, random button and
 * sheet body that go with them. The list keeps no paper data: each refresh asks the source's
 * callbacks for the current looks and pushes them into the row widgets. A tap travels from the row
 * to the list, which lets the source record the choice, refreshes, and then runs the optional
 * final callback. The first showing schedules one scroll to the initial row.
 */
#include "widget/bottom_sheet/paper_list_view.h"

#include <algorithm>

#include <QEasingCurve>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/bottom_widget.h"
#include "lib_base/widgets/layout_widgets.h"

namespace {

constexpr int kPaperRowHeight = 48;

QString paperRowTitleStyle(bool current) {
    return current ? QStringLiteral("color: #2BC5D6; font-size: 15px; font-weight: bold;")
                   : QStringLiteral("color: #203D40; font-size: 15px;");
}

}  // namespace

PaperListItem::PaperListItem(int index, bool divider, std::function<void(int index)> onTap,
                             QWidget* parent)
    : QWidget(parent),
      index_(index),
      divider_(divider),
      onTap_(std::move(onTap)),
      title_(new QLabel),
      score_(new QLabel) {
    setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(0);
    auto* line = new QHBoxLayout;
    line->addWidget(title_, 1);
    score_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    score_->setStyleSheet(QStringLiteral("color: #8A9A9C; font-size: 13px;"));
    line->addWidget(score_);
    // The title line sits in its own box so that its height is fixed at 48; a divider adds 1,
    // making such a row 49 high.
    auto* lineBox = new QWidget;
    lineBox->setLayout(line);
    line->setContentsMargins(0, 0, 0, 0);
    lineBox->setFixedHeight(kPaperRowHeight);
    column->addWidget(lineBox);
    if (divider_) {
        auto* rule = new QFrame;
        rule->setFixedHeight(1);
        rule->setStyleSheet(QStringLiteral("background: #EEF1F2;"));
        column->addWidget(rule);
    }
}

QString PaperListItem::title() const {
    return title_->text();
}

QString PaperListItem::score() const {
    return score_->text();
}

// Hides QWidget::show() for calls through PaperListItem; this overload only sets the texts and the
// current mark and does not change visibility.
void PaperListItem::show(const PaperRowLook& look) {
    title_->setText(look.title);
    score_->setText(look.score);
    current_ = look.current;
    title_->setStyleSheet(paperRowTitleStyle(current_));
}

void PaperListItem::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the row does nothing, so a press can be cancelled by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onTap_) {
        // A copy: the tap may rebuild the list and take this row with it.
        const auto tap = onTap_;
        tap(index_);
    }
}

PaperListView::PaperListView(Source source, QWidget* parent)
    : QWidget(parent),
      source_(std::move(source)),
      scroll_(new QScrollArea),
      column_(new QVBoxLayout) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows lie on whatever the list is shown on.
    scroll_->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    content->setLayout(column_);
    column_->setContentsMargins(0, 0, 0, qRound(SizeExtension::setWidth(kBottomMargin)));
    column_->setSpacing(0);
    scroll_->setWidget(content);
    // The scroll area fills its content's background; the rows lie on what is under the list.
    content->setAutoFillBackground(false);
    layout->addWidget(scroll_);
    // Calls `rows` during construction, so that callback must be set and ready before the list is
    // created.
    refresh();
}

void PaperListView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // After the first frame, once the rows have their places.
    if (!scrollScheduled_) {
        scrollScheduled_ = true;
        QTimer::singleShot(0, this, [this] { scrollToInitialRow(); });
    }
}

PaperListView::~PaperListView() {
    // The registered listeners capture `this`; they are removed here so that a later change does
    // not call into a destroyed list.
    for (const auto& stop : disposers_) {
        stop();
    }
}

// Gives null for an index outside the rows, including the -1 that stands for no initial row.
PaperListItem* PaperListView::row(int index) const {
    return index >= 0 && index < rowCount() ? items_[static_cast<size_t>(index)].data() : nullptr;
}

void PaperListView::refresh() {
    const std::vector<PaperRowLook> looks = source_.rows();
    // Rows are recreated only when the count differs. With an equal count the widgets stay, and
    // their indexes and dividers still fit because both depend only on position and count.
    if (looks.size() != items_.size()) {
        clearLayoutLater(column_);
        items_.clear();
        for (size_t i = 0; i < looks.size(); ++i) {
            // Every row but the last gets a divider: of three rows, 0 and 1 have one and 2 has
            // none.
            auto* item = new PaperListItem(static_cast<int>(i), i + 1 < looks.size(),
                                           [this](int index) { tapRow(index); });
            column_->addWidget(item);
            items_.emplace_back(item);
        }
        // Takes up spare height, so a short list stays at the top instead of spreading its rows
        // out.
        column_->addStretch(1);
    }
    for (size_t i = 0; i < looks.size(); ++i) {
        items_[i]->show(looks[i]);
    }
}

void PaperListView::tapRow(int index) {
    // The choice changes what the rows show (the current paper) before any provider tells.
    source_.choose(index);
    refresh();
    if (source_.onTap) {
        source_.onTap();
    }
}

void PaperListView::scrollToInitialRow() {
    const int index = source_.initialRow ? source_.initialRow() : -1;
    PaperListItem* item = row(index);
    if (!item || !scroll_->widget() || !item->isVisible()) {
        return;
    }
    QScrollBar* bar = scroll_->verticalScrollBar();
    // The row's place in the viewport plus the current scroll value is its place in the content.
    // Row 5 has five rows of 49 above it, so from the top its target is 245; if the bar ends at
    // 200, the list stops there.
    const int target =
        std::min(bar->value() + item->mapTo(scroll_->viewport(), QPoint()).y(), bar->maximum());
    if (!source_.animateInitialScroll) {
        bar->setValue(target);
        return;
    }
    // No start value is set, so the animation begins at the bar's current value. It deletes itself
    // when it stops, and the list owns it until then.
    auto* animation = new QPropertyAnimation(bar, "value", this);
    animation->setDuration(kScrollMs);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->setEndValue(target);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

QWidget* randomPaperButton(std::function<void()> onTap, bool compact) {
    auto* label = new QLabel(QStringLiteral("随机试题"));
    label->setObjectName(QStringLiteral("randomPaper"));
    label->setAlignment(Qt::AlignCenter);
    const int height = compact ? 32 : 44;
    if (compact) {
        label->setFixedSize(156, height);
    } else {
        label->setFixedHeight(height);
    }
    // The radius is half the height, giving round ends: 16 for the compact button of 32, 22 for
    // the one of 44.
    label->setStyleSheet(QStringLiteral("background: #2BC5D6; color: white; border-radius: %1px;"
                                        " font-size: %2px;")
                             .arg(height / 2)
                             .arg(compact ? 14 : 15));
    return onCustomClick(label, std::move(onTap));
}

QWidget* paperSheetBody(PaperListView* list, std::function<void()> onRandom) {
    auto* body = new QWidget;
    // A plain QWidget does not paint its palette's Window colour unless background filling is on,
    // so both this and the white palette are needed.
    body->setAutoFillBackground(true);
    QPalette white = body->palette();
    white.setColor(QPalette::Window, Qt::white);
    body->setPalette(white);
    auto* layout = new QVBoxLayout(body);
    // Room for the pinned bar, so that the last row stays visible.
    layout->setContentsMargins(0, 0, 0, 64);
    layout->addWidget(list, 1);
    auto* padded = new QWidget;
    auto* paddedLine = new QHBoxLayout(padded);
    // With the button's height of 44 these margins make 60, which fits in the 64 the body keeps
    // free at its bottom.
    paddedLine->setContentsMargins(16, 8, 16, 8);
    paddedLine->addWidget(randomPaperButton(std::move(onRandom), false));
    BottomWidgetOptions bar;
    bar.isShowTopBorder = true;
    bottomWidget(padded, body, bar);
    return body;
}

// The first entry with the key wins. An average of 0 still counts as tested and gives "0.00分";
// only a missing key gives "未测试".
QString paperScoreText(const std::vector<std::pair<QString, double>>& averages,
                       const QString& key) {
    for (const auto& [paper, average] : averages) {
        if (paper == key) {
            return dart::toStringAsFixed(average, 2) + QStringLiteral("分");
        }
    }
    return QStringLiteral("未测试");
}
