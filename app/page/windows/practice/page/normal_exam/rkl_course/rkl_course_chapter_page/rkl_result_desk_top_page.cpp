#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_result_desk_top_page.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "database/dye_word_pin_dao.h"
#include "framework/desktop_shell_calls.h"
#include "framework/task_set.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/retire_view.h"
#include "page/exam/normal_exam/rkl_course/view/au_player.h"
#include "page/exam/normal_exam/rkl_course/view/audio_player_manager.h"
#include "service/online_args/online_param_map.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "utils/date_time_utils.h"
#include "utils/file_utils.h"
#include "utils/score_result/phoneme_utils.h"
#include "widget/desktop/desktop_card.h"
#include "widget/desktop/desktop_result_parts.h"
#include "widget/legend_dot.h"
#include "widget/text/custom_text.h"
#include "widget/text/machine_result_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;
namespace mrt = machine_result_text;

namespace {

constexpr int kRklDividerCount = 3;
constexpr QRgb kRklBorder = 0xFFE1E4E6;
const QString kRklWordFamily = QStringLiteral("NotoSansSC");

CustomText* rklText(const QString& text, int weight, qreal size, const QColor& color,
                    bool wrap = false, Qt::Alignment alignment = Qt::AlignLeft) {
    CustomText::Options options;
    options.color = color;
    options.softWrap = wrap;
    options.alignment = alignment;
    return new CustomText(text, font_config::textStyle(weight, size), options);
}

// One line of a group: each mark's text in its colour.
TextView* rklMarkLine(const std::vector<DyeWordPin>& group, bool isPinyin) {
    TextSpan line;
    line.style = CustomText::styleOf(
        font_config::textStyle(font_config::kNormalWeight, isPinyin ? 12 : 14), mrt::dark());
    line.style.fontFamily = kRklWordFamily;
    for (const DyeWordPin& pin : group) {
        TextSpan run;
        run.text = isPinyin ? pin.pinyin.value_or(QString()) + u' ' : pin.word.value_or(QString());
        run.style.color = RklResultDeskTopPage::_getDyeWordColor(pin.dye, isPinyin);
        line.children.push_back(std::move(run));
    }
    TextViewOptions options;
    options.alignment = Qt::AlignHCenter;
    auto* view = new TextView(std::move(line), options);
    view->setObjectName(isPinyin ? QStringLiteral("rklPinyinLine") : QStringLiteral("rklWordLine"));
    return view;
}

}  // namespace

RklResultDeskTopHooks RklResultDeskTopHooks::app() {
    RklResultDeskTopHooks hooks;
    hooks.addPointShow = [](const AiPaper& paper) {
        desktopShellCalls().addPointShow(paper, PointTestKind::tongueTwister);
    };
    hooks.showTaskTab = [] { desktopShellCalls().showMainTaskTab(); };
    return hooks;
}

RklResultDeskTopPage::RklResultDeskTopPage(RklResultDeskTopPageArgs args,
                                           const CoursesServices& services,
                                           RklResultDeskTopHooks hooks,
                                           MediaEnvironment environment, DelayScheduler& delays,
                                           QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      args_(std::move(args)),
      services_(services),
      hooks_(std::move(hooks)),
      environment_(std::move(environment)),
      delays_(delays) {
    setObjectName(QStringLiteral("RklResultDeskTopPage"));
    if (!args_.aiPaper) {
        args_.aiPaper = std::make_shared<AiPaper>();
    }
}

RklResultDeskTopPage::~RklResultDeskTopPage() {
    AudioPlayerManager::instance().stopAll();
}

int RklResultDeskTopPage::getSpeedLevelByRkl(int64_t speed) {
    const QString divider = onlineParams().getString(kSpeedDividerKey, kDefaultSpeedDivider);
    try {
        return getSpeedLevelByRkl(speed, divider);
    } catch (const std::invalid_argument& error) {
        clog(QStringLiteral("speed_rkl_divider ") + divider + QStringLiteral(" unusable: ") +
             QString::fromUtf8(error.what()));
        return getSpeedLevelByRkl(speed, kDefaultSpeedDivider);
    }
}

int RklResultDeskTopPage::getSpeedLevelByRkl(int64_t speed, const QString& divider) {
    return PhonemeUtils::getSpeed(speed, divider, kRklDividerCount);
}

QString RklResultDeskTopPage::_getEvaluate(const AiPaper& paper) {
    const double score = paper.score;
    if (std::isnan(score)) {
        return QString();
    }
    static const QStringList prefixes{QStringLiteral("语速太慢了，"), QStringLiteral("语速偏慢，"),
                                      QStringLiteral("语速较快，"), QStringLiteral("语速非常快，")};
    const int level = getSpeedLevelByRkl(paper.speed3);
    const bool slow = level < 2;
    QString tail;
    if (score < 75) {
        tail = slow ? QStringLiteral("字词准确度也需要提高，加油训练吧！")
                    : QStringLiteral("但要注意字词准确度！");
    } else if (score <= 85) {
        tail = slow ? QStringLiteral("字词准确度也还有进一步提升空间，加油！")
                    : QStringLiteral("字词准确度还有进一步提升空间，加油！");
    } else if (score <= 90) {
        tail = slow ? QStringLiteral("字词准确度也达标，可以在保证字词准确度的同时慢慢加速！")
                    : QStringLiteral("字词准确度也达标，继续加油！");
    } else {
        tail = slow ? QStringLiteral("但字词准确度惊人，可以加速啦！")
                    : QStringLiteral("字词准确度惊人，太棒了！");
    }
    return prefixes.at(level) + tail;
}

RklDyeWordGroups RklResultDeskTopPage::dyeWordPinsToParagraph(const std::vector<DyeWordPin>& pins) {
    RklDyeWordGroups groups;
    std::vector<DyeWordPin> current;
    const auto close = [&groups, &current] {
        if (!current.empty()) {
            groups.push_back(std::move(current));
        }
        current.clear();
    };
    for (const DyeWordPin& pin : pins) {
        if (PhonemeUtils::punctuations().contains(pin.word.value_or(QString()))) {
            close();
        } else {
            current.push_back(pin);
        }
    }
    close();
    return groups;
}

QColor RklResultDeskTopPage::_getDyeWordColor(const std::optional<QString>& dye, bool isPinyin) {
    const QString code = dye.value_or(QString());
    if (code == u"4" || code == u"2") {
        return QColor::fromRgba(mrt::kWrongRed);
    }
    if (code == u"1") {
        return QColor::fromRgba(mrt::kInexactOrange);
    }
    return isPinyin ? KXTheme::ff203d40With50() : mrt::dark();
}

QString RklResultDeskTopPage::myAudioPath() const {
    const AiPaper& paper = *args_.aiPaper;
    return FileUtils::tmpAudioFilePath() + u'_' + paper.id + u'.' +
           paper.auFormat.value_or(QString());
}

void RklResultDeskTopPage::initStateAsync() {
    _initData();
}

void RklResultDeskTopPage::_initData() {
    dyeWordGroups_ = getDyeWords();
    paper_ = *args_.aiPaper;
    evaluation_ = _getEvaluate(*paper_);
    rebuildResult();
    if (args_.taskDetailId) {
        services_.tasks.start(taskCompletionReminder(
            *args_.taskDetailId, paper_->score, TaskReminderPage::tongueTwister, hooks_.reminder));
    } else if (args_.fromTest && hooks_.addPointShow) {
        hooks_.addPointShow(*paper_);
    }
}

RklDyeWordGroups RklResultDeskTopPage::getDyeWords() const {
    try {
        const std::vector<DyeWordPin> pins =
            DyeWordPinDao(services_.database).getDyeWordPinListByAiPaper(args_.aiPaper->id);
        QString lines = QStringLiteral("dyeWordPins: ");
        for (const DyeWordPin& pin : pins) {
            lines += u'\n' + pin.word.value_or(QString());
        }
        clog(lines);
        return dyeWordPinsToParagraph(pins);
    } catch (const std::exception& error) {
        clog(QStringLiteral("Failed to get data: '") + QString::fromUtf8(error.what()) +
             QStringLiteral("'."));
        return {};
    }
}

QWidget* RklResultDeskTopPage::buildUI() {
    auto* card = desktop_result::card(8);
    card->setObjectName(QStringLiteral("rklResultCard"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 0, 0, 0);

    auto* scrolled = new QWidget;
    QVBoxLayout* column = desktop_result::column(scrolled, 14);
    headerSlot_ = desktop_result::addSlot(column);

    auto* legend = new QWidget;
    auto* legendRow = new QHBoxLayout(legend);
    legendRow->setContentsMargins(0, 0, 0, 0);
    legendRow->setSpacing(setWidthPx(12));
    legendRow->addStretch(1);
    legendRow->addWidget(legendDot(mrt::kInexactOrange, QStringLiteral("橘色字为不准")));
    legendRow->addWidget(legendDot(mrt::kWrongRed, QStringLiteral("红色字为读错/漏读")));
    column->addWidget(desktopCardTitle(QStringLiteral("Sonara绕口令"), {}, legend));

    // Made once: the loaded result rebuilds the words, never the players.
    const AiPaper& paper = *args_.aiPaper;
    samplePlayer_ = new AuPlayer(std::nullopt, paper.rklSampleAudioUrl, nullptr, environment_);
    myPlayer_ = new AuPlayer(myAudioPath(), std::nullopt, nullptr, environment_);
    auto* box = desktop_result::outlinedBox(kRklBorder);
    box->setObjectName(QStringLiteral("rklResultTextBox"));
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(0, 0, 0, setWidthPx(17));
    boxColumn->setSpacing(0);
    wordsSlot_ = desktop_result::addSlot(boxColumn);
    boxColumn->addWidget(playerSection(QStringLiteral("assets/image/rkl/score_ic_demonstrate.png"),
                                       QStringLiteral("老师范音"), samplePlayer_));
    boxColumn->addWidget(
        playerSection(QStringLiteral("assets/image/rkl/score_ic_userpronunciation.png"),
                      QStringLiteral("我的读音"), myPlayer_));
    column->addWidget(box);
    column->addStretch(1);
    cardColumn->addWidget(new KXScrollView(scrolled));
    rebuildResult();
    return card;
}

void RklResultDeskTopPage::rebuildResult() {
    if (!headerSlot_) {
        return;
    }
    clog(QStringLiteral("my audio url : ") + FileUtils::localRootPath() + args_.aiPaper->id +
         QStringLiteral(".mp3"));
    retireView(header_);
    header_ = buildHeader();
    headerSlot_->addWidget(header_);
    header_->show();
    retireView(words_);
    words_ = buildWords();
    wordsSlot_->addWidget(words_);
    words_->show();
}

QWidget* RklResultDeskTopPage::buildHeader() {
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("rklResultHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(12));
    row->addWidget(new ImageItem(QStringLiteral("assets/image/rkl/score_ic_clock.png"),
                                 setWidth(40), setWidth(40)),
                   0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(setWidthPx(4));
    auto* timeRow = new QHBoxLayout;
    timeRow->setSpacing(setWidthPx(8));
    shownTime_ = DateTimeUtils::getRklTestTimeByPaper(paper_ ? paper_->duration : 0);
    timeRow->addWidget(
        rklText(QStringLiteral("本次训练用时"), font_config::kMediumWeight, 17, mrt::dark()));
    timeRow->addWidget(rklText(shownTime_, font_config::kMediumWeight, 17, mrt::dark()));
    timeRow->addStretch(1);
    texts->addLayout(timeRow);
    if (evaluation_) {
        texts->addWidget(
            rklText(*evaluation_, font_config::kNormalWeight, 11, KXTheme::ff203d40With75(), true));
    }
    row->addLayout(texts, 1);
    return header;
}

QWidget* RklResultDeskTopPage::buildWords() {
    auto* words = new QWidget;
    auto* column = new QVBoxLayout(words);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    shownContentName_ = paper_ ? paper_->contentName : QString();
    auto* name = rklText(shownContentName_, font_config::kMediumWeight, 14, mrt::dark(), true,
                         Qt::AlignHCenter);
    name->setObjectName(QStringLiteral("rklResultContentName"));
    auto* nameBox = new QWidget;
    auto* nameRow = new QVBoxLayout(nameBox);
    const int side = setWidthPx(17);
    nameRow->setContentsMargins(side, setWidthPx(12), side, setWidthPx(12));
    nameRow->addWidget(name);
    column->addWidget(nameBox);
    column->addWidget(desktop_result::rule(kRklBorder));
    auto* groups = new QWidget;
    auto* groupColumn = new QVBoxLayout(groups);
    groupColumn->setContentsMargins(side, setWidthPx(14), side, 0);
    groupColumn->setSpacing(setWidthPx(12));
    for (const std::vector<DyeWordPin>& group : dyeWordGroups_) {
        groupColumn->addWidget(_item(group));
    }
    column->addWidget(groups);
    return words;
}

QWidget* RklResultDeskTopPage::_item(const std::vector<DyeWordPin>& group) {
    auto* item = new QWidget;
    item->setObjectName(QStringLiteral("rklWordGroup"));
    auto* column = new QVBoxLayout(item);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(2));
    column->addWidget(rklMarkLine(group, true));
    column->addWidget(rklMarkLine(group, false));
    return item;
}

QWidget* RklResultDeskTopPage::playerSection(const QString& picture, const QString& label,
                                             AuPlayer* player) {
    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    const int side = setWidthPx(17);
    column->setContentsMargins(side, setWidthPx(17), side, 0);
    column->setSpacing(setWidthPx(8));
    auto* title = new QHBoxLayout;
    title->setSpacing(setWidthPx(6));
    title->addWidget(new ImageItem(picture, setWidth(18), setWidth(18)), 0, Qt::AlignVCenter);
    title->addWidget(rklText(label, font_config::kMediumWeight, 13, mrt::dark()), 0,
                     Qt::AlignVCenter);
    title->addStretch(1);
    column->addLayout(title);
    column->addWidget(player);
    return section;
}

QList<QPair<TextView*, TextView*>> RklResultDeskTopPage::groupLines() const {
    QList<QPair<TextView*, TextView*>> lines;
    if (!words_) {
        return lines;
    }
    for (QWidget* group : words_->findChildren<QWidget*>(QStringLiteral("rklWordGroup"))) {
        lines.append(qMakePair(group->findChild<TextView*>(QStringLiteral("rklPinyinLine")),
                               group->findChild<TextView*>(QStringLiteral("rklWordLine"))));
    }
    return lines;
}

AuPlayer* RklResultDeskTopPage::samplePlayer() const {
    return samplePlayer_;
}

AuPlayer* RklResultDeskTopPage::myPlayer() const {
    return myPlayer_;
}

std::function<void()> RklResultDeskTopPage::onBack() const {
    if (!args_.taskDetailId) {
        return {};
    }
    QPointer<RklResultDeskTopPage> self(const_cast<RklResultDeskTopPage*>(this));
    return [self] {
        if (self) {
            desktopShellCalls().backToTaskTab(self, self->hooks_.showTaskTab, self->delays_);
        }
    };
}

void registerRklResultDeskTopPage(const CoursesServices& services) {
    RklResultDeskTopPageBuilder::set([services](const RklResultDeskTopPageArgs& args) -> QWidget* {
        return new RklResultDeskTopPage(args, services);
    });
}
