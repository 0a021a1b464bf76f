#pragma once

// The normal exam's reading, chapters and topics, and the desktop practice pages.
void registerNormalExamPages();
