#pragma once

// Which secret the login form takes: the account password or an SMS code.
enum class LoginType { password, captcha };
