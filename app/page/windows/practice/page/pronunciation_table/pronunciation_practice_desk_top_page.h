#pragma once

#include <cstdint>
#include <optional>

#include <QList>
#include <QPointer>
#include <QString>

#include "base/desktop_base_page_state_fit.h"
#include "new/base/page_builders/pronunciation_practice_desk_top_page_builder.h"

class ArticleReadingProvider;
class ArticleWidget;
class DesktopLoadStateView;
class QVBoxLayout;
class TaskSet;
struct ArticleReadingModel;

// The practice words of one sound of the trainer, read with their pinyin, with the way to the
// word test and to the earlier tests' records. The words are loaded into the reading state,
// which is cleared again when the page goes.
class PronunciationPracticeDeskTopPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    using Arguments = PronunciationPracticeDeskTopPageArgs;

    PronunciationPracticeDeskTopPage(Arguments arguments, TaskSet& tasks,
                                     QWidget* parent = nullptr);
    ~PronunciationPracticeDeskTopPage() override;

    const Arguments& arguments() const { return arguments_; }

    // The views of the current build, for tests.
    DesktopLoadStateView* loadState() const;
    QList<ArticleWidget*> articleWidgets() const;
    QWidget* testButton() const { return testButton_; }
    QWidget* recordsLink() const { return recordsLink_; }

protected:
    QWidget* buildUI() override;
    void initStateAsync() override;
    bool isScrollable() const override { return false; }

private:
    void onStateChanged(const ArticleReadingModel& previous, const ArticleReadingModel& next);
    void rebuildWords();
    QWidget* _buildHeader();
    QWidget* _buildButtons();
    QWidget* buildWordList();
    bool getShowPy() const;
    void loadContent();
    void startTest();
    void openRecords();

    TaskSet& tasks_;
    Arguments arguments_;
    ArticleReadingProvider& provider_;
    int64_t listener_ = 0;
    QVBoxLayout* wordsHolder_ = nullptr;
    QPointer<DesktopLoadStateView> loadState_;
    QPointer<QWidget> testButton_;
    QPointer<QWidget> recordsLink_;
};
