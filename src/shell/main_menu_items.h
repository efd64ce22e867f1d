#pragma once
// The main menu's items and the screen each leads to.
#include <array>

#include "shell/app.h"

namespace fl {

struct MainMenuItem {
  const char* text;  // as on screen; EXIT is padded so its highlight bar is as wide as the longest
  Next next;
};

inline constexpr int kMainMenuItemCount = 4;
extern const std::array<MainMenuItem, kMainMenuItemCount> kMainMenuItems;

}  // namespace fl
