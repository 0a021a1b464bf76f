#pragma once

#include <memory>

struct MockExamServices;

// Registers the pages the record lists lead to and are led to from: the mock exam home an
// empty list opens, and the record page a training result opens.
void registerMachineExamRecordPages(std::shared_ptr<const MockExamServices> services);
