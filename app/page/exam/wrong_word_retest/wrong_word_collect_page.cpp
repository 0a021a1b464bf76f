/*
 * Shows one stored set of wrong words with its progress and offers either a retest or a reset. The
 * views are drawn from a single working copy, _wrongWord: rebuild() lays out the page from it, and
 * refreshWrongWord() replaces it with the database row after a reset or on the way back from a
 * covering page. A reset writes to the database first and then takes that same path. Two dialogs,
 * each remembered in the preferences once shown, are checked shortly after entry and after a
 * refresh. Leaving through onBack() first starts the refresher that belongs to the set's type.
 */
#include "page/exam/wrong_word_retest/wrong_word_collect_page.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include <QDateTime>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "database/wrong_word_dao.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_builder.h"
#include "lib_base/route/route_cover_watcher.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "new/utils/user_util.h"
#include "page/exam/basic_train/training_services.h"
#include "page/exam/wrong_word_retest/wwr_utils.h"
#include "service/online_args/online_param_provider.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/permission_utils.h"
#include "utils/string_utils.h"
#include "widget/text/chart_word.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

namespace {

// The colours are written as 0xAARRGGBB and are fully opaque; the paler shades of the text colour
// come from collectInk().
constexpr QRgb kCollectText = 0xFF203D40;
constexpr QRgb kCollectAccent = 0xFF2BC5D6;
constexpr QRgb kCollectTipBar = 0xFFE8F6F8;
constexpr QRgb kCollectBorder = 0xFFEBEBEB;
constexpr QRgb kCollectWeak = 0xFFFFA501;
constexpr QRgb kCollectWrong = 0xFFFF5259;
constexpr qreal kCollectButtonHeight = 44;
constexpr qreal kCollectResetWidth = 110;
const QString kCollectDefaultTips =
    QStringLiteral("仅收纳前三题错误字词，不包含命题说话错误字词。");

int collectPx(qreal design) {
    return qRound(setWidth(design));
}

QColor collectInk(qreal opacity = 1) {
    QColor ink = QColor::fromRgba(kCollectText);
    ink.setAlphaF(opacity);
    return ink;
}

// wrap settles three things together: wrapped text is centred and not cut, while a single line is
// left-aligned and ends in an ellipsis when it is too long.
CustomText* collectText(const QString& text, int weight, qreal size, const QColor& color,
                        bool wrap = false) {
    CustomText::Options options;
    options.color = color;
    options.softWrap = wrap;
    options.ellipsis = !wrap;
    options.alignment = wrap ? Qt::AlignHCenter : Qt::AlignLeft;
    return new CustomText(text, font_config::textStyle(weight, size), options);
}

QString collectBool(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Keeps a missing value apart from 0 in the log, which matters because the page treats the two
// differently, for example in checkShowResetGuide().
QString collectLogged(const std::optional<int64_t>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

// A list of the set, or none with the reason logged when its text is not a list of marks.
std::vector<DyeWordPin> collectList(std::vector<DyeWordPin> (WrongWord::*read)() const,
                                    const WrongWord& set) {
    // read points to one of the set's list getters, so the callers share this one handler. Without
    // it a malformed text would throw out of rebuild() after the former content was already
    // hidden.
    try {
        return (set.*read)();
    } catch (const std::exception& error) {
        clog(QStringLiteral("WrongWordCollectPage list error: ") + QString::fromUtf8(error.what()));
        return {};
    }
}

// Each pin is copied into an object of its own, so whatever a receiver changes in the shared pins
// does not reach the caller's vector.
DyeWordPinList collectShared(const std::vector<DyeWordPin>& pins) {
    DyeWordPinList shared;
    shared.reserve(pins.size());
    for (const DyeWordPin& pin : pins) {
        shared.push_back(std::make_shared<DyeWordPin>(pin));
    }
    return shared;
}

// The word grid of a list, its erhua words shown one syllable shorter.
ChartWord* collectGrid(const std::vector<DyeWordPin>& pins) {
    ChartWord::Options options;
    options.dyeWordPins = collectShared(WwrUtils::getParsedErDwpList(pins));
    options.type = QStringLiteral("错字重测");
    options.isShowDye = true;
    options.isShowWordDialog = false;
    return new ChartWord(std::move(options));
}

DecoratedBox* collectButtonFace(const QString& label, bool filled) {
    BoxDecoration look;
    const qreal height = setWidth(kCollectButtonHeight);
    // Half the height as radius turns the ends into half circles: a height of 44 gets a radius of
    // 22.
    look.borderRadius = BorderRadius::circular(height / 2);
    if (filled) {
        look.color = QColor::fromRgba(kCollectAccent);
    } else {
        look.color = Qt::white;
        look.borderColor = QColor::fromRgba(kCollectAccent);
        look.borderWidth = 1;
    }
    auto* face = new DecoratedBox(look);
    face->setFixedHeight(qRound(height));
    auto* row = new QHBoxLayout(face);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(collectText(label, font_config::kMediumWeight, 16,
                               filled ? QColor(Qt::white) : QColor::fromRgba(kCollectAccent)),
                   0, Qt::AlignCenter);
    return face;
}

QWidget* collectButton(const QString& label, bool filled, std::function<void()> onTap) {
    CustomClickOptions options;
    // The same radius as collectButtonFace() uses, so the click shape and the drawn shape agree.
    options.borderRadius = setWidth(kCollectButtonHeight) / 2;
    QWidget* button = onCustomClick(collectButtonFace(label, filled), std::move(onTap), options);
    // The label doubles as object name, so a button can be found by its text.
    button->setObjectName(label);
    return button;
}

QWidget* collectLegendItem(QRgb color, const QString& label) {
    auto* item = new QWidget;
    auto* row = new QHBoxLayout(item);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(collectPx(4));
    BoxDecoration square;
    square.color = QColor::fromRgba(color);
    square.borderRadius = BorderRadius::circular(setWidth(2));
    auto* mark = new DecoratedBox(square);
    mark->setFixedSize(collectPx(10), collectPx(10));
    row->addWidget(mark, 0, Qt::AlignVCenter);
    row->addWidget(collectText(label, font_config::kNormalWeight, 12, collectInk(0.6)));
    return item;
}

QWidget* collectHeading(const QString& title, int64_t count) {
    return collectText(title + QString::number(count) + QStringLiteral("个"),
                       font_config::kMediumWeight, 16, collectInk());
}

// The picture, the title "温馨提示" and the text of the page's card dialogs.
QWidget* collectDialogContent(const QString& text) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, collectPx(12), 0, 0);
    column->setSpacing(collectPx(6));
    column->addWidget(new ImageItem(QStringLiteral("assets/image/mine/popup_img_nosound.png"),
                                    setWidth(106), setWidth(80)),
                      0, Qt::AlignHCenter);
    column->addWidget(
        collectText(QStringLiteral("温馨提示"), font_config::kBoldWeight, 16, collectInk(), true));
    column->addWidget(collectText(text, font_config::kNormalWeight, 14, collectInk(0.6), true));
    // Spare height of the card collects below the text, which keeps the picture and both texts
    // together at the top.
    column->addStretch(1);
    return content;
}

// The reset guide: a copy of "重置" where the real one stands, the guide picture above it and
// "知道了" higher up. A tap anywhere closes it.
class CollectResetGuide : public QWidget {
public:
    // Both arguments are in window coordinates: resetButton is the place of the real button in the
    // window, and the widget takes the window's size so that the two share their origin at the top
    // left.
    CollectResetGuide(QSize window, QRect resetButton) : resetButton_(resetButton) {
        setFixedSize(window);
        copy_ = collectButtonFace(QStringLiteral("重置"), false);
        copy_->setParent(this);
        copy_->setObjectName(QStringLiteral("resetGuideCopy"));
        picture_ = new ImageItem(
            QStringLiteral("assets/image/wrong_word_retest/testview_intro_modetoggle.png"),
            setWidth(220), setWidth(110), this);
        known_ = collectButtonFace(QStringLiteral("知道了"), true);
        known_->setParent(this);
        known_->setFixedWidth(collectPx(140));
        // Comes last because it positions all three children, and the height of known_ that it
        // reads is fixed by collectButtonFace().
        place();
    }

protected:
    void mouseReleaseEvent(QMouseEvent*) override {
        dismissDialog(QString::fromLatin1(WrongWordCollectPage::kResetGuideTag));
    }
    // A QWidget ignores a press by default and it would then go on to the parent; accepting it
    // keeps the tap inside the guide.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    // Stacks upwards from the button. At a scale of 1 and a button top of 700, the picture starts
    // at 700 - 8 - 110 = 582 and "知道了", 44 high, at 582 - 40 - 44 = 498. The picture lines up with
    // the button's left edge, "知道了" is centred in the window.
    void place() {
        copy_->setGeometry(resetButton_);
        const QSize picture(collectPx(220), collectPx(110));
        picture_->setGeometry(
            QRect(QPoint(resetButton_.left(), resetButton_.top() - collectPx(8) - picture.height()),
                  picture));
        const int knownTop = picture_->y() - collectPx(40) - known_->height();
        known_->move((width() - known_->width()) / 2, knownTop);
    }

    QRect resetButton_;
    QWidget* copy_;
    ImageItem* picture_;
    QWidget* known_;
};

}  // namespace

// _wrongWord is the working copy that refreshes replace, while args_ keeps what was handed over
// and later supplies "from" for the retest. It is copied out of args_ because args has been moved
// from by then. Members are initialised in the order of their declaration, so args_ has to be
// declared before _wrongWord.
WrongWordCollectPage::WrongWordCollectPage(const TrainingServices& services,
                                           WrongWordCollectPageArgs args, DelayScheduler& delays,
                                           QWidget* parent)
    : BasePageStateFit(parent),
      services_(services),
      args_(std::move(args)),
      delays_(delays),
      _wrongWord(args_.wrongWord),
      watcher_(new RouteCoverWatcher(this, *this)) {}

// The count comes from the working copy, a missing one reading as 0. For this reason
// refreshWrongWord() calls refreshAppBar() after it has replaced the set.
QString WrongWordCollectPage::setTitle() const {
    return QStringLiteral("错误字词（") + QString::number(_wrongWord.allCount.value_or(0)) +
           QStringLiteral("个）");
}

QWidget* WrongWordCollectPage::buildUI() {
    auto* body = new QWidget;
    root_ = new QVBoxLayout(body);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(0);
    // root_ must be set by now, since rebuild() returns at once without it.
    rebuild();
    return body;
}

void WrongWordCollectPage::initStateAsync() {
    watcher_->follow();
    // Read before the scheduled steps, which depend on it: the tip bar takes its text and
    // checkShowMaxDialog() its word limit from this model.
    wrongWordRetestModel_ = globalProvider().read(onlineParamProvider).wrong_word_retest;
    // A QPointer turns null when the page is deleted, so a step that comes due later does nothing.
    QPointer<WrongWordCollectPage> self(this);
    delays_.schedule(std::chrono::milliseconds(0), this, [self] {
        if (!self) {
            return;
        }
        self->isReady_ = true;
        // The tip bar opens for sets of type 1; a missing type counts as 0 and gets none.
        self->showTips_ = self->_wrongWord.type.value_or(0) == 1;
        self->rebuild();
    });
    scheduleDialogChecks(std::chrono::milliseconds(500));
}

// Called with 500 ms on entry and with 0 ms after a refresh. The checks read _wrongWord once the
// delay is over, so they judge the set as it is then and not as it was when they were scheduled.
void WrongWordCollectPage::scheduleDialogChecks(std::chrono::milliseconds delay) {
    QPointer<WrongWordCollectPage> self(this);
    delays_.schedule(delay, this, [self] {
        if (self) {
            self->checkShowMaxDialog();
            self->checkShowResetGuide();
        }
    });
}

void WrongWordCollectPage::rebuild() {
    // Before buildUI() has made the column there is nothing to lay out into. Changed state is not
    // lost, because buildUI() calls this method itself.
    if (!root_) {
        return;
    }
    // One corrected word is enough to switch from the single grid to the view split into remaining
    // and corrected words.
    const bool hasCorrectWord = _wrongWord.correctCount.value_or(0) > 0;
    clog(QStringLiteral("showTips ") + collectBool(showTips_) +
         QStringLiteral(" , hasCorrectWord ") + collectBool(hasCorrectWord));
    // The former content can hold the very button whose tap led here, such as the one that closes
    // the tip bar. It is therefore hidden at once but deleted later from the event loop; deleting
    // it directly would destroy the button while its handler is still running.
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    auto* content = new QWidget;
    content_ = content;
    root_->addWidget(content);
    // Until the page is ready the content is an empty widget. It is already in root_ and recorded
    // in content_, so the next rebuild replaces it like any other.
    if (!isReady_) {
        return;
    }
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (showTips_) {
        column->addWidget(_buildTopTips());
    }
    auto* scrolled = new QWidget;
    auto* words = new QVBoxLayout(scrolled);
    const int side = collectPx(16);
    words->setContentsMargins(side, collectPx(12), side, collectPx(16));
    words->setSpacing(collectPx(12));
    words->addWidget(hasCorrectWord ? _buildCorrectWordView() : _buildAllWordView());
    words->addWidget(_bottomTipView(), 0, Qt::AlignHCenter);
    words->addStretch(1);
    // The stretch gives the scroll view the height that the tip bar and the bottom bar leave, so
    // both stay in place while the words scroll.
    column->addWidget(new KXScrollView(scrolled), 1);
    column->addWidget(_buildBottomView());
}

QWidget* WrongWordCollectPage::_buildTopTips() {
    BoxDecoration look;
    look.color = QColor::fromRgba(kCollectTipBar);
    auto* bar = new DecoratedBox(look);
    bar->setObjectName(QStringLiteral("collectTopTips"));
    bar->setFixedHeight(collectPx(32));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(collectPx(16), 0, collectPx(8), 0);
    row->setSpacing(collectPx(4));
    row->addWidget(
        new ImageItem(QStringLiteral("assets/image/machine_exam/common_ic_toptip@2x.png"),
                      setWidth(16), setWidth(16)));
    // The configured text is used when there is one; a missing model or an empty text falls back
    // to the default.
    const QString tips = wrongWordRetestModel_ && !wrongWordRetestModel_->tips.isEmpty()
                             ? wrongWordRetestModel_->tips
                             : kCollectDefaultTips;
    row->addWidget(collectText(tips, font_config::kNormalWeight, 12, collectInk(0.75)), 1);
    QPointer<WrongWordCollectPage> self(this);
    QWidget* close = onCustomClick(
        new ImageItem(QStringLiteral("assets/image/machine_exam/common_ic_toptipclose@2x.png"),
                      setWidth(16), setWidth(16)),
        [self] {
            if (self) {
                // After the start step nothing sets this to true again, so a bar once closed stays
                // closed through later refreshes of this page.
                self->showTips_ = false;
                self->rebuild();
            }
        });
    close->setObjectName(QStringLiteral("collectTopTipsClose"));
    row->addWidget(close);
    topTips_ = bar;
    return bar;
}

QWidget* WrongWordCollectPage::_buildAllWordView() {
    // A list that cannot be read comes back empty from collectList(), so the page then shows a
    // grid without words and keeps its bars.
    const std::vector<DyeWordPin> all = collectList(&WrongWord::getAllWordList, _wrongWord);
    for (const DyeWordPin& pin : all) {
        clog(QStringLiteral("_buildAllWordView ") + pin.word.value_or(QString()) + u'-' +
             pin.pinyin.value_or(QString()) + u'-' + pin.dye.value_or(QString()));
    }
    ChartWord* grid = collectGrid(all);
    grid->setObjectName(QStringLiteral("allWordGrid"));
    return grid;
}

QWidget* WrongWordCollectPage::_buildCorrectWordView() {
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(collectPx(12));
    const int64_t remaining = _wrongWord.remainingCount.value_or(0);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(collectPx(12));
    heading->addWidget(collectHeading(QStringLiteral("剩余错字  "), remaining));
    heading->addStretch(1);
    heading->addWidget(collectLegendItem(kCollectWeak, QStringLiteral("不准")));
    heading->addWidget(collectLegendItem(kCollectWrong, QStringLiteral("错读/漏读")));
    column->addLayout(heading);
    // The count decides here, not the list: below 1 the empty view takes the place of the grid and
    // the remaining list is not read at all.
    if (remaining < 1) {
        column->addWidget(_buildEmptyView());
    } else {
        ChartWord* grid = collectGrid(collectList(&WrongWord::getRemainingWordList, _wrongWord));
        grid->setObjectName(QStringLiteral("remainingWordGrid"));
        column->addWidget(grid);
    }
    column->addSpacing(collectPx(8));
    column->addWidget(
        collectHeading(QStringLiteral("消灭错字词数  "), _wrongWord.correctCount.value_or(0)));
    ChartWord* correct = collectGrid(collectList(&WrongWord::getCorrectWordList, _wrongWord));
    correct->setObjectName(QStringLiteral("correctWordGrid"));
    column->addWidget(correct);
    return view;
}

QWidget* WrongWordCollectPage::_buildEmptyView() {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("collectEmptyView"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, collectPx(12), 0, collectPx(12));
    column->setSpacing(collectPx(8));
    column->addWidget(
        new ImageItem(QStringLiteral("assets/image/machine_exam/record/xcointask_img_notask1.png"),
                      setWidth(120), setWidth(90)),
        0, Qt::AlignHCenter);
    column->addWidget(collectText(QStringLiteral("恭喜你，错字已全部被消灭"),
                                  font_config::kNormalWeight, 14, collectInk(0.5), true));
    return view;
}

QWidget* WrongWordCollectPage::_bottomTipView() {
    return collectText(QStringLiteral("-错字练习，夯实基础-"), font_config::kNormalWeight, 12,
                       collectInk(0.3));
}

QWidget* WrongWordCollectPage::_buildBottomView() {
    BoxDecoration look;
    look.color = Qt::white;
    auto* bar = new DecoratedBox(look);
    bar->setObjectName(QStringLiteral("collectBottomBar"));
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* border = new QWidget;
    border->setFixedHeight(1);
    // A plain QWidget does not fill its background from the palette by itself; without this the
    // line would not get its colour.
    border->setAutoFillBackground(true);
    QPalette line = border->palette();
    line.setColor(QPalette::Window, QColor::fromRgba(kCollectBorder));
    border->setPalette(line);
    column->addWidget(border);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(collectPx(16), collectPx(8), collectPx(16), collectPx(8));
    row->setSpacing(collectPx(12));
    column->addLayout(row);
    QPointer<WrongWordCollectPage> self(this);
    // The former buttons go away with the former content. Clearing all three first means that
    // afterwards just the buttons of this bar are set, which _buildResetGuideView() relies on when
    // it tests resetButton_.
    retestButton_ = nullptr;
    resetButton_ = nullptr;
    finishButton_ = nullptr;
    // A missing count is taken as 1, so such a set offers the retest. An explicit 0 is what brings
    // up "重置" and "完成".
    if (_wrongWord.remainingCount.value_or(1) != 0) {
        retestButton_ = collectButton(QStringLiteral("错字重测"), true, [self] {
            if (self) {
                self->toWordTest();
            }
        });
        row->addWidget(retestButton_, 1);
        return bar;
    }
    resetButton_ = collectButton(QStringLiteral("重置"), false, [self] {
        if (self) {
            self->showResetWrongWordDialog();
        }
    });
    resetButton_->setFixedWidth(collectPx(kCollectResetWidth));
    row->addWidget(resetButton_);
    finishButton_ = collectButton(QStringLiteral("完成"), false, [] { ones().back(); });
    row->addWidget(finishButton_, 1);
    return bar;
}

QWidget* WrongWordCollectPage::_buildResetGuideView() {
    QWidget* shell = window();
    QRect button;
    if (resetButton_ && resetButton_->isVisible()) {
        // The guide covers the whole window, so the button's corner is mapped from its own
        // coordinates to those of the window.
        button = QRect(resetButton_->mapTo(shell, QPoint(0, 0)), resetButton_->size());
    } else {
        // With no visible button its place is worked out from the measures of the bottom bar: 16
        // from the left, 8 from the bottom, 44 high. At a scale of 1, a window height of 800 and
        // no safe area, the top is 800 - 8 - 44 = 748.
        const int height = collectPx(kCollectButtonHeight);
        button = QRect(collectPx(16),
                       shell->height() - qRound(bottomSafeAreaHeight()) - collectPx(8) - height,
                       collectPx(kCollectResetWidth), height);
    }
    auto* guide = new CollectResetGuide(shell->size(), button);
    guide->setObjectName(QStringLiteral("resetGuide"));
    return guide;
}

void WrongWordCollectPage::refreshWrongWord() {
    clog(QStringLiteral("refreshWrongWord start -----") + collectLogged(_wrongWord.id));
    // A set without an id cannot be looked up. Here, as on a failed read or a missing row, the
    // page stays as it is, with no rebuild and no dialog check.
    if (!_wrongWord.id) {
        return;
    }
    std::optional<WrongWord> row;
    try {
        row = WrongWordDao(services_.database).getWrongWordById(*_wrongWord.id);
    } catch (const std::exception&) {
        return;  // logged by the store; the set shown stays
    }
    if (!row) {
        return;
    }
    // Replaced before the two calls that follow, because the title and the content are both made
    // from it.
    _wrongWord = std::move(*row);
    refreshAppBar();
    rebuild();
    clog(QStringLiteral("refreshWrongWord ") + collectLogged(_wrongWord.remainingCount) + u' ' +
         collectLogged(_wrongWord.correctCount));
    // The row just read may have no words left, so the checks run again; this lets the reset guide
    // appear without entering the page anew.
    scheduleDialogChecks(std::chrono::milliseconds(0));
}

void WrongWordCollectPage::refreshResultPageWrongWord() {
    const int64_t type = _wrongWord.type.value_or(0);
    clog(QStringLiteral("点击返回 刷新机考1 普通课程2 对比音3  结果页的wrongWord ") +
         QString::number(type));
    const WrongWordResultRefreshers& refreshers = services_.refreshers;
    // Points to the chosen function without copying it. It stays null for a type outside 1 to 3.
    const std::function<QCoro::Task<void>()>* refresh = nullptr;
    switch (type) {
        case 1:
            refresh = &refreshers.machineExam;
            break;
        case 2:
            refresh = &refreshers.normalCourse;
            break;
        case 3:
            refresh = &refreshers.compareCourse;
            break;
        default:
            break;
    }
    // Two cases are kept out: no refresher for the type, and one that is an empty std::function,
    // which would throw std::bad_function_call when called.
    if (refresh && *refresh) {
        // The task is handed to services_.tasks and not kept by the page, since onBack() leaves
        // the page right after this.
        services_.tasks.start((*refresh)());
    }
}

void WrongWordCollectPage::checkShowMaxDialog() {
    clog(QStringLiteral("checkShowMaxDialog wrongWord allCount=") +
         collectLogged(_wrongWord.allCount) + QStringLiteral(", testCount=") +
         collectLogged(_wrongWord.testCount) + QStringLiteral(", resetTimes=") +
         collectLogged(_wrongWord.resetTimes));
    // The hint is for a set neither tested nor reset whose size reaches the limit: with maxWords
    // at 100, a set of 100 words qualifies and one of 99 does not. isShowedMaxDialog() stands
    // last, so the preferences are read just when the other conditions hold.
    if (!wrongWordRetestModel_ || _wrongWord.testCount.value_or(0) != 0 ||
        _wrongWord.resetTimes.value_or(0) != 0 ||
        _wrongWord.allCount.value_or(0) < wrongWordRetestModel_->maxWords || isShowedMaxDialog()) {
        return;
    }
    BaseDialogOptions options;
    options.showGradientColor = false;
    options.topHeight = 0;
    options.width = setWidth(260);
    options.positiveLabel = QStringLiteral("知道了");
    DialogOptions dialog;
    dialog.tag = QString::fromLatin1(kMaxWordsDialogTag);
    showDialogKX(
        new BaseDialogBuilder(
            collectDialogContent(QStringLiteral("由于错字过多，系统优先推荐严重错字进行错字重测")),
            DialogActionType::bottomSingleAction, setWidth(250) + CardDialogMetrics::kCardTop,
            std::move(options)),
        std::move(dialog));
    // Recorded as soon as the dialog has been requested, not when its button is tapped, so the way
    // it is closed makes no difference.
    setShowedMaxDialog();
}

bool WrongWordCollectPage::isShowedMaxDialog() const {
    const QString userId = UserUtil::user().userId;
    // The preference is one string of user ids with a comma before each, as setShowedMaxDialog()
    // writes it; skipping empty parts drops the piece before the first comma.
    const QStringList shownTo =
        services_.preferences.getString(PreferenceKeys::showedMaxWrongWordUsers)
            .split(u',', Qt::SkipEmptyParts);
    // Whole ids are compared, so user "12" is not found in ",123". An empty id counts as not
    // shown.
    return !userId.isEmpty() && shownTo.contains(userId);
}

void WrongWordCollectPage::setShowedMaxDialog() {
    SpUtil& preferences = services_.preferences;
    // Appends without looking for a duplicate, which relies on checkShowMaxDialog() having asked
    // isShowedMaxDialog() first. From an empty value, "u1" and then "u2" give ",u1,u2".
    preferences.putString(PreferenceKeys::showedMaxWrongWordUsers,
                          preferences.getString(PreferenceKeys::showedMaxWrongWordUsers) + u',' +
                              UserUtil::user().userId);
}

void WrongWordCollectPage::checkShowResetGuide() {
    clog(QStringLiteral("checkShowResetGuide ") + collectLogged(_wrongWord.remainingCount));
    // An optional without a value is unequal to 0, so a set with no count gets no guide. A real 0
    // is also the state in which the bottom bar has the reset button that the guide points at.
    if (_wrongWord.remainingCount != 0) {
        return;
    }
    SpUtil& preferences = services_.preferences;
    // One flag that is not tied to a user id, unlike the list behind isShowedMaxDialog().
    const bool hasShowed = preferences.getBool(PreferenceKeys::showedWrongWordResetDialog);
    clog(QStringLiteral("checkShowResetGuide hasShowed ") + collectBool(hasShowed));
    if (hasShowed) {
        return;
    }
    DialogOptions dialog;
    dialog.tag = QString::fromLatin1(kResetGuideTag);
    dialog.alignment = Qt::AlignBottom | Qt::AlignHCenter;
    dialog.clickMaskDismiss = true;
    dialog.useAnimation = false;
    // The guide is built at the moment it is shown, so the button is measured in the current
    // layout and not in an earlier one.
    showDialogKX(_buildResetGuideView(), std::move(dialog));
    preferences.putBool(PreferenceKeys::showedWrongWordResetDialog, true);
}

void WrongWordCollectPage::toWordTest() {
    // Asked first, so without the permission no retest page is opened and this page stays as it
    // is.
    if (!PermissionUtils::initAudioRecorderPermission()) {
        return;
    }
    // The retest covers the remaining words. Paragraphs and reference text are both made from this
    // one list, so they hold the same words in the same order of input.
    const DyeWordPinList remaining =
        collectShared(collectList(&WrongWord::getRemainingWordList, _wrongWord));
    WrongWordRetestPageArgs retest;
    retest.wrongWord = _wrongWord;
    retest.from = args_.from;
    retest.paragraphs = AiPaperUtils::dyeWordPinConvertToParagraphs(remaining);
    retest.refText = StringUtils::processSubtitleByDwpList(remaining);
    retest.textType = 1;
    ones().to(WrongWordRetestPageBuilder::pageOf(std::move(retest),
                                                 QStringLiteral("WrongWordRetestPage")));
}

void WrongWordCollectPage::showResetWrongWordDialog() {
    BaseDialogOptions options;
    options.showGradientColor = false;
    options.topHeight = 0;
    options.width = setWidth(260);
    options.negativeLabel = QStringLiteral("取消");
    options.negativeLabelColor = collectInk(0.5);
    options.positiveLabel = QStringLiteral("确认重置");
    QPointer<WrongWordCollectPage> self(this);
    // Confirming leaves the closing to resetWrongWord(), which dismisses the dialog by its tag
    // after the write. The dialog can outlast the page, hence the guarded pointer.
    options.onConfirm = [self] {
        if (self) {
            self->resetWrongWord();
        }
    };
    DialogOptions dialog;
    dialog.tag = QString::fromLatin1(kResetConfirmTag);
    showDialogKX(
        new BaseDialogBuilder(collectDialogContent(QStringLiteral("会恢复为所有字词未消灭的状态")),
                              DialogActionType::bottomDualAction,
                              setWidth(250) + CardDialogMetrics::kCardTop, std::move(options)),
        std::move(dialog));
}

void WrongWordCollectPage::resetWrongWord() {
    clog(QStringLiteral("resetWrongWord start -----"));
    // The changes go into a copy, so a write that throws leaves the set on the page untouched.
    WrongWord reset = _wrongWord;
    reset.correctCount = 0;
    reset.currentCorrectCount = 0;
    reset.testCount = 0;
    reset.hasShowedClearTip = 0;
    // Count and list text have to change together: the heading and the bottom bar go by the count,
    // the grid by the list. A set of 12 words with 9 corrected goes back to 12 remaining and 0
    // corrected.
    reset.remainingCount = reset.allCount;
    reset.remainingWordListStr = reset.allWordListStr;
    reset.correctWordListStr = QString();
    reset.remainingWordLastListStr = QString();
    // testCount is 0 again, so this counter is what still tells a reset set from a new one and
    // keeps checkShowMaxDialog() from treating it as new.
    reset.resetTimes = reset.resetTimes.value_or(0) + 1;
    reset.updateTime = QDateTime::currentMSecsSinceEpoch();
    int64_t updated = 0;
    try {
        updated = WrongWordDao(services_.database).updateWrongWord(reset);
    } catch (const std::exception&) {
        return;  // logged by the store; the confirmation stays open
    }
    clog(QStringLiteral("resetWrongWord update ") + collectLogged(reset.id) + QStringLiteral(" ,") +
         QString::number(updated));
    // When nothing was updated the copy is dropped and the page keeps the set it had.
    if (updated > 0) {
        _wrongWord = std::move(reset);
    }
    // Reached with or without an updated row. The refresh that follows reads the set back, so the
    // page ends up showing what the database holds.
    dismissDialog(QString::fromLatin1(kResetConfirmTag));
    refreshWrongWord();
}

void WrongWordCollectPage::onBack() {
    clog(QStringLiteral("onBack"));
    // Has to run before the page is left, as it picks the refresher by the type in _wrongWord.
    refreshResultPageWrongWord();
    ones().back();
}

void WrongWordCollectPage::didPushNext() {
    const QStringList stack = watcher_->routeNames();
    clog(QStringLiteral("routeHistoryObserver 从 错字重测收录页 跳转到了新页面 , ") +
         stack.join(QStringLiteral(", ")));
    // The empty test comes first because last() needs an element. With no names, or a top route
    // without one, needRefresh_ keeps its former value.
    if (stack.isEmpty() || stack.last().isEmpty()) {
        return;
    }
    // Settled when another page covers this one: a reload is due on return if some route name on
    // the stack contains kPageName. A longer name that includes it matches too.
    needRefresh_ = std::any_of(stack.begin(), stack.end(), [](const QString& name) {
        return name.contains(QLatin1String(kPageName));
    });
    clog(QStringLiteral("routeHistoryObserver need refresh data ") + collectBool(needRefresh_));
}

void WrongWordCollectPage::didPopNext() {
    clog(QStringLiteral("routeHistoryObserver 从其他页面返回 错字重测收录页 ") +
         collectBool(needRefresh_));
    if (!needRefresh_) {
        return;
    }
    // Cleared before the refresh, so one covering page leads to at most one reload; the next
    // didPushNext() decides afresh.
    needRefresh_ = false;
    refreshWrongWord();
}
