#pragma once

#include <QEvent>
#include <QVBoxLayout>

#include "lib_easy_refresh/qv_base_refresh_load_page.h"
#include "new/base/base_page.h"

// A BasePage whose content is the paged list of controller C; the end of the list reads
// "-到底了-".
template <class C, class T>
class BaseRefreshLoadPage : public BasePage, public QvBaseRefreshLoadPage<C, T> {
public:
    using BasePage::BasePage;

protected:
    QWidget* onBuild() override { return this->onGetBuild(); }
    QString onNoMoreText() const override { return QStringLiteral("-到底了-"); }
};

// A plain view holding the paged list of controller C, for lists inside other pages.
template <class C, class T>
class BaseRefreshLoadLess : public QWidget, public QvBaseRefreshLoadPage<C, T> {
public:
    explicit BaseRefreshLoadLess(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    bool event(QEvent* event) override {
        // Built before the first show, when the view is complete.
        if (event->type() == QEvent::Polish && !list_) {
            list_ = this->onGetBuild();
            auto* layout = new QVBoxLayout(this);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(list_);
        }
        return QWidget::event(event);
    }

private:
    QWidget* list_ = nullptr;
};
