#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "database/train_types.h"
#include "entity/test_word.h"
#include "widget/expansion_tile/catalogue_tile.h"

struct TermServices;

// The word grid of one group of words; a tapped word opens its dialog through `terms`.
class TitleItem : public QWidget {
    Q_OBJECT
public:
    TitleItem(std::vector<TestWord> words, std::optional<QString> type,
              IntensiveTrainType trainType, const TermServices& terms, QWidget* parent = nullptr);
};

// The "其他字词" group's body: its sound categories as chips and the words of the chosen one.
// It is empty until the next turn of the event loop, then starts on the first chip.
class OtherWordsBlock : public QWidget {
    Q_OBJECT
public:
    OtherWordsBlock(QStringList labels, std::vector<std::vector<TestWord>> categories,
                    const TermServices& terms, QWidget* parent = nullptr);

    int selectedChip() const { return selected_; }
    // The chips once filled; empty before.
    const std::vector<QWidget*>& chips() const { return chips_; }

private:
    void fill();

    QStringList labels_;
    std::vector<std::vector<TestWord>> categories_;
    const TermServices& terms_;
    int selected_ = 0;
    QWidget* content_ = nullptr;
    std::vector<QWidget*> chips_;
};

// The grouped word lists of the frequent wrong words (mode 0: five groups by difficulty, the
// last split into sound categories chosen with chips) or of the collected words (two groups by
// length). It watches the frequent-word state.
class FrequentWordExpansionTile : public CatalogueTile {
    Q_OBJECT
public:
    // `terms`: the word dialog a tapped word opens.
    FrequentWordExpansionTile(QStringList chipLabels, int mode, const TermServices& terms,
                              QWidget* parent = nullptr);

    const std::vector<CatalogueChapter*>& groups() const { return groups_; }

protected:
    void build(QVBoxLayout* column) override;

private:
    struct Group {
        QString name;
        const std::vector<TestWord>* words;
    };
    std::vector<Group> groupsOfMode() const;
    QWidget* _titleWidget(const QString& name, int index) const;

    QStringList chipLabels_;
    bool frequentMode_;
    const TermServices& terms_;
    std::vector<bool> expanded_;
    std::vector<CatalogueChapter*> groups_;
};

QWidget* frequentWordExpansionTile(const QStringList& chipLabels, int mode,
                                   const TermServices& terms);
