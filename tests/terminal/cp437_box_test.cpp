#include <gtest/gtest.h>

#include <cstdint>

#include "console/cp437.h"

namespace fl {
namespace {

// The frame characters the screens draw, as the terminal must receive them.
TEST(Cp437BoxTest, FrameCharactersAreTheDoubleLineBoxDrawing) {
  struct Row {
    uint8_t code;
    char32_t unicode;
  };
  for (const Row& row : {
           Row{186, U'║'},
           Row{187, U'╗'},
           Row{188, U'╝'},
           Row{200, U'╚'},
           Row{201, U'╔'},
           Row{202, U'╩'},
           Row{203, U'╦'},
           Row{205, U'═'},
           Row{206, U'╬'},
       }) {
    EXPECT_EQ(Cp437ToUnicode(row.code), row.unicode) << int(row.code);
  }
}

}  // namespace
}  // namespace fl
