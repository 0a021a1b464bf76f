#include "widget/dialog/frequent_word_tip_dialog.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "lib_base/widgets/text_view.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "widget/text/custom_text.h"

namespace {

constexpr qreal kFrequentTipWidth = 213;
constexpr qreal kFrequentTipHeight = 290;
// A drag this far to the side turns the page.
constexpr int kFrequentTipSwipe = 30;

struct FrequentTipPage {
    const char* picture;
    const char16_t* firstLine;
    const char16_t* accented;
    const char16_t* rest;
    const char16_t* title;
};

constexpr FrequentTipPage kFrequentTipPages[] = {
    {"assets/image/windows/noti_pic_1@2x.png", u"在测试过程中发音错误的字词", u"自动归类",
     u"常错字词", u"进行机考或训练可消灭错字"},
    {"assets/image/windows/noti_pic_2@2x.png", u"在收藏字词里的字词", u"通过点击查看",
     u"然后手动取消收藏", u"收藏的字词需要手动取消"},
};
constexpr int kFrequentTipPageCount = 2;

QWidget* frequentTipCard(const FrequentTipPage& page) {
    using SizeExtension::setWidth;
    auto* card = new QWidget;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidth(8));
    column->addWidget(
        new ImageItem(QString::fromLatin1(page.picture), setWidth(160), setWidth(100)), 0,
        Qt::AlignHCenter);
    const QColor ink = QColor::fromRgba(KXTheme::kBaseTextColor);
    CustomText::Options centred;
    centred.alignment = Qt::AlignHCenter;
    centred.color = ink;
    column->addWidget(
        new CustomText(QString::fromUtf16(page.firstLine), font_config::normal13(), centred));
    TextSpan line;
    line.style = CustomText::styleOf(font_config::normal13(), ink);
    TextStyle accent = line.style;
    accent.color = QColor::fromRgba(KXTheme::kAccentColor);
    line.children = {{QString::fromUtf16(page.accented), accent, {}, {}},
                     {QString::fromUtf16(page.rest), line.style, {}, {}}};
    TextViewOptions lineLook;
    lineLook.alignment = Qt::AlignHCenter;
    column->addWidget(new TextView(std::move(line), lineLook));
    column->addStretch();
    return card;
}

}  // namespace

bool FrequentWordTipShowedUsers::contains(const QString& userId) const {
    const QStringList seen = store_.getString(PreferenceKeys::frequentWordTipShowedUsers)
                                 .split(u',', Qt::SkipEmptyParts);
    return seen.contains(userId);
}

bool FrequentWordTipShowedUsers::claim(const QString& userId) {
    if (userId.isEmpty() || contains(userId)) {
        return false;
    }
    store_.putString(PreferenceKeys::frequentWordTipShowedUsers,
                     store_.getString(PreferenceKeys::frequentWordTipShowedUsers) + userId + u',');
    return true;
}

FrequentWordTipContent::FrequentWordTipContent(QWidget* parent)
    : QWidget(parent),
      pages_(new TabController(kFrequentTipPageCount, this)),
      stack_(new QStackedWidget) {
    using SizeExtension::setWidth;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidth(10));
    for (const FrequentTipPage& page : kFrequentTipPages) {
        stack_->addWidget(frequentTipCard(page));
    }
    column->addWidget(stack_, 1);
    auto* dots = new QHBoxLayout;
    dots->setSpacing(setWidth(6));
    dots->addStretch();
    for (int i = 0; i < kFrequentTipPageCount; ++i) {
        auto* dot = new DecoratedBox;
        dot->setFixedSize(static_cast<int>(setWidth(6)), static_cast<int>(setWidth(6)));
        dots->addWidget(onCustomClick(dot, [this, i] { showPage(i); }));
        dots_.append(dot);
    }
    dots->addStretch();
    column->addLayout(dots);
    column->addWidget(
        desktopDialogConfirmButton(QStringLiteral("知道了"), [] { dismissDialog(); }));
    connect(pages_, &TabController::indexChanged, this, [this](int index) {
        stack_->setCurrentIndex(index);
        for (int i = 0; i < dots_.size(); ++i) {
            BoxDecoration look;
            look.color = QColor::fromRgba(i == index ? KXTheme::kAccentColor : 0xFFD8DEE0);
            look.borderRadius = BorderRadius::circular(setWidth(3));
            static_cast<DecoratedBox*>(dots_.at(i))->setDecoration(look);
        }
        emit pageChanged(index);
    });
    emit pages_->indexChanged(0);
}

int FrequentWordTipContent::page() const {
    return pages_->index();
}

void FrequentWordTipContent::showPage(int page) {
    pages_->setIndex(page);
}

QString FrequentWordTipContent::titleOf(int page) {
    return QString::fromUtf16(
        kFrequentTipPages[std::clamp(page, 0, kFrequentTipPageCount - 1)].title);
}

void FrequentWordTipContent::mousePressEvent(QMouseEvent* event) {
    pressX_ = qRound(event->position().x());
}

void FrequentWordTipContent::mouseReleaseEvent(QMouseEvent* event) {
    const int moved = qRound(event->position().x()) - pressX_;
    if (moved <= -kFrequentTipSwipe) {
        showPage(page() + 1);
    } else if (moved >= kFrequentTipSwipe) {
        showPage(page() - 1);
    }
}

void showFrequentWordTipDialog(std::function<void()> onDismiss) {
    auto* content = new FrequentWordTipContent;
    BaseDialogDesktopOptions options;
    options.title = FrequentWordTipContent::titleOf(0);
    options.width = SizeExtension::setWidth(kFrequentTipWidth);
    options.height = SizeExtension::setWidth(kFrequentTipHeight);
    options.backgroundColor = Qt::white;
    options.titleTopPadding = 20;
    auto* frame = new BaseDialogDesktopBuilder(content, std::move(options));
    QObject::connect(content, &FrequentWordTipContent::pageChanged, frame, [frame](int page) {
        if (TextView* title = frame->titleView()) {
            TextSpan span = title->span();
            span.text = FrequentWordTipContent::titleOf(page);
            title->setSpan(std::move(span));
        }
    });
    DialogOptions dialog;
    dialog.onDismiss = [onDismiss = std::move(onDismiss)] {
        clog(QStringLiteral("showFrequentWordTipDialog onDismiss"));
        if (onDismiss) {
            onDismiss();
        }
    };
    showDialogKX(frame, std::move(dialog));
}
