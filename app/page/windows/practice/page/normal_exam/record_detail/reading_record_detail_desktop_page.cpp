/*
 * Plays back one saved reading below its passage. The constructor settles the title, subscribes to
 * the player's signals and starts the load, so audio figures can arrive before buildUI has made
 * the slider and the length text; the updating code therefore tests its view pointers first.
 * Position and duration changes both end in updateAudioRow, which alone sets the slider's range
 * and value and the text. Control runs the other way from the play button and a dragged handle,
 * which act on the player directly.
 */
#include "page/windows/practice/page/normal_exam/record_detail/reading_record_detail_desktop_page.h"

#include <algorithm>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "entity/line_content_entity.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/decorated_box.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "utils/file_utils.h"
#include "widget/audio_player/teal_play_face.h"
#include "widget/text/article_widget.h"
#include "widget/text/custom_text.h"
#include "widget/text/machine_result_text.h"

using SizeExtension::setWidth;
namespace mrt = machine_result_text;

using SizeExtension::setWidthPx;

namespace {

constexpr QRgb kInactiveTrack = 0xFFE1E4E6;
// A reading record is a passage.
constexpr int64_t kReadingRecordPart = 2;

// The handle is taller than the groove, and a negative margin lets it stick out evenly on both
// sides. With an unscaled 4 px groove and 14 px handle that is (14 - 4) / 2 = 5 px above and
// below, and a radius of 7 makes the handle round.
QString sliderStyle() {
    const QString teal = QColor::fromRgba(KXTheme::kAccentColor).name();
    const QString grey = QColor::fromRgba(kInactiveTrack).name();
    const int groove = setWidthPx(4);
    const int handle = setWidthPx(14);
    // Each arg call fills the lowest-numbered marker still left, so the order of the calls is
    // fixed: the groove height takes %1, the pair of colours %2 and %3, then the groove radius,
    // handle width, overhang and handle radius take %4 to %7.
    return QStringLiteral(
               "QSlider::groove:horizontal { height: %1px; background: %3; border-radius: %4px; }"
               "QSlider::sub-page:horizontal { background: %2; border-radius: %4px; }"
               "QSlider::add-page:horizontal { background: %3; border-radius: %4px; }"
               "QSlider::handle:horizontal { background: %2; width: %5px; margin: -%6px 0;"
               " border-radius: %7px; }")
        .arg(groove)
        .arg(teal, grey)
        .arg(groove / 2)
        .arg(handle)
        .arg((handle - groove) / 2)
        .arg(handle / 2);
}

}  // namespace

ReadingRecordDetailDesktopPage::ReadingRecordDetailDesktopPage(
    ReadingRecordDetailDesktopPageArgs args, const NormalExamServices& services,
    MediaEnvironment environment, QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      services_(services),
      args_(std::move(args)),
      _player(environment.engines()) {
    setObjectName(QStringLiteral("ReadingRecordDetailDesktopPage"));
    const QString title = args_.aiPaper.articleTitle.value_or(QString());
    title_ = title.isEmpty() ? QStringLiteral("朗读录音") : title;
    QPointer<ReadingRecordDetailDesktopPage> self(this);
    // The face asks the player whether it is playing, so a repaint is all a state change needs.
    connect(_player.get(), &MediaEngine::stateChanged, this, [self] {
        if (self && self->playFace_) {
            self->playFace_->update();
        }
    });
    connect(_player.get(), &MediaEngine::positionChanged, this, [this] { updateAudioRow(); });
    connect(_player.get(), &MediaEngine::durationChanged, this, [this] { updateAudioRow(); });
    services_.tasks.start(_loadAudio());
}

// The disconnect comes first so that changes caused by stop or clearSource cannot call back into a
// page that is being destroyed.
ReadingRecordDetailDesktopPage::~ReadingRecordDetailDesktopPage() {
    // Released before the views it reports to.
    disconnect(_player.get(), nullptr, this, nullptr);
    _player->stop();
    _player->clearSource();
}

QString ReadingRecordDetailDesktopPage::localAudioPath() const {
    // An id that is no file name has no local file.
    return FileUtils::recordingPath(args_.aiPaper.id).value_or(QString());
}

// Joins the record's base path, the name of its part and the extension. A record without a part
// index is named as part 2, the passage; without a base path only the name and extension remain.
QString ReadingRecordDetailDesktopPage::networkAudioUrl() const {
    const AiPaper& record = args_.aiPaper;
    return record.urlPath.value_or(QString()) +
           record.getSubAuNameLine(record.subIndex.value_or(kReadingRecordPart)) +
           QStringLiteral(".mp3");
}

// The source is chosen once, at the start: the local file wins if it exists at that moment. A
// failed load is only logged, and the row is still refreshed, so it can show the record's own
// length.
QCoro::Task<void> ReadingRecordDetailDesktopPage::_loadAudio() {
    const QString local = localAudioPath();
    MediaSource source;
    if (!local.isEmpty() && FileUtils::isFileExist(local)) {
        source = {MediaSource::Kind::file, local};
    } else {
        source = {MediaSource::Kind::url, networkAudioUrl()};
    }
    QPointer<ReadingRecordDetailDesktopPage> self(this);
    try {
        co_await _player->load(source);
    } catch (const std::exception& error) {
        // The row stays and does not play.
        clog(QStringLiteral("reading record audio not loaded: ") + QString::fromUtf8(error.what()));
    }
    // The page may have been closed during the wait, so it is reached only through the guarded
    // pointer.
    if (self) {
        self->updateAudioRow();
    }
}

// The player's own state decides, with no flag kept here that could drift from it when playback
// ends by itself.
void ReadingRecordDetailDesktopPage::_togglePlayback() {
    if (_player->isPlaying()) {
        _player->pause();
    } else {
        _player->play();
    }
}

// Negative lengths count as zero and part seconds are dropped: 75,900 ms gives 75 seconds, shown
// as "01:15".
QString ReadingRecordDetailDesktopPage::formatLength(qint64 ms) {
    const qint64 seconds = std::max<qint64>(ms, 0) / 1000;
    return QStringLiteral("%1:%2")
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString ReadingRecordDetailDesktopPage::totalText() const {
    return total_ ? total_->text() : QString();
}

QWidget* ReadingRecordDetailDesktopPage::buildUI() {
    BoxDecoration white;
    white.color = Qt::white;
    white.borderRadius = BorderRadius::circular(setWidth(8));
    auto* card = new DecoratedBox(white);
    auto* column = new QVBoxLayout(card);
    const int side = setWidthPx(17);
    column->setContentsMargins(side, side, side, side);
    column->setSpacing(setWidthPx(14));
    column->addWidget(mrt::text(title_, 18, mrt::dark(), {.weight = 600}), 0, Qt::AlignHCenter);

    auto* passage = new QWidget;
    auto* paragraphs = new QVBoxLayout(passage);
    paragraphs->setContentsMargins(0, 0, 0, 0);
    paragraphs->setSpacing(setWidthPx(8));
    for (const ArticleParagraph& paragraph : args_.paragraph) {
        ArticleWidget::Options options;
        options.lineContentEntity = paragraph;
        options.isShowPy = false;
        options.follow = false;
        options.isShowBorder = false;
        options.isWordWord = false;
        options.crossAxisCount = 14;
        options.runSpacing = 3.0;
        options.evenRowTextColor = QColor::fromRgba(KXTheme::kEvenRowTextColor);
        paragraphs->addWidget(new ArticleWidget(std::move(options)));
    }
    paragraphs->addStretch(1);
    // Only the passage takes the spare height and scrolls; the title above and the player row
    // below stay in view however long the text is.
    column->addWidget(new KXScrollView(passage), 1);
    column->addWidget(_audioPlayer());
    return card;
}

QWidget* ReadingRecordDetailDesktopPage::_audioPlayer() {
    auto* audioRow = new QWidget;
    auto* row = new QHBoxLayout(audioRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(12));
    MediaEngine* player = _player.get();
    playFace_ = new TealPlayFace(32, [player] { return player->isPlaying(); });
    QPointer<ReadingRecordDetailDesktopPage> self(this);
    playButton_ = onCustomClick(playFace_, [self] {
        if (self) {
            self->_togglePlayback();
        }
    });
    playButton_->setObjectName(QStringLiteral("readingRecordPlay"));
    row->addWidget(playButton_, 0, Qt::AlignVCenter);
    slider_ = new QSlider(Qt::Horizontal);
    slider_->setStyleSheet(sliderStyle());
    // sliderMoved comes only from a drag by the user, not from setValue. The value needs no
    // conversion, since the slider's range is in milliseconds.
    connect(slider_, &QSlider::sliderMoved, this, [self](int value) {
        if (self) {
            self->_player->seek(value);
        }
    });
    row->addWidget(slider_, 1, Qt::AlignVCenter);
    total_ = new QLabel;
    total_->setStyleSheet(QStringLiteral("color: %1;").arg(mrt::dark(0.7).name(QColor::HexArgb)));
    QFont font = total_->font();
    font.setPixelSize(setWidthPx(13));
    total_->setFont(font);
    row->addWidget(total_, 0, Qt::AlignVCenter);
    // Needed because the load may have reported its length before these views existed; it has to
    // follow the creation of both slider and text.
    updateAudioRow();
    return audioRow;
}

void ReadingRecordDetailDesktopPage::updateAudioRow() {
    // The record's own length stands in until the player knows the audio's.
    const qint64 known = _player->durationMs();
    // The record's length is in seconds and the player's in milliseconds: a record of 75 gives
    // 75,000.
    const qint64 length = known > 0 ? known : args_.aiPaper.duration * 1000;
    if (slider_) {
        // Moved by the player, not by the learner: no seek back.
        const QSignalBlocker quiet(slider_);
        // At least 1, so an unknown length still leaves a valid range. The maximum is set before
        // the value because a slider cuts its value to the current range.
        const qint64 maximum = std::max<qint64>(length, 1);
        slider_->setMaximum(static_cast<int>(maximum));
        // While the learner holds the handle, playback must not pull it away; the maximum and the
        // text are still updated.
        if (!slider_->isSliderDown()) {
            slider_->setValue(
                static_cast<int>(std::clamp<qint64>(_player->positionMs(), 0, maximum)));
        }
    }
    if (total_) {
        total_->setText(formatLength(length));
    }
}
