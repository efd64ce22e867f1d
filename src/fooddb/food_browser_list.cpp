#include "fooddb/food_browser_list.h"

#include <array>
#include <string>

#include "console/list_select.h"
#include "console/menus.h"
#include "fooddb/nutrient_table.h"

namespace fl {
namespace {

constexpr int kFirstListRow = 3;  // screen row of page row 1
constexpr int kLastListRow = kFirstListRow + kPageRows - 1;
constexpr int kDescriptionColumn = 43;
constexpr int kFenceColumn = 74;
constexpr int kValueColumn = 75;
constexpr int kTitleRow = 1;
constexpr int kTitleColumn = 46;
constexpr int kListFind = '/' + 1;  // ListSelect's code for "/"

// The keys that show another page: where it starts (its r0), and whether the list area is
// blanked first. Home, End and "5" give pages aligned on the category's first food; PgUp and
// PgDn move from the page on screen.
struct PageKey {
  int code;
  bool blankFirst;
  long (*start)(CategoryRange, const FoodPage&);
};
constexpr std::array<PageKey, 5> kPageKeys = {{
    {kListPgDn, false, [](CategoryRange c, const FoodPage& p) { return PageDown(c, p.lastShown); }},
    {kListPgUp, false,
     [](CategoryRange c, const FoodPage& p) { return PageUp(c, p.lastShown, p.count); }},
    // The user's category cannot empty itself while it is browsed, so Home needs no new test.
    {kListHome, false, [](CategoryRange c, const FoodPage&) { return FirstPage(c); }},
    {kListEnd, true, [](CategoryRange c, const FoodPage&) { return LastPage(c); }},
    {kListFive, true, [](CategoryRange c, const FoodPage&) { return MiddlePage(c); }},
}};

// Left and Right step the nutrient, wrapping round the 16.
int StepNutrient(int nutrient, int step) {
  int next = nutrient + step;
  if (next < 1) return kNutrientRows;
  if (next > kNutrientRows) return 1;
  return next;
}

}  // namespace

FoodList::FoodList(BrowseContext& ctx, int category)
    : ctx_(ctx),
      category_(category),
      range_{ctx.bounds.Begin(category), ctx.bounds.End(category)} {}

std::optional<FoodChoice> FoodList::Run(long record) {
  if (range_.Holds(record))
    ShowFood(record);
  else
    ShowFirstPage();
  for (;;) {
    switch (Serve(ListSelect(ctx_.con, highlight_))) {
      case Outcome::kChosen:
        return Chosen();
      case Outcome::kLeave:
      case Outcome::kFoundElsewhere:
        return std::nullopt;
      case Outcome::kStay:
        break;
    }
  }
}

void FoodList::ShowFirstPage() {
  ShowPage(FillFoodPage(ctx_.foods, range_, FirstPage(range_)));
}

// The page of the run of 20 counted from the category's first food that holds the record, as
// Home, End and "5" align them.
void FoodList::ShowFood(long record) {
  const long r0 = range_.first - 1 + kPageRows * ((record - range_.first) / kPageRows);
  const FoodPage page = FillFoodPage(ctx_.foods, range_, r0);
  ShowPage(page, int(record - page.FirstShown()) + 1);
}

// "/": a food of this category is shown on its page; one of another category ends the list.
FoodList::Outcome FoodList::Find() {
  std::optional<FoundFood> found = FindLine(ctx_);
  if (!found) return Outcome::kStay;
  if (found->category != category_) {
    foundElsewhere_ = found;
    return Outcome::kFoundElsewhere;
  }
  ShowFood(found->record);
  return Outcome::kStay;
}

FoodChoice FoodList::Chosen() const {
  return {page_.RecordOfRow(highlight_), page_.Row(highlight_)};
}

FoodList::Outcome FoodList::Serve(int listKey) {
  ClearFindRow(ctx_);
  if (listKey == kListFind) return Find();
  if (listKey == kListEnter) return page_.count > 0 ? Outcome::kChosen : Outcome::kStay;
  if (listKey == kListEsc) return Outcome::kLeave;
  for (const PageKey& key : kPageKeys) {
    if (listKey != key.code) continue;
    if (key.blankFirst) BlankListArea();
    ShowPage(FillFoodPage(ctx_.foods, range_, key.start(range_, page_)));
    return Outcome::kStay;
  }
  if (listKey >= kListLetterA && listKey <= kListLetterZ) {
    JumpToLetter(listKey - kListLetterA + 1);
    return Outcome::kStay;
  }
  if (listKey == kListMoved) WrapHighlight();
  if (listKey == kListLeft) ctx_.state.shownNutrient = StepNutrient(ctx_.state.shownNutrient, -1);
  if (listKey == kListRight) ctx_.state.shownNutrient = StepNutrient(ctx_.state.shownNutrient, +1);
  ShowRows();  // every other key shows the rows again and changes nothing
  return Outcome::kStay;
}

// Categories 1..21 start the page where FL.HDR's letter index says (read afresh at each jump);
// a value outside the category starts it at the category's first food (FillFoodPage). The
// user's category has no index and is searched page by page.
void FoodList::JumpToLetter(int letter) {
  if (category_ == kSupplementaryCategory) {
    ShowPage(SearchLetterPage(ctx_.foods, range_, page_, letter));
    return;
  }
  FoodIndexRecord index = ReadFoodIndexRecord(ctx_.folder, category_ + 1);
  ShowPage(FillFoodPage(ctx_.foods, range_, long(index[size_t(letter)]) - 1));
}

void FoodList::WrapHighlight() {
  if (highlight_ < 1) highlight_ = page_.count;
  if (highlight_ > page_.count) highlight_ = 1;
}

void FoodList::ShowPage(const FoodPage& page, int highlight) {
  page_ = page;
  if (page_.count < kPageRows) BlankListArea();
  highlight_ = highlight;
  if (ctx_.con.legendShown == 0) ShowListLegend(ctx_.con);
  DrawValueFence();
  ShowRows();
}

void FoodList::ShowRows() {
  Console& con = ctx_.con;
  const int nutrient = ctx_.state.shownNutrient;
  con.Normal();
  con.WriteAt(kTitleRow, kTitleColumn, NutrientTable()[size_t(nutrient)].labelPer100g);
  const bool newNutrient = nutrient != nutrientDrawn_;
  for (int i = 1; i <= page_.count; ++i) {
    const int row = kFirstListRow + i - 1;
    if (i == highlight_) con.Highlight();
    con.WriteAt(row, kDescriptionColumn, DescriptionText(page_.Row(i)));
    if (newNutrient) con.WriteAt(row, kValueColumn, std::string(kValueFieldWidth, ' '));
    con.PlaceCursor(row, kValueColumn);
    con.screen().WriteUnfitted(ValueFieldText(page_.Row(i), nutrient));
    if (i == highlight_) con.Normal();
  }
  nutrientDrawn_ = nutrient;
}

void FoodList::BlankListArea() {
  Console& con = ctx_.con;
  con.Normal();
  for (int row = kFirstListRow; row <= kLastListRow; ++row) {
    con.WriteAt(row, kDescriptionColumn, std::string(kDescriptionLength, ' '));
    con.WriteAt(row, kValueColumn, std::string(kValueFieldWidth, ' '));
  }
}

void FoodList::DrawValueFence() {
  Console& con = ctx_.con;
  con.Normal();
  DrawDivider(con, kFenceColumn, kFirstListRow - 1, kLastListRow + 1);
}

}  // namespace fl
