#include "widget/scrollable_table/scrollable_table.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "utils/clog.h"
#include "widget/scrollable_table/pinyin_popup.h"
#include "widget/text/common_text_style.h"
#include "widget/user_info_popup.h"

using SizeExtension::sw;

namespace {

constexpr QRgb kTableAccent = 0xFF2BC5D6;
constexpr QRgb kTableHeadingBorder = 0xFFF3FBFC;

int tableCellWidth() {
    return qRound(sw(52));
}
int tableCellHeight() {
    return qRound(sw(38));
}

QColor tableAccent(qreal opacity) {
    QColor color = QColor::fromRgba(kTableAccent);
    color.setAlphaF(float(opacity));
    return color;
}

QWidget* tableCorner() {
    BoxDecoration decoration;
    decoration.color = tableAccent(0.1);
    decoration.borderColor = QColor::fromRgba(kTableHeadingBorder);
    decoration.borderWidth = 1;
    auto* corner = new DecoratedBox(decoration);
    corner->setFixedSize(tableCellWidth(), tableCellHeight());
    auto* inside = new QVBoxLayout(corner);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->addWidget(new ImageItem(
        QStringLiteral("assets/image/pronunciation_table/alphabet_img_putong_n@3x.png"),
        tableCellWidth(), tableCellHeight()));
    return corner;
}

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
    layout->addStretch();
    return line;
}

}  // namespace

PronunciationTableCell::PronunciationTableCell(Kind kind, QString text, std::function<void()> onTap,
                                               QWidget* parent)
    : QWidget(parent), kind_(kind), text_(std::move(text)), onTap_(std::move(onTap)) {
    setFixedSize(tableCellWidth(), tableCellHeight());
    setCursor(Qt::PointingHandCursor);
}

void PronunciationTableCell::setActive(bool active) {
    if (active_ != active) {
        active_ = active;
        update();
    }
}

void PronunciationTableCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor text = QColor::fromRgba(0xFF203D40);
    if (kind_ == Kind::heading) {
        painter.fillRect(rect(), active_ ? tableAccent(1) : tableAccent(0.1));
        painter.setPen(QColor::fromRgba(kTableHeadingBorder));
        text = active_ ? QColor(Qt::white) : QColor::fromRgba(0xFF008F9F);
    } else {
        painter.fillRect(rect(), active_ ? tableAccent(0.15) : QColor(Qt::white));
        painter.setPen(tableAccent(0.1));
        if (active_) {
            text = QColor::fromRgba(0xFF008F9F);
        }
    }
    painter.drawRect(box);
    painter.setPen(text);
    painter.setFont(
        CommonTextStyle::fontOf(font_config::textStyle(font_config::kMediumWeight, 13)));
    painter.drawText(rect(), Qt::AlignCenter, text_);
}

void PronunciationTableCell::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        ClickDebounce::ableToClick()) {
        onTap_();
    }
}

ScrollableTable::ScrollableTable(ScrollableTableSource source, QWidget* parent,
                                 MediaEnvironment environment)
    : QWidget(parent), source_(std::move(source)), environment_(std::move(environment)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addWidget(buildBody(), 1);

    follow(headerScroll_->horizontalScrollBar(), gridHorizontalScroll_->horizontalScrollBar());
    follow(gridHorizontalScroll_->horizontalScrollBar(), headerScroll_->horizontalScrollBar());
    follow(firstColumnScroll_->verticalScrollBar(), gridVerticalScroll_->verticalScrollBar());
    follow(gridVerticalScroll_->verticalScrollBar(), firstColumnScroll_->verticalScrollBar());

    StateNotifier<QString>& active = source_.activePronunciation();
    activeListener_ =
        active.addListener([this](const QString&, const QString& next) { showActive(next); });
    showActive(active.state());
    StateNotifier<QString>& pinyin = source_.activePinyin();
    pinyinListener_ =
        pinyin.addListener([this](const QString&, const QString& next) { showActivePinyin(next); });
    showActivePinyin(pinyin.state());
}

ScrollableTable::~ScrollableTable() {
    source_.activePronunciation().removeListener(activeListener_);
    source_.activePinyin().removeListener(pinyinListener_);
    UserInfoPopup::hide();
}

QPoint ScrollableTable::popupOffset(QPoint corner) {
    const qreal x = corner.x() >= sw(700) ? sw(-187) : 0;
    const qreal y = corner.y() >= sw(350) ? sw(-216) : sw(40);
    return QPoint(qRound(x), qRound(y));
}

PronunciationTableCell* ScrollableTable::syllableCell(int row, int column) const {
    const auto columns = qsizetype(headerCells_.size());
    return syllableCells_.at(row * columns + column);
}

QWidget* ScrollableTable::buildHeader() {
    for (const QString& final : source_.finalTitles) {
        headerCells_.push_back(new PronunciationTableCell(
            PronunciationTableCell::Kind::heading, final,
            [this, final] { source_.clickPronunciation(1, QString(final).remove(u'\n')); }));
    }
    auto* header = new QWidget;
    header->setFixedHeight(tableCellHeight());
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(tableCorner());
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
        const QStringList syllables = source_.syllableTable.value(initial);
        for (int column = 0; column < source_.finalTitles.size(); ++column) {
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
    firstColumnScroll_->setFixedWidth(tableCellWidth());
    line->addWidget(firstColumnScroll_);

    auto* grid = new QWidget;
    auto* gridRows = new QVBoxLayout(grid);
    gridRows->setContentsMargins(0, 0, 0, 0);
    gridRows->setSpacing(0);
    for (QWidget* row : rows) {
        gridRows->addWidget(row);
    }
    gridRows->addStretch();
    auto* box = new QWidget;
    box->setFixedWidth(tableCellWidth() * int(headerCells_.size()));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    gridVerticalScroll_ = new KXScrollView(grid, Qt::Vertical);
    boxLayout->addWidget(gridVerticalScroll_);
    gridHorizontalScroll_ = new KXScrollView(box, Qt::Horizontal);
    line->addWidget(gridHorizontalScroll_, 1);
    return body;
}

void ScrollableTable::follow(QScrollBar* leader, QScrollBar* follower) {
    connect(leader, &QScrollBar::valueChanged, follower, [follower](int value) {
        if (follower->value() != value) {
            follower->setValue(value);
        }
    });
}

void ScrollableTable::showActive(const QString& active) {
    for (PronunciationTableCell* cell : headerCells_) {
        cell->setActive(QString(cell->text()).remove(u'\n') == active);
    }
    for (PronunciationTableCell* cell : initialCells_) {
        cell->setActive(cell->text() == active);
    }
}

void ScrollableTable::showActivePinyin(const QString& active) {
    for (PronunciationTableCell* cell : syllableCells_) {
        cell->setActive(!cell->text().isEmpty() && cell->text() == active);
    }
}

void ScrollableTable::openPopup(PronunciationTableCell* cell, int row, int column) {
    if (cell->text().isEmpty()) {
        return;
    }
    source_.activePinyin().setState(cell->text());
    const QPoint corner = cell->mapTo(cell->window(), QPoint(0, 0));
    clog(QStringLiteral("UserInfoPopup show ") + cell->text());
    BoxDecoration decoration;
    decoration.color = Qt::white;
    decoration.borderRadius = BorderRadius::circular(sw(3));
    decoration.boxShadow = {{QColor(0, 0, 0, 77), QPointF(0, 2), 7}};
    auto* card = new DecoratedBox(decoration);
    card->setFixedSize(qRound(sw(239)), qRound(sw(214)));
    auto* inside = new QVBoxLayout(card);
    const int margin = qRound(sw(11));
    inside->setContentsMargins(margin, margin, margin, margin);
    inside->addWidget(
        new PinyinPopup(source_.initialTitles.at(row), column, source_.syllableMap, environment_));
    UserInfoPopup::Options options;
    options.absorbGestures = true;
    options.layerLink = cell;
    options.onClose = [] { clog(QStringLiteral("UserInfoPopup dismiss")); };
    UserInfoPopup::show(card, cell, popupOffset(corner), options);
}
