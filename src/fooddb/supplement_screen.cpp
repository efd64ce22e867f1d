#include "fooddb/supplement_screen.h"

#include <array>
#include <cctype>
#include <string>

#include "console/menus.h"
#include "fooddb/food_entry_form.h"
#include "fooddb/supplement_list.h"

namespace fl {
namespace {

struct OperationItem {
  const char* text;
  SupplementOperation operation;
};
constexpr std::array<OperationItem, 4> kOperations = {{
    {"APPEND", SupplementOperation::Append},
    {"INSERT", SupplementOperation::Insert},
    {"CHANGE", SupplementOperation::Change},
    {"DELETE", SupplementOperation::Delete},
}};

constexpr int kMessageRow = 24;  // below the frames: a failed write is told here

CategoryRange Supplementary(const CategoryBounds& bounds) {
  return {bounds.Begin(kSupplementaryCategory), bounds.End(kSupplementaryCategory)};
}

void DrawOperations(Console& con, int position) {
  for (int item = 1; item <= int(kOperations.size()); ++item) {
    con.PlaceCursor(9 + item, 2);
    if (item == position)
      con.WriteHighlighted(kOperations[size_t(item - 1)].text);
    else
      con.WriteText(kOperations[size_t(item - 1)].text);
  }
}

void ShowMessage(Console& con, std::string text) {
  text.resize(79, ' ');
  con.WriteAt(kMessageRow, 1, text);
}

// One line naming the file that could not be written, and what became of the change.
void ShowWriteFailure(Console& con, const RewriteOutcome& outcome) {
  std::string text = outcome.message;
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  ShowMessage(con,
              text + (outcome.madeAnyway ? "; MENDED AT THE NEXT START." : "; NOTHING CHANGED."));
}

SupplementStep PickFood(SupplementContext& ctx);
SupplementStep EnterFood(SupplementContext& ctx);
SupplementStep RewriteFoods(SupplementContext& ctx);

SupplementStep PickFood(SupplementContext& ctx) {
  if (IoStatus usable = CheckUserFoodFile(ctx.folder); !usable) {
    ShowWriteFailure(ctx.con, {false, usable.message});
    return {OperationMenu};
  }
  DrawFrame(ctx.con, 12, 44, 2, 23);
  ctx.foods = FoodFile::Open(ctx.folder, ctx.bounds);
  const CategoryRange category = Supplementary(ctx.bounds);
  // The foods as this list shows them: a change is refused if another copy alters them meanwhile.
  std::optional<std::string> shown = ctx.foods->ReadRun(category.first, category.end);
  if (!shown) throw MissingFile{kFoodFileName, FileTrouble::Unreadable};
  ctx.bounds.userFoodsSeen = UserFoodsFingerprint(*shown);
  if (ctx.operation == SupplementOperation::Append) {
    ShowSupplementaryFoods(ctx.con, *ctx.foods, category);
    ctx.chosen = category.first;  // plays no part in an APPEND
    return {EnterFood};
  }
  std::optional<long> chosen = PickSupplementaryFood(ctx.con, *ctx.foods, category);
  if (!chosen) return {SupplementScreen};
  ctx.chosen = *chosen;
  return {ctx.operation == SupplementOperation::Delete ? RewriteFoods : EnterFood};
}

SupplementStep EnterFood(SupplementContext& ctx) {
  if (ctx.operation == SupplementOperation::Change) {
    // A food that cannot be read is never shown as zeros and stored back.
    std::optional<FoodRecord> food = ctx.foods->Read(ctx.chosen);
    if (!food) throw MissingFile{kFoodFileName, FileTrouble::Unreadable};
    ctx.edit = *food;
  }
  if (!FoodEntryForm(ctx.con, ctx.operation, ctx.edit)) return {SupplementScreen};
  return {RewriteFoods};
}

// The list and the form stay on screen under the operation menu.
SupplementStep RewriteFoods(SupplementContext& ctx) {
  ctx.foods.reset();
  ShowMessage(ctx.con, "");
  RewriteOutcome outcome = RewriteSupplementary(ctx.folder, ctx.bounds, ctx.operation, ctx.chosen,
                                                ctx.edit, ctx.beforeWriteStep);
  if (!outcome.ok) ShowWriteFailure(ctx.con, outcome);
  // After another copy's change the list shows the foods as they now stand.
  if (outcome.ok || outcome.madeAnyway || outcome.stale) {
    ClearSupplementaryList(ctx.con);
    FoodFile foods = FoodFile::Open(ctx.folder, ctx.bounds);
    ShowSupplementaryFoods(ctx.con, foods, Supplementary(ctx.bounds));
  }
  return {OperationMenu};
}

}  // namespace

SupplementStep SupplementScreen(SupplementContext& ctx) {
  ctx.foods.reset();
  ctx.con.Normal();
  ctx.con.ClearScreen();
  ctx.con.WriteAt(1, 25, "SUPPLEMENT FOOD DATA MANAGEMENT");
  return {OperationMenu};
}

SupplementStep OperationMenu(SupplementContext& ctx) {
  ctx.foods.reset();  // every way back here closes the files
  Console& con = ctx.con;
  DrawFrame(con, 1, 8, 9, 14);
  int position = 1;
  MenuResult result = kMenuMoved;
  for (;;) {
    DrawOperations(con, position);
    if (result == kMenuChosen) break;
    result = MenuSelect(con, position);
    if (result == kMenuLeft) return {nullptr};
    if (position < 1) position = int(kOperations.size());
    if (position > int(kOperations.size())) position = 1;
  }
  ctx.operation = kOperations[size_t(position - 1)].operation;
  if (ctx.operation != SupplementOperation::Append &&
      ctx.bounds.Count(kSupplementaryCategory) == 0) {
    con.WriteAt(10, 20, "NO DATA IN FILE");
    return {OperationMenu};
  }
  return {PickFood};
}

void RunSupplementScreen(SupplementContext& ctx) {
  RunSteps(ctx, SupplementStep{SupplementScreen});
}

}  // namespace fl
