// The child the fault tests run under the shim: the diet manager on a key script in a folder, as
// the shell would start it. Prints every notice the user was shown (row 22 while row 23 asks
// "PRESS ENTER TO CONTINUE."), one per line as "NOTICE: text", then the 25 rows of the last screen.
//   fault_diet_child FOLDER KEY-SCRIPT [MENU-POSITION]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "diet/diet_manager.h"
#include "support/fault_injection.h"
#include "support/scripted_keys.h"

namespace {

std::string Trimmed(const std::string& row) {
  size_t first = row.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return row.substr(first, row.find_last_not_of(' ') - first + 1);
}

// The script's keys, noting each notice the screen shows while it waits for one.
class NoticeWatcher : public fl::KeySource {
 public:
  explicit NoticeWatcher(const char* script) : keys_(script) {}
  fl::KeyCode WaitKey(const fl::Screen& shown) override {
    // The same notice waits for several keys until Enter comes: noted once.
    bool waiting = shown.RowText(23).find("PRESS ENTER TO CONTINUE.") != std::string::npos;
    if (!waiting) last_.clear();
    if (waiting && Trimmed(shown.RowText(22)) != last_) {
      last_ = Trimmed(shown.RowText(22));
      notices.push_back(last_);
    }
    return keys_.WaitKey(shown);
  }
  std::vector<std::string> notices;

 private:
  fl::test::ScriptedKeys keys_;
  std::string last_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FOLDER KEY-SCRIPT [MENU-POSITION]\n", argv[0]);
    return 2;
  }
  NoticeWatcher keys(argv[2]);
  fl::Console con(keys);
  fl::DietState state;
  int menuPosition = argc > 3 ? std::atoi(argv[3]) : 1;
  fl::DietContext ctx{con, argv[1], menuPosition, state, 0};
  fl::test::RunUntilScriptEnds([&] { fl::RunDietManager(ctx); });
  for (const std::string& notice : keys.notices) std::printf("NOTICE: %s\n", notice.c_str());
  fl::test::PrintScreen(con.screen());
  return 0;
}
