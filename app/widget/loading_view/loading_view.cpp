/*
 * Lays out a loading view from the screen size, which is read once at construction.
 */
#include "widget/loading_view/loading_view.h"

#include <QVBoxLayout>

#include "config/size_config.h"
#include "widget/desktop/desktop_load_state_view.h"

LoadingView::LoadingView(DelayScheduler* scheduler, QWidget* parent) : QWidget(parent) {
    SizeConfig& screen = SizeConfig::instance();
    auto* layout = new QVBoxLayout(this);
    // On a screen 1000 high this leaves 300 above a box 500 high.
    layout->setContentsMargins(0, qRound(screen.screenHeight() * 0.3), 0, 0);
    auto* box = new QWidget;
    box->setFixedSize(qRound(screen.screenWidth()), qRound(screen.screenHeight() / 2));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    // animation_ goes in by address for the column to fill.
    boxLayout->addWidget(
        desktopLoadingColumn(QStringLiteral("加载中..."), true, scheduler, &animation_), 0,
        Qt::AlignTop | Qt::AlignHCenter);
    layout->addWidget(box, 0, Qt::AlignTop);
}
