/*
 * Supplies the visible pieces of an intensive training step and the stored side of the collect
 * toggle. IntensiveTrainWordView turns a word and its per-character codes into columns of pinyin,
 * character and badges, while the pills share one builder and become tappable by being wrapped in
 * a click widget. A circle button may carry a CircularProgressBar, which calls the button's own
 * callback when its time is up. The controls show the values they were built with, so a page has
 * to build them again when the state changes. toggleIntensiveTrainCollect writes the new flag to
 * the database, then uploads it and starts a refresh, and returns the flag for the caller to show.
 */
#include "page/exam/intensive_train/intensive_train_test/widget/intensive_train_widgets.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "database/test_word_dao.h"
#include "framework/task_set.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "new/model/frequent_word_store.h"
#include "page/exam/basic_train/training_services.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_provider.h"
#include "utils/repeating_timer.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/test/test_utils.h"
#include "widget/text/custom_text.h"

namespace {

using SizeExtension::setWidth;
using namespace intensive_train_colors;

int scaled(qreal design) {
    return qRound(setWidth(design));
}

CustomText* intensiveText(const QString& text, int weight, qreal size, QRgb color) {
    return CustomText::styled(text, weight, size, color);
}

ImageItem* intensiveIcon(const QString& path, qreal side) {
    ImageItem::Options options;
    options.width = setWidth(side);
    options.height = setWidth(side);
    return new ImageItem(path, options);
}

// The fixed size policy keeps the pill as large as its content, where a surrounding layout would
// otherwise stretch it. The pill takes ownership of the children, which appear in list order.
QWidget* intensivePill(const BoxDecoration& decoration, std::initializer_list<QWidget*> children,
                       qreal horizontal, qreal vertical, qreal spacing) {
    auto* pill = new DecoratedBox(decoration);
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(scaled(horizontal), scaled(vertical), scaled(horizontal),
                            scaled(vertical));
    row->setSpacing(scaled(spacing));
    for (QWidget* child : children) {
        row->addWidget(child, 0, Qt::AlignVCenter);
    }
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return pill;
}

// The opacity replaces the alpha that `color` already has; the two are not multiplied.
QColor withAlpha(QRgb color, qreal opacity) {
    QColor made = QColor::fromRgba(color);
    made.setAlphaF(opacity);
    return made;
}

// An empty path means no icon, and partBadge then shows the label alone. The digits handled here
// have to stay in step with IntensiveTrainWordView::badgeColor.
QString badgeIcon(QChar digit) {
    if (digit == u'0') {
        return QStringLiteral("assets/image/machine_exam/result/zcjy_ic_correct.png");
    }
    if (digit == u'1') {
        return QStringLiteral("assets/image/machine_exam/result/zcjy_ic_fault.png");
    }
    if (digit == u'2') {
        return QStringLiteral("assets/image/machine_exam/result/zcjy_ic_error.png");
    }
    return {};
}

QWidget* partBadge(const QString& label, QChar digit) {
    BoxDecoration decoration;
    decoration.color = IntensiveTrainWordView::badgeColor(digit);
    decoration.borderRadius = BorderRadius::circular(setWidth(10));
    const QString icon = badgeIcon(digit);
    CustomText* text = intensiveText(label, font_config::kNormalWeight, 12, kText);
    if (icon.isEmpty()) {
        return intensivePill(decoration, {text}, 8, 3, 2);
    }
    return intensivePill(decoration, {intensiveIcon(icon, 12), text}, 8, 3, 2);
}

}  // namespace

// Digits 0, 1 and 2 get a ten percent tint of the good, fair and poor colours. Anything else, such
// as the "4" used for a missing code, falls through to the plain badge colour.
QColor IntensiveTrainWordView::badgeColor(QChar digit) {
    if (digit == u'0') {
        return withAlpha(kGood, 0.1);
    }
    if (digit == u'1') {
        return withAlpha(kFair, 0.1);
    }
    if (digit == u'2') {
        return withAlpha(kPoor, 0.1);
    }
    return QColor::fromRgba(kPlainBadge);
}

// Gives the syllable for the character at `index`, or an empty string when there is none. `word`
// is not const because showPinyin is called on it.
QString IntensiveTrainWordView::syllableOf(TestWord& word, int index) {
    QString display = word.showPinyin();
    QStringList syllables = display.split(u',');
    // A count that differs from the number of characters is taken as a sign of a merged "r". For
    // 花儿 with "huar" there is one syllable for two characters; the ending is cut to "hua,r" and
    // both characters get a part. In the middle of a word, "huar,duo" becomes "hua,r,duo", three
    // parts for three characters.
    if (word.word.size() != syllables.size()) {
        // A retroflex "r" written inside its syllable belongs to the 儿 after it.
        if (display.endsWith(u'r') && !display.endsWith(QStringLiteral(",r"))) {
            display = display.left(display.size() - 1) + QStringLiteral(",r");
        } else {
            display.replace(QStringLiteral("r,"), QStringLiteral(",r,"));
        }
        syllables = display.split(u',');
    }
    return index >= 0 && index < syllables.size() ? syllables[index] : QString();
}

// Decides whether a column gets the 声母 badge; a syllable that PhonemeUtils counts as simple finals
// has none.
bool IntensiveTrainWordView::hasInitial(const QString& syllable) {
    return !PhonemeUtils::isSimpleFinals(syllable);
}

IntensiveTrainWordView::IntensiveTrainWordView(TestWord word, QStringList codes, bool showPinyin,
                                               QWidget* parent)
    : IntensiveTrainWordView(std::move(word), std::move(codes), showPinyin, {}, parent) {}

// Builds one column per character, with the pinyin above the character and the badges below it.
// The views are fixed once built, and `columns_` keeps the labels and badge texts so that the
// lookups below can find them by character index.
IntensiveTrainWordView::IntensiveTrainWordView(TestWord word, QStringList codes, bool showPinyin,
                                               IntensiveTrainWordViewOptions options,
                                               QWidget* parent)
    : QWidget(parent) {
    // A page can bring its own way of splitting the pinyin; without one, the static syllableOf of
    // this class is used.
    const auto syllableRule = options.syllableOf ? options.syllableOf : &syllableOf;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // With even spreading the gaps come from stretches alone: one before the first column, one
    // between neighbours and one after the last. Two characters thus get three equal gaps, and a
    // fixed spacing would make the inner one larger.
    row->setSpacing(options.spreadEvenly ? 0 : scaled(24));
    row->addStretch();
    for (qsizetype i = 0; i < word.word.size(); ++i) {
        if (options.spreadEvenly && i > 0) {
            row->addStretch();
        }
        // The digits of a code stand for initial, final and tone, in that order. A missing code or
        // digit counts as "4": the code "01" gives 0 for the initial, 1 for the final and 4 for
        // the tone, whose badge is then plain.
        const QString code = i < codes.size() ? codes[i] : QStringLiteral("444");
        const QChar initialDigit = code.size() > 0 ? code[0] : u'4';
        const QChar finalDigit = code.size() > 1 ? code[1] : u'4';
        const QChar toneDigit = code.size() > 2 ? code[2] : u'4';
        const QString syllable = syllableRule(word, static_cast<int>(i));
        const bool initialShown = hasInitial(syllable);
        Column column;

        auto* cell = new QWidget();
        auto* layout = new QVBoxLayout(cell);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(scaled(8));
        auto* pinyin = new QWidget();
        auto* pinyinRow = new QHBoxLayout(pinyin);
        pinyinRow->setContentsMargins(0, 0, 0, 0);
        pinyinRow->setSpacing(0);
        pinyinRow->addStretch();
        auto* initial = intensiveText(
            PhonemeUtils::getConsonantFromPinyin(syllable), font_config::kNormalWeight, 20,
            IntensiveTrainTestProvider::getPronounce(QString(initialDigit)).rgba());
        auto* final_ =
            intensiveText(PhonemeUtils::getRawRhymeFromPinyin(syllable), font_config::kNormalWeight,
                          20, IntensiveTrainTestProvider::getPronounce(QString(finalDigit)).rgba());
        pinyinRow->addWidget(initial);
        pinyinRow->addWidget(final_);
        pinyinRow->addStretch();
        // A hidden pinyin line keeps its height, so the characters stand at the same place whether
        // or not the pinyin is shown.
        QSizePolicy keep = pinyin->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        pinyin->setSizePolicy(keep);
        pinyin->setVisible(showPinyin);
        layout->addWidget(pinyin);
        auto* character = intensiveText(word.word.mid(i, 1), font_config::kMediumWeight, 56, kText);
        layout->addWidget(character, 0, Qt::AlignHCenter);
        auto* badges = new QWidget();
        // Both directions are handled through the common base class, so the code that adds the
        // badges is the same for either; the casts give the two branches one type.
        QBoxLayout* badgeRow = options.stackBadges
                                   ? static_cast<QBoxLayout*>(new QVBoxLayout(badges))
                                   : static_cast<QBoxLayout*>(new QHBoxLayout(badges));
        badgeRow->setContentsMargins(0, 0, 0, 0);
        badgeRow->setSpacing(scaled(4));
        // Stacked badges are centred at their own width. Side by side they need no alignment,
        // since the row already holds them next to each other.
        const Qt::Alignment badgeAlignment =
            options.stackBadges ? Qt::AlignHCenter : Qt::Alignment();
        if (initialShown) {
            badgeRow->addWidget(partBadge(QStringLiteral("声母"), initialDigit), 0, badgeAlignment);
            // The recorded texts follow the badges actually added, so badgeTexts returns three
            // entries for a character with an initial and two for one without.
            column.badges << QStringLiteral("声母");
        }
        badgeRow->addWidget(partBadge(QStringLiteral("韵母"), finalDigit), 0, badgeAlignment);
        badgeRow->addWidget(partBadge(QStringLiteral("声调"), toneDigit), 0, badgeAlignment);
        column.badges << QStringLiteral("韵母") << QStringLiteral("声调");
        layout->addWidget(badges, 0, Qt::AlignHCenter);
        // Stacked columns differ in height; their characters stay on one line.
        row->addWidget(cell, 0, options.stackBadges ? Qt::AlignTop : Qt::Alignment());
        // Recorded at the end of each pass, so position i in `columns_` belongs to character i.
        column.initial = initial;
        column.final_ = final_;
        columns_.push_back(column);
    }
    row->addStretch();
}

// An index outside the columns gives null instead of failing, and the same holds for finalLabel;
// badgeTexts returns an empty list in that case.
QWidget* IntensiveTrainWordView::initialLabel(int index) const {
    return index >= 0 && index < static_cast<int>(columns_.size())
               ? columns_[static_cast<size_t>(index)].initial.data()
               : nullptr;
}

QWidget* IntensiveTrainWordView::finalLabel(int index) const {
    return index >= 0 && index < static_cast<int>(columns_.size())
               ? columns_[static_cast<size_t>(index)].final_.data()
               : nullptr;
}

QStringList IntensiveTrainWordView::badgeTexts(int index) const {
    return index >= 0 && index < static_cast<int>(columns_.size())
               ? columns_[static_cast<size_t>(index)].badges
               : QStringList();
}

// The word's own reading is removed by exact comparison, so it has to be written as getAllPinyins
// writes it. The result is empty when there is no other reading.
QStringList intensiveOtherPinyins(const TestWord& word) {
    QStringList readings = TestUtils::getAllPinyins(word.word);
    readings.removeAll(word.pinyin);
    return readings;
}

// The countdown starts at construction, not when the ring is first shown. `side` is already in
// pixels and is not scaled again. `scheduler_` must be declared before `startedMs_` and
// `repaint_`, which are initialised from it; a null scheduler falls back to the system one, and
// negative seconds become 0.
CircularProgressBar::CircularProgressBar(int seconds, std::function<void()> onComplete, qreal side,
                                         MediaScheduler* scheduler, QWidget* parent)
    : QWidget(parent),
      seconds_(std::max(0, seconds)),
      onComplete_(std::move(onComplete)),
      scheduler_(scheduler ? scheduler : &MediaScheduler::system()),
      startedMs_(scheduler_->nowMs()),
      repaint_(scheduler_->createRepeating()) {
    setFixedSize(qRound(side), qRound(side));
    // The ring lies on top of the circle button, so it has to let mouse events through or it would
    // swallow the taps meant for the button.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // This timer just redraws; the end is reported by the single shot below. A ring of 10 seconds
    // gets about 100 redraws and moves 3.6 degrees at each.
    repaint_->start(std::chrono::milliseconds(100), [this] { update(); });
    // The cast comes before the multiplication, so the milliseconds are computed in 64 bits and a
    // large number of seconds can't overflow an int.
    scheduler_->singleShot(static_cast<qint64>(seconds_) * 1000, this, [this] {
        completed_ = true;
        repaint_->stop();
        update();
        // The callback comes last because it may cause the view holding this ring to be replaced;
        // by then the ring is marked complete and its repainting has stopped.
        if (onComplete_) {
            onComplete_();
        }
    });
}

CircularProgressBar::~CircularProgressBar() = default;

// With zero seconds there is nothing to divide by, so the value is 0 until the single shot fires
// and 1 afterwards. Otherwise it is the elapsed share: 2500 ms of 10 seconds give 0.25. The clamp
// holds it at 1 if the single shot comes late.
double CircularProgressBar::value() const {
    if (completed_ || seconds_ == 0) {
        return completed_ ? 1.0 : 0.0;
    }
    const double elapsed = static_cast<double>(scheduler_->nowMs() - startedMs_);
    return std::clamp(elapsed / (seconds_ * 1000.0), 0.0, 1.0);
}

void CircularProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half of the pen's width falls outside the arc's path, so the box is drawn in by a full
    // stroke on each side to keep the line from being cut off at the widget's edge.
    const qreal stroke = setWidth(2);
    const QRectF box = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
    QPen pen(QColor::fromRgba(kAccent), stroke);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // From the top, clockwise.
    painter.drawArc(box, 90 * 16, -qRound(value() * 360 * 16));
}

// The tap and the end of the ring share `onTap`. A tap does not stop the countdown, so the
// callback can run once more while the button still exists. Without `ringSeconds` there is no ring
// and `scheduler` is not used.
QWidget* intensiveCircleButton(IntensiveResultAction action, std::function<void()> onTap,
                               std::optional<int> ringSeconds, MediaScheduler* scheduler) {
    const auto [icon, label] = [action]() -> std::pair<QString, QString> {
        switch (action) {
            case IntensiveResultAction::again:
                return {QStringLiteral("assets/image/train/bettertrain_ic_record@3x.png"),
                        QStringLiteral("再测一次")};
            case IntensiveResultAction::next:
                return {QStringLiteral("assets/image/train/bettertrain_ic_next@3x.png"),
                        QStringLiteral("下一个")};
            // Leaves the switch for the return below it, which also gives the lambda a result on
            // the path after the switch.
            case IntensiveResultAction::finish:
                break;
        }
        return {QStringLiteral("assets/image/train/bettertrain_ic_achieve@3x.png"),
                QStringLiteral("完成训练")};
    }();
    const int circleSide = scaled(64);
    // Adds room for the ring around the circle. At a scale of 1 the circle is 64 wide and the ring
    // 76, so the circle is placed 6 pixels in from each edge.
    const int ringSide = circleSide + scaled(12);
    auto* holder = new QWidget();
    holder->setObjectName(QStringLiteral("action_") + label);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(scaled(8));

    auto* stack = new QWidget();
    stack->setFixedSize(ringSide, ringSide);
    BoxDecoration decoration;
    decoration.color = QColor::fromRgba(kAccent);
    decoration.borderRadius = BorderRadius::circular(circleSide / 2.0);
    auto* circle = new DecoratedBox(decoration);
    circle->setFixedSize(circleSide, circleSide);
    auto* circleLayout = new QVBoxLayout(circle);
    circleLayout->setContentsMargins(0, 0, 0, 0);
    circleLayout->addWidget(intensiveIcon(icon, 28), 0, Qt::AlignCenter);
    QWidget* tappable = onCustomClick(circle, onTap);
    tappable->setObjectName(QStringLiteral("circleTap"));
    // `stack` has no layout, because the circle and the ring have to overlap; both are therefore
    // given this parent and positioned by hand.
    tappable->setParent(stack);
    tappable->setGeometry((ringSide - circleSide) / 2, (ringSide - circleSide) / 2, circleSide,
                          circleSide);
    if (ringSeconds) {
        // `ringSide` is already scaled and equals the size of `stack`, so the ring covers it
        // exactly from the corner. Raising it keeps the arc visible above the circle.
        auto* ring = new CircularProgressBar(*ringSeconds, onTap, ringSide, scheduler, stack);
        ring->move(0, 0);
        ring->raise();
    }
    column->addWidget(stack, 0, Qt::AlignHCenter);
    column->addWidget(intensiveText(label, font_config::kNormalWeight, 14, kText), 0,
                      Qt::AlignHCenter);
    return holder;
}

// A value of 1 shows as collected, and any other as not collected. The icon and the label depend
// on the same test, so they can't disagree.
QWidget* intensiveCollectPill(int64_t collect, std::function<void()> onTap) {
    const bool collected = collect == 1;
    BoxDecoration decoration;
    decoration.borderColor = QColor::fromRgba(0xFFF0F3F5);
    decoration.borderWidth = 1;
    decoration.borderRadius = BorderRadius::circular(setWidth(16));
    QWidget* pill = intensivePill(
        decoration,
        {intensiveIcon(collected ? QStringLiteral("assets/image/dialog/zcjy_ic_collect_p@3x.png")
                                 : QStringLiteral("assets/image/dialog/zcjy_ic_collect_n@3x.png"),
                       14),
         intensiveText(collected ? QStringLiteral("已收藏") : QStringLiteral("收藏"),
                       font_config::kNormalWeight, 12, 0x80203D40)},
        10, 4, 4);
    QWidget* tappable = onCustomClick(pill, std::move(onTap));
    tappable->setObjectName(QStringLiteral("collectControl"));
    return tappable;
}

// The label depends on the length: a single character is called 多音字, anything else 多音词.
QWidget* intensivePolyphoneBadge(const TestWord& word, const QString& icon,
                                 std::function<void()> onTap) {
    BoxDecoration decoration;
    decoration.color = QColor::fromRgba(kAccent);
    decoration.borderRadius = BorderRadius::circular(setWidth(12));
    QWidget* pill = intensivePill(
        decoration,
        {intensiveText(word.word.size() == 1 ? QStringLiteral("多音字") : QStringLiteral("多音词"),
                       font_config::kNormalWeight, 12, 0xFFFFFFFF),
         intensiveIcon(icon, 12)},
        10, 3, 4);
    QWidget* tappable = onCustomClick(pill, std::move(onTap));
    tappable->setObjectName(QStringLiteral("polyphoneBadge"));
    return tappable;
}

// The control names the action that a tap offers, not the present state: while training runs it
// shows 暂停训练, otherwise 继续训练.
QWidget* intensivePauseControl(bool training, std::function<void()> onTap) {
    BoxDecoration decoration;
    decoration.color = Qt::white;
    decoration.borderRadius = BorderRadius::circular(setWidth(20));
    QWidget* pill = intensivePill(
        decoration,
        {intensiveIcon(
             training ? QStringLiteral("assets/image/train/bettertrain_ic_breaktraining@2x.png")
                      : QStringLiteral("assets/image/train/bettertrain_ic_goontraining_@2x.png"),
             18),
         intensiveText(training ? QStringLiteral("暂停训练") : QStringLiteral("继续训练"),
                       font_config::kNormalWeight, 14, kText)},
        20, 8, 6);
    QWidget* tappable = onCustomClick(pill, std::move(onTap));
    tappable->setObjectName(QStringLiteral("pauseControl"));
    return tappable;
}

// The tip takes ownership of `content` and has no tap handling of its own; a page that wants a tap
// has to put it into the content.
QWidget* intensiveTip(QWidget* content) {
    BoxDecoration decoration;
    decoration.color = withAlpha(kFair, 0.08);
    decoration.borderColor = QColor::fromRgba(kFair);
    decoration.borderWidth = 1;
    decoration.borderRadius = BorderRadius::circular(setWidth(16));
    QWidget* tip = intensivePill(
        decoration,
        {intensiveIcon(QStringLiteral("assets/image/train/test/basicstrain_ic_remind.png"), 16),
         content},
        12, 6, 6);
    tip->setObjectName(QStringLiteral("errorTip"));
    return tip;
}

// `word` is taken by value and so survives the suspensions, while `services` is a reference and
// has to stay alive until the coroutine ends. Exceptions are not caught here but reach the caller
// that awaits the result.
QCoro::Task<int64_t> toggleIntensiveTrainCollect(const TrainingServices& services, TestWord word) {
    co_await frequentWordStore().markLocalTrainWordsChanged();
    // A fresh entry with just these four fields serves both the update and a possible insert; the
    // other fields of `word` are not carried into a new row.
    TestWord stored;
    stored.word = word.word;
    stored.pinyin = word.pinyin;
    stored.type = word.type;
    stored.score = word.score;
    // A flag of 0 turns into collecting and returns 1; any other value turns into removing and
    // returns 0.
    const bool collect = word.collect == 0;
    TestWordDao dao(services.database);
    // The update runs first. When it returns 0 while collecting, the word is inserted with its
    // flag already set; when removing, nothing is inserted, since a word that isn't stored needs
    // no cleared flag.
    if (dao.updateCollectTestWord(stored, collect) == 0 && collect) {
        stored.collect = 1;
        const std::vector<TestWord> added{stored};
        dao.batchInsertIgnore(added);
    }
    // The upload is awaited before the refresh starts, so the refresh doesn't run ahead of the
    // change just made. The refresh itself goes to the task set, and the caller gets the new flag
    // without waiting for it.
    co_await frequentWordStore().uploadLocalTrainWordsToOnline(false);
    services.tasks.start(frequentWordStore().refreshTrainWords());
    co_return collect ? 1 : 0;
}
