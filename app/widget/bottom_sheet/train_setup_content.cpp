/*
 * Reaches the word count, switches and bottom bar through the sections that hold them at the time
 * of the call; a section's rebuild deletes its child, so fetch these pointers again instead of
 * keeping them.
 */
#include "widget/bottom_sheet/train_setup_content.h"

#include "widget/bottom_sheet/train_setup_bottom_bar.h"
#include "widget/bottom_sheet/train_switch_box.h"
#include "widget/bottom_sheet/train_word_count_area.h"

TrainWordCountArea* TrainSetupContent::wordCountArea() const {
    return countArea_ ? qobject_cast<TrainWordCountArea*>(countArea_->child()) : nullptr;
}

TrainSwitchBox* TrainSetupContent::switchBox() const {
    return switches_ ? qobject_cast<TrainSwitchBox*>(switches_->child()) : nullptr;
}

TrainSetupBottomBar* TrainSetupContent::bottomBar() const {
    return qobject_cast<TrainSetupBottomBar*>(bottom_->child());
}
