#pragma once

struct CoursesServices;

// Registers the builders of the tongue-twister catalogue and of its test records page.
void registerRklChapterAndRecordPages(const CoursesServices& services);
