#pragma once

#include <functional>

#include <QString>
#include <QStringList>
#include <QWidget>

class ReboundPicker;

// The regions the dialog offers: the short names of the provinces.
QStringList regionSelectRegions();

// The region selection dialog: the regions on a rebound picker under the title "选择所在地区",
// closed by its confirm button with the region last shown in the middle as the result.
class DialogRegionSelect : public QWidget {
    Q_OBJECT
public:
    explicit DialogRegionSelect(QStringList regions = regionSelectRegions(),
                                QWidget* parent = nullptr);

    // The region in the middle of the wheel; empty until the picker reports one.
    const QString& chosenRegion() const { return chosen_; }
    // None when there is no region to pick.
    ReboundPicker* picker() const { return picker_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString chosen_;
    ReboundPicker* picker_ = nullptr;
};
