/*
 * Shows an exam result part by part: a score banner, a colour legend and a section per part with
 * its text and a player for the recording. The view is rebuilt whenever the result state or the
 * map of valid topic recordings changes, and a player whose URL is unchanged moves from the old
 * view to the new. A delayed check finds out whether the fourth part's recording is available and
 * writes the answer to that map, which causes another rebuild. Scores come from the paper given to
 * the constructor, while texts and audio paths come from the shared result state.
 */
#include "page/exam/machine_exam/machine_result/machine_result_analy_page.h"

#include <stdexcept>
#include <utility>

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "entity/online_param_model.h"
#include "framework/task_set.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/retire_view.h"
#include "page/exam/machine_exam/machine_exam_upload_path_utils.h"
#include "page/exam/machine_exam/machine_result/machine_result_provider.h"
#include "service/online_args/online_param_provider.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "utils/file_utils.h"
#include "utils/path_guard.h"
#include "utils/test/topic_utils.h"
#include "utils/url_utils.h"
#include "widget/audio_player/desktop/machine_result_audio_desktop_player.h"
#include "widget/text/article_widget.h"
#include "widget/text/custom_text.h"
#include "widget/text/machine_result_text.h"

using SizeExtension::setWidth;

// Maps a paper id to the outcome of its topic audio check. It lives in the global container, so an
// answer outlasts the page that asked for it.
const Provider<StateNotifier<ValidTopicAudioState>> validTopicAudioNotifier{[](ProviderContainer&) {
    return std::make_unique<StateNotifier<ValidTopicAudioState>>(ValidTopicAudioState{});
}};

// A paper without an entry counts as not valid, so this stays false until a check has written true
// for that id.
bool isValidTopicAudio(const QString& paperId) {
    const ValidTopicAudioState& state = globalProvider().read(validTopicAudioNotifier);
    const auto found = state.find(paperId);
    return found != state.end() && found->second;
}

namespace {

// Parts are numbered from 0, so 3 is the fourth section. The same index picks the player slot and
// the audio file.
constexpr int kAnalyTopicPart = 3;
constexpr int kAnalyPartCount = 4;
constexpr qint64 kAnalyTopicCheckDelayMs = 1000;

// Holds the page constructed last. The QPointer turns null by itself when that page is destroyed.
QPointer<MachineResultAnalyPage>& activeAnalyPageState() {
    static QPointer<MachineResultAnalyPage> page;
    return page;
}

const OnlineParamModel& analyRemoteParams() {
    return globalProvider().read(onlineParamProvider);
}

CustomText* analyText(const QString& text, qreal size, QColor color, int weight = 400,
                      bool wrap = false, const QString& family = QString()) {
    return machine_result_text::text(text, size, color, {weight, wrap, std::nullopt, family});
}

QColor analyDark(qreal opacity = 1) {
    return machine_result_text::dark(opacity);
}

// A missing score is shown as zero, the same as a real zero.
QString analyScoreText(std::optional<double> score) {
    return dart::doubleToString(score.value_or(0));
}

// A missing type reads as 0 and is not estimated. Type 4 is not estimated either; resultItem gives
// it tips instead.
bool isEstimatedTopic(const AiPaper& paper) {
    const int64_t type = paper.estimateType.value_or(0);
    return type == 1 || type == 3;
}

QWidget* analyEstimateTag(qreal size) {
    BoxDecoration look;
    look.borderColor = QColor::fromRgba(KXTheme::kAccentColor);
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(setWidth(3));
    auto* tag = new DecoratedBox(look);
    auto* row = new QHBoxLayout(tag);
    row->setContentsMargins(qRound(setWidth(4)), 0, qRound(setWidth(4)), 0);
    row->setSpacing(qRound(setWidth(2)));
    row->addWidget(
        analyText(QStringLiteral("预估"), size, QColor::fromRgba(KXTheme::kAccentColor)));
    return tag;
}

QWidget* analyNote(const QString& text) {
    return analyText(text, 12, analyDark(0.6), 400, true);
}

QWidget* analyDot(QRgb color) {
    BoxDecoration look;
    look.color = QColor::fromRgba(color);
    // A radius of half the side of 8 turns the square into a circle.
    look.borderRadius = BorderRadius::circular(setWidth(4));
    auto* dot = new DecoratedBox(look);
    dot->setFixedSize(qRound(setWidth(8)), qRound(setWidth(8)));
    return dot;
}

// The full-window layer of the estimate explanation: a tap or a scroll anywhere closes it.
class EstimateExplainLayer : public QWidget {
public:
    EstimateExplainLayer(QWidget* window, std::function<void()> onClose)
        : QWidget(window), onClose_(std::move(onClose)) {
        setGeometry(window->rect());
    }

protected:
    // Accepting the event keeps it from passing on to the window below. The callback retires this
    // layer while its handler is still running, which is why the page frees it with deleteLater.
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        onClose_();
    }
    void wheelEvent(QWheelEvent* event) override {
        event->accept();
        onClose_();
    }

private:
    std::function<void()> onClose_;
};

}  // namespace

MachineResultAnalyPage::MachineResultAnalyPage(AiPaper aiPaper, TaskSet& tasks,
                                               const TermServices& terms, QWidget* parent,
                                               MediaEnvironment environment)
    : QWidget(parent),
      aiPaper_(std::move(aiPaper)),
      tasks_(tasks),
      terms_(terms),
      environment_(std::move(environment)),
      layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    // The stretch stays last and takes the spare height, because rebuild inserts the content at
    // index 0 in front of it.
    layout_->addStretch(1);
    topicEstimateOn_ = analyRemoteParams().topic_estimate_switch == QStringLiteral("on");
    // A newer page takes over the registration, so outside audio control reaches the newest one.
    activeAnalyPageState() = this;
    showTopicEstimateTag_ = isEstimatedTopic(aiPaper_);
    QPointer<MachineResultAnalyPage> self(this);
    // One callback serves both providers. It ignores the values passed in, since rebuild reads the
    // current state itself, and it does nothing once the page is gone.
    auto rebuildLater = [self](const auto&, const auto&) {
        if (self) {
            self->rebuild();
        }
    };
    resultListener_ = globalProvider().listen(machineResultProvider, rebuildLater);
    validListener_ = globalProvider().listen(validTopicAudioNotifier, rebuildLater);
    rebuild();
    scheduleTopicAudioCheck();
}

MachineResultAnalyPage::~MachineResultAnalyPage() {
    // The overlay is a child of the window, not of this page, so it would stay on screen if it
    // were not removed here.
    hideEstimateExplainOverlay();
    // A replacement page may already have registered before this one is destroyed; clearing
    // without the check would cut off that newer page.
    if (activeAnalyPageState() == this) {
        activeAnalyPageState() = nullptr;
    }
    globalProvider().readNotifier(machineResultProvider).removeListener(resultListener_);
    globalProvider().readNotifier(validTopicAudioNotifier).removeListener(validListener_);
}

// Yields a path only for a file that exists. An invalid_argument from the path helper, an empty
// path and a missing file all give nullopt, which makes callers turn to the online address.
std::optional<QString> MachineResultAnalyPage::getLocalAudioPathIfExists(const AiPaper& paper,
                                                                         int partIndex) {
    QString path;
    try {
        path = MachineExamUploadPathUtils::getAudioPath(paper, partIndex);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    if (path.isEmpty() || !FileUtils::isFileExist(path)) {
        return std::nullopt;
    }
    return path;
}

// Joins the base path, the id, the part's name, a dot and the format. With base "b/", id "p1" and
// format "mp3" the result is "b/p1", then the part's name, then ".mp3". A missing base or format
// adds nothing, and an id that PathGuard rejects gives an empty string.
QString MachineResultAnalyPage::buildOnlineAudioUrl(const AiPaper& paper, int partIndex) {
    if (!PathGuard::isSafePaperId(paper.id)) {
        return QString();
    }
    return paper.urlPath.value_or(QString()) + paper.id + AiPaper::getSubAuNameLine2(partIndex) +
           '.' + paper.auFormat.value_or(QString());
}

// The local recording wins over the online one. The returned string is also what partPlayer
// compares, so a file appearing or vanishing between two rebuilds gives that part a new player.
QString MachineResultAnalyPage::getResultAudioUrl(const AiPaper& paper, int partIndex) {
    if (const std::optional<QString> local = getLocalAudioPathIfExists(paper, partIndex)) {
        clog(QStringLiteral("MachineResultAnalyPage use local audio type=%1 path=%2")
                 .arg(partIndex)
                 .arg(*local));
        return *local;
    }
    const QString url = buildOnlineAudioUrl(paper, partIndex);
    clog(QStringLiteral("MachineResultAnalyPage use online audio type=%1 url=%2")
             .arg(partIndex)
             .arg(url));
    return url;
}

namespace {

// The paper is taken by value because the coroutine may outlast its caller: the copy lives in the
// coroutine's frame, where writeValid can still refer to it after the wait.
QCoro::Task<> checkAnalyTopicAudio(AiPaper paper) {
    auto& notifier = globalProvider().readNotifier(validTopicAudioNotifier);
    auto writeValid = [&notifier, &paper](bool valid) {
        // The whole map is copied and set back with one entry changed, so the answers for other
        // papers are kept and listeners are told through setState.
        ValidTopicAudioState next = notifier.state();
        next[paper.id] = valid;
        notifier.setState(std::move(next));
    };
    // Written before the check so that a true from an earlier run does not survive a failed one;
    // the early return below relies on this false.
    writeValid(false);
    const std::optional<QString> local =
        MachineResultAnalyPage::getLocalAudioPathIfExists(paper, kAnalyTopicPart);
    const QString source =
        local ? *local : MachineResultAnalyPage::buildOnlineAudioUrl(paper, kAnalyTopicPart);
    // A local file was already found to exist, so only an online address needs the request.
    if (!local) {
        const bool valid = co_await UrlUtils::isValidAudioUrl(source);
        if (!valid) {
            co_return;
        }
    }
    clog(QStringLiteral("MachineResultAnalyPage valid topic audio url: ") + source);
    writeValid(true);
}

}  // namespace

void MachineResultAnalyPage::scheduleTopicAudioCheck() {
    // The check runs for the exam the result state holds; once begun it ends even when the
    // page has gone, so the notifier never keeps a half answer.
    environment_.scheduler->singleShot(kAnalyTopicCheckDelayMs, this, [&tasks = tasks_] {
        // The paper is read when the timer fires, not when it is set, so a result replaced during
        // that second is the one checked. The state must hold a paper by then.
        const AiPaper paper = *globalProvider().read(machineResultProvider).aiPaper;
        tasks.start(checkAnalyTopicAudio(paper));
    });
}

bool MachineResultAnalyPage::topicAudioValid() const {
    return isValidTopicAudio(globalProvider().read(machineResultProvider).aiPaper->id);
}

// Room type 2 or 3 is required, plus either valid audio or the remote switch. Type 2 without valid
// audio still shows the part while the switch is on; a missing room type reads as 0 and hides it.
bool MachineResultAnalyPage::showsTopicPart() const {
    const int64_t room = aiPaper_.roomType.value_or(0);
    return (topicAudioValid() || topicEstimateOn_) && (room == 2 || room == 3);
}

void MachineResultAnalyPage::rebuild() {
    // The overlay was placed against a banner tag that is about to be replaced, so it closes
    // first.
    hideEstimateExplainOverlay();
    // The players outlive a rebuild, so a playing recording goes on.
    retiredPlayers_ = std::exchange(players_, {});
    // Players are taken out of the old content before it is retired, because Qt deletes children
    // together with their parent.
    for (const QPointer<MachineResultAudioDesktopPlayer>& player : retiredPlayers_) {
        if (player) {
            player->setParent(nullptr);
        }
    }
    retireView(content_);
    sectionTitles_.clear();
    bannerLabels_.clear();
    topicTitles_.clear();
    showsTopicText_ = false;

    const bool showTopic = showsTopicPart();
    content_ = new QWidget;
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(setWidth(14)));
    column->addWidget(buildScoreBanner(showTopic));
    column->addWidget(buildScoreTips());
    column->addWidget(resultItem(aiPaper_.wordScore, QStringLiteral("一.读单音节字词"), 0));
    column->addWidget(resultItem(aiPaper_.termScore, QStringLiteral("二.读多音节词语"), 1));
    column->addWidget(resultItem(aiPaper_.articleScore, QStringLiteral("三.朗读短文"), 2));
    if (showTopic) {
        column->addWidget(
            resultItem(aiPaper_.topicScore, QStringLiteral("四.命题说话"), kAnalyTopicPart));
    }
    layout_->insertWidget(0, content_);
    // This must follow the building of the sections, where partPlayer takes back the players it
    // can reuse and leaves null in their slots. What remains belongs to a part with a changed URL
    // or one no longer shown, such as the topic part after its audio became invalid.
    for (QPointer<MachineResultAudioDesktopPlayer>& player : retiredPlayers_) {
        delete player.data();
        player = nullptr;
    }
}

QWidget* MachineResultAnalyPage::buildScoreBanner(bool showTopic) {
    BoxDecoration look;
    look.color = QColor::fromRgba(0xFFF4FCFD);
    look.borderRadius = BorderRadius::circular(setWidth(8));
    auto* banner = new DecoratedBox(look);
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(0, qRound(setWidth(12)), 0, qRound(setWidth(12)));
    row->setSpacing(1);
    // Reset before the cells are made, since scoreInfoItem sets it for an estimated score. It
    // stays null without one, and the explanation then has nothing to attach to.
    bannerEstimateTag_ = nullptr;
    row->addWidget(scoreInfoItem(QStringLiteral("单音节字词"), aiPaper_.wordScore, false), 1);
    row->addWidget(scoreInfoItem(QStringLiteral("多音节词语"), aiPaper_.termScore, false), 1);
    row->addWidget(scoreInfoItem(QStringLiteral("短文朗读"), aiPaper_.articleScore, false), 1);
    if (showTopic) {
        // Only type 1 draws the tag here, while the section header also draws one for type 3.
        row->addWidget(scoreInfoItem(QStringLiteral("命题说话"), aiPaper_.topicScore,
                                     aiPaper_.estimateType.value_or(0) == 1),
                       1);
    }
    return banner;
}

QWidget* MachineResultAnalyPage::scoreInfoItem(const QString& label, std::optional<double> score,
                                               bool estimate) {
    bannerLabels_ << label;
    auto* cell = new QWidget;
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(setWidth(4)));
    column->addWidget(analyText(label, 12, analyDark(0.6)), 0, Qt::AlignHCenter);
    column->addWidget(
        analyText(analyScoreText(score), 22, analyDark(), 500, false, QStringLiteral("Din")), 0,
        Qt::AlignHCenter);
    auto* tag = new QWidget;
    auto* tagRow = new QHBoxLayout(tag);
    tagRow->setContentsMargins(0, 0, 0, 0);
    tagRow->setSpacing(qRound(setWidth(2)));
    tagRow->addWidget(analyEstimateTag(10));
    tagRow->addWidget(new ImageItem(QStringLiteral("assets/image/normal_exam/score_ic_explain.png"),
                                    setWidth(12), setWidth(12)));
    QPointer<MachineResultAnalyPage> self(this);
    QWidget* target = ActionX::onClick(tag, [self] {
        if (self) {
            self->toggleEstimateExplainOverlay();
        }
    });
    // Every cell keeps the tag's room; only an estimate draws it.
    QSizePolicy keep = target->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    target->setSizePolicy(keep);
    target->setVisible(estimate);
    if (estimate) {
        bannerEstimateTag_ = target;
    }
    column->addWidget(target, 0, Qt::AlignHCenter);
    return cell;
}

QWidget* MachineResultAnalyPage::buildScoreTips() {
    auto* legend = new QWidget;
    auto* row = new QHBoxLayout(legend);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(setWidth(6)));
    row->addStretch(1);
    row->addWidget(analyDot(machine_result_text::kInexactOrange));
    row->addWidget(analyText(QStringLiteral("橘色字为不准"), 12, analyDark(0.6)));
    row->addSpacing(qRound(setWidth(16)));
    row->addWidget(analyDot(machine_result_text::kWrongRed));
    row->addWidget(analyText(QStringLiteral("红色字为读错/漏读"), 12, analyDark(0.6)));
    row->addStretch(1);
    return legend;
}

// The second title counts only when topicChoose is 3. Blank titles are dropped, but kept ones are
// not trimmed: "A" and a title of spaces give just "A".
QStringList MachineResultAnalyPage::topicTitleList() const {
    QStringList titles;
    auto keep = [&titles](const std::optional<QString>& title) {
        if (title && !title->trimmed().isEmpty()) {
            titles << *title;
        }
    };
    keep(aiPaper_.topicTitle);
    if (aiPaper_.topicChoose == 3) {
        keep(aiPaper_.topicTitle2);
    }
    return titles;
}

QWidget* MachineResultAnalyPage::resultItem(std::optional<double> score, const QString& title,
                                            int partIndex) {
    sectionTitles_ << title;
    const MachineResultModel& state = globalProvider().read(machineResultProvider);
    const bool estimated = partIndex == kAnalyTopicPart && isEstimatedTopic(aiPaper_);
    // Only an estimated topic part without valid audio goes without a player. Parts 0 to 2 get one
    // regardless, and so does a topic part that is not estimated and shows only because of the
    // switch.
    const bool withPlayer = !(estimated && !topicAudioValid());
    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(setWidth(8)));

    auto* header = new QHBoxLayout;
    header->setSpacing(qRound(setWidth(6)));
    header->addWidget(analyText(title, 15, analyDark(), 500));
    if (partIndex == kAnalyTopicPart && showTopicEstimateTag_) {
        sectionEstimateTag_ = analyEstimateTag(10);
        header->addWidget(sectionEstimateTag_);
    } else if (partIndex == kAnalyTopicPart) {
        sectionEstimateTag_ = nullptr;
    }
    header->addStretch(1);
    header->addWidget(analyText(analyScoreText(score) + QStringLiteral("分"), 15,
                                QColor::fromRgba(KXTheme::kAccentColor), 500));
    column->addLayout(header);

    if (partIndex == kAnalyTopicPart) {
        // The notes of the previous build are gone with its content, so both pointers start at
        // null and are set only if this build makes the note.
        estimateNote_ = nullptr;
        tipsNote_ = nullptr;
        if (estimated) {
            estimateNote_ = analyNote(QStringLiteral("提示: 本次命题说话分数根据前三题智能估分"));
            column->addWidget(estimateNote_);
        }
        if (aiPaper_.estimateType.value_or(0) == 4) {
            QStringList tips;
            const OnlineParamModel& remote = analyRemoteParams();
            // A failure while working out the tips is logged and leaves the list empty, so the
            // section appears without its note and the result page still builds.
            try {
                tips = TopicUtils::getTipList(aiPaper_, topicCourseTestOP(remote),
                                              remote.topic_repeat_rate_level);
            } catch (const std::exception& error) {
                clog(QStringLiteral("result page topic tips: ") + error.what());
            }
            if (!tips.isEmpty()) {
                tipsNote_ = analyNote(QStringLiteral("提示: ") + tips.join(QStringLiteral("，")));
                column->addWidget(tipsNote_);
            }
        }
    }

    BoxDecoration frame;
    frame.color = Qt::white;
    frame.borderColor = analyDark(0.08);
    frame.borderWidth = 1;
    frame.borderRadius = BorderRadius::circular(setWidth(8));
    auto* block = new DecoratedBox(frame);
    auto* inner = new QVBoxLayout(block);
    const int inset = qRound(setWidth(12));
    inner->setContentsMargins(inset, inset, inset, inset);
    inner->setSpacing(qRound(setWidth(10)));
    const QString audioUrl = getResultAudioUrl(*state.aiPaper, partIndex);
    if (partIndex == kAnalyTopicPart) {
        topicTitles_ = topicTitleList();
        clog(QStringLiteral("result page topicTitles: ") + topicTitles_.join(QStringLiteral("，")));
        // Without a title the topic text is left out as well, though the player below may still
        // appear. An estimated part shows its titles but no text.
        if (!topicTitles_.isEmpty()) {
            for (const QString& topic : topicTitles_) {
                inner->addWidget(analyText(topic, 14, analyDark(), 500, true));
            }
            if (!estimated) {
                showsTopicText_ = true;
                inner->addWidget(wordWidget(partIndex, audioUrl));
            }
        }
    } else {
        const DyeWordPinList& own = partIndex == 0   ? *state.wordPins
                                    : partIndex == 1 ? *state.termPins
                                                     : *state.articlePins;
        // With no pins for the part, the block holds only its player.
        if (!own.empty()) {
            inner->addWidget(wordWidget(partIndex, audioUrl));
        }
    }
    if (withPlayer) {
        clog(QStringLiteral("audioUrl ") + audioUrl);
        inner->addWidget(partPlayer(partIndex, audioUrl));
    }
    column->addWidget(block);
    return section;
}

// Parts 0 and 1 become a single widget over all their pins, with clickable words. Parts 2 and 3
// become a column of one widget per line, without the word sheet.
QWidget* MachineResultAnalyPage::wordWidget(int partIndex, const QString& audioUrl) {
    const MachineResultModel& state = globalProvider().read(machineResultProvider);
    if (partIndex <= 1) {
        ArticleWidget::Options options;
        options.wordPins = partIndex == 0 ? *state.wordPins : *state.termPins;
        options.bottomSheetTitle =
            partIndex == 0 ? QStringLiteral("单音节字词") : QStringLiteral("多音节字词");
        options.myAudioUrl = audioUrl;
        options.enableClickShowWordSheet = true;
        options.terms = &terms_;
        options.isWordWord = true;
        options.isShowBorder = true;
        options.crossAxisCount = partIndex == 0 ? 16 : 10;
        options.follow = false;
        options.enableDyePin = true;
        QPointer<MachineResultAnalyPage> self(this);
        // Opening a word sheet pauses the page's recordings. The guard covers a click that arrives
        // after the page is gone.
        options.onShowWordSheet = [self] {
            if (self) {
                self->onShowWordSheet();
            }
        };
        return new ArticleWidget(std::move(options));
    }
    auto* lines = new QWidget;
    auto* column = new QVBoxLayout(lines);
    column->setContentsMargins(0, 0, 0, 0);
    for (const LineContentEntity& line : partIndex == 2 ? state.articleLines : state.topicLines) {
        ArticleWidget::Options options;
        options.lineContentEntity = std::vector<LineContentEntity>{line};
        options.isWordWord = false;
        options.follow = false;
        options.enableDyePin = true;
        // On for the article and off for the topic, the two parts that share this loop.
        options.isShowPy = partIndex == 2;
        column->addWidget(new ArticleWidget(std::move(options)));
    }
    return lines;
}

// Reuses the player of the previous build if its URL is the same, so playback is not cut. Taking
// it leaves null in the retired slot, which keeps rebuild from deleting it. Otherwise a new player
// is made and the old one stays behind for rebuild to delete.
QWidget* MachineResultAnalyPage::partPlayer(int partIndex, const QString& audioUrl) {
    QPointer<MachineResultAudioDesktopPlayer>& kept = retiredPlayers_.at(partIndex);
    if (kept && kept->audioUrl() == audioUrl) {
        players_.at(partIndex) = std::exchange(kept, nullptr);
    } else {
        players_.at(partIndex) =
            new MachineResultAudioDesktopPlayer(audioUrl, nullptr, environment_);
    }
    return players_.at(partIndex);
}

void MachineResultAnalyPage::onShowWordSheet() {
    clog(QStringLiteral("ArticleWidget onShowWordSheet"));
    // No part has the index -1, so every existing player is paused and none is started.
    controlAudioPlayers(-1);
}

// Plays the part at `index` and pauses the rest: 2 plays the article and pauses parts 0, 1 and 3.
// Slots without a player are skipped. Play and pause run as tasks, so this returns without waiting
// for them.
void MachineResultAnalyPage::controlAudioPlayers(int index) {
    clog(
        QStringLiteral("_controlAudioPlayers index %1 ,length %2").arg(index).arg(kAnalyPartCount));
    for (int part = 0; part < kAnalyPartCount; ++part) {
        MachineResultAudioDesktopPlayer* player = players_.at(part);
        if (!player) {
            continue;
        }
        if (part == index) {
            tasks_.start(player->play());
        } else {
            tasks_.start(player->pause());
        }
    }
}

void MachineResultAnalyPage::toggleEstimateExplainOverlay() {
    if (estimateExplainOverlay_) {
        hideEstimateExplainOverlay();
    } else {
        showEstimateExplainOverlay();
    }
}

void MachineResultAnalyPage::showEstimateExplainOverlay() {
    if (!bannerEstimateTag_) {
        return;
    }
    // The layer covers the whole window, so a click outside the page closes it too.
    QWidget* host = window();
    QPointer<MachineResultAnalyPage> self(this);
    auto* layer = new EstimateExplainLayer(host, [self] {
        if (self) {
            self->hideEstimateExplainOverlay();
        }
    });
    auto* bubble = new QWidget(layer);
    const QSize size(qRound(setWidth(200)), qRound(setWidth(64)));
    bubble->setFixedSize(size);
    auto* picture = new ImageItem(
        QStringLiteral("assets/image/machine_exam/result/score_tag_explain.png"),
        {.width = qreal(size.width()), .height = qreal(size.height()), .fit = BoxFit::fill},
        bubble);
    picture->setGeometry(QRect(QPoint(0, 0), size));
    auto* column = new QVBoxLayout(bubble);
    // Below the picture's pointer, inside its rounded body.
    column->setContentsMargins(qRound(setWidth(10)), qRound(setWidth(14)), qRound(setWidth(10)),
                               qRound(setWidth(4)));
    column->addWidget(analyText(QStringLiteral("评测出错，系统根据前三题情况智能评估第四题分数。"),
                                11, Qt::white, 400, true),
                      0, Qt::AlignVCenter);
    // The tag's corner is converted to window coordinates, because the layer fills the window from
    // its origin. At a scale of 1, a corner at (500, 100) puts the 200-wide bubble at x = 500 + 8
    // - 200 = 308 and y = 106, so its right edge lies 8 beyond the tag.
    const QPoint corner = bannerEstimateTag_->mapTo(host, bannerEstimateTag_->rect().bottomRight());
    bubble->move(corner.x() + qRound(setWidth(8)) - size.width(), corner.y() + qRound(setWidth(6)));
    // A child added to a window already on screen stays hidden until shown, and raising it puts it
    // above the window's other children.
    layer->show();
    layer->raise();
    estimateExplainOverlay_ = layer;
}

// Hiding takes effect at once, while the deletion waits for the event loop because the call may
// come from the layer's own mouse handler. Clearing the pointer makes a second call do nothing.
void MachineResultAnalyPage::hideEstimateExplainOverlay() {
    if (estimateExplainOverlay_) {
        estimateExplainOverlay_->hide();
        estimateExplainOverlay_->deleteLater();
        estimateExplainOverlay_ = nullptr;
    }
}

// Lets code without a page pointer control the players; with no page alive the call does nothing.
void machineResultAudioPlayControl(int index) {
    if (MachineResultAnalyPage* page = activeAnalyPageState()) {
        page->controlAudioPlayers(index);
    }
}
