#pragma once

class AppContext;

// The mock exam: its flow, results and records, and its desktop pages.
void registerMockExamPages(AppContext& context);
