/*
 * Shows words as swipeable cards with marks for the initial, final and tone of each character, and
 * lets the user record, collect or drop a word. BottomWordCardContent keeps the position and
 * builds the cards through its swiper; only the card at the current index gets a player. A
 * finished recording goes from the player to the card, becomes three-digit marks and is handed to
 * the training session; then the card is redrawn or the sheet is asked to remove the word. Cards
 * and sheet work on the same pins.
 */
#include "widget/bottom_sheet/bottom_word_sheet.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "database/test_word_dao.h"
#include "entity/test_word.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/swiper/card_swiper.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "new/model/frequent_word_store.h"
#include "utils/clog.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/string_utils.h"
#include "utils/test/train_session_manager.h"
#include "utils/toast_utils.h"
#include "utils/util_extensions.h"
#include "utils/wakelock_utils.h"
#include "widget/audio_player/compare/compare_audio_desktop_player1.h"
#include "widget/audio_player/compare_audio_play_status.h"
#include "widget/text/custom_text.h"

using SizeExtension::sw;

namespace {

constexpr QRgb kWordCardInk = 0xFF203D40;
constexpr QRgb kWordCardRed = 0xFFFF5259;
constexpr QRgb kWordCardOrange = 0xFFFFA501;
constexpr QRgb kWordCardGreen = 0xFF22D77D;
constexpr QRgb kWordCardGrey = 0xFFE4E5E6;
constexpr QRgb kWordCardPadGrey = 0xFFF6F9FB;
constexpr int kWordCardSwiperHeight = 350;

QColor wordCardAlpha(QRgb rgb, qreal opacity) {
    QColor color = QColor::fromRgba(rgb);
    color.setAlphaF(opacity);
    return color;
}

TextView* wordCardText(const QString& text, qreal size, QColor color, int weight = 400,
                       const QString& family = {}) {
    TextSpan span;
    span.text = text;
    span.style = CustomText::styleOf(font_config::textStyle(weight, size), color);
    if (!family.isEmpty()) {
        span.style.fontFamily = family;
    }
    return new TextView(std::move(span));
}

QString wordCardPinText(const std::optional<QString>& text) {
    return text.value_or(QString());
}

// Out of its layout at once, deleted later: a tap handler inside it may still be running.
void discardWordCardPiece(QLayout* layout, QWidget* piece) {
    if (!piece) {
        return;
    }
    layout->removeWidget(piece);
    piece->hide();
    piece->deleteLater();
}

// "已掌握": the stored word leaves the frequent-wrong-word list. A word not stored changes
// nothing.
QCoro::Task<> wordCardMastered(AppDatabase& database, QString word, QString pinyin) {
    // Word and pinyin come in by value because the task can run on after the tap handler has
    // returned. The pinyin is converted before the query; note that the conversion takes the word
    // first, while the query takes the pinyin first.
    pinyin = StringUtils::parsedDye2TestErHua(word, pinyin);
    std::vector<TestWord> stored = TestWordDao(database).getTestWords(pinyin, word);
    if (stored.empty()) {
        co_return;
    }
    // Only the first match is changed, should the query return several.
    stored.resize(1);
    stored.front().wrongExtent = 0;
    stored.front().consecutiveWrongCount = 0;
    co_await frequentWordStore().updateTrainWords(std::move(stored));
}

// The badge of one part of a character: label and icon on the digit's tint.
QWidget* buildIsCorrectWidget(const QString& label, QChar digit) {
    // '1' gives orange, '2' red and '4' grey without an icon, the filler for a part with no mark.
    // Any other digit, '0' included, falls through to green, so a new digit would show as correct
    // until it gets a branch.
    BoxDecoration look;
    look.borderRadius = BorderRadius::circular(sw(12));
    QString icon;
    if (digit == u'1') {
        look.color = wordCardAlpha(kWordCardOrange, 0.1);
        icon = QStringLiteral("assets/image/machine_exam/result/zcjy_ic_fault.png");
    } else if (digit == u'2') {
        look.color = wordCardAlpha(kWordCardRed, 0.1);
        icon = QStringLiteral("assets/image/machine_exam/result/zcjy_ic_error.png");
    } else if (digit == u'4') {
        look.color = QColor::fromRgba(kWordCardPadGrey);
    } else {
        look.color = wordCardAlpha(kWordCardGreen, 0.1);
        icon = QStringLiteral("assets/image/machine_exam/result/zcjy_ic_correct.png");
    }
    auto* badge = new DecoratedBox(look);
    badge->setObjectName(QStringLiteral("word_card_badge_") + digit);
    auto* row = new QHBoxLayout(badge);
    row->setContentsMargins(qRound(sw(6)), qRound(sw(2)), qRound(sw(8)), qRound(sw(2)));
    row->setSpacing(qRound(sw(2)));
    if (icon.isEmpty()) {
        row->addSpacing(qRound(sw(18) / 3));
    } else {
        row->addWidget(new ImageItem(icon, sw(18), sw(18)));
    }
    row->addWidget(wordCardText(label, 10, wordCardAlpha(kWordCardInk, 0.75)));
    return badge;
}

}  // namespace

// Turns a score into a mark digit: '0' from 80 up, '1' from 60 up to 80, '2' below. So 80 gives
// '0' and 79.9 gives '1'. A missing score counts as 0 and gives '2', not the '4' that stands for
// no mark.
QChar wordCardMarkDigit(std::optional<double> score) {
    const double value = score.value_or(0);
    if (value >= 80) {
        return u'0';
    }
    return value >= 60 ? u'1' : u'2';
}

// One string for each character read, its digits in the fixed order initial, final, tone, which
// buildWordWidget reads by position. Scores of 85, 62 and 40 give "012".
QStringList wordCardTriples(const std::vector<TestChar>& chars) {
    QStringList triples;
    for (const TestChar& read : chars) {
        const QChar digits[] = {wordCardMarkDigit(read.consonantScore),
                                wordCardMarkDigit(read.rhymeScore),
                                wordCardMarkDigit(read.toneScore)};
        triples << QString(digits, 3);
    }
    return triples;
}

// Lines the syllables up with the characters, since rebuild takes syllable i for character i. An
// r-coloured syllable covers two characters: for 花儿 with "hua1r" the r is cut off and inserted on
// its own, giving "hua1" and "r". A syllable stays whole when the next character is not 儿.
QStringList wordCardSyllables(const QString& word, const QString& showPinyin) {
    QStringList syllables = showPinyin.split(u',');
    for (int i = 0; i < syllables.size(); ++i) {
        if (syllables[i].endsWith(u'r') && i + 1 < word.size() && word.at(i + 1) == u'儿') {
            syllables[i].chop(1);
            syllables.insert(i + 1, QStringLiteral("r"));
            // Steps over the r just inserted, which would otherwise be tested as a syllable
            // itself.
            ++i;
        }
    }
    return syllables;
}

// Needs a pin, a task set and a database that are not null, since all three are dereferenced
// without a check. setCollect and the split marks must come before rebuild, which draws from both,
// and services is moved away only at the end, into the player.
WordCardWidget::WordCardWidget(Fields fields, CompareAudioServices services, QWidget* parent)
    : QWidget(parent),
      fields_(std::move(fields)),
      tasks_(*services.tasks),
      database_(*services.database),
      myAudioUrl_(fields_.myAudioUrl) {
    WakelockUtils::enable();
    setCollect();
    const QString pinDye = wordCardPinText(fields_.pin->pinDye);
    if (!pinDye.isEmpty()) {
        pinDyeList_ = pinDye.split(u',');
    }
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(qRound(sw(10)), 0, qRound(sw(10)), 0);
    BoxDecoration look;
    look.color = wordCardAlpha(0xFFFFFFFF, 0.9);
    look.borderRadius = BorderRadius::circular(sw(12));
    auto* card = new DecoratedBox(look);
    outer->addWidget(card);
    column_ = new QVBoxLayout(card);
    column_->setContentsMargins(qRound(sw(16)), qRound(sw(10)), qRound(sw(16)), qRound(sw(8)));
    column_->setSpacing(qRound(sw(8)));
    rebuild();
    // rebuild adds no player later, so a card made inactive stays without one.
    if (fields_.active) {
        CompareAudioDesktopPlayer1::Fields player;
        player.key = fields_.pin->showPinyin() + u'_' + myAudioUrl_;
        player.dyeWordPin = *fields_.pin;
        player.urlPath = fields_.urlPath;
        player.auFormat = fields_.auFormat;
        player.myAudioUrl = myAudioUrl_;
        player.isRemote = myAudioUrl_.startsWith(QStringLiteral("http"));
        player.start = fields_.pin->start;
        player.end = fields_.pin->ending;
        QPointer<WordCardWidget> self(this);
        player.onRecordFinished = [self](std::vector<TestChar> chars) {
            if (self) {
                self->tasks_.start(self->handleRecordFinished(std::move(chars)));
            }
        };
        player_ = new CompareAudioDesktopPlayer1(std::move(player), std::move(services));
        column_->addSpacing(qRound(sw(50) - 2 * sw(8)));
        column_->addWidget(player_);
    }
    column_->addStretch();
}

WordCardWidget::~WordCardWidget() {
    WakelockUtils::disable();
}

// Fills in the collect state from the store's collected words. A pin already marked is not looked
// up, and one that is not found keeps its value; nothing here clears a mark.
void WordCardWidget::setCollect() {
    DyeWordPin& pin = *fields_.pin;
    if (pin.collect.value_or(0) == 1) {
        return;
    }
    const QString word = wordCardPinText(pin.word);
    const QString pinyin = wordCardPinText(pin.pinyin);
    if (word.isEmpty() || pinyin.isEmpty()) {
        return;
    }
    // The pinyin is also compared with the r joined to the syllable before it: "hua1,r" becomes
    // "hua1r", and "hua1,r,duo3" becomes "hua1r,duo3". Any one of the three spellings is enough
    // for a match, as long as the word is equal.
    QString erhua = pinyin;
    if (erhua.endsWith(QStringLiteral(",r"))) {
        erhua.replace(QStringLiteral(",r"), QStringLiteral("r"));
    }
    erhua.replace(QStringLiteral(",r,"), QStringLiteral("r,"));
    const QString shown = pin.showPinyin();
    const auto& collected = frequentWordStore().state().collectAll;
    const auto found = std::find_if(collected.begin(), collected.end(), [&](const TestWord& item) {
        return item.word == word &&
               (item.pinyin == pinyin || item.pinyin == shown || item.pinyin == erhua);
    });
    if (found != collected.end()) {
        pin.collect = found->collect;
    }
}

// Replaces the header and the characters and leaves the player below them in place. The insert
// positions 0 and 1 rely on the old pieces having left the layout first; otherwise the new ones
// would land among them.
void WordCardWidget::rebuild() {
    discardWordCardPiece(column_, header_);
    discardWordCardPiece(column_, characters_);
    header_ = buildHeader();
    column_->insertWidget(0, header_);

    const QString word = wordCardPinText(fields_.pin->word);
    const QStringList syllables = wordCardSyllables(word, fields_.pin->showPinyin());
    // Guarantees a mark for each character before the loop indexes the list: a lone triple "012"
    // for a word of two characters becomes "012", "444". Surplus triples are ignored, and a
    // missing syllable comes out empty through value().
    while (pinDyeList_.size() < word.size()) {
        pinDyeList_ << QStringLiteral("444");
    }
    characters_ = new QWidget;
    characters_->setObjectName(QStringLiteral("word_card_characters"));
    characters_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(characters_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    for (int i = 0; i < word.size(); ++i) {
        row->addWidget(buildWordWidget(QString(word.at(i)), syllables.value(i), pinDyeList_.at(i)),
                       0, Qt::AlignTop);
        row->addStretch();
    }
    column_->insertWidget(1, characters_);
}

QWidget* WordCardWidget::buildHeader() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(wordCardText(QStringLiteral("%1/%2").arg(fields_.index + 1).arg(fields_.total),
                                14, wordCardAlpha(kWordCardInk, 0.25), 700, QStringLiteral("Din")));
    row->addStretch();
    // Read from the pin at build time, so the chip shows a new state only after a rebuild.
    const bool collected = fields_.pin->collect.value_or(0) == 1;
    BoxDecoration look;
    look.borderColor = QColor::fromRgba(0xFFF0F3F5);
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(sw(16));
    auto* chip = new DecoratedBox(look);
    auto* chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(qRound(sw(10)), qRound(sw(4)), qRound(sw(10)), qRound(sw(4)));
    chipRow->setSpacing(qRound(sw(4)));
    chipRow->addWidget(
        new ImageItem(collected ? QStringLiteral("assets/image/dialog/zcjy_ic_collect_p@3x.png")
                                : QStringLiteral("assets/image/dialog/zcjy_ic_collect_n@3x.png"),
                      sw(14), sw(14)));
    chipRow->addWidget(wordCardText(collected ? QStringLiteral("已收藏") : QStringLiteral("收藏"),
                                    12, wordCardAlpha(kWordCardInk, 0.5)));
    QPointer<WordCardWidget> self(this);
    QWidget* tap = onCustomClick(chip, [self] {
        if (self) {
            self->tasks_.start(self->toggleCollect());
        }
    });
    tap->setObjectName(QStringLiteral("word_card_collect"));
    row->addWidget(tap);
    return header;
}

QWidget* WordCardWidget::buildWordWidget(const QString& character, const QString& syllable,
                                         const QString& triple) {
    const QString initial =
        StringExtension::removeNumbers(PhonemeUtils::getConsonantFromPinyin(syllable));
    const QString rest =
        StringExtension::removeNumbers(PhonemeUtils::getRawRhymeFromPinyin(syllable));
    // A triple shorter than three digits is filled up with '4', so a missing mark shows as grey.
    const QChar d0 = triple.size() > 0 ? triple.at(0) : u'4';
    const QChar d1 = triple.size() > 1 ? triple.at(1) : u'4';
    const QChar d2 = triple.size() > 2 ? triple.at(2) : u'4';
    // The pinyin has just two colours: '1' and '2' are both red here, and only the badge tells
    // them apart. '0' and '4' share the ink, so an unmarked part looks like a correct one in the
    // text.
    const auto partColor = [](QChar digit) {
        return QColor::fromRgba(digit == u'0' || digit == u'4' ? kWordCardInk : kWordCardRed);
    };
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("word_card_column"));
    auto* layout = new QVBoxLayout(column);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(qRound(sw(4)));
    auto* pinyin = new QHBoxLayout;
    pinyin->setSpacing(0);
    pinyin->addStretch();
    TextView* initialView = wordCardText(initial, 12, partColor(d0));
    initialView->setObjectName(QStringLiteral("word_card_initial"));
    TextView* restView = wordCardText(rest, 12, partColor(d1));
    restView->setObjectName(QStringLiteral("word_card_rest"));
    pinyin->addWidget(initialView);
    pinyin->addWidget(restView);
    pinyin->addStretch();
    layout->addLayout(pinyin);
    TextView* characterView = wordCardText(character, 18, QColor::fromRgba(kWordCardInk));
    characterView->setObjectName(QStringLiteral("word_card_character"));
    layout->addWidget(characterView, 0, Qt::AlignHCenter);
    layout->addSpacing(qRound(sw(15)));
    // A syllable that is a simple final has no initial to judge, so its first badge is left out,
    // whatever d0 says.
    if (!PhonemeUtils::isSimpleFinals(syllable)) {
        layout->addWidget(buildIsCorrectWidget(QStringLiteral("声母"), d0), 0, Qt::AlignHCenter);
        // The layout puts its own spacing of 4 between the badges, so only the rest is added here
        // to reach 10.
        layout->addSpacing(qRound(sw(10)) - layout->spacing());
    }
    layout->addWidget(buildIsCorrectWidget(QStringLiteral("韵母"), d1), 0, Qt::AlignHCenter);
    layout->addSpacing(qRound(sw(10)) - layout->spacing());
    layout->addWidget(buildIsCorrectWidget(QStringLiteral("声调"), d2), 0, Qt::AlignHCenter);
    return column;
}

// Flips the collect state in the database, uploads, then updates the pin. The pin is held by its
// own pointer and the task set by a local reference, so both stay usable if the card goes away
// during an await; self decides whether the sheet is told.
QCoro::Task<> WordCardWidget::toggleCollect() {
    QPointer<WordCardWidget> self(this);
    TaskSet& tasks = tasks_;
    const std::shared_ptr<DyeWordPin> pin = fields_.pin;
    const int64_t collect = pin->collect.value_or(0);
    clog(QStringLiteral("点击收藏按钮 start --- %1").arg(collect));
    FrequentWordStore& words = frequentWordStore();
    co_await words.markLocalTrainWordsChanged();
    TestWord stored;
    stored.word = wordCardPinText(pin->word);
    stored.pinyin = wordCardPinText(pin->pinyin);
    stored.type = pin->type;
    stored.score = pin->score.value_or(0);
    // The record carries the old state, and the flag passed with it gives the direction: true when
    // the word was not collected. A missing state counts as 0, so the first tap collects the word.
    stored.collect = collect;
    TestWordDao(database_).updateCollectTestWord(stored, collect == 0);
    co_await words.uploadLocalTrainWordsToOnline(false);
    // Any value but 0 goes back to 0. The pin changes only after the upload has been awaited, so
    // the chip keeps its old look until the callback below makes the sheet redraw it.
    pin->collect = collect == 0 ? 1 : 0;
    tasks.start(words.refreshTrainWords());
    clog(QStringLiteral("点击收藏按钮 end --- %1").arg(*pin->collect));
    if (self && fields_.onCollectChanged) {
        fields_.onCollectChanged();
    }
}

// Takes the result by value, because the coroutine can outlast the call that started it. The pin
// is copied for the same reason: handleTrainingResult is given a reference to it, and the card may
// be gone by the time it answers.
QCoro::Task<> WordCardWidget::handleRecordFinished(std::vector<TestChar> chars) {
    QPointer<WordCardWidget> self(this);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const TestChar& read = chars[i];
        clog(QStringLiteral("handleRecordFinished %1 %2 %3 %4 %5 %6")
                 .arg(i)
                 .arg(read.cn.value_or(QString()), read.py.value_or(QString()))
                 .arg(read.consonantScore.value_or(0))
                 .arg(read.rhymeScore.value_or(0))
                 .arg(read.toneScore.value_or(0)));
    }
    const QStringList triples = wordCardTriples(chars);
    const std::shared_ptr<DyeWordPin> pin = fields_.pin;
    const bool isClear = co_await trainingSession().handleTrainingResult(*pin, triples);
    if (!self) {
        co_return;
    }
    const bool noDye = pin->dye.value_or(QString()).isEmpty();
    // The word leaves only if the session reports it clear and the pin's dye is empty; otherwise
    // the new marks are drawn. After removeThis nothing of the card is touched, since the sheet
    // may have dropped it.
    if (isClear && noDye) {
        clog(QStringLiteral("Calling removeThis..."));
        if (fields_.removeThis) {
            fields_.removeThis();
        }
        co_return;
    }
    clog(QStringLiteral("Not calling removeThis. isClear: %1, noDye: %2")
             .arg(isClear ? QStringLiteral("true") : QStringLiteral("false"),
                  noDye ? QStringLiteral("true") : QStringLiteral("false")));
    pinDyeList_ = triples;
    rebuild();
}

// The initial index is taken as given and brought into range by rebuildSwiper, which runs last
// because it fills the holder and the action row made before it. fields_.words must not be null,
// even when there are no words.
BottomWordCardContent::BottomWordCardContent(WordCardContentFields fields,
                                             CardSwiperController* controller,
                                             CompareAudioServices services, QWidget* parent)
    : QWidget(parent),
      fields_(std::move(fields)),
      controller_(controller),
      services_(std::move(services)),
      currentIndex_(fields_.initIndex) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, qRound(sw(12)), 0, qRound(sw(12)));
    column_->setSpacing(0);
    swiperHolder_ = new QWidget;
    auto* holder = new QVBoxLayout(swiperHolder_);
    holder->setContentsMargins(0, 0, 0, 0);
    column_->addWidget(swiperHolder_);
    column_->addSpacing(qRound(sw(12)));
    actions_ = new QHBoxLayout;
    actions_->setContentsMargins(qRound(sw(10)), 0, qRound(sw(10)), 0);
    actions_->setSpacing(qRound(sw(10)));
    column_->addLayout(actions_);
    if (fields_.showMastered) {
        column_->addSpacing(qRound(sw(8)));
        column_->addWidget(wordCardText(QStringLiteral("*连续读对两次即可移除字词"), 10,
                                        QColor::fromRgba(kWordCardOrange)),
                           0, Qt::AlignHCenter);
    }
    // Swiping is blocked while recording, so the card being recorded cannot be swiped away. The
    // listener reaches only the swiper of the moment.
    QPointer<BottomWordCardContent> self(this);
    statusSub_ = globalProvider().listen(
        compareAudioStatusProvider, [self](CompareAudioPlayStatus, CompareAudioPlayStatus next) {
            if (self && self->swiper_) {
                self->swiper_->setSwipeEnabled(next != CompareAudioPlayStatus::recording);
            }
        });
    rebuildSwiper();
}

// The provider is global and outlives the sheet, so the listener has to be taken off here or it
// would stay registered.
BottomWordCardContent::~BottomWordCardContent() {
    globalProvider().readNotifier(compareAudioStatusProvider).removeListener(statusSub_);
}

WordCardWidget* BottomWordCardContent::currentCard() const {
    return swiper_ ? qobject_cast<WordCardWidget*>(swiper_->currentCard()) : nullptr;
}

void BottomWordCardContent::rebuildSwiper() {
    const int count = static_cast<int>(fields_.words->size());
    // Brings the index into range after the list has shrunk: with index 4 and four words left, min
    // gives 3 and the new last card shows. With an empty list min gives -1 and max lifts it to 0.
    currentIndex_ = std::max(std::min(currentIndex_, count - 1), 0);
    QPointer<BottomWordCardContent> self(this);
    CardSwiper::Options options;
    options.itemCount = count;
    options.index = currentIndex_;
    options.itemBuilder = [self](int index) -> QWidget* {
        if (!self) {
            return new QWidget;
        }
        WordCardWidget::Fields card;
        card.pin = self->fields_.words->at(index);
        card.index = index;
        card.total = static_cast<int>(self->fields_.words->size());
        card.myAudioUrl = self->fields_.myAudioUrl;
        card.urlPath = self->fields_.urlPath;
        card.auFormat = self->fields_.auFormat;
        // Compared when the card is built, so the player goes to the card that is current then.
        card.active = index == self->currentIndex_;
        card.removeThis = [self] {
            if (self) {
                self->removeThis();
            }
        };
        card.onCollectChanged = [self] {
            if (self) {
                self->refreshWordSheet();
            }
        };
        return new WordCardWidget(std::move(card), self->services_);
    };
    options.onIndexChanged = [self](int index) {
        if (!self) {
            return;
        }
        // The index moves first, because refreshActionButton works out from it which pills are
        // available.
        self->currentIndex_ = index;
        self->refreshActionButton();
        clog(QStringLiteral("onIndexChanged %1").arg(index));
    };
    // The old swiper is hidden and deleted later, because the rebuild can be set off from within
    // one of its own cards.
    if (swiper_) {
        swiperHolder_->layout()->removeWidget(swiper_);
        swiper_->hide();
        swiper_->deleteLater();
    }
    swiper_ = new CardSwiper(std::move(options), controller_);
    swiper_->setObjectName(QString::number(count));
    swiper_->setFixedHeight(qRound(sw(kWordCardSwiperHeight)));
    // The listener reports only changes, so a swiper made during a recording has to read the state
    // itself.
    const CompareAudioPlayStatus status = globalProvider().read(compareAudioStatusProvider);
    swiper_->setSwipeEnabled(status != CompareAudioPlayStatus::recording);
    swiperHolder_->layout()->addWidget(swiper_);
    refreshActionButton();
}

// Only a changed word count brings a new swiper; otherwise the current card is redrawn in place
// and keeps its player. Swapping one word for another leaves the count equal, so it brings no new
// card.
void BottomWordCardContent::refreshWordSheet() {
    if (!swiper_ || swiper_->itemCount() != static_cast<int>(fields_.words->size())) {
        rebuildSwiper();
        return;
    }
    if (WordCardWidget* card = currentCard()) {
        card->rebuild();
    }
    refreshActionButton();
}

// An unavailable pill is drawn grey and loses its splash, but its tap handler is still installed,
// so the handler has to check for itself, as safeMove does with its flag.
QWidget* BottomWordCardContent::bottomActionItem(const QString& text, const QString& icon,
                                                 bool iconLeft, bool available,
                                                 std::function<void()> onTap) {
    const QColor color = QColor::fromRgba(available ? kWordCardInk : kWordCardGrey);
    BoxDecoration look;
    look.color = Qt::white;
    look.borderRadius = BorderRadius::circular(sw(22));
    auto* pill = new DecoratedBox(look);
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(qRound(sw(12)), qRound(sw(8)), qRound(sw(12)), qRound(sw(8)));
    row->setSpacing(qRound(sw(4)));
    ImageItem::Options iconLook;
    iconLook.width = sw(24);
    iconLook.height = sw(24);
    iconLook.color = color;
    auto* image = new ImageItem(icon, iconLook);
    TextView* label = wordCardText(text, 14, color);
    row->addStretch();
    if (iconLeft) {
        row->addWidget(image);
        row->addWidget(label);
    } else {
        row->addWidget(label);
        row->addWidget(image);
    }
    row->addStretch();
    CustomClickOptions click;
    click.borderRadius = sw(22);
    click.enableSplashColor = available;
    QWidget* item = onCustomClick(pill, std::move(onTap), click);
    item->setProperty("available", available);
    return item;
}

void BottomWordCardContent::refreshActionButton() {
    for (QWidget* item : {previous_, mastered_, next_}) {
        discardWordCardPiece(actions_, item);
    }
    const int count = static_cast<int>(fields_.words->size());
    QPointer<BottomWordCardContent> self(this);
    // The flag is fixed when the pill is built, while the target is worked out at the tap. The two
    // agree because this function runs again after each change of the index.
    const bool hasPrevious = currentIndex_ > 0;
    previous_ =
        bottomActionItem(QStringLiteral("上一个"),
                         QStringLiteral("assets/image/machine_exam/result/zcjy_ic_last_n.png"),
                         true, hasPrevious, [self, hasPrevious] {
                             if (self) {
                                 self->safeMove(self->currentIndex_ - 1, hasPrevious);
                             }
                         });
    actions_->addWidget(previous_, 1);
    mastered_ = nullptr;
    if (fields_.showMastered) {
        mastered_ =
            bottomActionItem(QStringLiteral("已掌握"),
                             QStringLiteral("assets/image/machine_exam/result/zcjy_ic_remove.png"),
                             true, true, [self] {
                                 if (self) {
                                     self->mastered();
                                 }
                             });
        actions_->addWidget(mastered_, 1);
    }
    // With no words left this is 0 < -1, so the pill is unavailable, as is the previous one at
    // index 0.
    const bool hasNext = currentIndex_ < count - 1;
    next_ = bottomActionItem(QStringLiteral("下一个"),
                             QStringLiteral("assets/image/machine_exam/result/zcjy_ic_next_n.png"),
                             false, hasNext, [self, hasNext] {
                                 if (self) {
                                     self->safeMove(self->currentIndex_ + 1, hasNext);
                                 }
                             });
    actions_->addWidget(next_, 1);
}

// At the ends of the list the tap is ignored silently; during a recording a toast tells why
// nothing moves.
void BottomWordCardContent::safeMove(int target, bool available) {
    if (!available) {
        return;
    }
    if (globalProvider().read(compareAudioStatusProvider) == CompareAudioPlayStatus::recording) {
        toastUtils().show(QStringLiteral("正在录音，无法切换"));
        return;
    }
    controller_->move(target);
    QPointer<BottomWordCardContent> self(this);
    // Pausing waits for the event loop, after move has returned. With this as the timer's context,
    // the call is dropped if the sheet is destroyed first.
    QTimer::singleShot(0, this, [self] {
        if (self) {
            globalProvider().readNotifier(compareAudioPauseProvider).pauseAll();
        }
    });
}

// Expects a list that is not empty; both callers check for that. The index stays, so the following
// word takes the freed place: dropping index 1 of A, B, C shows C, and dropping the last one is
// caught by the clamp in rebuildSwiper.
void BottomWordCardContent::removeCurrentCard() {
    DyeWordPinList& words = *fields_.words;
    words.erase(words.begin() + currentIndex_);
    QPointer<BottomWordCardContent> self(this);
    if (words.empty() && fields_.closeDialog) {
        fields_.closeDialog();
    }
    // closeDialog may destroy this sheet, so members may be used only after this check.
    if (self) {
        refreshWordSheet();
    }
}

void BottomWordCardContent::mastered() {
    DyeWordPinList& words = *fields_.words;
    if (words.empty()) {
        return;
    }
    // The pin is taken before the erase and its strings go to the task, so saving does not depend
    // on the card. The card leaves without waiting for the database.
    const std::shared_ptr<DyeWordPin> pin = words.at(currentIndex_);
    services_.tasks->start(wordCardMastered(*services_.database, wordCardPinText(pin->word),
                                            wordCardPinText(pin->pinyin)));
    removeCurrentCard();
}

// Reached from a card whose word the session has cleared. Only a sheet that offers the mastered
// pill removes words this way, and the empty check protects the erase in removeCurrentCard.
void BottomWordCardContent::removeThis() {
    DyeWordPinList& words = *fields_.words;
    clog(QStringLiteral("removeThis showMastered %1 %2")
             .arg(fields_.showMastered ? QStringLiteral("true") : QStringLiteral("false"))
             .arg(words.size()));
    if (!fields_.showMastered || words.empty()) {
        return;
    }
    toastUtils().show(QStringLiteral("已移除"));
    removeCurrentCard();
}

BottomWordCardContent* buildBottomWordCardContent(WordCardContentFields fields,
                                                  CardSwiperController* controller,
                                                  CompareAudioServices services) {
    return new BottomWordCardContent(std::move(fields), controller, std::move(services));
}
