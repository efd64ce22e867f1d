/*
 * Formats dates as MM-DD-YYYY; SystemDateText converts the clock to local time for DateText.
 */
#include "meals/system_date.h"

#include <cstdio>

namespace fl {

std::string DateText(const std::tm& local) {
  char text[32];
  // tm_mon counts from 0 and tm_year from 1900.
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday,
                local.tm_year + 1900);
  return text;
}

std::string SystemDateText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DateText(local);
}

}  // namespace fl
