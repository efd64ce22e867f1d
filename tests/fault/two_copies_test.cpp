// Two copies of the program's writers, in two real processes, changing the user's foods, the same
// dieter and the same menu file at the same moments, round after round. Each copy acts as its
// screens do (bounds from start-up, a list shown before a change) and notes every change it
// made and every change it was told was not made. Afterwards the files hold exactly the changes
// made: no food lost, duplicated or hidden behind the end, every saved day in the log, the menu
// one of those saved. After each of its rounds a copy checks, under the lock, that the files are
// whole and no staged file is left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "diet/dieter_files.h"
#include "fooddb/food_file.h"
#include "fooddb/supplement_rewrite.h"
#include "meals/menu_file.h"
#include "storage/atomic_file.h"
#include "storage/folder_lock.h"
#include "support/food_fixture.h"
#include "support/temp_folder.h"

namespace fl {
namespace {

constexpr int kRounds = 40;
constexpr char kMenu[] = "SHARED.MNU";
constexpr char kDieter[] = "JOHN";

// ---- the child: one copy of the program ------------------------------------------------------

struct Copy {
  std::string name;  // "A" or "B"
  std::filesystem::path folder;
  CategoryBounds bounds;         // as the shell holds them for the whole run
  std::vector<std::string> own;  // own foods the files hold, as far as this copy knows
  int send = -1, wait = -1;      // the meeting point with the other copy

  // Both copies leave here together: every view is taken before either writes.
  void Meet() const {
    char byte = 0;
    if (::write(send, &byte, 1) != 1) std::abort();
    while (::read(wait, &byte, 1) < 0 && errno == EINTR) {
    }
  }
};

std::string Trim(std::string text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

void Note(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// How a writer's outcome is noted: "made", or "not" and why.
std::string Said(bool made, const std::string& message) {
  return made ? "made" : "not " + message;
}

// The list as the supplement screen shows it before a change: the record holding `food`.
std::optional<long> ShowAndFind(Copy& c, const std::string& food) {
  FoodFile foods = FoodFile::Open(c.folder, c.bounds);
  const long s = c.bounds.Begin(kSupplementaryCategory), e = c.bounds.End(kSupplementaryCategory);
  c.bounds.userFoodsSeen = UserFoodsFingerprint(*foods.ReadRun(s, e));
  for (long r = s; r < e; ++r)
    if (Trim(DescriptionText(*foods.Read(r))) == food) return r;
  return std::nullopt;
}

// One change of the user's foods; `target` is the own food it picks (none for APPEND, and when
// the copy has no food to pick it only meets the other copy).
void ChangeFoods(Copy& c, SupplementOperation op, const std::string& target,
                 const std::string& description) {
  static const char* kNames[] = {"APPEND", "INSERT", "CHANGE", "DELETE"};
  std::optional<long> chosen = ShowAndFind(c, target);
  if (op == SupplementOperation::Append) chosen = c.bounds.Begin(kSupplementaryCategory);
  c.Meet();
  if (!chosen || (op != SupplementOperation::Append && target.empty())) return;
  RewriteOutcome out =
      RewriteSupplementary(c.folder, c.bounds, op, *chosen, test::MakeFixtureFood(description, 1));
  Note("FOOD " + std::string(kNames[int(op)]) + " " + target + " " + description + " " +
       Said(out.ok, out.stale ? "stale" : out.message));
  if (!out.ok) return;
  if (op != SupplementOperation::Append) std::erase(c.own, target);
  if (op != SupplementOperation::Delete) c.own.push_back(description);
}

// An update of the shared dieter as the update screen makes it: opened, one day added, saved.
void UpdateDieter(Copy& c, int calories) {
  const DieterFiles files = DieterFilesFor(c.folder, kDieter);
  OpenedDieter opened = OpenDieter(files, kPlanFields);
  c.Meet();
  if (opened.status != OpenedDieter::Ok) {
    Note("DIET " + std::to_string(calories) + " not " + opened.message);
    return;
  }
  DietPlanRecord plan = opened.plan;
  plan.entryCount += 1;
  plan.totalCalories += float(calories);
  const LogEntryRecord day{1, 2, 89, 3236, 2652, int16_t(calories), 0, 180};
  IoStatus st = SaveDieter(files, plan, EntryCountOf(plan), day, opened.seen);
  Note("DIET " + std::to_string(calories) + " " + Said(st.ok, st.message));
}

void SaveMenu(Copy& c, int round) {
  MealMenu menu;
  menu.count = 1;
  menu.dateText = c.name + "-" + std::to_string(round);
  menu.items[1] = MealItem{1, 1, "", 0};
  c.Meet();
  IoStatus st = WriteMenuFile(c.folder / kMenu, menu);
  Note("MENU " + menu.dateText + " " + Said(st.ok, st.message));
}

// Under the lock: no staged file is left and every file opens.
void CheckWhole(const Copy& c) {
  FolderLock lock(c.folder);
  if (!lock) return;
  for (const auto& entry : std::filesystem::directory_iterator(c.folder))
    if (entry.path().extension() == ".tmp") Note("CHECK left " + entry.path().filename().string());
  CategoryBounds now = LoadCategoryBounds(c.folder);
  FoodFile::Open(c.folder, now);
  std::string menu;
  ReadWholeFile(c.folder / kMenu, menu);
  if (!menu.empty() && !ParseMenuFile(menu, 100)) Note("CHECK menu damaged");
}

std::string Front(const std::vector<std::string>& foods) {
  return foods.empty() ? "" : foods.front();
}

void RunCopy(Copy& c) {
  for (int round = 1; round <= kRounds; ++round) {
    const std::string mine = c.name + std::to_string(round);
    ChangeFoods(c, SupplementOperation::Append, "", mine);
    ChangeFoods(c, SupplementOperation::Change, Front(c.own), Front(c.own) + "C");
    if (round % 2 == 0)
      ChangeFoods(c, SupplementOperation::Delete, c.own.size() > 1 ? Front(c.own) : "", "");
    if (round % 3 == 0)
      ChangeFoods(c, SupplementOperation::Insert, c.own.empty() ? "" : c.own.back(), mine + "I");
    UpdateDieter(c, (c.name == "A" ? 1000 : 2000) + round);
    SaveMenu(c, round);
    CheckWhole(c);
  }
}

TEST(TwoCopiesChild, Run) {
  const char* name = std::getenv("FL_TWO_COPY_NAME");
  if (name == nullptr) return;  // an ordinary run of the suite
  Copy c{name, std::getenv("FL_TWO_COPY_DIR"), {}, {}};
  c.send = std::atoi(std::getenv("FL_TWO_COPY_SEND"));
  c.wait = std::atoi(std::getenv("FL_TWO_COPY_WAIT"));
  c.bounds = LoadCategoryBounds(c.folder);
  RunCopy(c);
}

// ---- the parent -------------------------------------------------------------------------------

pid_t StartCopy(const std::string& name, const std::filesystem::path& folder, int send, int wait,
                const std::filesystem::path& out) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  pid_t pid = ::fork();
  if (pid != 0) return pid;
  ::setenv("FL_TWO_COPY_NAME", name.c_str(), 1);
  ::setenv("FL_TWO_COPY_DIR", folder.c_str(), 1);
  ::setenv("FL_TWO_COPY_SEND", std::to_string(send).c_str(), 1);
  ::setenv("FL_TWO_COPY_WAIT", std::to_string(wait).c_str(), 1);
  int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) ::_exit(126);
  ::dup2(fd, 1);
  ::alarm(60);  // survives exec: a copy that hangs ends with SIGALRM
  ::execl(self.c_str(), self.c_str(), "--gtest_filter=TwoCopiesChild.Run", nullptr);
  ::_exit(127);
}

std::vector<std::string> Lines(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  return lines;
}

bool Made(const std::string& line) {
  return line.size() >= 5 && line.compare(line.size() - 5, 5, " made") == 0;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The user's foods the files hold, in record order.
std::vector<std::string> FoodsOnDisk(const std::filesystem::path& folder) {
  CategoryBounds b = LoadCategoryBounds(folder);
  FoodFile foods = FoodFile::Open(folder, b);
  std::vector<std::string> names;
  for (long r = b.Begin(kSupplementaryCategory); r < b.End(kSupplementaryCategory); ++r)
    names.push_back(Trim(DescriptionText(*foods.Read(r))));
  return names;
}

TEST(TwoCopies, EveryChangeIsInTheFilesOrItsCopySaidItWasNotMade) {
  test::TempFolder work, side;
  const std::filesystem::path folder = work.path();
  test::WriteStandardFoodFixture(folder);
  const DietPlanRecord man{"M", 35,   70,   "M", 2447527, {1, 1, 89}, 180, 2447617, {4, 1, 89},
                           165, 3236, 2652, 1,   0,       180,        0,   0,       0};
  ASSERT_TRUE(SaveDieter(DieterFilesFor(folder, kDieter), man, 1, FirstLogEntry(man), {}));

  int toA[2], toB[2];  // each copy tells the other it has come to the meeting point
  ASSERT_EQ(::pipe(toA), 0);
  ASSERT_EQ(::pipe(toB), 0);
  pid_t a = StartCopy("A", folder, toB[1], toA[0], side / "A");
  pid_t b = StartCopy("B", folder, toA[1], toB[0], side / "B");
  for (int fd : {toA[0], toA[1], toB[0], toB[1]}) ::close(fd);
  for (pid_t pid : {a, b}) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy failed: " << status;
  }
  const std::string journal = side.Read("A") + side.Read("B");
  EXPECT_TRUE(Lines(journal, "CHECK").empty()) << journal;

  // The user's foods: replay each copy's made changes on its own foods.
  std::multiset<std::string> expected;
  std::map<std::string, long> tally;
  for (const std::string& line : Lines(journal, "FOOD")) {
    std::vector<std::string> w = Words(line);
    const std::string& op = w[1];
    ++tally[op + (Made(line) ? " made" : " not made")];
    if (line.find(" stale") != std::string::npos) ++tally["stale"];
    if (line.find("in use") != std::string::npos) ++tally["in use"];
    if (!Made(line)) continue;
    if (op == "APPEND") expected.insert(w[2]);
    if (op == "INSERT") expected.insert(w[3]);
    if (op == "CHANGE" || op == "DELETE") {
      auto at = expected.find(w[2]);
      ASSERT_NE(at, expected.end()) << line << " of a food no change made";
      expected.erase(at);
    }
    if (op == "CHANGE") expected.insert(w[3]);
  }
  const std::vector<std::string> onDisk = FoodsOnDisk(folder);
  EXPECT_EQ(std::multiset<std::string>(onDisk.begin(), onDisk.end()), expected);

  // The dieter: one log record per day saved, and the plan counting them all.
  std::multiset<int> days;
  for (const std::string& line : Lines(journal, "DIET")) {
    ++tally[Made(line) ? "DIET made" : "DIET not made"];
    if (Made(line)) days.insert(std::stoi(Words(line)[1]));
  }
  OpenedDieter dieter = OpenDieter(DieterFilesFor(folder, kDieter), kPlanFields);
  ASSERT_EQ(dieter.status, OpenedDieter::Ok) << dieter.message;
  ASSERT_EQ(EntryCountOf(dieter.plan), long(days.size()) + 1);
  std::multiset<int> logged;
  float total = 0;
  for (long n = 2; n <= EntryCountOf(dieter.plan); ++n) {
    LogEntryRecord r;
    ASSERT_TRUE(ReadLogEntry(DieterFilesFor(folder, kDieter), n, r));
    logged.insert(r.caloriesEaten);
    total += float(r.caloriesEaten);
  }
  EXPECT_EQ(logged, days);
  EXPECT_EQ(dieter.plan.totalCalories, total);

  // The menu: the one saved last of those saved.
  std::set<std::string> saved;
  for (const std::string& line : Lines(journal, "MENU")) {
    ++tally[Made(line) ? "MENU made" : "MENU not made"];
    if (Made(line)) saved.insert(Words(line)[1]);
  }
  std::optional<MenuFileContent> menu = ParseMenuFile(work.Read(kMenu), 100);
  ASSERT_TRUE(menu);
  EXPECT_TRUE(saved.count(menu->dateText)) << menu->dateText;

  std::string figures = "two copies, " + std::to_string(kRounds) + " rounds each:";
  for (const auto& [what, n] : tally) figures += " " + what + " " + std::to_string(n) + ";";
  std::printf("%s\n", figures.c_str());
  RecordProperty("figures", figures);
}

}  // namespace
}  // namespace fl
