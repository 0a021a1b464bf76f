/*
 * Lays out a grid of syllable cells whose column and row headings sit in scroll views of their
 * own, so that they stay in sight while the grid moves. The constructor builds the widgets, ties
 * the scroll bars together in pairs, and then subscribes to the owner's two states and applies
 * their present values. A tap on a heading goes to the owner's callback, and the marks change when
 * the notifiers report a new state. A tap on a syllable sets the second state here and then opens
 * the popup beside the cell.
 */
#include "widget/scrollable_table/scrollable_table.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/decorated_box.h"
#include "utils/clog.h"
#include "widget/scrollable_table/pinyin_popup.h"
#include "widget/user_info_popup.h"

using SizeExtension::sw;

namespace {

// A row or column of cells with no gaps.
QWidget* tableLine(const std::vector<PronunciationTableCell*>& cells, Qt::Orientation direction) {
    auto* line = new QWidget;
    QBoxLayout* layout = direction == Qt::Horizontal
                             ? static_cast<QBoxLayout*>(new QHBoxLayout(line))
                             : static_cast<QBoxLayout*>(new QVBoxLayout(line));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (PronunciationTableCell* cell : cells) {
        layout->addWidget(cell);
    }
    // Surplus length goes to the stretch, so the cells stay packed at the start of the line.
    layout->addStretch();
    return line;
}

}  // namespace

ScrollableTable::ScrollableTable(SpUtil& preferences, ScrollableTableSource source, QWidget* parent,
                                 MediaEnvironment environment)
    : QWidget(parent),
      preferences_(preferences),
      source_(std::move(source)),
      environment_(std::move(environment)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The header comes first because buildBody takes the grid's width from the number of header
    // cells.
    column->addWidget(buildHeader());
    column->addWidget(buildBody(), 1);

    follow(headerScroll_->horizontalScrollBar(), gridHorizontalScroll_->horizontalScrollBar());
    follow(gridHorizontalScroll_->horizontalScrollBar(), headerScroll_->horizontalScrollBar());
    follow(firstColumnScroll_->verticalScrollBar(), gridVerticalScroll_->verticalScrollBar());
    follow(gridVerticalScroll_->verticalScrollBar(), firstColumnScroll_->verticalScrollBar());

    // The listener hears of later changes; the state already set is applied by the direct call
    // after it. The cells must exist by now, since the marks are set on them.
    StateNotifier<QString>& active = source_.activePronunciation();
    activeListener_ =
        active.addListener([this](const QString&, const QString& next) { showActive(next); });
    showActive(active.state());
    StateNotifier<QString>& pinyin = source_.activePinyin();
    pinyinListener_ =
        pinyin.addListener([this](const QString&, const QString& next) { showActivePinyin(next); });
    showActivePinyin(pinyin.state());
}

// Both listeners capture `this`, so they are removed before the table goes. The popup is linked to
// one of the table's cells and is hidden for the same reason.
ScrollableTable::~ScrollableTable() {
    source_.activePronunciation().removeListener(activeListener_);
    source_.activePinyin().removeListener(pinyinListener_);
    UserInfoPopup::hide();
}

// The two axes are decided separately, and a corner exactly on a threshold counts as beyond it. A
// cell at x = sw(720), y = sw(100) gets (sw(-187), sw(40)): moved left, yet still below.
QPoint ScrollableTable::popupOffset(QPoint corner) {
    const qreal x = corner.x() >= sw(700) ? sw(-187) : 0;
    const qreal y = corner.y() >= sw(350) ? sw(-216) : sw(40);
    return QPoint(qRound(x), qRound(y));
}

// Cells are stored row after row: with 30 columns, row 2 and column 3 give index 63. `column` must
// stay below the column count, since a larger one would run on into the next row.
PronunciationTableCell* ScrollableTable::syllableCell(int row, int column) const {
    const auto columns = qsizetype(headerCells_.size());
    return syllableCells_.at(row * columns + column);
}

QWidget* ScrollableTable::buildHeader() {
    // The cell keeps the line break for drawing, while the callback gets the name without it:
    // "a\no" is reported as "ao". showActive strips the breaks the same way before comparing.
    for (const QString& final : source_.finalTitles) {
        headerCells_.push_back(new PronunciationTableCell(
            PronunciationTableCell::Kind::heading, final,
            [this, final] { source_.clickPronunciation(1, QString(final).remove(u'\n')); }));
    }
    auto* header = new QWidget;
    header->setFixedHeight(PronunciationTableCell::cellHeight());
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The corner stays outside the scroll view, so it holds its place while the finals move.
    row->addWidget(PronunciationTableCell::corner());
    headerScroll_ = new KXScrollView(tableLine(headerCells_, Qt::Horizontal), Qt::Horizontal);
    row->addWidget(headerScroll_, 1);
    return header;
}

QWidget* ScrollableTable::buildBody() {
    std::vector<QWidget*> rows;
    for (int row = 0; row < source_.initialTitles.size(); ++row) {
        const QString initial = source_.initialTitles.at(row);
        initialCells_.push_back(new PronunciationTableCell(
            PronunciationTableCell::Kind::heading, initial,
            [this, initial] { source_.clickPronunciation(0, initial); }));
        std::vector<PronunciationTableCell*> cells;
        // An initial without an entry yields an empty list, and a short list yields empty texts
        // past its end. Each row thus still gets one cell per final, which the index arithmetic in
        // syllableCell relies on.
        const QStringList syllables = source_.syllableTable.value(initial);
        for (int column = 0; column < source_.finalTitles.size(); ++column) {
            // The callback looks its cell up by row and column when tapped, because `cell` has no
            // value yet while its own constructor arguments are evaluated.
            auto* cell = new PronunciationTableCell(
                PronunciationTableCell::Kind::syllable, syllables.value(column),
                [this, row, column] { openPopup(syllableCell(row, column), row, column); });
            cells.push_back(cell);
            syllableCells_.push_back(cell);
        }
        rows.push_back(tableLine(cells, Qt::Horizontal));
    }

    auto* body = new QWidget;
    auto* line = new QHBoxLayout(body);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    firstColumnScroll_ = new KXScrollView(tableLine(initialCells_, Qt::Vertical), Qt::Vertical);
    firstColumnScroll_->setFixedWidth(PronunciationTableCell::cellWidth());
    line->addWidget(firstColumnScroll_);

    auto* grid = new QWidget;
    auto* gridRows = new QVBoxLayout(grid);
    gridRows->setContentsMargins(0, 0, 0, 0);
    gridRows->setSpacing(0);
    for (QWidget* row : rows) {
        gridRows->addWidget(row);
    }
    gridRows->addStretch();
    // The vertical view lies inside a box as wide as all the columns, and the horizontal view
    // scrolls that box. Sideways movement therefore carries the whole vertical view along, while
    // the first column stays outside both.
    auto* box = new QWidget;
    box->setFixedWidth(PronunciationTableCell::cellWidth() * int(headerCells_.size()));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    gridVerticalScroll_ = new KXScrollView(grid, Qt::Vertical);
    boxLayout->addWidget(gridVerticalScroll_);
    gridHorizontalScroll_ = new KXScrollView(box, Qt::Horizontal);
    line->addWidget(gridHorizontalScroll_, 1);
    return body;
}

// Setting only a differing value ends the echo between two bars that follow each other. If the
// leader moves to 100 and a follower at 0 can reach only 80, the follower's own signal brings the
// leader back to 80, where both agree.
void ScrollableTable::follow(QScrollBar* leader, QScrollBar* follower) {
    connect(leader, &QScrollBar::valueChanged, follower, [follower](int value) {
        if (follower->value() != value) {
            follower->setValue(value);
        }
    });
}

// One state serves both heading lists, so marking an initial clears a marked final and the other
// way round.
void ScrollableTable::showActive(const QString& active) {
    for (PronunciationTableCell* cell : headerCells_) {
        cell->setActive(QString(cell->text()).remove(u'\n') == active);
    }
    for (PronunciationTableCell* cell : initialCells_) {
        cell->setActive(cell->text() == active);
    }
}

// Without the check for empty text, an empty state would mark every blank cell.
void ScrollableTable::showActivePinyin(const QString& active) {
    for (PronunciationTableCell* cell : syllableCells_) {
        cell->setActive(!cell->text().isEmpty() && cell->text() == active);
    }
}

void ScrollableTable::openPopup(PronunciationTableCell* cell, int row, int column) {
    if (cell->text().isEmpty()) {
        return;
    }
    // The mark is set through the notifier, whose listener calls showActivePinyin.
    source_.activePinyin().setState(cell->text());
    // popupOffset compares against positions in the window, so the corner is mapped there first.
    const QPoint corner = cell->mapTo(cell->window(), QPoint(0, 0));
    clog(QStringLiteral("UserInfoPopup show ") + cell->text());
    BoxDecoration decoration;
    decoration.color = Qt::white;
    decoration.borderRadius = BorderRadius::circular(sw(3));
    decoration.boxShadow = {{QColor(0, 0, 0, 77), QPointF(0, 2), 7}};
    auto* card = new DecoratedBox(decoration);
    // The height goes with popupOffset: its upward shift of 216 exceeds 214 by 2, so a taller card
    // needs a larger shift.
    card->setFixedSize(qRound(sw(239)), qRound(sw(214)));
    auto* inside = new QVBoxLayout(card);
    const int margin = qRound(sw(11));
    inside->setContentsMargins(margin, margin, margin, margin);
    inside->addWidget(new PinyinPopup(preferences_, source_.initialTitles.at(row), column,
                                      source_.syllableMap, environment_));
    UserInfoPopup::Options options;
    options.absorbGestures = true;
    options.layerLink = cell;
    options.onClose = [] { clog(QStringLiteral("UserInfoPopup dismiss")); };
    UserInfoPopup::show(card, cell, popupOffset(corner), options);
}
