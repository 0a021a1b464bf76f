#pragma once

#include "new/enums/login_entry_type.h"

class DelayScheduler;
class TaskSet;

// After a login the QR-code flow asked for (`entryType` qrcode; nothing otherwise): 400 ms
// later, the chapter practice page and then the H5 address that waited for the login, each
// opened once and forgotten. Runs whether or not the login pages still exist.
void scheduleQrFollowUp(TaskSet& tasks, LoginEntryType entryType, DelayScheduler& delays);
