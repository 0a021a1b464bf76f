#pragma once

// Asks a shown common-sentence home to reload its lists, on the application's event bus.
struct EventSentence800Refresh {};
