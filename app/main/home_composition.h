#pragma once

// The frequent words and the home dashboard: their page and the stores the other libraries update.
void registerHomePages();
