#pragma once

#include <memory>

#include "new/base/base_refresh_load_page.h"
#include "new/pages/mine/record/record_content_logic.h"

// The screen of "/mine/recordContent": the attempts of one supervised-study task detail, each
// row with its grade badge, grade and score, the comment tag (a red dot while unread) and the
// time; a click on a row opens its result. The page registers its logic while it exists, under
// the tag "null".
class RecordContentPage : public BaseRefreshLoadPage<RecordContentLogic, DetailRecordsData> {
    Q_OBJECT
public:
    static inline const QString kLogicTag = QStringLiteral("null");

    explicit RecordContentPage(const ShellServices& services, QWidget* parent = nullptr);
    ~RecordContentPage() override;

protected:
    QString onTag() const override { return kLogicTag; }
    QWidget* onItem(int index, const DetailRecordsData& item) override;

private:
    std::shared_ptr<RecordContentLogic> registered_;
};
