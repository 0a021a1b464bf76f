/*
 * Shows how the letters of a course are pronounced: one tab per letter, each leading to a page
 * with a picture, a tip and a button for the standard reading. A page derives its picture, sound
 * and tip from its letter alone, turning the spelling into a file name or a table key. The outer
 * widget holds the letters and the tab controller; when the letters change it retires both views
 * and builds controller, tabs and pages anew.
 */
#include "page/windows/practice/page/compare_course/widgets/pronounce_widget.h"

#include <exception>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/unified_audio_desktop_player.h"
#include "config/font_config.h"
#include "config/size_extension.h"
#include "entity/phoneme_tips_model.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/retire_view.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "page/windows/practice/page/compare_course/desktop_compare_video_key.h"
#include "page/windows/practice/page/compare_course/widgets/compare_course_button_tabs.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr qreal kPronouncePagesHeight = 350;
constexpr qreal kPronouncePictureWidth = 240;
constexpr qreal kPronouncePictureHeight = 135;
constexpr qreal kPronounceBoxPadding = 12;
constexpr qreal kPronounceBoxRadius = 6;
constexpr qreal kPronounceGap = 10;
constexpr QRgb kPronounceBoxBorder = 0xFFE1E4E6;
// An ü can arrive as one code point or as u followed by U+0308. QString compares and replaces by
// code unit, so the two spellings never match each other and each needs its own constant.
const QString kPronounceCombiningDiaeresis = QStringLiteral("u\u0308");
const QString kPronouncePrecomposedU = QStringLiteral("\u00fc");

CustomText* pronounceHeading(const QString& text) {
    return new CustomText(text, font_config::medium14(), QColor::fromRgba(KXTheme::kBaseTextColor));
}

}  // namespace

// An index outside the list gives an empty letter, as value() does not fail there. The letter is
// set before the body runs because the first statement already builds a path from it.
PronounceTabView::PronounceTabView(int index, QStringList letters, TaskSet& tasks,
                                   PronounceAudio audio, QWidget* parent)
    : QWidget(parent), letter_(letters.value(index)) {
    clog(QStringLiteral("desktopPronounceTab start ") + audioPath());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, setWidthPx(kPronounceGap), 0, 0);
    column->setSpacing(setWidthPx(kPronounceGap));

    BoxDecoration border;
    border.borderColor = QColor::fromRgba(kPronounceBoxBorder);
    border.borderWidth = 1;
    border.borderRadius = BorderRadius::circular(setWidth(kPronounceBoxRadius));
    auto* box = new DecoratedBox(border);
    auto* inside = new QVBoxLayout(box);
    const int padding = setWidthPx(kPronounceBoxPadding);
    inside->setContentsMargins(padding, padding, padding, padding);
    inside->setSpacing(setWidthPx(kPronounceGap));
    inside->addWidget(new ImageItem(picturePath(), setWidth(kPronouncePictureWidth),
                                    setWidth(kPronouncePictureHeight)),
                      0, Qt::AlignHCenter);
    CustomText::Options tipOptions;
    tipOptions.color = KXTheme::ff203d40With75();
    tipOptions.softWrap = true;
    tipOptions.ellipsis = false;
    inside->addWidget(new CustomText(tipText(), font_config::normal13(), tipOptions));
    column->addWidget(box);

    UnifiedAudioDesktopPlayer::Fields fields;
    fields.tag = QStringLiteral("correct_") + audioPath();
    fields.url = audioPath();
    fields.isFromAssets = true;
    fields.label = QStringLiteral("标准读音");
    fields.enabled = enabled_;
    fields.sourceType = AudioSourceType::correct;
    // The layout makes the player a child of this page, so the captured pointer serves a player
    // that does not outlive the page.
    fields.onTap = [this] { onPlayRequest(); };
    player_ = new UnifiedAudioDesktopPlayer(
        std::move(fields), tasks, nullptr, audio.manager,
        audio.scheduler ? *audio.scheduler : MediaScheduler::system());
    column->addWidget(player_, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

// For u + U+0308 + n the first replacement gives "vn" and the second finds nothing; for the
// precomposed "ün" the second does the work. A plain u stays, because the first pattern needs both
// code units.
QString PronounceTabView::fileLetterOf(const QString& letter) {
    QString file = letter;
    file.replace(kPronounceCombiningDiaeresis, QStringLiteral("v"));
    file.replace(kPronouncePrecomposedU, QStringLiteral("v"));
    return file;
}

QString PronounceTabView::tipLetterOf(const QString& letter) {
    QString tip = letter;
    return tip.replace(kPronounceCombiningDiaeresis, kPronouncePrecomposedU);
}

QString PronounceTabView::audioPath() const {
    return QStringLiteral("assets/audio/compare_course/raw/") + fileLetterOf(letter_) +
           QStringLiteral(".mp3");
}

QString PronounceTabView::picturePath() const {
    return QStringLiteral("assets/image/compare_course/pronounce/") + fileLetterOf(letter_) +
           QStringLiteral(".jpg");
}

// A letter without an entry in the table yields the tabs alone, not an error.
QString PronounceTabView::tipText() const {
    return QString(8, u'\t') +
           pronunciationTipMap().value(tipLetterOf(letter_)).value_or(QString());
}

void PronounceTabView::onPlayRequest() const {
    clog(QStringLiteral("UnifiedAudioDesktopPlayer onPlayRequest ") + audioPath());
    // A failed pause is logged and goes no further; otherwise the exception would leave through
    // the player's tap callback.
    try {
        desktopCompareVideoKey().pause();
    } catch (const std::exception& error) {
        clog(QStringLiteral("UnifiedAudioDesktopPlayer onPlayRequest error ") +
             QString::fromUtf8(error.what()));
    }
}

PronounceWidget::PronounceWidget(QStringList letters, bool showDiagramTitle, TaskSet& tasks,
                                 QWidget* parent, PronounceAudio audio)
    : QWidget(parent),
      letters_(std::move(letters)),
      showDiagramTitle_(showDiagramTitle),
      tasks_(tasks),
      audio_(audio) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(setWidthPx(kPronounceGap));
    // This heading is added once, ahead of the first build, and is not part of what a rebuild
    // retires. The other heading is made again with each tab row.
    if (!showDiagramTitle_) {
        column_->addWidget(pronounceHeading(QStringLiteral("发音技巧")));
    }
    _initTabController();
}

PronounceWidget::~PronounceWidget() = default;

// The comparison covers order as well as content, so the same letters in another order also cause
// a rebuild.
void PronounceWidget::setLetters(QStringList letters) {
    if (letters == letters_) {
        return;
    }
    letters_ = std::move(letters);
    _initTabController();
}

// The pointer is good only until the letters change, since a rebuild destroys this controller.
TabController* PronounceWidget::tabController() const {
    return tabController_.get();
}

PronounceTabView* PronounceWidget::page(int index) const {
    return index >= 0 && index < letterPages_.size() ? letterPages_.at(index).data() : nullptr;
}

// The old views were built on the old controller, so they are retired before it is replaced.
void PronounceWidget::_initTabController() {
    retireView(tabBar_);
    retireView(pages_);
    letterPages_.clear();
    tabController_ = std::make_unique<TabController>(static_cast<int>(letters_.size()));
    // The new controller is not connected yet, so the index is reset by hand. Without this, a
    // learner who was on the third tab would leave selectedIndex() at 2 after the letters changed.
    selectedIndex_.set(0);
    connect(tabController_.get(), &TabController::indexChanged, this,
            [this](int index) { selectedIndex_.set(index); });

    auto* tabRow = new QWidget;
    auto* centred = new QHBoxLayout(tabRow);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addWidget(compareCourseButtonTabs(letters_, tabController_.get()), 0,
                       Qt::AlignHCenter);
    if (showDiagramTitle_) {
        // The holder makes tab row and heading one widget, so retiring tabBar_ at the next rebuild
        // takes both.
        auto* holder = new QWidget;
        auto* stacked = new QVBoxLayout(holder);
        stacked->setContentsMargins(0, 0, 0, 0);
        stacked->setSpacing(setWidthPx(kPronounceGap));
        stacked->addWidget(tabRow);
        stacked->addWidget(pronounceHeading(QStringLiteral("发音图解")));
        tabBar_ = holder;
    } else {
        tabBar_ = tabRow;
    }
    column_->addWidget(tabBar_);

    QList<QWidget*> children;
    // Pages are appended in letter order, which is why page(i) belongs to letters_[i].
    for (int index = 0; index < letters_.size(); ++index) {
        auto* page = new PronounceTabView(index, letters_, tasks_, audio_);
        letterPages_ << page;
        children << page;
    }
    auto* pages = new TabBarViewWidget(tabController_.get(), children);
    pages->setFixedHeight(setWidthPx(kPronouncePagesHeight));
    pages_ = pages;
    column_->addWidget(pages);
}
