#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "entity/dye_word_pin.h"
#include "entity/test_char.h"
#include "widget/audio_player/compare/compare_audio_services.h"

class AppDatabase;
class CardSwiper;
class CardSwiperController;
class CompareAudioDesktopPlayer1;
class QHBoxLayout;
class QVBoxLayout;

// A mark digit of one part of a read character: "0" from 80, "1" from 60, else "2" (a missing
// score counts as 0).
QChar wordCardMarkDigit(std::optional<double> score);
// The initial, final and tone digits of each character of a reading.
QStringList wordCardTriples(const std::vector<TestChar>& chars);
// The syllables of a card's display pinyin, one per character: "huar" over "花儿" becomes
// "hua" and "r".
QStringList wordCardSyllables(const QString& word, const QString& showPinyin);

// What the card row is opened with; `words` is the opener's list, changed in place.
struct WordCardContentFields {
    std::shared_ptr<DyeWordPinList> words;
    int initIndex = 0;
    QString myAudioUrl;
    QString urlPath;
    QString auFormat = QStringLiteral("mp3");
    bool showMastered = false;
    // Closes the dialog the row is shown in, once its last card is gone.
    std::function<void()> closeDialog;
};

// One word of the row: its characters with initial, final and marks, the collect chip and, on
// the active card, the standard reading, a new reading and the learner's own reading.
class WordCardWidget : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        std::shared_ptr<DyeWordPin> pin;
        int index = 0;
        int total = 0;
        QString myAudioUrl;
        QString urlPath;
        QString auFormat;
        bool active = false;
        std::function<void()> removeThis;
        // Runs after a collect toggle changed the pin.
        std::function<void()> onCollectChanged;
    };

    WordCardWidget(Fields fields, CompareAudioServices services, QWidget* parent = nullptr);
    ~WordCardWidget() override;

    const QStringList& pinDyeList() const { return pinDyeList_; }
    CompareAudioDesktopPlayer1* comparePlayer() const { return player_; }
    // The compare player's handler of a new reading.
    QCoro::Task<> handleRecordFinished(std::vector<TestChar> chars);
    // The collect chip's tap; every step is awaited in turn.
    QCoro::Task<> toggleCollect();
    // Rebuilds the header and the characters from the pin and the marks shown.
    void rebuild();

private:
    void setCollect();
    QWidget* buildHeader();
    QWidget* buildWordWidget(const QString& character, const QString& syllable,
                             const QString& triple);

    Fields fields_;
    TaskSet& tasks_;
    AppDatabase& database_;
    QString myAudioUrl_;
    QStringList pinDyeList_;
    QVBoxLayout* column_ = nullptr;
    QWidget* header_ = nullptr;
    QWidget* characters_ = nullptr;
    CompareAudioDesktopPlayer1* player_ = nullptr;
};

// The card row of the word dialog: the swiper of cards, "上一个", "已掌握" (mastered mode) and
// "下一个", and the mastered mode's note.
class BottomWordCardContent : public QWidget {
    Q_OBJECT
public:
    BottomWordCardContent(WordCardContentFields fields, CardSwiperController* controller,
                          CompareAudioServices services, QWidget* parent = nullptr);
    ~BottomWordCardContent() override;

    int currentIndex() const { return currentIndex_; }
    CardSwiper* swiper() const { return swiper_; }
    WordCardWidget* currentCard() const;
    QWidget* previousItem() const { return previous_; }
    QWidget* masteredItem() const { return mastered_; }
    QWidget* nextItem() const { return next_; }

    // Moves to `target` unless the item is unavailable or a recording runs.
    void safeMove(int target, bool available);
    // "已掌握": clears the word's wrong record and removes its card.
    void mastered();
    // A card read correctly twice; acts only in the mastered mode.
    void removeThis();
    // Rebuilds the swiper when the number of cards changed, else the shown card.
    void refreshWordSheet();

private:
    void rebuildSwiper();
    // Drops the shown card's word; the last one closes the dialog.
    void removeCurrentCard();
    void refreshActionButton();
    QWidget* bottomActionItem(const QString& text, const QString& icon, bool iconLeft,
                              bool available, std::function<void()> onTap);

    WordCardContentFields fields_;
    CardSwiperController* controller_;
    CompareAudioServices services_;
    int currentIndex_ = 0;
    int64_t statusSub_ = 0;
    QVBoxLayout* column_ = nullptr;
    QWidget* swiperHolder_ = nullptr;
    CardSwiper* swiper_ = nullptr;
    QHBoxLayout* actions_ = nullptr;
    QWidget* previous_ = nullptr;
    QWidget* mastered_ = nullptr;
    QWidget* next_ = nullptr;
};

// The card row over `fields`, moved by `controller`.
BottomWordCardContent* buildBottomWordCardContent(WordCardContentFields fields,
                                                  CardSwiperController* controller,
                                                  CompareAudioServices services);
