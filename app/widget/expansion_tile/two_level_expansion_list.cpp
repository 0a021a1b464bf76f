/*
 * Draws a foldable list of framed chapters and keeps the selected lesson and the fold of each
 * chapter. TwoLevelChapter holds the widgets of one chapter, while the list holds the state and
 * gets headers and rows from the subclass's builders. A tap on a row passes selectItem and the
 * page's guard before _updateSelectedIndex rebuilds the rows concerned and unfolds the chapter; a
 * tap on a header goes straight to _toggleExpand. buildChapters must run once before the accessors
 * and the selection calls.
 */
#include "widget/expansion_tile/two_level_expansion_list.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/click/touch_ripple_behavior.h"
#include "lib_base/extension/widget_extension.h"

// One framed chapter: its header, tappable to fold, over its lessons, revealed and hidden by a
// vertical size transition.
class TwoLevelChapter : public QWidget {
public:
    // Rows are built while revealed_ is still 0, so rebuildRow leaves the body's height alone; the
    // closing setReveal sizes it once, without animation. All rows start unselected, and
    // buildChapters marks the initial one afterwards.
    TwoLevelChapter(TwoLevelExpansionListState& list, int index, bool expanded)
        : list_(list), index_(index) {
        const auto& frame = list.options_.frame;
        setContentsMargins(frame.itemMargin.toMargins());
        auto* column = new QVBoxLayout(this);
        const int border = qCeil(borderWidth());
        column->setContentsMargins(border, border, border, border);
        column->setSpacing(0);
        header_ = new QWidget;
        headerLayout_ = new QVBoxLayout(header_);
        headerLayout_->setContentsMargins(0, 0, 0, 0);
        column->addWidget(header_);
        body_ = new QWidget;
        rows_ = new QVBoxLayout(body_);
        rows_->setContentsMargins(0, 0, 0, 0);
        rows_->setSpacing(0);
        column->addWidget(body_);
        reveal_.setDuration(TwoLevelExpansionListState::kExpandDurationMs);
        reveal_.setEasingCurve(TouchRippleCurves::easeInOut());
        reveal_.setStartValue(0.0);
        reveal_.setEndValue(1.0);
        QObject::connect(&reveal_, &QVariantAnimation::valueChanged, this,
                         [this](const QVariant& value) { setReveal(value.toReal()); });
        for (int s = 0; s < list.secondaryCount(index); ++s) {
            rowWidgets_.push_back(nullptr);
            rebuildRow(s, false);
        }
        rebuildHeader(expanded);
        setReveal(expanded ? 1 : 0);
    }

    // Finds the header's content as the direct child widget of header_, which is why rebuildHeader
    // deletes the old one before it adds the next. Null before the first build.
    QWidget* header() const {
        return header_->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    }
    QWidget* row(int s) const { return rowWidgets_.at(static_cast<size_t>(s)); }
    QVariantAnimation& reveal() { return reveal_; }

    void rebuildHeader(bool expanded) {
        if (QWidget* old = header()) {
            delete old;
        }
        QWidget* content = list_.buildPrimary(index_, expanded);
        const QPointer<TwoLevelExpansionListState> list(&list_);
        const int index = index_;
        headerLayout_->addWidget(onClick(content, [list, index] {
            if (list) {
                list->_toggleExpand(index);
            }
        }));
    }

    void rebuildRow(int s, bool selected) {
        QWidget* content = list_.buildSecondary(index_, s, selected);
        const QPointer<TwoLevelExpansionListState> list(&list_);
        const int index = index_;
        QWidget* row = onClick(content, [list, index, s] {
            if (list) {
                list->selectItem(index, s);
            }
        });
        if (QWidget* old = rowWidgets_[static_cast<size_t>(s)]) {
            // The layout hands back the old widget's item, which is ours to delete.
            delete rows_->replaceWidget(old, row);
            delete old;
        } else {
            rows_->addWidget(row);
        }
        rowWidgets_[static_cast<size_t>(s)] = row;
        // A row added to a shown list would show only at the next turn and count for no height
        // until then.
        row->setVisible(true);
        // A rebuilt row may differ in height, so an open or moving body is measured again. A
        // folded one stays at 0 until its next reveal.
        if (revealed_ > 0) {
            setReveal(revealed_);
        }
    }

    void followExpanded(bool expanded) {
        rebuildHeader(expanded);
        reveal_.setDirection(expanded ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
        // A running animation only turns round and goes on from where it is: a fold 80 ms into the
        // opening takes 80 ms back, with no jump. A stopped one is set to the end it leaves, 0 or
        // 200 ms, and started.
        if (reveal_.state() != QAbstractAnimation::Running) {
            reveal_.setCurrentTime(expanded ? 0 : reveal_.duration());
            reveal_.start();
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto& frame = list_.options_.frame;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal width = borderWidth();
        // The stroke is centred on its path, so the box is inset by half the width to keep the
        // whole border inside the contents rect; itemMargin stays unpainted around it.
        const QRectF box =
            QRectF(contentsRect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
        painter.setBrush(frame.backgroundColor.value_or(Qt::transparent));
        painter.setPen(
            QPen(frame.borderColor.value_or(QColor::fromRgba(WidgetExtension::kFrameBorderColor)),
                 width));
        painter.drawRoundedRect(box, frame.radius, frame.radius);
    }

private:
    static qreal borderWidth() { return 0.5 * SizeExtension::kBaseLibraryScale; }

    // Sets the body's height to a share of the rows' natural height: at 0.5, rows 300 high get
    // 150. At 0 the body is hidden as well.
    void setReveal(qreal fraction) {
        revealed_ = fraction;
        body_->setFixedHeight(qRound(fraction * rows_->sizeHint().height()));
        body_->setVisible(fraction > 0);
    }

    TwoLevelExpansionListState& list_;
    int index_;
    QWidget* header_;
    QVBoxLayout* headerLayout_;
    QWidget* body_;
    QVBoxLayout* rows_;
    std::vector<QWidget*> rowWidgets_;
    QVariantAnimation reveal_;
    qreal revealed_ = 0;
};

// Builds no chapter yet, since the counts and builders are virtual and the subclass's records do
// not exist at this point.
TwoLevelExpansionListState::TwoLevelExpansionListState(Options options, QWidget* parent)
    : QWidget(parent), options_(options), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    // The list's minimum size follows its layout, so it grows as chapters unfold.
    column_->setSizeConstraint(QLayout::SetMinimumSize);
}

TwoLevelExpansionListState::~TwoLevelExpansionListState() = default;

// The initial selection asks no guard and tells the page nothing. A chapter index out of range
// leaves all folded and nothing selected; a bad lesson index in a good chapter opens that chapter
// without a selection.
void TwoLevelExpansionListState::buildChapters() {
    const int count = primaryCount();
    _isExpanded.assign(static_cast<size_t>(count), false);
    const int p = options_.initialPrimaryIndex;
    const int s = options_.initialSecondaryIndex;
    if (p >= 0 && p < count) {
        _isExpanded[static_cast<size_t>(p)] = true;
        if (s >= 0 && s < secondaryCount(p)) {
            selection_ = Selection{p, s};
        }
    }
    for (int i = 0; i < count; ++i) {
        auto* chapter = new TwoLevelChapter(*this, i, _isExpanded[static_cast<size_t>(i)]);
        chapters_.push_back(chapter);
        column_->addWidget(chapter);
    }
    // As high as its content: extra height stays below the last chapter.
    column_->addStretch(1);
    if (selection_) {
        chapters_[static_cast<size_t>(p)]->rebuildRow(s, true);
    }
}

bool TwoLevelExpansionListState::inRange(int p, int s) const {
    return p >= 0 && p < primaryCount() && s >= 0 && s < secondaryCount(p);
}

// Tells the fold aimed at, which flips when the animation starts, not when it ends.
bool TwoLevelExpansionListState::isExpanded(int p) const {
    return p >= 0 && p < static_cast<int>(_isExpanded.size()) &&
           _isExpanded[static_cast<size_t>(p)];
}

// A bad index makes at() throw std::out_of_range. The widget returned lives only until the next
// rebuild of that header.
QWidget* TwoLevelExpansionListState::headerOf(int p) const {
    return chapters_.at(static_cast<size_t>(p))->header();
}

QWidget* TwoLevelExpansionListState::lessonRowOf(int p, int s) const {
    return chapters_.at(static_cast<size_t>(p))->row(s);
}

QVariantAnimation* TwoLevelExpansionListState::expandAnimationOf(int p) const {
    return &chapters_.at(static_cast<size_t>(p))->reveal();
}

// The guard may answer later, so the target is captured now and the list is held weakly. The
// selection changes before the page is told, so a page that reads selection() in its callback sees
// the new one.
QFuture<void> TwoLevelExpansionListState::guardedSelect(Selection target) {
    const QPointer<TwoLevelExpansionListState> self(this);
    return askGuard(target.first, target.second).then(this, [self, target](bool allowed) {
        // Each answer applies on its own: of overlapping guards the last true one decides.
        if (!self || !allowed) {
            return;
        }
        self->_updateSelectedIndex(target.first, target.second);
        self->tellSelected(target.first, target.second);
    });
}

QFuture<void> TwoLevelExpansionListState::selectItem(int p, int s) {
    if (!inRange(p, s) || (!options_.allowReselect && selection_ == Selection{p, s})) {
        return QtFuture::makeReadyFuture();
    }
    return guardedSelect({p, s});
}

void TwoLevelExpansionListState::selectItemOnly(int p, int s) {
    if (inRange(p, s)) {
        _updateSelectedIndex(p, s);
    }
}

// With chapters of 3 and 2 lessons, {0, 2} leads to {1, 0} and {1, 1} to nothing. The step counts
// from the selection at the time of the call, so two calls made before the guard answers both ask
// for the same lesson.
QFuture<void> TwoLevelExpansionListState::selectNext() {
    std::optional<Selection> target;
    if (selection_) {
        const auto [p, s] = *selection_;
        if (s < secondaryCount(p) - 1) {
            target = Selection{p, s + 1};
        } else if (p + 1 < primaryCount() && secondaryCount(p + 1) > 0) {
            // An empty chapter ends the run: it is not skipped.
            target = Selection{p + 1, 0};
        }
    } else if (primaryCount() > 0 && secondaryCount(0) > 0) {
        target = Selection{0, 0};
    }
    if (!target) {
        return QtFuture::makeReadyFuture();
    }
    return guardedSelect(*target);
}

// Each chapter's row slots were made in its constructor, so the lesson counts must still be what
// they were then.
void TwoLevelExpansionListState::rebuildItems() {
    for (int p = 0; p < static_cast<int>(chapters_.size()); ++p) {
        TwoLevelChapter* chapter = chapters_[static_cast<size_t>(p)];
        chapter->rebuildHeader(isExpanded(p));
        for (int s = 0; s < secondaryCount(p); ++s) {
            chapter->rebuildRow(s, selection_ == Selection{p, s});
        }
    }
}

void TwoLevelExpansionListState::_updateSelectedIndex(int p, int s) {
    if (!inRange(p, s)) {
        return;
    }
    const std::optional<Selection> previous = selection_;
    selection_ = Selection{p, s};
    if (previous) {
        // The old row goes first: when the same lesson is selected again, the second rebuild
        // leaves it marked as selected.
        chapters_[static_cast<size_t>(previous->first)]->rebuildRow(previous->second, false);
    }
    chapters_[static_cast<size_t>(p)]->rebuildRow(s, true);
    if (!_isExpanded[static_cast<size_t>(p)]) {
        _isExpanded[static_cast<size_t>(p)] = true;
        chapters_[static_cast<size_t>(p)]->followExpanded(true);
    }
}

// Folding leaves the selection alone, even when the selected lesson is inside.
void TwoLevelExpansionListState::_toggleExpand(int p) {
    if (p < 0 || p >= static_cast<int>(_isExpanded.size())) {
        return;
    }
    const bool expanded = !_isExpanded[static_cast<size_t>(p)];
    _isExpanded[static_cast<size_t>(p)] = expanded;
    chapters_[static_cast<size_t>(p)]->followExpanded(expanded);
}
