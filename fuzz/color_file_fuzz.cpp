// The colour file reader (FLCOLOR.DAT): whatever it holds, the background is a colour 0 to 15.
#include <cstdlib>

#include "console/console.h"
#include "fuzz_support.h"
#include "shell/startup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fl::fuzz::PutFile("FLCOLOR.DAT", fl::fuzz::AsText(data, size));
  int color = fl::ReadBackgroundColor(fl::fuzz::FuzzFolder());
  if (color < 0 || color > 15) std::abort();
  fl::fuzz::ListedKeys keys({});
  fl::Console con(keys, color);
  con.ClearScreen();
  return 0;
}
