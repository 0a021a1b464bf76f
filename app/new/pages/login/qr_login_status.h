#pragma once

// What the code box of the QR panel shows.
enum class QrLoginStatus { normal, scanned, expired, failed, fetchFailed };
