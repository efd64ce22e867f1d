/*
 * Drives the "/" find line. It writes the prompt, reads words through LineEntry preloaded with the
 * last search, parses them, reads every food's bytes from the open FoodFile, ranks them with
 * FindFoods and reports the result on row 24. BrowseState carries findRowInUse, so ClearFindRow
 * blanks the row only when something is on it, and findWords and findShown, so a repeated search
 * steps through the matches.
 */
#include "fooddb/food_find_line.h"

#include <string>

#include "console/entry_fields.h"
#include "fooddb/food_record.h"
#include "fooddb/food_search.h"
#include "fooddb/food_index.h"

namespace fl {
namespace {

constexpr char kFindPrompt[] = "FIND:";
constexpr int kFieldColumn = 7;
constexpr int kFieldWidth = 30;
// The count starts two columns after the field ends: 7 + 30 + 2 = 39.
constexpr int kCountColumn = kFieldColumn + kFieldWidth + 2;

// Row 24 holds only this message (blanks to column 80, without a line end).
void WriteFindRow(Console& con, std::string_view text) {
  // Text beyond 80 characters is cut, and the rest is padded, so the row overwrites whatever it
  // held before.
  std::string row(text.substr(0, 80));
  row.resize(80, ' ');
  con.Normal();
  con.WriteAt(kFindRow, 1, row);
}

}  // namespace

void ClearFindRow(BrowseContext& ctx) {
  if (!ctx.state.findRowInUse) return;
  WriteFindRow(ctx.con, "");
  ctx.state.findRowInUse = false;
}

std::optional<FoundFood> FindLine(BrowseContext& ctx) {
  Console& con = ctx.con;
  BrowseState& state = ctx.state;
  WriteFindRow(con, kFindPrompt);
  state.findRowInUse = true;
  std::optional<std::string> typed =
      LineEntry(con, kFindRow, kFieldColumn, kFieldWidth, state.findWords);
  if (!typed) {
    ClearFindRow(ctx);
    return std::nullopt;
  }
  FoodQuery query = FoodQuery::Parse(*typed);
  if (!query.ok()) {
    // The error stays on the row and findRowInUse stays true, so the next key blanks it.
    WriteFindRow(con, query.error());
    return std::nullopt;
  }
  // The descriptions are read from the food file the screens hold open, up to the database's end.
  const std::optional<std::string> foodFile =
      ctx.foods.ReadRun(1, ctx.bounds.End(kSupplementaryCategory));
  if (!foodFile) throw MissingFile{kFoodFileName, FileTrouble::Unreadable};
  std::vector<FoodMatch> found = FindFoods(query, *foodFile, ctx.bounds);
  if (found.empty()) {
    WriteFindRow(con, "NO FOOD MATCHES: " + query.words());
    return std::nullopt;
  }
  // With the same words, the shown match steps on and wraps. For example, with 3 matches, after
  // match 3 (index 2), (2 + 1) % 3 gives index 0. New words start at the best match. The modulo
  // also keeps the index in range if the match count has shrunk.
  const bool again = query.words() == state.findWords;
  state.findShown = again ? (state.findShown + 1) % found.size() : 0;
  state.findWords = query.words();
  std::string line = std::string(kFindPrompt) + " " + state.findWords;
  // Padding to 38 characters puts the count at column 39, since the row is written from column 1.
  line.resize(size_t(kCountColumn - 1), ' ');
  line += std::to_string(state.findShown + 1) + " OF " + std::to_string(found.size());
  WriteFindRow(con, line);
  return FoundFood{found[state.findShown].record, found[state.findShown].category};
}

}  // namespace fl
