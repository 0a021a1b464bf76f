/*
 * Builds the result screen from the set in `args_` and does the storage and upload work that
 * belongs to a finished test. initStateAsync does that work, and only when the arguments carry a
 * list of corrected words. buildUI reads counts and word lists from the same set and hands them to
 * the section functions, while the counts and the remote switches decide the buttons. Building the
 * bottom bar can also change the set: it may open a dialog, raise a flag in `args_.wrongWord` and
 * save it. The two button actions pass that set on to the next page.
 */
#include "page/exam/wrong_word_retest/wrong_word_result_page.h"

#include <exception>
#include <memory>
#include <utility>

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "database/test_word_dao.h"
#include "database/wrong_word_dao.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_builder.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/exam/basic_train/training_services.h"
#include "page/exam/wrong_word_retest/wrong_word_result_page_sections.h"
#include "page/exam/wrong_word_retest/wrong_word_result_provider.h"
#include "service/online_args/online_param_provider.h"
#include "theme/kx_theme.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/string_utils.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
namespace wwr_sections = wrong_word_result_sections;

namespace {

// These are design sizes; they go through setWidth before they reach a widget, so that they scale
// with the screen.
constexpr qreal kWwrBgHeight = 340;
constexpr qreal kWwrTitleHeight = 50;
constexpr qreal kWwrButtonHeight = 44;

// The background picture under the scrolling column, pinned to the top.
class WrongWordResultStack : public QWidget {
public:
    WrongWordResultStack(QWidget* background, QWidget* scroll)
        : background_(background), scroll_(scroll) {
        // Taking both widgets as children makes the stack their owner. There is no layout here, so
        // resizeEvent alone gives them their geometry.
        background_->setParent(this);
        scroll_->setParent(this);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // The picture follows the width but keeps its scaled height, whereas the scroll area fills
        // the whole stack. Content therefore scrolls over the picture, and lower() keeps the
        // picture behind it.
        background_->setGeometry(0, 0, width(), qRound(setWidth(kWwrBgHeight)));
        scroll_->setGeometry(rect());
        background_->lower();
    }

private:
    QWidget* background_;
    QWidget* scroll_;
};

// The set's list, none (logged) when its text is damaged.
template <class Read>
std::vector<DyeWordPin> wwrListOf(const char* name, Read read) {
    // To the callers a damaged list looks like an empty one: the page still opens, its grid has no
    // words, and initStateAsync starts no upload for it.
    try {
        return read();
    } catch (const std::exception& error) {
        clog(QStringLiteral("WrongWordResultPage unreadable ") + QString::fromLatin1(name) +
             QStringLiteral(" error=") + QString::fromUtf8(error.what()));
        return {};
    }
}

// Makes a pill-shaped button, filled for the main action and outlined for the other. The caller
// gets the widget that onCustomClick returns, and that one belongs in the row and in the button
// pointers. The click options repeat the radius of the box so that both have the same shape.
QWidget* wwrButton(const QString& label, bool filled, std::function<void()> onTap) {
    const qreal height = setWidth(kWwrButtonHeight);
    BoxDecoration look;
    look.borderRadius = BorderRadius::circular(height / 2);
    if (filled) {
        look.color = QColor::fromRgba(KXTheme::kAccentColor);
    } else {
        look.color = Qt::white;
        look.borderColor = QColor::fromRgba(KXTheme::kAccentColor);
        look.borderWidth = 1;
    }
    auto* button = new DecoratedBox(look);
    button->setFixedHeight(qRound(height));
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(
        new CustomText(label, font_config::textStyle(font_config::kMediumWeight, 15),
                       filled ? QColor(Qt::white) : QColor::fromRgba(KXTheme::kAccentColor)),
        0, Qt::AlignCenter);
    CustomClickOptions options;
    options.borderRadius = height / 2;
    return onCustomClick(button, std::move(onTap), options);
}

QString wwrFlag(bool value) {
    return QString::fromLatin1(value ? "true" : "false");
}

}  // namespace

WrongWordResultPage::WrongWordResultPage(const TrainingServices& services,
                                         WrongWordResultPageArgs args, QWidget* parent)
    : BasePageStateFit(parent), services_(services), args_(std::move(args)) {
    // `args` has already been moved from at this point, so the log has to read `args_`.
    clog(QStringLiteral("WrongWordResultPage initState pageFrom=") + args_.from);
    // The switches are copied once. The upload check and the buttons of this page thus work with
    // the same values, even if the remote parameters change while it is open.
    switches_ = globalProvider().read(onlineParamProvider).wrong_word_retest;
}

qreal WrongWordResultPage::actionRightMargin() const {
    return setWidth(8);
}

// The comparison is strict, and a missing test count is taken as 0. With tryTimes at 3, a set
// tested 3 times is not due, while one tested 4 times is. Without switches nothing is due.
bool WrongWordResultPage::uploadDue(const std::optional<WrongWordRetestModel>& switches,
                                    const WrongWord& wrongWord) {
    return switches && switches->uploadBool() &&
           wrongWord.testCount.value_or(0) > switches->tryTimes;
}

void WrongWordResultPage::initStateAsync() {
    // A missing list and an empty one mean different things. Missing means there is no test to
    // record, so the method ends here. Empty means a test that corrected nothing: the score update
    // is skipped, but the upload is still considered.
    if (!args_.currentCorrectWords) {
        return;
    }
    std::vector<DyeWordPin> corrected = *args_.currentCorrectWords;
    if (!corrected.empty()) {
        // A database error is logged and goes no further, so failed scores do not hold back the
        // upload below.
        try {
            TestWordDao(services_.database).updateScores(corrected);
        } catch (const std::exception& error) {
            clog(QStringLiteral("WrongWordResultPage updateScores error: ") +
                 QString::fromUtf8(error.what()));
        }
    }
    if (!uploadDue(switches_, args_.wrongWord)) {
        return;
    }
    const WrongWord& set = args_.wrongWord;
    // The words themselves are checked, not remainingCount, so a set whose remaining list is empty
    // or unreadable is not uploaded whatever its count says.
    if (!wwrListOf("remaining", [&set] { return set.getRemainingWordList(); }).empty()) {
        WrongWordResultProvider& provider = globalProvider().readNotifier(wrongWordResultProvider);
        // The upload is handed to `services_.tasks`; this page keeps no handle to it and uses no
        // result.
        services_.tasks.start(provider.uploadWrongWords(args_.wrongWord));
    }
}

QWidget* WrongWordResultPage::buildUI() {
    const WrongWord& set = args_.wrongWord;
    // Missing counts are shown as 0. The score card is fed from these two fields and not from the
    // list lengths, so a damaged list empties its grid but leaves the card's numbers as they are.
    const int64_t remaining = set.remainingCount.value_or(0);
    const int64_t corrected = set.currentCorrectCount.value_or(0);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    const int side = qRound(setWidth(12));
    // The body is full screen, so the column itself has to leave room for the status bar, or the
    // title would lie beneath it.
    column->setContentsMargins(side, qRound(statusBarHeight()), side, qRound(setWidth(16)));
    column->setSpacing(qRound(setWidth(12)));
    // The title is part of the scrolling column, so it moves away with the cards.
    column->addWidget(myTitleWidget());
    column->addWidget(wwr_sections::_buildCardInfo(remaining, corrected));

    const std::vector<DyeWordPin> correctList =
        wwrListOf("correct", [&set] { return set.getCorrectWordList(); });
    clog(QStringLiteral("_buildCurrentCorrectWordView correctWordList=") +
         QString::number(correctList.size()) + QStringLiteral(", currentCorrectCount=") +
         QString::number(corrected));
    // The set's correct list can hold more words than this test corrected; the section function
    // cuts it down to the latest ones.
    const std::vector<DyeWordPin> shown = wwr_sections::shownCorrectWords(correctList, corrected);
    for (size_t i = 0; i < shown.size(); ++i) {
        clog(QStringLiteral("_buildCurrentCorrectWordView ") + QString::number(i) + u'-' +
             shown[i].word.value_or(QString()) + u'-' + shown[i].pinyin.value_or(QString()) + u'-' +
             shown[i].dye.value_or(QString()));
    }
    column->addWidget(wwr_sections::_buildCurrentCorrectWordView(shown));
    column->addWidget(wwr_sections::_buildWrongWordView(
        remaining, wwrListOf("remaining", [&set] { return set.getRemainingWordList(); })));
    column->addWidget(wwr_sections::_buildBottomTips(), 0, Qt::AlignHCenter);
    column->addStretch(1);
    auto* scroll = new KXScrollView(content);
    // Without a transparent background the scroll area would cover the picture that lies behind
    // it.
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));

    auto* page = new QWidget;
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->setSpacing(0);
    // The stretch gives all spare height to the stack. The button bar stands outside the scroll
    // area and so stays in view.
    pageColumn->addWidget(new WrongWordResultStack(_buildBgImg(), scroll), 1);
    pageColumn->addWidget(_buildBottomBtn());
    return page;
}

QWidget* WrongWordResultPage::_buildBgImg() {
    ImageItem::Options options;
    options.fit = BoxFit::fitWidth;
    return new ImageItem(QStringLiteral("assets/image/wrong_word_retest/score_bg_wordtrain.png"),
                         options);
}

QWidget* WrongWordResultPage::myTitleWidget() {
    auto* band = new QWidget;
    band->setFixedHeight(qRound(setWidth(kWwrTitleHeight)));
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(
        new CustomText(QStringLiteral("错字重测"),
                       font_config::textStyle(font_config::kMediumWeight, 17), QColor(Qt::white)),
        0, Qt::AlignCenter);
    return band;
}

QWidget* WrongWordResultPage::_buildBottomBtn() {
    const WrongWord& set = args_.wrongWord;
    // The two defaults differ on purpose of the result: a missing count reads as 1 here and as 0
    // for the retest, so by itself it brings up neither button.
    bool showFinish = set.remainingCount.value_or(1) == 0;
    const bool showRetest = set.remainingCount.value_or(0) > 0;
    const int64_t remaining = set.remainingCount.value_or(0);
    const int64_t tests = set.testCount.value_or(0);
    // Finishing is also offered early, after enough tests with few words left. With noTestTimes at
    // 3 and noTestRemainingCount at 5, a set tested 3 times with 4 words left gets both buttons,
    // and with 6 left just the retest. At 0 left `showFinish` is already true, so this branch and
    // its dialog are skipped.
    if (!showFinish && switches_ && tests >= switches_->noTestTimes &&
        remaining <= switches_->noTestRemainingCount) {
        showFinish = true;
        // The flag must be present and 0; a set without a value gets no dialog.
        // _showNoMoreTestDialog sets it to 1, so building the bar again does not open the dialog a
        // second time.
        if (set.hasShowedNoMoreTest && *set.hasShowedNoMoreTest == 0) {
            _showNoMoreTestDialog();
        }
    }
    const QString noTestRemaining =
        switches_ ? QString::number(switches_->noTestRemainingCount) : QStringLiteral("null");
    const QString noTestTimes =
        switches_ ? QString::number(switches_->noTestTimes) : QStringLiteral("null");
    clog(QStringLiteral("_buildBottomBtn showFinish=") + wwrFlag(showFinish) +
         QStringLiteral(", showRetest=") + wwrFlag(showRetest) +
         QStringLiteral(" ,remainingCount ") + QString::number(remaining) +
         QStringLiteral(" ,noTestRemainingCount ") + noTestRemaining +
         QStringLiteral(" ,testTimes ") + QString::number(tests) +
         QStringLiteral(" ,noTestTimes ") + noTestTimes);

    BoxDecoration look;
    look.color = Qt::white;
    look.boxShadow = {BoxShadow{QColor(0, 0, 0, 12), QPointF(0, -2), setWidth(6)}};
    auto* bar = new DecoratedBox(look);
    auto* row = new QHBoxLayout(bar);
    const int side = qRound(setWidth(16));
    row->setContentsMargins(side, qRound(setWidth(8)), side, qRound(setWidth(8)));
    row->setSpacing(qRound(setWidth(12)));
    // The tap handlers hold a guarded pointer, which turns null when the page is destroyed, so a
    // late tap does nothing. `finishButton_` and `retestButton_` are set just for buttons that are
    // built.
    QPointer<WrongWordResultPage> self(this);
    if (showFinish) {
        finishButton_ = wwrButton(QStringLiteral("完成"), false, [self] {
            if (self) {
                self->_finishAction();
            }
        });
        row->addWidget(finishButton_, 1);
    }
    if (showRetest) {
        retestButton_ = wwrButton(QStringLiteral("错字重测"), true, [self] {
            if (self) {
                self->_retestAction();
            }
        });
        row->addWidget(retestButton_, 1);
    }
    return bar;
}

void WrongWordResultPage::_showNoMoreTestDialog() {
    const QString tag = QString::fromLatin1(kNoMoreTestDialogTag);
    // Any dialog still open under this tag is dismissed first, so that two do not pile up.
    dismissDialog(tag);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, qRound(setWidth(12)), 0, 0);
    column->setSpacing(qRound(setWidth(4)));
    column->addWidget(new ImageItem(QStringLiteral("assets/image/mine/popup_img_nosound.png"),
                                    setWidth(106), setWidth(80)),
                      0, Qt::AlignHCenter);
    column->addWidget(CustomText::styled(QStringLiteral("剩余字词存在轻微发音偏差"),
                                         font_config::kBoldWeight, 16, KXTheme::kBaseTextColor),
                      0, Qt::AlignHCenter);
    column->addWidget(CustomText::styled(QStringLiteral("不需要进行重复测试"),
                                         font_config::kNormalWeight, 14, 0x80203D40),
                      0, Qt::AlignHCenter);
    column->addStretch(1);
    BaseDialogOptions options;
    options.showGradientColor = false;
    options.topHeight = 0;
    options.width = setWidth(260);
    options.positiveLabel = QStringLiteral("知道了");
    DialogOptions dialog;
    dialog.tag = tag;
    showDialogKX(
        new BaseDialogBuilder(content, DialogActionType::bottomSingleAction,
                              setWidth(235) + CardDialogMetrics::kCardTop, std::move(options)),
        std::move(dialog));

    // The flag is raised before the write because updateWrongWord is given this same set. The
    // learner's answer plays no part: the set counts as informed once showDialogKX has returned.
    args_.wrongWord.hasShowedNoMoreTest = 1;
    try {
        const int64_t rows = WrongWordDao(services_.database).updateWrongWord(args_.wrongWord);
        clog(QStringLiteral("_showNoMoreTestDialog 显示不再重复测试弹窗，并更新数据库 ") +
             QString::number(rows));
    } catch (const std::exception& error) {
        // The flag stays set for this page.
        clog(QStringLiteral("_showNoMoreTestDialog updateWrongWord error: ") +
             QString::fromUtf8(error.what()));
    }
}

// Starts another test with the words that remain. The paragraphs and the reference text are both
// derived from `marks`, so they describe the same words in the same order; a change to one source
// has to reach the other.
void WrongWordResultPage::_retestAction() {
    const WrongWord& set = args_.wrongWord;
    DyeWordPinList marks;
    for (const DyeWordPin& pin :
         wwrListOf("remaining", [&set] { return set.getRemainingWordList(); })) {
        // Each mark is a fresh copy, so changing it does not touch the set, which is copied into
        // the arguments separately.
        marks.push_back(std::make_shared<DyeWordPin>(pin));
    }
    WrongWordRetestPageArgs next;
    next.wrongWord = set;
    next.from = args_.from;
    next.paragraphs = AiPaperUtils::dyeWordPinConvertToParagraphs(marks);
    next.refText = StringUtils::processSubtitleByDwpList(marks);
    next.textType = 1;
    ones().replace(
        WrongWordRetestPageBuilder::pageOf(std::move(next), QStringLiteral("WrongWordRetestPage")));
}

void WrongWordResultPage::_finishAction() {
    // If a collect page is already open, going back is used instead of opening a second one. The
    // name looked up here, the one given to pageOf below and WrongWordCollectPage::kPageName have
    // to stay equal, or the open page would not be found.
    if (ones().pageNames().contains(QStringLiteral("WrongWordCollectPage"))) {
        ones().back();
        return;
    }
    WrongWordCollectPageArgs collect;
    collect.wrongWord = args_.wrongWord;
    collect.from = args_.from;
    ones().replace(WrongWordCollectPageBuilder::pageOf(std::move(collect),
                                                       QStringLiteral("WrongWordCollectPage")));
}
