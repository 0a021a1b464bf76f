/*
 * Gives access to the three mock-exam stores through functions kept in the application context,
 * with one shared check that turns an empty function into an exception.
 */
#include "new/model/machine_exam_stores.h"

#include <stdexcept>
#include <string>

#include "framework/app_context.h"

namespace {

// The message text is put together only on failure, for example "The chapter practice was not
// handed in".
template <class Store>
Store& handedIn(const std::function<Store&()>& store, const char* what) {
    if (!store) {
        throw std::logic_error(std::string(what) + " was not handed in");
    }
    return store();
}

}  // namespace

MachineExamStores& machineExamStores() {
    return AppContext::current("The mock-exam stores").state<MachineExamStores>();
}

MachineExamStore& machineExamStore() {
    return handedIn(machineExamStores().exam, "The mock-exam entry");
}

ChapterPracticeStore& chapterPracticeStore() {
    return handedIn(machineExamStores().chapterPractice, "The chapter practice");
}

MachineExamRecordStore& machineExamRecordStore() {
    return handedIn(machineExamStores().records, "The mock-exam record store");
}
