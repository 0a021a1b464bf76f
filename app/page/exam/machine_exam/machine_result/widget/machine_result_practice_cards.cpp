/*
 * Turns the weak and wrong words and the weakest letters of an exam into up to two practice cards.
 * _buildCorrectPronounce adds the heading and asks _buildCorrectPronounceItem for each card, which
 * first gathers the chip texts and gives up when there are none. The texts are cut twice: the
 * gathering functions cap how many are candidates, then shownChipCount decides how many fit in the
 * row. Cards are built once from the model, and their tap handlers carry copies of what the next
 * page needs.
 */
#include "page/exam/machine_exam/machine_result/widget/machine_result_practice_cards.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/global_providers.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "new/base/page_builders/wrong_word_pages_builder.h"
#include "page/exam/machine_exam/machine_result/machine_result_model.h"
#include "page/exam/machine_exam/machine_result/machine_result_provider.h"
#include "page/exam/machine_exam/weakness_word/machine_exam_weakness_word_practice_builder.h"
#include "widget/machine_result_page_look.h"

namespace look = machine_result_page_look;
namespace mrt = machine_result_text;
using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

// The most characters five word chips may hold together before the fifth is dropped; see
// shownChipCount.
constexpr int kPracticeWordChipCharacters = 8;

struct PracticeCardLook {
    QString background;
    QString icon;
    QString title;
    QRgb accent;
    QRgb buttonColor;
    QString buttonText;
};

PracticeCardLook practiceCardLook(bool isWordCard) {
    if (isWordCard) {
        return {QStringLiteral("assets/image/machine_exam/result/score_bg_qhxl.png"),
                QStringLiteral("assets/image/machine_exam/result/score_ic_qhxl.png"),
                QStringLiteral("字词纠音"),
                0xFF3F62CC,
                0xFF5B9DFF,
                QStringLiteral("查看全部")};
    }
    return {QStringLiteral("assets/image/machine_exam/result/score_bg_jcfy.png"),
            QStringLiteral("assets/image/machine_exam/result/score_ic_jcfy.png"),
            QStringLiteral("基础发音"),
            0xFF9D67FF,
            0xFFAB7CFF,
            QStringLiteral("提升声韵母发音技巧")};
}

// The fill and the face are separate layers, so the label goes on the face: on the word card it
// must lie over the picture, and the letter card uses a bare widget in its place. The picture's
// radius of 20 matches that of the fill.
QWidget* practiceButton(const PracticeCardLook& card, bool isWordCard) {
    BoxDecoration fill;
    fill.color = QColor::fromRgba(card.buttonColor);
    fill.borderRadius = BorderRadius::circular(setWidth(20));
    auto* button = new DecoratedBox(fill);
    button->setFixedHeight(setWidthPx(40));
    auto* frame = new QVBoxLayout(button);
    frame->setContentsMargins(0, 0, 0, 0);
    // The word card's button draws its picture over the fill.
    QWidget* face =
        isWordCard ? new look::PictureCard(
                         QStringLiteral("assets/image/machine_exam/result/score_btn_brxl.png"), 20)
                   : new QWidget;
    frame->addWidget(face);
    auto* row = new QHBoxLayout(face);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(mrt::text(card.buttonText, 14, Qt::white, {.weight = 600}), 0, Qt::AlignCenter);
    return button;
}

}  // namespace

namespace machine_result_practice {

// Radius and vertical padding are design units scaled here, so callers pass unscaled numbers. The
// accent is reused at 3% for the fill and 20% for the border, which ties a chip to its card
// without a second colour.
QWidget* practiceChip(const QString& text, QRgb accent, qreal radius, qreal verticalPadding) {
    BoxDecoration chip;
    chip.color = look::color(accent, 0.03);
    chip.borderColor = look::color(accent, 0.2);
    chip.borderWidth = 0.5;
    chip.borderRadius = BorderRadius::circular(setWidth(radius));
    auto* box = new DecoratedBox(chip);
    box->setObjectName(QStringLiteral("practiceChip"));
    auto* row = new QHBoxLayout(box);
    const int vertical = setWidthPx(verticalPadding);
    row->setContentsMargins(setWidthPx(8), vertical, setWidthPx(8), vertical);
    row->addWidget(mrt::text(text, 16, QColor::fromRgba(look::kText)));
    return box;
}

QStringList wordChipTexts(const DyeWordPinList& weaknessWords, const DyeWordPinList& wrongWords) {
    QStringList singles;
    QStringList multis;
    for (const DyeWordPinList* list : {&weaknessWords, &wrongWords}) {
        for (const auto& pin : *list) {
            // A null entry or one without a word becomes an empty string and lands in neither
            // list. Length is counted in UTF-16 units, so a rare character stored as a surrogate
            // pair counts as a longer word.
            const QString word = pin && pin->word ? *pin->word : QString();
            if (word.size() == 1) {
                singles << word;
            } else if (word.size() > 1) {
                multis << word;
            }
        }
    }
    // Both limits look at the full counts, before any cut. Six singles and four longer words give
    // 3 + 2 = 5 chips; two singles and five longer words give 2 + 3 = 5; seven singles and one
    // longer word give 5 + 1 = 6. Weak words come before wrong ones within each group, and repeats
    // are kept.
    QStringList chosen = singles.mid(0, multis.size() < 2 ? 5 : 3);
    chosen << multis.mid(0, singles.size() < 3 ? 3 : 2);
    return chosen;
}

QStringList letterChipTexts(const MachineResultModel& model) {
    QStringList texts;
    for (const std::vector<Letters>* letters : {&model.smLetters, &model.ymLetters}) {
        // Relies on the order the model holds the letters in; nothing is sorted here. A list
        // shorter than three gives what it has.
        for (size_t index = 0; index < letters->size() && index < 3; ++index) {
            texts << (*letters)[index].letter;
        }
    }
    return texts;
}

int shownChipCount(const QStringList& texts, bool isWordCard) {
    const int n = static_cast<int>(texts.size());
    // Up to five texts all pass. Beyond that the word card stops at 5 and the letter card at 6,
    // which is also the most letterChipTexts can return, so that card shows all its letters.
    int shown = n <= 5 ? n : (isWordCard ? 5 : 6);
    // Words vary in length, so five chips may be too wide. Three singles and two two-character
    // words make 7 characters and stay at five; with two three-character words they make 9 and
    // drop to four. This also applies when there are exactly five texts, and the caller then adds
    // "...".
    if (isWordCard && shown == 5 &&
        texts.mid(0, 5).join(QString()).size() > kPracticeWordChipCharacters) {
        shown = 4;
    }
    return shown;
}

QString weaknessAndWrongWordsDesc(const DyeWordPinList& weaknessWords,
                                  const DyeWordPinList& wrongWords) {
    if (weaknessWords.empty() && wrongWords.empty()) {
        return {};
    }
    QString text;
    // Each count ends in a comma because the closing clause always follows. Three weak words and
    // no wrong ones read "薄弱字词3个，需要加强巩固". The numbers are the sizes of the whole lists, not of the
    // chips shown.
    if (!weaknessWords.empty()) {
        text += QStringLiteral("薄弱字词") + QString::number(weaknessWords.size()) +
                QStringLiteral("个，");
    }
    if (!wrongWords.empty()) {
        text += QStringLiteral("错误字词") + QString::number(wrongWords.size()) +
                QStringLiteral("个，");
    }
    return text + QStringLiteral("需要加强巩固");
}

QWidget* _buildCorrectPronounceItem(const MachineResultModel& model, bool isWordCard) {
    const QStringList texts =
        isWordCard ? wordChipTexts(model.weaknessWords, model.wrongWords) : letterChipTexts(model);
    // Checked before any widget is created, so an absent card leaves nothing to delete. From here
    // on the texts hold at least one entry.
    if (texts.isEmpty()) {
        return nullptr;
    }
    const PracticeCardLook card = practiceCardLook(isWordCard);
    auto* holder = new QWidget;
    holder->setObjectName(isWordCard ? QStringLiteral("wordPracticeCard")
                                     : QStringLiteral("letterPracticeCard"));
    auto* outer = new QVBoxLayout(holder);
    // The gap of 12 above the card belongs to the card itself, so a missing card leaves no empty
    // space in the section.
    outer->setContentsMargins(0, setWidthPx(12), 0, 0);
    auto* box = new look::PictureCard(card.background, 12);
    outer->addWidget(box);
    auto* column = new QVBoxLayout(box);
    const int margin = setWidthPx(16);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(setWidthPx(8));

    auto* title = new QHBoxLayout;
    title->setSpacing(setWidthPx(6));
    title->addWidget(new ImageItem(card.icon, setWidth(20), setWidth(20)));
    title->addWidget(mrt::text(card.title, 15, QColor::fromRgba(card.accent), {.weight = 700}));
    title->addStretch(1);
    column->addLayout(title);
    const QString description =
        isWordCard ? weaknessAndWrongWordsDesc(model.weaknessWords, model.wrongWords)
                   : QStringLiteral("声韵母存在以下问题，视频详解发音技巧");
    if (!description.isEmpty()) {
        column->addWidget(mrt::text(description, 14, mrt::dark(0.75), {.wrap = true}));
    }

    auto* chips = new QHBoxLayout;
    chips->setSpacing(setWidthPx(10));
    const int shown = shownChipCount(texts, isWordCard);
    for (int index = 0; index < shown; ++index) {
        chips->addWidget(practiceChip(texts.at(index), card.accent, 8, 6));
    }
    // Compares with the gathered texts, not with the model's lists: ten weak words cut to five
    // candidates that all fit show no "...".
    if (shown < texts.size()) {
        chips->addWidget(practiceChip(QStringLiteral("..."), card.accent, 8, 6));
    }
    chips->addStretch(1);
    column->addLayout(chips);

    const bool hasWords = !model.weaknessWords.empty() || !model.wrongWords.empty();
    if (isWordCard && !hasWords) {
        return holder;
    }
    column->addSpacing(setWidthPx(8));
    QWidget* button = practiceButton(card, isWordCard);
    QWidget* target = nullptr;
    if (isWordCard) {
        // Copies the full word lists, not just the chips, so the training page gets every word.
        // Both branches dereference model.aiPaper, so it must be set whenever a card has chips.
        WeakWrongsWordTrainPageArgs args{0, model.weaknessWords, model.wrongWords, *model.aiPaper};
        target = onCustomClick(button, [args] {
            ones().to(WeakWrongsWordTrainPageBuilder::pageOf(
                args, QStringLiteral("WeakWrongsWordTrainPage")));
        });
    } else {
        const MachineResultProvider& provider =
            globalProvider().readNotifier(machineResultProvider);
        // The practice covers the letters gathered for the chips first, then the extra ones the
        // provider derives from the paper's score. They are worked out now and captured by value,
        // so the tap needs neither model nor provider.
        const QStringList letters = texts + provider.getExtraLetters(model.aiPaper->score);
        target = onClick(button, [letters] {
            ones().to(MachineExamWeaknessWordPracticeBuilder::pageOf(
                {letters}, QStringLiteral("MachineExamWeaknessWordPractice")));
        });
    }
    target->setObjectName(QStringLiteral("practiceButton"));
    column->addWidget(target);
    return holder;
}

QWidget* _buildCorrectPronounce(const MachineResultModel& model) {
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("correctPronounce"));
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, setWidthPx(20), 0, 0);
    column->setSpacing(0);

    // The heading has no layout: the pill and the picture overlap, so both are placed by hand. The
    // pill is 28 high at an offset of 4, which centres it in the 36 of the heading.
    auto* heading = new QWidget;
    heading->setFixedHeight(setWidthPx(36));
    BoxDecoration mint;
    mint.color = QColor::fromRgba(0xFFBCF6E7);
    mint.borderRadius = BorderRadius::circular(setWidth(14));
    auto* pill = new DecoratedBox(mint, heading);
    auto* pillRow = new QHBoxLayout(pill);
    // The text starts at 10 + 40 = 50 from the heading's left edge, clear of the picture that
    // covers the first 36.
    pillRow->setContentsMargins(setWidthPx(40), 0, setWidthPx(14), 0);
    pillRow->addWidget(
        mrt::text(QStringLiteral("下面这些发音需要及时练习~"), 14, QColor::fromRgba(look::kText)));
    // Takes its width from the size hint, so it has to come after the text is in the row; earlier
    // the pill would be sized without it.
    pill->setGeometry(setWidthPx(10), setWidthPx(4), pill->sizeHint().width(), setWidthPx(28));
    auto* picture =
        new ImageItem(QStringLiteral("assets/image/machine_exam/result/score_tx_suggest.png"),
                      setWidth(36), setWidth(36), heading);
    picture->move(0, 0);
    // Keeps the picture above the pill, whose left end it covers.
    picture->raise();
    column->addWidget(heading);

    for (bool isWordCard : {true, false}) {
        // A null card is skipped. The section and its heading are returned even when both cards
        // are missing.
        if (QWidget* card = _buildCorrectPronounceItem(model, isWordCard)) {
            column->addWidget(card);
        }
    }
    return section;
}

}  // namespace machine_result_practice
