/*
 * Loads the background tracks and lets the learner choose and try them. The server's answer is
 * filtered into bgmList_, whose entry 0 is the no-music one; a tapped row goes through _selectBgm,
 * which stores the choice and starts or ends a trial on the preview player. selectedBgmIndex_ and
 * previewBgmIndex_ are separate, so a trial can end while the choice stays. After a change the
 * rows and the title control are filled anew from these fields, and a pending trial compares its
 * index with previewBgmIndex_ to learn whether it is still wanted.
 */
#include "page/windows/practice/page/normal_exam/article_reading_record/article_reading_record_desktop_page.h"

#include <exception>
#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/task_set.h"
#include "lib_audio_record/media_engine.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/layout_widgets.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "service/course_service.h"
#include "utils/clog.h"
#include "utils/url_utils.h"
#include "widget/article_reading_record_widgets.h"
#include "widget/bottom_sheet/paper_list_view.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;
using namespace article_reading_record;

// The background music of the free reading: its list, the choice, the preview and the picker.

namespace {

constexpr QRgb kDivider = 0xFFEEEEEE;

// Accepts loosely typed fields: the number 7 becomes "7" and true becomes "true". Null, lists and
// maps give an empty string, which bgmEntriesOf treats as a missing field.
QString textOf(const nlohmann::ordered_json& value) {
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    if (value.is_number() || value.is_boolean()) {
        return QString::fromStdString(value.dump());
    }
    return QString();
}

}  // namespace

std::vector<_Bgm> bgmEntriesOf(const std::optional<JsonValue>& answer) {
    std::vector<_Bgm> entries;
    // No answer, or one that is not a list, gives an empty result and not an error.
    if (!answer || !answer->json().is_array()) {
        return entries;
    }
    for (const nlohmann::ordered_json& item : answer->json()) {
        if (!item.is_object()) {
            continue;
        }
        // A missing key falls back to JSON null and so to an empty text, which drops the entry
        // below without disturbing the others.
        _Bgm entry{textOf(item.value("musicName", nlohmann::ordered_json())),
                   textOf(item.value("audioUrl", nlohmann::ordered_json()))};
        // Players and the mix read the track from its address: only the web may be named.
        if (!entry.musicName.isEmpty() && UrlUtils::isWebAddress(entry.audioUrl)) {
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

QCoro::Task<void> _ArticleReadingRecordDesktopPageState::_loadBackgroundMusic() {
    // The page may be closed while the list is on its way, so self is checked after the wait
    // before any member is touched.
    const QPointer<_ArticleReadingRecordDesktopPageState> self(this);
    try {
        const std::optional<JsonValue> answer = co_await CourseService::getBackgroundMusicList();
        if (!self) {
            co_return;
        }
        // The new list is built aside and always begins with the no-music entry, so index 0 keeps
        // its meaning and bgmList_ is never empty.
        std::vector<_Bgm> list{_Bgm::none()};
        for (_Bgm& entry : bgmEntriesOf(answer)) {
            list.push_back(std::move(entry));
        }
        bgmList_ = std::move(list);
        // Keeps the selection inside the new list: with three entries, an index of 3 or more
        // returns to no music.
        if (selectedBgmIndex_ >= int(bgmList_.size())) {
            selectedBgmIndex_ = 0;
        }
        fillBgmRows();
        fillBgmWidget();
    } catch (const std::exception& error) {
        // Only the no-music entry is offered then.
        clog(QStringLiteral("article reading record bgm list error: ") +
             QString::fromUtf8(error.what()));
    }
}

void _ArticleReadingRecordDesktopPageState::tapBgmControl() {
    if (!isBusy()) {
        fillBgmRows();
        bgmTooltipController_.showTip();
    }
}

// Stores the choice at the tap, without waiting for the confirm button. Tapping row 2 selects and
// plays it; a second tap sets only previewBgmIndex_ back to -1, and a third plays it again. An
// index outside the list is ignored.
void _ArticleReadingRecordDesktopPageState::_selectBgm(int index) {
    if (index < 0 || index >= int(bgmList_.size())) {
        return;
    }
    selectedBgmIndex_ = index;
    if (index == 0) {
        _stopBgmPreview();
    } else if (index == previewBgmIndex_) {
        // A second tap ends the trial and keeps the choice.
        previewPlayer_->pause();
        previewBgmIndex_ = -1;
    } else {
        // The task runs up to its first wait right here, so previewBgmIndex_ is already set when
        // the rows are filled below.
        services_.tasks.start(_playBgmPreview(index));
    }
    fillBgmRows();
    fillBgmWidget();
}

QCoro::Task<void> _ArticleReadingRecordDesktopPageState::_playBgmPreview(int index) {
    const QPointer<_ArticleReadingRecordDesktopPageState> self(this);
    // Set before the wait, as it marks this trial as the current one. If row 2 is tapped while row
    // 1 is loading, the field becomes 2 and the trial of row 1 gives up after its load.
    previewBgmIndex_ = index;
    previewPlayer_->stop();
    try {
        const MediaSource track{MediaSource::Kind::url, bgmList_.at(std::size_t(index)).audioUrl};
        co_await previewPlayer_->load(track);
        // Another entry, or none, is tried by now.
        if (!self || previewBgmIndex_ != index) {
            co_return;
        }
        // Without looping the track reaches its end, and the completed state then clears the mark
        // on the row through the handler set in the constructor.
        previewPlayer_->setLooping(false);
        previewPlayer_->play();
    } catch (const std::exception& error) {
        clog(QStringLiteral("article reading record preview error: ") +
             QString::fromUtf8(error.what()));
        // Only the current trial may clear the mark; a late failure of an earlier one must not
        // remove that of the row tapped since.
        if (self && previewBgmIndex_ == index) {
            previewBgmIndex_ = -1;
            fillBgmRows();
        }
    }
}

void _ArticleReadingRecordDesktopPageState::_stopBgmPreview() {
    // The destructor resets the player, so a call that comes during teardown finds it null.
    if (previewPlayer_) {
        previewPlayer_->stop();
    }
    // This also calls off a trial that is still loading, as its index no longer matches.
    previewBgmIndex_ = -1;
    fillBgmRows();
}

void _ArticleReadingRecordDesktopPageState::fillBgmWidget() {
    if (!bgmWidget_) {
        return;
    }
    clearLayoutLater(bgmWidget_);
    const bool busy = isBusy();
    bgmWidget_->addWidget(
        new ImageItem(busy ? QStringLiteral("assets/image/windows/actionbar_ic_music_p.png")
                           : QStringLiteral("assets/image/windows/actionbar_ic_music_n.png"),
                      setWidth(18), setWidth(18)));
    // For no music the control shows its general caption instead of the name of entry 0.
    const QString name = selectedBgmIndex_ == 0
                             ? QStringLiteral("背景音乐")
                             : bgmList_.at(std::size_t(selectedBgmIndex_)).musicName;
    CustomText* label =
        CustomText::styled(name, font_config::kNormalWeight, 13, busy ? kRecordTeal : kRecordInk);
    label->setObjectName(QStringLiteral("bgmName"));
    bgmWidget_->addWidget(label);
}

QWidget* _ArticleReadingRecordDesktopPageState::_bgmTooltipContent() {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("bgmTooltipContent"));
    content->setFixedSize(setWidthPx(276), setWidthPx(430));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(setWidthPx(16), setWidthPx(14), setWidthPx(16), setWidthPx(14));
    column->setSpacing(setWidthPx(8));
    column->addWidget(CustomText::styled(QStringLiteral("选择背景音乐"), font_config::kMediumWeight,
                                         14, kRecordInk),
                      0, Qt::AlignHCenter);
    auto* rows = new QWidget;
    bgmRows_ = new QVBoxLayout(rows);
    bgmRows_->setContentsMargins(0, 0, 0, 0);
    bgmRows_->setSpacing(0);
    auto* scroll = new KXScrollView(rows);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    column->addWidget(scroll, 1);
    // bgmRows_ has to be set before this call, which otherwise returns without adding rows.
    fillBgmRows();

    BoxDecoration look;
    look.color = QColor::fromRgba(kRecordTeal);
    look.borderRadius = BorderRadius::circular(setWidth(4));
    auto* button = new DecoratedBox(look);
    button->setFixedSize(setWidthPx(120), setWidthPx(32));
    auto* centre = new QHBoxLayout(button);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(
        CustomText::styled(QStringLiteral("确定"), font_config::kMediumWeight, 13, 0xFFFFFFFF), 0,
        Qt::AlignCenter);
    QPointer<_ArticleReadingRecordDesktopPageState> self(this);
    // Confirming only closes the tip, since _selectBgm has already stored the choice.
    QWidget* confirm = onCustomClick(button, [self] {
        if (self) {
            self->bgmTooltipController_.hideTip();
        }
    });
    confirm->setObjectName(QStringLiteral("bgmConfirm"));
    column->addWidget(confirm, 0, Qt::AlignHCenter);
    return content;
}

void _ArticleReadingRecordDesktopPageState::fillBgmRows() {
    // The list can arrive before the picker is built; the picker then fills itself from bgmList_.
    if (!bgmRows_) {
        return;
    }
    // The tap that changed the choice may be inside a row.
    clearLayoutLater(bgmRows_);
    QPointer<_ArticleReadingRecordDesktopPageState> self(this);
    for (int index = 0; index < int(bgmList_.size()); ++index) {
        const _Bgm& entry = bgmList_[std::size_t(index)];
        auto* row = new QWidget;
        row->setFixedHeight(setWidthPx(44));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(setWidthPx(4), 0, setWidthPx(4), 0);
        CustomText* name =
            CustomText::styled(entry.musicName, font_config::kNormalWeight, 13,
                               index == selectedBgmIndex_ ? kRecordTeal : kRecordInk);
        name->setObjectName(QStringLiteral("bgmRowName"));
        layout->addWidget(name, 1, Qt::AlignVCenter);
        // The no-music entry has no address and nothing to try, so it gets no play icon.
        if (!entry.audioUrl.isEmpty()) {
            layout->addWidget(
                new ImageItem(index == previewBgmIndex_
                                  ? QStringLiteral("assets/image/windows/pctest_ic_playmusic.png")
                                  : QStringLiteral("assets/image/windows/pctest_ic_pausemusic.png"),
                              setWidth(18), setWidth(18)));
        }
        // The index is captured by value, one for each row. A late tap on a replaced row is still
        // range-checked in _selectBgm.
        QWidget* tap = onCustomClick(row, [self, index] {
            if (self) {
                self->_selectBgm(index);
            }
        });
        tap->setObjectName(QStringLiteral("bgmRow%1").arg(index));
        bgmRows_->addWidget(tap);
        // Dividers stand only between rows, so three entries get two.
        if (index + 1 < int(bgmList_.size())) {
            auto* divider = new QWidget;
            divider->setFixedHeight(1);
            // The mask drops the alpha byte, as the style sheet takes six hex digits: 0xFFEEEEEE
            // becomes eeeeee. The zero padding keeps six digits for colours with a small red part.
            divider->setStyleSheet(QStringLiteral("background: #%1;")
                                       .arg(kDivider & 0xFFFFFF, 6, 16, QLatin1Char('0')));
            bgmRows_->addWidget(divider);
        }
    }
    // Holds a short list at the top of the scroll area.
    bgmRows_->addStretch();
}
