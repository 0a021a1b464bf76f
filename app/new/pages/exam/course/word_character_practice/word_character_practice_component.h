#pragma once

#include <memory>

#include <QPointer>

#include "lib_base/widgets/decorated_box.h"
#include "new/pages/exam/course/courses_prone/courses_prone_services.h"
#include "new/pages/exam/course/word_character_practice/word_character_practice_logic.h"

class AudioPlayAndRecordingComponent;
class CardSwiper;
class QVBoxLayout;

// The practice panel of the video at `index`: the swipe hint and the section bars, the section
// pages of words with their pinyin (marked once read), the mark legend and the play-and-record
// row. Its logic is registered under the video's position and outlives the panel.
class WordCharacterPracticeComponent : public DecoratedBox {
    Q_OBJECT
public:
    WordCharacterPracticeComponent(int index, const CoursesProneServices& services,
                                   QWidget* parent = nullptr);
    ~WordCharacterPracticeComponent() override;

    WordCharacterPracticeLogic& logic() const { return *logic_; }
    // The views as built now.
    QWidget* swipeHint() const { return hint_; }
    QList<QWidget*> sectionBars() const { return bars_; }
    CardSwiper* pages() const { return pages_; }
    QWidget* legend() const { return legend_; }
    AudioPlayAndRecordingComponent* recordingRow() const { return row_; }

private:
    void rebuildHeader();
    void rebuildPages();
    QWidget* item(int position, const QString& key) const;
    QWidget* buildLegend();
    AudioPlayAndRecordingComponent* buildRow(const CoursesProneServices& services);

    std::shared_ptr<WordCharacterPracticeLogic> logic_;
    QVBoxLayout* header_ = nullptr;
    QWidget* pageHolder_ = nullptr;
    QPointer<QWidget> hint_;
    QList<QWidget*> bars_;
    QPointer<CardSwiper> pages_;
    QWidget* legend_ = nullptr;
    AudioPlayAndRecordingComponent* row_ = nullptr;
};
