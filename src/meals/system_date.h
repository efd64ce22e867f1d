#pragma once
// Today's date as the program shows it and menu files store it: "MM-DD-YYYY".
#include <ctime>
#include <string>

namespace fl {

// The date of a broken-down local time as "MM-DD-YYYY".
std::string DateText(const std::tm& local);

// The system date now, from the real clock.
std::string SystemDateText();

}  // namespace fl
