/*
 * Lays out a word card with its readings, speakers, collect chip and close button, and opens it as
 * a dialog. Speaker and chip taps start coroutines on the services' task set and reach the card
 * through a QPointer, since it may be gone by then. collect_ drives the chip: a change to it
 * discards the old chip and builds another. For sound, a reading becomes a checked file name, then
 * a URL for the audio service, which the destructor disposes of. On dismissal the word store is
 * refreshed if something changed.
 */
#include "widget/bottom_sheet/train_word_card.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "base/base_audio_service.h"
#include "config/font_config.h"
#include "config/size_extension.h"
#include "entity/online_param_model.h"
#include "framework/global_providers.h"
#include "framework/service_settings.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "lib_base/widgets/wrap_layout.h"
#include "new/model/frequent_word_store.h"
#include "service/online_args/online_param_provider.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "utils/score_result/phoneme_utils.h"
#include "widget/bottom_sheet/pinyin_speaker_view.h"
#include "widget/text/custom_text.h"

using SizeExtension::sw;

namespace {

constexpr qreal kTrainWordCardWidth = 320;
constexpr qreal kTrainWordCardMargin = 16;
constexpr QRgb kTrainWordMarkRed = 0xFFFF5259;
constexpr QRgb kTrainWordMarkOrange = 0xFFFFA501;

TextView* trainWordCardText(const QString& text, qreal size, const QColor& color,
                            int weight = font_config::kNormalWeight) {
    TextSpan span;
    span.text = text;
    span.style = CustomText::styleOf(font_config::textStyle(weight, size), color);
    return new TextView(std::move(span));
}

// Qt's margins, spacings and fixed sizes take whole pixels, so the scaled design size is rounded
// to the nearest one.
int trainWordCardPx(qreal designSize) {
    return qRound(sw(designSize));
}

}  // namespace

QColor trainWordMarkColor(const QString& mark) {
    // The 2 is looked for first, so a mark holding both digits, such as "12", comes out red. A
    // mark with neither digit, the empty one included, gets the base text colour.
    if (mark.contains(u'2')) {
        return QColor::fromRgba(kTrainWordMarkRed);
    }
    if (mark.contains(u'1')) {
        return QColor::fromRgba(kTrainWordMarkOrange);
    }
    return QColor::fromRgba(KXTheme::kBaseTextColor);
}

TrainWordCard::TrainWordCard(TrainWordCardFields fields, const ControlsServices& services,
                             AudioService& audio, QWidget* parent)
    : DecoratedBox({}, parent), services_(services), fields_(std::move(fields)), audio_(audio) {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderRadius = BorderRadius::circular(sw(12));
    setDecoration(look);
    setFixedWidth(trainWordCardPx(kTrainWordCardWidth));
    // The value is in place before ever() is attached further down, so setting it can't start a
    // chip rebuild while header_ doesn't exist yet.
    collect_.set(fields_.collected);
    // The hook captures nothing of the card, so it stays usable on the audio service after the
    // card is gone. dump() quotes and escapes the message, which keeps an error with line breaks
    // on one log line.
    audio_.onError = [](const QString& error) {
        clog(QStringLiteral("_audioService onError ") +
             QString::fromStdString(nlohmann::json(error.toStdString()).dump()));
    };

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = new QHBoxLayout;
    header_->setContentsMargins(trainWordCardPx(kTrainWordCardMargin), 0, 0, 0);
    header_->setSpacing(0);
    header_->addStretch();
    // A 52 by 52 tap area around the icon drawn at its own 24.
    auto* closeArea = new QWidget;
    closeArea->setFixedSize(trainWordCardPx(52), trainWordCardPx(52));
    auto* closeLayout = new QVBoxLayout(closeArea);
    closeLayout->setContentsMargins(0, 0, 0, 0);
    closeLayout->addWidget(
        new ImageItem(QStringLiteral("assets/image/machine_exam/common_ic_popupclose1.png"), sw(24),
                      sw(24)),
        0, Qt::AlignCenter);
    // The callback holds its own copy of `close`. An empty one makes the tap do nothing, where
    // calling it would throw.
    closeButton_ = onCustomClick(closeArea, [close = fields_.close] {
        if (close) {
            close();
        }
    });
    closeButton_->setObjectName(QStringLiteral("train_word_card_close"));
    header_->addWidget(closeButton_);
    column->addLayout(header_);
    // The first chip is built directly, and the subscription on the next line takes care of later
    // changes.
    rebuildCollectChip();
    collect_.ever(this, [this](const bool&) { rebuildCollectChip(); });

    column->addSpacing(trainWordCardPx(15));
    mainPinyin_ = speaker(fields_.showPinyin, fields_.mainCellWidth, fields_.textColors);
    column->addWidget(mainPinyin_, 0, Qt::AlignHCenter);
    column->addSpacing(trainWordCardPx(16));
    characters_ = new BorderTextView(fields_.word, 64, 8, 0.5, fields_.textColors, 32);
    column->addWidget(characters_, 0, Qt::AlignHCenter);
    // Without other readings the block isn't built, and the card closes with the larger gap of 86
    // instead of 46.
    if (!fields_.otherPinyins.isEmpty()) {
        otherReadings_ = buildOtherPy();
        column->addWidget(otherReadings_, 0, Qt::AlignHCenter);
    }
    column->addSpacing(trainWordCardPx(otherReadings_ ? 46 : 86));
}

TrainWordCard::~TrainWordCard() {
    // A destructor can't wait for a coroutine, so the disposal is handed to the task set. The
    // audio service and the task set must therefore live on after the card until it is done.
    services_.tasks.start(audio_.dispose());
}

PinyinSpeakerView* TrainWordCard::speaker(const QString& pinyin, qreal cellWidth,
                                          std::optional<std::vector<QColor>> colors) {
    // The callback carries its own copy of the reading, so each speaker plays the one it shows. A
    // tap that arrives after the card has gone is logged and otherwise ignored.
    QPointer<TrainWordCard> self(this);
    return new PinyinSpeakerView(pinyin, 20, std::move(colors), 24, cellWidth, [self, pinyin] {
        clog(QStringLiteral("onIconTap -- ") + pinyin);
        if (self) {
            self->services_.tasks.start(self->playCorrectAudio(pinyin));
        }
    });
}

void TrainWordCard::rebuildCollectChip() {
    if (collectChip_) {
        header_->removeWidget(collectChip_);
        // Out of the layout, the chip would still be painted at its old place until deleted, so it
        // is hidden first. Deletion is deferred because the change may come from this chip's own
        // tap, and deleting it there would destroy a widget whose handler is still running.
        collectChip_->hide();
        collectChip_->deleteLater();
    }
    const bool collected = collect_.value();
    BoxDecoration look;
    look.borderColor = QColor::fromRgba(0xFFF0F3F5);
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(sw(16));
    auto* chip = new DecoratedBox(look);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(trainWordCardPx(10), trainWordCardPx(4), trainWordCardPx(10),
                            trainWordCardPx(4));
    row->setSpacing(trainWordCardPx(4));
    row->addWidget(
        new ImageItem(collected ? QStringLiteral("assets/image/dialog/zcjy_ic_collect_p@3x.png")
                                : QStringLiteral("assets/image/dialog/zcjy_ic_collect_n@3x.png"),
                      sw(14), sw(14)));
    row->addWidget(trainWordCardText(collected ? QStringLiteral("已收藏") : QStringLiteral("收藏"),
                                     12, KXTheme::ff203d40With50()));
    QPointer<TrainWordCard> self(this);
    collectChip_ = onCustomClick(chip, [self] {
        if (self) {
            // The collected state is read at the moment of the tap, not taken from when the chip
            // was built.
            self->services_.tasks.start(self->changeCollect(self->collected()));
        }
    });
    collectChip_->setObjectName(QStringLiteral("train_word_card_collect"));
    // Position 0 is ahead of the header's stretch, so the chip sits at the left and the close
    // button stays at the right.
    header_->insertWidget(0, collectChip_, 0, Qt::AlignVCenter);
}

QWidget* TrainWordCard::buildOtherPy() {
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("train_word_card_other_readings"));
    // 320 - 2 * 16 = 288 design units, the card's width less a margin on both sides.
    block->setFixedWidth(trainWordCardPx(kTrainWordCardWidth - 2 * kTrainWordCardMargin));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(trainWordCardPx(19));
    column->addWidget(trainWordCardText(QStringLiteral("其他发音"), 14,
                                        QColor::fromRgba(KXTheme::kBaseTextColor),
                                        font_config::kMediumWeight));
    column->addSpacing(trainWordCardPx(16));
    auto* readings = new QWidget;
    auto* wrap = new WrapLayout(trainWordCardPx(16),
                                fields_.spacedOtherReadings ? trainWordCardPx(20) : 0, readings);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (const QString& pinyin : fields_.otherPinyins) {
        PinyinSpeakerView* view = speaker(pinyin, 70, std::nullopt);
        otherReadingViews_.append(view);
        wrap->addWidget(view);
    }
    column->addWidget(readings);
    column->addSpacing(trainWordCardPx(23));
    TextView* tips = trainWordCardText(getBottomTips(), 12, KXTheme::ff203d40With50());
    tips->setObjectName(QStringLiteral("train_word_card_tips"));
    column->addWidget(tips);
    return block;
}

QString TrainWordCard::correctAudioUrl(const QString& pinyin) {
    // Static, so the pattern is compiled once. A name such as "zhong1" passes; one with a slash, a
    // dot or a leftover tone letter fails, and so does an empty one.
    static const QRegularExpression kPlainName(QStringLiteral("^[a-z0-9]+$"));
    const QString numbered = PhonemeUtils::getPinyinWithNumberFromPinyin(pinyin);
    // Word data never shapes the address beyond one plain file name.
    if (!kPlainName.match(numbered).hasMatch()) {
        // The empty URL is the sign for playCorrectAudio to stop without loading.
        return {};
    }
    // No separator is put after contentBase, so it has to end in a slash itself. "zhong1" gives
    // the path zeltest/v5/new/zhong1.mp3 below it.
    return serviceSettings().contentBase + QStringLiteral("zeltest/v5/new/") + numbered +
           QStringLiteral(".mp3");
}

QString TrainWordCard::getBottomTips() {
    const auto& config = globalProvider().read(onlineParamProvider).train_config_param;
    // Both the configuration and its text may be absent, and only then does the built-in note
    // appear. A text that is configured but empty is returned as it is.
    if (config && config->trainMultiPinyinDialogTips) {
        return *config->trainMultiPinyinDialogTips;
    }
    return QStringLiteral("注：训练中朗读本系统标注的主要拼音来判断对错。");
}

// The reading is taken by value because the coroutine can still be running after the caller's
// string is gone.
QCoro::Task<> TrainWordCard::playCorrectAudio(QString pinyin) {
    const QString url = correctAudioUrl(pinyin);
    // Logged ahead of the check below, so a refused reading also leaves a trace, with its URL
    // empty.
    clog(QStringLiteral("playCorrectAudio pinyin ") + pinyin + u' ' +
         PhonemeUtils::getPinyinWithNumberFromPinyin(pinyin) + u' ' + url);
    if (url.isEmpty()) {
        co_return;
    }
    // After the wait no member of the card is touched, so the card may be destroyed while the
    // sound is loading; the audio service may not.
    AudioService& audio = audio_;
    try {
        co_await audio.load(url);
    } catch (const std::exception&) {
        // Logged by the service and its error hook; the card shows nothing.
    }
}

void showTrainWordCard(TaskSet& tasks, TrainWordCard* card, const QString& tag,
                       std::function<bool()> hasChanges, std::function<void()> onDismiss) {
    DialogOptions options;
    options.tag = tag;
    options.useAnimation = true;
    // The task set is captured by reference and used at dismissal, so it has to outlive the
    // dialog.
    options.onDismiss = [&tasks, hasChanges = std::move(hasChanges),
                         onDismiss = std::move(onDismiss)] {
        // Asked at dismissal, so changes made while the card was open count. hasChanges is called
        // unchecked and must not be empty, whereas onDismiss may be. The refresh is started before
        // onDismiss runs and may still be under way then.
        if (hasChanges()) {
            tasks.start(frequentWordStore().updateTrainWords({}));
        }
        if (onDismiss) {
            onDismiss();
        }
    };
    showDialogKX(card, std::move(options));
}
