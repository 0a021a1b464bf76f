#include "page/exam/normal_exam/topic/topic_record_page.h"

#include <utility>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "entity/online_param_model.h"
#include "entity/topic_course_test_op.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/exam/normal_exam/topic_provider.h"
#include "widget/audio_player/speech_record_audio_player.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

namespace {

constexpr QRgb kInk = 0xFF203D40;
constexpr qreal kCardSide = 8;
constexpr qreal kCardTop = 100;
constexpr qreal kCardBottom = 16;
constexpr qreal kCloseTop = 40;
constexpr qreal kCloseSize = 44;
constexpr qreal kTitleSize = 20;

QRgb inkAt(double opacity) {
    return qRgba(qRed(kInk), qGreen(kInk), qBlue(kInk), qRound(255 * opacity));
}

// The note of the topic-test remote parameters, its built-in text while none are loaded.
QString topicRecordNote() {
    ServiceLocator& locator = getIt();
    if (locator.isRegistered<OnlineParamModel>()) {
        return topicCourseTestOP(locator.get<OnlineParamModel>()).closeTencentEngineStr;
    }
    return TopicCourseTestOP{}.closeTencentEngineStr;
}

QFont titleFont(qreal pixelSize) {
    return font_config::font({}, qMax(1, qRound(pixelSize)), font_config::kMediumWeight);
}

qreal titlePixelSize() {
    return font_config::textStyle(font_config::kMediumWeight, kTitleSize)
        .value(QStringLiteral("fontSize"))
        .toReal();
}

}  // namespace

TopicRecordPage::TopicRecordPage(QString audioPath, QStringList, QWidget* parent)
    : QWidget(parent), audioPath_(std::move(audioPath)) {
    setObjectName(QStringLiteral("TopicRecordPage"));
    ImageItem::Options cover;
    cover.fit = BoxFit::cover;
    background_ = new ImageItem(
        QStringLiteral("assets/image/normal_exam/score_bg_generalcoursetrain.png"), cover, this);

    BoxDecoration white;
    white.color = Qt::white;
    white.borderRadius = BorderRadius::circular(setWidth(8));
    card_ = new DecoratedBox(white, this);
    ImageItem::Options fill;
    fill.fit = BoxFit::fill;
    fill.radius = 8;
    cardImage_ =
        new ImageItem(QStringLiteral("assets/image/normal_exam/score_bg_card.png"), fill, card_);
    cardContent_ = buildCardContent();
    cardContent_->setParent(card_);

    closeButton_ = onCustomClick(
        new ImageItem(QStringLiteral("assets/image/normal_exam/actionbar_ic_close_blackbase.png"),
                      setWidth(kCloseSize), setWidth(kCloseSize)),
        [] { ones().back(); });
    closeButton_->setParent(this);
    closeButton_->setFixedSize(qRound(setWidth(kCloseSize)), qRound(setWidth(kCloseSize)));
}

QWidget* TopicRecordPage::buildCardContent() {
    auto* column = new QWidget;
    auto* outer = new QVBoxLayout(column);
    const int inset = qRound(setWidth(16));
    outer->setContentsMargins(inset, inset, inset, inset);
    outer->setSpacing(qRound(setWidth(12)));

    auto* scrolled = new QWidget;
    scrolled->setAttribute(Qt::WA_TranslucentBackground);
    auto* items = new QVBoxLayout(scrolled);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(qRound(setWidth(12)));
    items->addWidget(CustomText::styled(QStringLiteral("恭喜你完成训练"),
                                        font_config::kMediumWeight, 20, 0xFF2BC5D6),
                     0, Qt::AlignHCenter);
    items->addWidget(
        new ImageItem(QStringLiteral("assets/image/normal_exam/score_img_material.png"),
                      setWidth(170), setWidth(170)),
        0, Qt::AlignHCenter);
    title_ = new QLabel(globalProvider().read(topicProvider).title);
    title_->setAlignment(Qt::AlignCenter);
    title_->setStyleSheet(QStringLiteral("color: #203D40; background: transparent;"));
    title_->setFont(titleFont(titlePixelSize()));
    title_->setMinimumWidth(1);
    items->addWidget(title_);
    items->addWidget(CustomText::styled(QStringLiteral("点击回放本次你说话的内容"),
                                        font_config::kNormalWeight, 14, inkAt(0.5)),
                     0, Qt::AlignHCenter);
    playerSlot_ = new QWidget;
    auto* playerRow = new QHBoxLayout(playerSlot_);
    playerRow->setContentsMargins(0, 0, 0, 0);
    player_ = new SpeechRecordAudioPlayer(audioPath_);
    playerRow->addWidget(player_);
    items->addWidget(playerSlot_);
    items->addWidget(buildAgainButton(), 0, Qt::AlignHCenter);
    items->addStretch(1);
    auto* scroll = new KXScrollView(scrolled);
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    scroll->setWidgetResizable(true);
    outer->addWidget(scroll, 1);

    BoxDecoration grey;
    grey.color = QColor::fromRgba(0xFFF6F9FB);
    grey.borderRadius = BorderRadius::circular(setWidth(8));
    auto* noteBox = new DecoratedBox(grey);
    auto* noteRow = new QHBoxLayout(noteBox);
    noteRow->setContentsMargins(inset, qRound(setWidth(10)), inset, qRound(setWidth(10)));
    note_ = new QLabel(topicRecordNote());
    note_->setWordWrap(true);
    note_->setFont(titleFont(
        font_config::textStyle(font_config::kNormalWeight, 12).value("fontSize").toReal()));
    QFont noteFont = note_->font();
    noteFont.setWeight(QFont::Normal);
    note_->setFont(noteFont);
    note_->setStyleSheet(QStringLiteral("color: rgba(32, 61, 64, 191); background: transparent;"));
    noteRow->addWidget(note_, 1);
    outer->addWidget(noteBox);
    return column;
}

QWidget* TopicRecordPage::buildAgainButton() {
    const qreal height = setWidth(44);
    BoxDecoration outline;
    outline.borderColor = QColor::fromRgba(inkAt(0.25));
    outline.borderWidth = 0.5;
    outline.borderRadius = BorderRadius::circular(setWidth(22));
    auto* button = new DecoratedBox(outline);
    button->setFixedHeight(qRound(height));
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(qRound(setWidth(24)), 0, qRound(setWidth(24)), 0);
    row->setSpacing(qRound(setWidth(4)));
    row->addWidget(new ImageItem(QStringLiteral("assets/image/normal_exam/score_ic_reset.png"),
                                 setWidth(24), setWidth(24)),
                   0, Qt::AlignVCenter);
    row->addWidget(
        CustomText::styled(QStringLiteral("再次练习"), font_config::kMediumWeight, 14, inkAt(0.75)),
        0, Qt::AlignVCenter);
    CustomClickOptions options;
    options.borderRadius = setWidth(22);
    againButton_ = onCustomClick(
        button, [] { ones().back(); }, options);
    return againButton_;
}

void TopicRecordPage::setAudioPath(const QString& audioPath) {
    if (audioPath == audioPath_) {
        return;
    }
    audioPath_ = audioPath;
    auto* replacement = new SpeechRecordAudioPlayer(audioPath_);
    // The old player's layout item comes back to us.
    delete playerSlot_->layout()->replaceWidget(player_, replacement);
    delete player_;
    player_ = replacement;
}

QString TopicRecordPage::titleText() const {
    return title_->text();
}

QString TopicRecordPage::noteText() const {
    return note_->text();
}

void TopicRecordPage::fitTitle() {
    // One line: a long title gets a smaller font instead of a second line.
    const int width = title_->width();
    qreal size = titlePixelSize();
    while (size > 8 && QFontMetrics(titleFont(size)).horizontalAdvance(title_->text()) > width) {
        size -= 1;
    }
    title_->setFont(titleFont(size));
}

void TopicRecordPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    background_->setGeometry(rect());
    const int side = qRound(setWidth(kCardSide));
    const int top = qRound(setWidth(kCardTop));
    const int bottom = qRound(setWidth(kCardBottom));
    card_->setGeometry(side, top, qMax(0, width() - 2 * side), qMax(0, height() - top - bottom));
    cardImage_->setGeometry(card_->rect());
    cardContent_->setGeometry(card_->rect());
    closeButton_->move(qRound(setWidth(8)), qRound(setWidth(kCloseTop)));
    closeButton_->raise();
    cardContent_->layout()->activate();
    fitTitle();
}
