#pragma once

#include <memory>

class AppContext;
struct NormalExamServices;

// The normal exam's services over the context's own; they live as long as the returned pointer.
std::shared_ptr<const NormalExamServices> composeNormalExamServices(AppContext& context);

// The normal exam's reading, chapters and topics, and the desktop practice pages.
void registerNormalExamPages(AppContext& context);
