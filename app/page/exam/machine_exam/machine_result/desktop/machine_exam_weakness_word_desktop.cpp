/*
 * Shows a teaching video with a strip of tab buttons over the bottom of the panel, one button per
 * sound name. Nothing is built until a timer queued by the first show event has fired and the
 * panel has a size and at least one name. From then on a tap goes through selectTab() to
 * refresh(), which replaces the player only if the video address changed but makes a new strip
 * each time. A plain resize just moves the existing layers.
 */
#include "page/exam/machine_exam/machine_result/desktop/machine_exam_weakness_word_desktop.h"

#include <utility>

#include <QDebug>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "page/exam/machine_exam/weakness_word/machine_exam_weakness_word_practice.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"
#include "widget/text/machine_result_text.h"
#include "widget/video_player/desktop_video_players.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;
namespace mrt = machine_result_text;

namespace {

constexpr qreal kWeakSoundStripHeight = 95;
constexpr qreal kWeakSoundStripTop = 30;
constexpr qreal kWeakSoundTabHeight = 23;
constexpr qreal kWeakSoundTabPadding = 6;

}  // namespace

MachineExamWeaknessWordDesktop::MachineExamWeaknessWordDesktop(SpUtil& preferences,
                                                               QStringList names,
                                                               MediaEnvironment environment,
                                                               QWidget* parent)
    : QWidget(parent),
      preferences_(preferences),
      names_(std::move(names)),
      environment_(std::move(environment)) {}

QString MachineExamWeaknessWordDesktop::videoUrlOf(const QString& name) {
    // The practice page names the same videos; a name that is no plain file name gets none.
    return MachineExamWeaknessWordPractice::videoPathOf(name);
}

// An index outside the names is ignored and the selection stays. Choosing the current tab again
// rebuilds the strip but keeps the player, because its address is unchanged.
void MachineExamWeaknessWordDesktop::selectTab(int index) {
    if (index < 0 || index >= names_.size()) {
        return;
    }
    selected_ = index;
    refresh();
}

// The stored pointers turn null when a button is destroyed, so dead entries are skipped and the
// result can be shorter than the names.
QList<QWidget*> MachineExamWeaknessWordDesktop::tabButtons() const {
    QList<QWidget*> buttons;
    for (const QPointer<QWidget>& button : tabButtons_) {
        if (button) {
            buttons << button.data();
        }
    }
    return buttons;
}

void MachineExamWeaknessWordDesktop::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (ready_ || readyQueued_) {
        return;
    }
    // The panel stays empty until its first frame is out.
    readyQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        ready_ = true;
        refresh();
    });
}

void MachineExamWeaknessWordDesktop::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // With a strip in place a resize only needs new geometry. Otherwise refresh() decides: it
    // builds the panel that was ready but had no size until now, or clears it when a side has
    // shrunk to zero.
    if (strip_ && width() > 0 && height() > 0) {
        placeLayers();
    } else {
        refresh();
    }
}

// Brings the panel in line with the selection and may be called at any time: while a precondition
// is missing it clears the panel, and a later call builds it afresh.
void MachineExamWeaknessWordDesktop::refresh() {
    if (!ready_ || width() == 0 || height() == 0 || names_.isEmpty()) {
        clearPanel();
        return;
    }
    qDebug().noquote() << QStringLiteral("build called for tab index: ") << selected_;
    const QString url = videoUrlOf(names_.value(selected_));
    // Keeping the player for an unchanged address lets a video carry on when just the strip is
    // rebuilt. An empty address leaves no player, and the strip still appears.
    if (!player_ || playerUrl_ != url) {
        if (player_) {
            player_->hide();
            // Deletion waits for the event loop, so the old player is hidden at once to keep it
            // from showing beside the new one.
            player_->deleteLater();
        }
        player_ = url.isEmpty()
                      ? nullptr
                      : new WeaknessWordVideoDesktopPlayer(preferences_, url, this, environment_);
        playerUrl_ = url;
        if (player_) {
            player_->show();
        }
    }
    // A tap on a tab button is what rebuilds the strip, so the old one goes later.
    if (strip_) {
        strip_->hide();
        strip_->deleteLater();
    }
    strip_ = buildTabStrip();
    strip_->show();
    placeLayers();
}

// Can be called repeatedly, as each pointer is tested and then reset. The selected index is kept,
// so the same sound comes back when the panel is built again.
void MachineExamWeaknessWordDesktop::clearPanel() {
    if (player_) {
        player_->hide();
        player_->deleteLater();
        player_ = nullptr;
    }
    playerUrl_.clear();
    if (strip_) {
        strip_->hide();
        strip_->deleteLater();
        strip_ = nullptr;
    }
    tabButtons_.clear();
}

QWidget* MachineExamWeaknessWordDesktop::buildTabStrip() {
    BoxDecoration look;
    look.borderRadius = BorderRadius::circular(setWidth(12));
    // A shade under the white labels keeps them readable on a light picture.
    look.gradient = LinearGradient{{0, 0}, {0, 1}, {QColor(0, 0, 0, 0), QColor(0, 0, 0, 110)}};
    auto* strip = new DecoratedBox(look, this);
    strip->setObjectName(QStringLiteral("weakSoundTabStrip"));
    auto* column = new QVBoxLayout(strip);
    column->setContentsMargins(0, setWidthPx(kWeakSoundStripTop), 0, 0);
    column->setSpacing(0);

    auto* row = new QWidget;
    row->setAttribute(Qt::WA_TranslucentBackground);
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    tabButtons_.clear();
    // The stretches at both ends keep the buttons centred while they fit the strip.
    buttons->addStretch(1);
    for (int index = 0; index < names_.size(); ++index) {
        QWidget* button = buildTabButton(index);
        tabButtons_ << button;
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    // Many sounds scroll sideways instead of squeezing the buttons.
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the row grow to the viewport's width, without which the stretches would have no room to
    // share. A row whose minimum width is larger keeps it and scrolls.
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setFixedHeight(setWidthPx(kWeakSoundTabHeight));
    scroll->setWidget(row);
    column->addWidget(scroll);
    column->addStretch(1);
    return strip;
}

QWidget* MachineExamWeaknessWordDesktop::buildTabButton(int index) {
    const bool selected = index == selected_;
    const QColor accent = QColor::fromRgba(KXTheme::kAccentColor);
    BoxDecoration look;
    if (selected) {
        look.borderColor = accent;
        look.borderWidth = 1.5;
    }
    // Half the button's height as radius gives fully round ends.
    look.borderRadius = BorderRadius::circular(setWidth(kWeakSoundTabHeight) / 2);
    auto* box = new DecoratedBox(look);
    box->setFixedHeight(setWidthPx(kWeakSoundTabHeight));
    auto* row = new QHBoxLayout(box);
    const int padding = setWidthPx(kWeakSoundTabPadding);
    row->setContentsMargins(padding, 0, padding, 0);
    row->addWidget(mrt::text(names_.at(index), 13, selected ? accent : QColor(Qt::white),
                             {.weight = selected ? 500 : 400}),
                   0, Qt::AlignCenter);
    QPointer<MachineExamWeaknessWordDesktop> self(this);
    QWidget* target = ActionX::onClick(box, [self, index] {
        if (self) {
            self->selectTab(index);
        }
    });
    target->setObjectName(QStringLiteral("weakSoundTab"));
    return target;
}

void MachineExamWeaknessWordDesktop::placeLayers() {
    if (player_) {
        // The video keeps its own box whatever room the panel is given.
        player_->setGeometry(0, 0, setWidthPx(kVideoWidth), setWidthPx(kVideoHeight));
    }
    if (strip_) {
        const int stripHeight = setWidthPx(kWeakSoundStripHeight);
        // Measured from the panel's bottom, not the video's. At scale 1 a panel 465 high puts the
        // strip at 370, and its top margin of 30 starts the buttons at 400.
        strip_->setGeometry(0, height() - stripHeight, width(), stripHeight);
        // A newly made player is stacked above its older siblings, so the strip has to be raised
        // after each placement or the video could cover the tabs.
        strip_->raise();
    }
}
