#pragma once

// How far a desktop section's online load got.
enum class DesktopLoadStatus { loading, success, error };
