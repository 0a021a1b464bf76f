#include "widget/dialog/desktop_dialog/word_dialog.h"

#include <algorithm>

#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/task_set.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/swiper/card_swiper.h"
#include "lib_base/widgets/decorated_box.h"
#include "utils/clog.h"
#include "utils/test/test_engine_utils.h"
#include "widget/audio_player/compare_audio_play_status.h"
#include "widget/bottom_sheet/bottom_word_sheet.h"

namespace {

constexpr qreal kWordDialogWidth = 420;
// The row closes its dialog by this tag: a toast on screen would take an untagged close.
const QString kWordDialogTag = QStringLiteral("word_dialog");

int wordDialogSyllableCount(const DyeWordPin& pin) {
    return static_cast<int>(pin.pinyin.value_or(QString()).split(u',').size());
}

bool wordDialogPairsUp(const DyeWordPin& pin) {
    if (!pin.word && !pin.pinyin) {
        return true;
    }
    return pin.word.value_or(QString()).size() == wordDialogSyllableCount(pin);
}

// The recorder stops before the opener hears of the closing.
void closeWordDialog(const CompareAudioServices& services,
                     const std::function<void()>& onDismissWordSheet) {
    auto& status = globalProvider().readNotifier(compareAudioStatusProvider);
    clog(
        QStringLiteral("showWordDialog onDismiss status %1").arg(static_cast<int>(status.state())));
    if (status.state() == CompareAudioPlayStatus::recording) {
        services.tasks->start(services.stopRecord());
        status.setState(CompareAudioPlayStatus::allEnable);
    }
    if (onDismissWordSheet) {
        onDismissWordSheet();
    }
}

}  // namespace

void normalizeWordDialogPins(DyeWordPinList& words) {
    for (const std::shared_ptr<DyeWordPin>& pin : words) {
        if (!pin->pinyin || wordDialogPairsUp(*pin)) {
            continue;
        }
        QString pinyin = *pin->pinyin;
        if (pinyin.endsWith(u'r')) {
            pinyin.chop(1);
            pinyin += QStringLiteral(",r");
        } else {
            pinyin.replace(QStringLiteral("r,"), QStringLiteral(",r,"));
        }
        pin->pinyin = pinyin;
        pin->showPinyinS.clear();
    }
    std::erase_if(words,
                  [](const std::shared_ptr<DyeWordPin>& pin) { return !wordDialogPairsUp(*pin); });
}

void showWordDialog(WordDialogRequest request, CompareAudioServices services) {
    services.tasks->start(TestEngineUtils::initEngine());
    auto words = std::make_shared<DyeWordPinList>(std::move(request.words));
    normalizeWordDialogPins(*words);

    BoxDecoration panelLook;
    panelLook.color = Qt::white;
    panelLook.borderRadius = BorderRadius::circular(9);
    auto* panel = new DecoratedBox(panelLook);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    WordCardContentFields fields;
    fields.words = words;
    fields.initIndex = request.initIndex;
    fields.myAudioUrl = request.myAudioUrl;
    fields.urlPath = request.urlPath;
    fields.auFormat = request.auFormat;
    fields.showMastered = request.showMastered;
    fields.closeDialog = [] { dismissDialog(kWordDialogTag); };
    auto* controller = new CardSwiperController(panel);
    column->addWidget(buildBottomWordCardContent(std::move(fields), controller, services));

    BaseDialogDesktopOptions frame;
    frame.title = request.title;
    frame.width = SizeExtension::setWidth(kWordDialogWidth);
    frame.backgroundColor = QColor::fromRgba(0xFFF6F9FB);
    frame.titleTopPadding = 30;
    DialogOptions options;
    options.clickMaskDismiss = true;
    options.tag = kWordDialogTag;
    options.onDismiss = [services = std::move(services),
                         onDismiss = std::move(request.onDismissWordSheet)] {
        closeWordDialog(services, onDismiss);
    };
    showDialogKX(new BaseDialogDesktopBuilder(panel, std::move(frame)), std::move(options));
}
