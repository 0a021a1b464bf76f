/*
 * Builds the review section of the result page from the provider's word groups and keeps one index
 * for the group on show. On the desktop a move changes that index and rebuilds the section; on
 * mobile a swiper makes the move and reports the new index back. Each group page holds the
 * article, the pager and two players, whose pointers are stored under the provider's player keys
 * so that a tap can start them by number. The standard player begins without a source and is bound
 * again whenever the list of standard readings changes, without a rebuild of the page.
 */
#include "page/exam/basic_train/widget/basic_train_result_review_words.h"

#include <algorithm>
#include <utility>

#include <QGraphicsEffect>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/swiper/card_swiper.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/exam/basic_train/widget/basic_train_result_review_words.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"
#include "widget/audio_player/mic_audio_player.h"
#include "widget/text/custom_text.h"

using SizeExtension::sw;

namespace {

// The top byte is alpha: 0x80 is about 50 % and 0xBF about 75 %. A QColor made from such a value
// needs QColor::fromRgba, since the plain QRgb constructor ignores alpha.
constexpr QRgb kReviewCounterText = 0x80203D40;
constexpr QRgb kReviewCaptionText = 0xBF203D40;
constexpr QRgb kReviewButtonBorderOff = 0xFFF0F3F5;
constexpr QRgb kReviewButtonBorderOn = 0xFFE1E4E6;

// Draws its widget in grey, the way an inactive player shows that it cannot play yet.
class ReviewGreyscaleEffect : public QGraphicsEffect {
public:
    using QGraphicsEffect::QGraphicsEffect;

protected:
    // The source comes in device coordinates, so its offset is in device pixels too. ARGB32 gives
    // one 32-bit QRgb per pixel, which the cast of the scan line needs, with colours not
    // multiplied by alpha.
    void draw(QPainter* painter) override {
        QPoint offset;
        const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset);
        QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = line[x];
                // The weights add up to 1, so white stays 255 and the result stays within 0 to
                // 255; pure red becomes 54. Alpha is kept, so transparent edges stay transparent.
                const int grey =
                    qRound(0.2126 * qRed(pixel) + 0.7152 * qGreen(pixel) + 0.0722 * qBlue(pixel));
                line[x] = qRgba(grey, grey, grey, qAlpha(pixel));
            }
        }
        // The offset already includes the painter's transform. Without the reset it would be
        // applied twice and the image would land in the wrong place; the old transform is put back
        // for whatever is painted next.
        const QTransform world = painter->worldTransform();
        painter->setWorldTransform(QTransform());
        painter->drawImage(offset, image);
        painter->setWorldTransform(world);
    }
};

// The images are filled by position, so the order here must match the lists in reviewArrowImages.
// The size is unscaled; reviewPagerButton passes it through sw.
struct ReviewArrowImages {
    QString lastOff, lastOn, nextOff, nextOn;
    qreal size;
};

ReviewArrowImages reviewArrowImages(bool desktop) {
    if (desktop) {
        return {QStringLiteral("assets/image/windows/zcjy_ic_last_d.png"),
                QStringLiteral("assets/image/windows/zcjy_ic_last_n.png"),
                QStringLiteral("assets/image/windows/zcjy_ic_next_d.png"),
                QStringLiteral("assets/image/windows/zcjy_ic_next_n.png"), 22};
    }
    return {QStringLiteral("assets/image/machine_exam/result/zcjy_ic_last_d.png"),
            QStringLiteral("assets/image/machine_exam/result/zcjy_ic_last_n.png"),
            QStringLiteral("assets/image/machine_exam/result/zcjy_ic_next_d.png"),
            QStringLiteral("assets/image/machine_exam/result/zcjy_ic_next_n.png"), 24};
}

// An inactive button differs only in its border and the image passed in: its tap still runs, which
// the desktop needs for the toast at either end. The name goes on the clickable widget that is
// returned, and the arrow inside gets the same name with "Image" added.
QWidget* reviewPagerButton(const QString& image, bool active, qreal imageSize,
                           std::function<void()> onTap, const QString& name) {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderRadius = BorderRadius::circular(sw(4));
    look.borderColor = QColor::fromRgba(active ? kReviewButtonBorderOn : kReviewButtonBorderOff);
    look.borderWidth = sw(1);
    auto* box = new DecoratedBox(look);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(qRound(sw(8)), 0, qRound(sw(8)), 0);
    auto* arrow = new ImageItem(image, sw(imageSize), sw(imageSize));
    arrow->setObjectName(name + QStringLiteral("Image"));
    layout->addWidget(arrow);
    QWidget* button = onCustomClick(box, std::move(onTap));
    button->setObjectName(name);
    return button;
}

// The layout makes the column the parent of the player, so the player is deleted together with its
// group page.
QWidget* reviewCaptioned(QWidget* player, const QString& caption, bool desktop) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(qRound(sw(6)));
    layout->addWidget(player, 0, Qt::AlignHCenter);
    layout->addWidget(CustomText::styled(caption, 400, desktop ? 12 : 14, kReviewCaptionText), 0,
                      Qt::AlignHCenter);
    return column;
}

}  // namespace

// Registers two separate reactions to the provider: new readings only rebind the standard player,
// while new groups set the index back to 0 and answer true to watch. The callbacks hold a
// QPointer, so a call after this widget is gone does nothing.
BasicTrainResultReviewWords::BasicTrainResultReviewWords(TrainAiPaper paper, bool desktop,
                                                         const TermServices& terms, QWidget* parent,
                                                         MediaEnvironment environment)
    : BasicTrainResultWordSection(std::move(paper), desktop, terms, parent),
      environment_(std::move(environment)) {
    setObjectName(QStringLiteral("basicTrainResultReviewWords"));
    // Only the standard player follows the merged readings; the pager stays as it is.
    QPointer<BasicTrainResultReviewWords> self(this);
    audioListener_ = provider().addListener(
        [self](const BasicTrainResultModel& previous, const BasicTrainResultModel& next) {
            if (self && previous.standardAudioPaths != next.standardAudioPaths) {
                self->bindStandardPlayer(self->current_);
            }
        });
    watch([self](const BasicTrainResultModel& previous, const BasicTrainResultModel& next) {
        if (self && previous.allWords != next.allWords) {
            // New groups show the first one.
            self->current_ = 0;
            return true;
        }
        return false;
    });
}

// The readings' listener was added directly at the provider and not through watch, so it is
// removed here by its id.
BasicTrainResultReviewWords::~BasicTrainResultReviewWords() {
    provider().removeListener(audioListener_);
}

int BasicTrainResultReviewWords::groupCount() const {
    return static_cast<int>(provider().state().allWords.size());
}

void BasicTrainResultReviewWords::build() {
    const int count = groupCount();
    // Without groups the desktop leaves out the whole section, while mobile still shows the title
    // and stops after it.
    if (isDesktop() && count == 0) {
        leaveEmpty();
        return;
    }
    // Keeps the index valid when there are fewer groups than before: index 4 with 3 groups becomes
    // 2, and with no groups it becomes 0.
    if (current_ >= count) {
        current_ = std::max(count - 1, 0);
    }
    QVBoxLayout* column = resetColumn();
    column->addWidget(basicTrainResultSectionTitle(QStringLiteral("训练回顾"),
                                                   basicTrainResultLegend(), isDesktop()));
    column->addSpacing(qRound(sw(isDesktop() ? 10 : 13)));
    if (count == 0) {
        return;
    }
    if (isDesktop()) {
        // A null pager is what sends moveTo down the path that rebuilds the section.
        pages_ = nullptr;
        column->addWidget(buildGroup(current_));
        return;
    }
    QPointer<BasicTrainResultReviewWords> self(this);
    CardSwiper::Options options;
    options.itemCount = count;
    options.index = current_;
    options.itemBuilder = [self](int group) -> QWidget* {
        return self ? self->buildGroup(group) : new QWidget;
    };
    options.onIndexChanged = [self](int group) {
        if (self) {
            // The timer has this widget as its context, so the call is dropped if the widget is
            // destroyed first; that is why self is used inside without a check.
            self->current_ = group;
            // The new group's page is built right after this call.
            QTimer::singleShot(0, self, [self] { self->fitPagerHeight(); });
        }
    };
    pages_ = new CardSwiper(std::move(options), nullptr);
    pages_->setObjectName(QStringLiteral("basicTrainResultReviewPager"));
    column->addWidget(pages_);
    fitPagerHeight();
}

void BasicTrainResultReviewWords::fitPagerHeight() {
    // The pager is as high as the group it shows.
    if (pages_ && pages_->currentCard()) {
        pages_->setFixedHeight(pages_->currentCard()->sizeHint().height());
    }
}

// At the first group nothing moves; only the desktop says so with a toast.
void BasicTrainResultReviewWords::showPrevious() {
    if (current_ <= 0) {
        if (isDesktop()) {
            toastUtils().show(QStringLiteral("已经到头了"), 1, 0);
        }
        return;
    }
    moveTo(current_ - 1);
}

void BasicTrainResultReviewWords::showNext() {
    // With no groups the right side is -1, so index 0 already counts as the end and no move is
    // made.
    if (current_ >= groupCount() - 1) {
        if (isDesktop()) {
            toastUtils().show(QStringLiteral("已经到头了"), 1, 0);
        }
        return;
    }
    moveTo(current_ + 1);
}

// Expects an index already checked by showPrevious or showNext. With a pager, current_ is not set
// here but in onIndexChanged.
void BasicTrainResultReviewWords::moveTo(int group) {
    if (pages_) {
        pages_->moveTo(group);
        return;
    }
    current_ = group;
    build();
}

QWidget* BasicTrainResultReviewWords::buildGroup(int group) {
    const std::vector<ResultWordGroup>& groups = provider().state().allWords;
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("basicTrainResultReviewGroup"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // An index outside the present groups gives an empty page. buildPlayers reads its group
    // without a check of its own and relies on this one.
    if (group < 0 || group >= static_cast<int>(groups.size())) {
        return page;
    }
    const ResultWordGroup& words = groups[static_cast<std::size_t>(group)];
    column->addWidget(basicTrainResultArticle(
        words.pins, QStringLiteral("训练回顾"),
        BasicTrainResultProvider::ownRecordingUrl(paper(), words.sub), isDesktop(), terms()));
    column->addSpacing(qRound(sw(isDesktop() ? 10 : 12)));
    column->addWidget(buildPager(group, static_cast<int>(groups.size())), 0, Qt::AlignHCenter);
    column->addSpacing(qRound(sw(isDesktop() ? 16 : 24)));
    column->addWidget(buildPlayers(group), 0, Qt::AlignHCenter);
    column->addSpacing(qRound(sw(isDesktop() ? 10 : 13)));
    return page;
}

// The index counts from 0 and the counter from 1, so group 0 of 5 reads "1/5". With a single group
// both arrows show their off image.
QWidget* BasicTrainResultReviewWords::buildPager(int group, int count) {
    const ReviewArrowImages images = reviewArrowImages(isDesktop());
    const bool first = group == 0;
    const bool last = group == count - 1;
    QPointer<BasicTrainResultReviewWords> self(this);
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(reviewPagerButton(
        first ? images.lastOff : images.lastOn, !first, images.size,
        [self] {
            if (self) {
                self->showPrevious();
            }
        },
        QStringLiteral("basicTrainResultReviewPrevious")));
    CustomText::Options centred;
    centred.color = QColor::fromRgba(kReviewCounterText);
    centred.alignment = Qt::AlignCenter;
    auto* counter = new CustomText(QString::number(group + 1) + u'/' + QString::number(count),
                                   font_config::textStyle(400, 14), std::move(centred));
    counter->setObjectName(QStringLiteral("basicTrainResultReviewCounter"));
    // The fixed width keeps the arrows in place when the text grows, as from "9/10" to "10/10".
    counter->setFixedWidth(qRound(sw(isDesktop() ? 44 : 48)));
    layout->addWidget(counter);
    layout->addWidget(reviewPagerButton(
        last ? images.nextOff : images.nextOn, !last, images.size,
        [self] {
            if (self) {
                self->showNext();
            }
        },
        QStringLiteral("basicTrainResultReviewNext")));
    return row;
}

// The player comes in a shared holder because the callback may be made before the player exists;
// the holder is read only at the tap. It holds a QPointer, so a player deleted meanwhile reads as
// null.
std::function<void()> BasicTrainResultReviewWords::playerTap(
    int keyIndex, std::shared_ptr<QPointer<MicAudioPlayer>> player) {
    QPointer<BasicTrainResultReviewWords> self(this);
    return [self, keyIndex, player] {
        if (!self) {
            return;
        }
        // A keyed player is started by its number alone, through the pointer that buildPlayers
        // stored under that key.
        if (keyIndex < BasicTrainResultModel::kPlayerKeyCount) {
            self->provider().playControl(keyIndex);
        } else if (*player) {
            // Beyond the keyed groups: pause every keyed player, then play this one.
            self->provider().playControl(-1);
            self->environment_.tasks->start((*player)->play());
        }
    };
}

QWidget* BasicTrainResultReviewWords::buildPlayers(int group) {
    const std::vector<ResultWordGroup>& groups = provider().state().allWords;
    const ResultWordGroup& words = groups[static_cast<std::size_t>(group)];
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("basicTrainResultReviewPlayers"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(qRound(sw(20)));

    // Only a placeholder setup: the source, the tap and the final click state are set by
    // bindStandardPlayer at the end of this method.
    MicAudioPlayer::Options standard;
    standard.isFromDevice = true;
    standard.autoPlay = false;
    standard.enableClick = false;
    standardPlayer_ = new MicAudioPlayer(std::move(standard), nullptr, environment_);
    standardPlayer_->setObjectName(QStringLiteral("basicTrainResultStandardPlayer"));
    layout->addWidget(reviewCaptioned(standardPlayer_, QStringLiteral("标准读音"), isDesktop()));

    MicAudioPlayer::Options own;
    own.url = BasicTrainResultProvider::ownRecordingUrl(paper(), words.sub);
    own.isMicIcon = false;
    own.customBgImage =
        QStringLiteral("assets/image/compare_course/result/zcjy_ic_myrecord_bg.png");
    own.autoPlay = false;
    // The tap callback is part of the options that the player is constructed with, so the holder
    // starts empty and is filled once the player exists.
    auto ownHolder = std::make_shared<QPointer<MicAudioPlayer>>();
    // Group g uses key 2g for the standard reading and 2g + 1 for the own recording, so group 3
    // has keys 6 and 7.
    own.onPlay = playerTap(2 * group + 1, ownHolder);
    ownPlayer_ = new MicAudioPlayer(std::move(own), nullptr, environment_);
    ownPlayer_->setObjectName(QStringLiteral("basicTrainResultOwnPlayer"));
    *ownHolder = ownPlayer_;
    layout->addWidget(reviewCaptioned(ownPlayer_, QStringLiteral("我的读音"), isDesktop()));

    const ResultPlayerKeys& keys = provider().state().playerKeys;
    // Testing the higher key registers both players or neither. With 10 keys, group 4 still fits
    // with 8 and 9, while group 5 would need 11 and is left out.
    if (2 * group + 1 < static_cast<int>(keys.size())) {
        keys[static_cast<std::size_t>(2 * group)]->player = standardPlayer_.data();
        keys[static_cast<std::size_t>(2 * group + 1)]->player = ownPlayer_.data();
    }
    bindStandardPlayer(group);
    return row;
}

// Runs once for each newly built page and again when the readings change, so it has to work on a
// player that was bound before.
void BasicTrainResultReviewWords::bindStandardPlayer(int group) {
    if (!standardPlayer_) {
        return;
    }
    const QStringList& paths = provider().state().standardAudioPaths;
    // The list of readings may be shorter than the list of groups; a group without an entry gets
    // an empty source, which is handled as not yet playable.
    const QString source = group < paths.size() ? paths.at(group) : QString();
    if (!isDesktop()) {
        clog(QStringLiteral("basic train audio ") + QString::number(group) + u' ' + source);
    }
    MicAudioPlayer::Options standard;
    // These options start from defaults, so the fixed flags given at construction are repeated.
    standard.url = source;
    standard.isFromDevice = true;
    standard.autoPlay = false;
    standard.enableClick = !source.isEmpty();
    standard.onPlay =
        playerTap(2 * group, std::make_shared<QPointer<MicAudioPlayer>>(standardPlayer_));
    standardPlayer_->updateOptions(std::move(standard));
    // Both branches set the effect and the mouse attribute, because the same player can go from
    // grey to playable when its reading arrives. The widget owns its effect, and setting another
    // one or null deletes the old one.
    if (source.isEmpty()) {
        standardPlayer_->setGraphicsEffect(new ReviewGreyscaleEffect(standardPlayer_));
        standardPlayer_->setAttribute(Qt::WA_TransparentForMouseEvents);
    } else {
        standardPlayer_->setGraphicsEffect(nullptr);
        standardPlayer_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }
}
