#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "widget/dialog/desktop_dialog/single_train_picker_state.h"

struct ControlsServices;
class KXScrollView;
class QStackedWidget;
class QVBoxLayout;
class TextView;
class WrapLayout;

// Sizes and pictures where the dialog and the sheet differ, in design units.
struct SingleTrainPickerLook {
    qreal chipWidth = 52;
    qreal chipHeight = 34;
    qreal chipFontSize = 13;
    qreal tabFontSize = 13;
    int tabFontWeight = 400;
    qreal confirmFontSize = 14;
    QString checkImage;
    // Logical pixels, 0 for none: the height of the whole column (tab bar and page), or of
    // the page area under the tab bar.
    qreal columnHeight = 0;
    qreal pageHeight = 0;
    // The sheet's confirm bars lie over the bottom of its pages: the last chips and rows keep
    // this much room below them.
    bool barsOverlayPages = false;
    qreal multiSelectEndSpace = 0;
    qreal groupEndSpace = 0;
};

// One chip of the picker: the item's text on a light tile; chosen, an accent border and fill
// with a check mark in the bottom-right corner; a weak item carries the weak tag top left.
class SingleTrainChip : public QWidget {
    Q_OBJECT
public:
    SingleTrainChip(QString text, bool weak, const SingleTrainPickerLook& look,
                    QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    bool chosen() const { return chosen_; }
    bool weak() const { return weakTag_ != nullptr; }
    void setChosen(bool chosen);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString text_;
    qreal fontSize_;
    bool chosen_ = false;
    QWidget* check_;
    QWidget* weakTag_ = nullptr;
};

// The two pages of the single-training picker over one state: the multi-select page of initials
// and finals and, when the remote switch allows it, the combination page of syllable groups
// with the tab bar between them. What the form does with a tap that changes nothing and with a
// confirmed choice is its own.
class SingleTrainPickerView : public QWidget {
    Q_OBJECT
public:
    SingleTrainPickerView(const ControlsServices& services, SingleTrainPickerArgs args,
                          SingleTrainPickerLook look, QWidget* parent = nullptr);

    SingleTrainPickerState& state() { return *state_; }
    const SingleTrainPickerLook& look() const { return look_; }

    // None without the combination page.
    QWidget* tabBar() const { return tabBar_; }
    QWidget* tab(int index) const { return tabs_.value(index); }
    QWidget* currentPage() const;
    SingleTrainChip* smYmChip(const QString& item) const { return smYmChips_.value(item); }
    QWidget* smYmTapTarget(const QString& item) const { return smYmTargets_.value(item); }
    QWidget* clearButton() const { return clearButton_; }
    QWidget* multiConfirmButton() const { return multiConfirm_; }
    // Whether "确定" of the multi-select page is drawn at half strength.
    bool multiConfirmDimmed() const;
    // The line that names the limit and the chosen items; hidden while nothing is chosen.
    TextView* selectedLine() const { return selectedLine_; }
    QWidget* groupRow(int group) const { return groupRows_.value(group); }
    KXScrollView* groupColumn() const { return groupColumn_; }
    QWidget* pyTapTarget(int index) const { return pyTargets_.value(index); }
    SingleTrainChip* pyChip(int index) const { return pyChips_.value(index); }
    int pyChipCount() const { return static_cast<int>(pyChips_.size()); }
    QWidget* combinationConfirmButton() const { return combinationConfirm_; }

protected:
    // A tap on an unchosen chip with the limit reached.
    virtual void limitReached() {}
    // After a tap on "清除已选"; `cleared` tells whether anything was chosen.
    virtual void afterClear(bool cleared) { (void)cleared; }
    // "确定" with nothing chosen on that page.
    virtual void nothingToConfirm(bool combinationPage) { (void)combinationPage; }
    // A confirmed choice.
    virtual void deliver(SingleTrainChoice choice) = 0;
    // Every "确定", before anything else.
    virtual void confirmTapped(bool combinationPage) { (void)combinationPage; }

private:
    QWidget* buildTabBar();
    QWidget* buildMultiSelectPage();
    QWidget* buildSingleSelectPage();
    QWidget* buildSmYmSection(const QString& heading, const QStringList& items);
    QWidget* buildConfirmButton(std::function<void()> onTap);
    QWidget* withBar(QWidget* scrolled, QWidget* bar);
    void showTab(int index);
    void showSelection(const QStringList& chosen);
    void showCurrentGroup(int group);
    void rebuildPyChips();
    void showChosenPy(int index);
    void scrollToSyIndex(int group);
    void confirm(bool combinationPage);

    SingleTrainPickerLook look_;
    SingleTrainPickerState* state_;
    QWidget* tabBar_ = nullptr;
    QList<QWidget*> tabs_;
    QList<TextView*> tabLabels_;
    QList<QWidget*> tabTiles_;
    QStackedWidget* pages_ = nullptr;
    QHash<QString, SingleTrainChip*> smYmChips_;
    QHash<QString, QWidget*> smYmTargets_;
    QWidget* clearButton_ = nullptr;
    QWidget* multiConfirm_ = nullptr;
    TextView* selectedLine_ = nullptr;
    QList<QWidget*> groupRows_;
    KXScrollView* groupColumn_ = nullptr;
    QWidget* pyArea_ = nullptr;
    WrapLayout* pyLayout_ = nullptr;
    QList<QWidget*> pyTargets_;
    QList<SingleTrainChip*> pyChips_;
    QWidget* combinationConfirm_ = nullptr;
};
