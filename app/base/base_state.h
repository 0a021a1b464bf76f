#pragma once

#include "base/page_state_base.h"

class QVBoxLayout;

// The plainest page state: the subclass's buildContent filling the page, and leaving the page
// always allowed. The phone form also sets a transparent status bar with dark icons at start-up;
// a desktop window has no system status bar, so there is nothing to set here.
class BaseState : public PageStateBase {
    Q_OBJECT
public:
    explicit BaseState(QWidget* parent = nullptr);

    // Asked before the page is left by a back action: always yes.
    bool onWillPop() const { return true; }
    // buildContent's view; none before the page is built.
    QWidget* content() const { return content_; }

protected:
    virtual QWidget* buildContent() = 0;

private:
    QWidget* buildUI() final { return buildContent(); }
    void buildFrame(QWidget* content) final;
    void layoutFrame() final {}

    QWidget* content_ = nullptr;
};
