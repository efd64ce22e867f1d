#pragma once
// Runs the diet manager on a key script in a fresh folder, with the whole-run state the shell
// would hand it, so a test can look at the screen and the dieter's files afterwards.
#include <string>
#include <string_view>
#include <vector>

#include "diet/diet_manager.h"
#include "diet/dieter_files.h"
#include "support/screen_match.h"
#include "support/scripted_keys.h"
#include "support/temp_folder.h"

namespace fl::test {

// Key scripts for the usual answers.
inline constexpr char kRegisterMan[] =  // the man of 35: 180 → 165 pounds, 01/01/89 → 04/01/89
    "{Enter}JOHN{Enter}M{Enter}35{Enter}70{Enter}M{Enter}010189{Enter}180{Enter}"
    "040189{Enter}165{Enter}Y{Enter}";
// One update from the menu with UPDATE highlighted: no weight, the given calories, accepted.
inline std::string UpdateDay(std::string_view calories, std::string_view weight = "") {
  return "{Enter}JOHN{Enter}" + std::string(weight) + "{Enter}" + std::string(calories) +
         "{Enter}Y{Enter}";
}

struct DietRun {
  TempFolder folder;
  ScriptedConsole console;
  DietState state;
  int menuPosition = 1;
  float offeredCalories = 0;

  // Runs the diet manager from its menu with the script; true when the manager ended (Esc at the
  // menu) before the script ran out.
  bool Run(std::string_view script) {
    console.keys.Add(script);
    DietContext ctx{console.con, folder.path(), menuPosition, state, offeredCalories};
    return !RunUntilScriptEnds([&] { RunDietManager(ctx); });
  }
  const Screen& screen() const { return console.con.screen(); }
  std::string File(const std::string& name) const { return folder.Read(name); }
};

// A dieter's plan and log records as the program writes them.
inline void WriteDieter(const TempFolder& folder, const std::string& name,
                        const DietPlanRecord& plan, const std::vector<LogEntryRecord>& records) {
  folder.Write(name, PlanLine(plan));
  std::string log;
  for (const LogEntryRecord& r : records) {
    auto bytes = EncodeLogEntry(r);
    log.append(bytes.begin(), bytes.end());
  }
  folder.Write(name + ".LOG", log);
}

// The man of 35 as registered.
inline DietPlanRecord RegisteredMan() {
  return {"M", 35,   70,   "M", 2447527, {1, 1, 89}, 180, 2447617, {4, 1, 89},
          165, 3236, 2652, 1,   0,       180,        0,   0,       0};
}
inline constexpr LogEntryRecord kManFirstRecord{1, 1, 89, 3236, 2652, 0, 180, 180};

// The bytes of a file as text, for comparing record files.
inline std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(char(b));
  return s;
}

}  // namespace fl::test
