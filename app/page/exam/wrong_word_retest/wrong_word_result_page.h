#pragma once

#include <optional>

#include <QPointer>
#include <QWidget>

#include "base/base_page_state_fit.h"
#include "entity/train_params_entity.h"
#include "new/base/page_builders/wrong_word_pages_builder.h"

struct TrainingServices;

// The outcome of a retest of a wrong-word set: how many words remain and how many the test
// corrected, both groups coloured by their marks, and the finish and retest buttons. Opened by a
// test, it records the corrected words as practised and, when the remote switches ask, uploads
// the set; opened straight from a result page it does neither. Once a set has been retested
// often enough with few words left it says so, once per set.
class WrongWordResultPage : public BasePageStateFit {
    Q_OBJECT
public:
    static constexpr const char* kNoMoreTestDialogTag = "wrong_word_no_more_test_dialog";

    WrongWordResultPage(const TrainingServices& services, WrongWordResultPageArgs args,
                        QWidget* parent = nullptr);

    const WrongWordResultPageArgs& args() const { return args_; }
    // The views of the build, for tests; none for a button the set does not offer.
    QWidget* finishButton() const { return finishButton_; }
    QWidget* retestButton() const { return retestButton_; }

    // Whether the upload of the set after a test is due: the switches are there and on for the
    // upload, and the set was retested more often than they allow without one.
    static bool uploadDue(const std::optional<WrongWordRetestModel>& switches,
                          const WrongWord& wrongWord);

    void _retestAction();
    void _finishAction();

protected:
    QWidget* buildUI() override;
    void initStateAsync() override;
    qreal actionRightMargin() const override;
    bool isFullScreenBody() const override { return true; }
    bool isWhiteLeading() const override { return true; }
    QColor backgroundColor() const override { return QColor::fromRgba(0xFFF6F9FB); }
    qreal bottomSafeAreaHeight() const override { return 0; }

private:
    QWidget* _buildBgImg();
    QWidget* myTitleWidget();
    QWidget* _buildBottomBtn();
    void _showNoMoreTestDialog();

    const TrainingServices& services_;
    WrongWordResultPageArgs args_;
    std::optional<WrongWordRetestModel> switches_;
    QPointer<QWidget> finishButton_;
    QPointer<QWidget> retestButton_;
};
