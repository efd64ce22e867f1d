// The page arithmetic of the food lists, on the record numbers alone.
#include "fooddb/food_paging.h"

#include <gtest/gtest.h>

namespace fl {
namespace {

// A page after r0 as the records it shows.
struct Shown {
  long first, last;
  bool operator==(const Shown&) const = default;
};
Shown PageAfter(CategoryRange c, long r0) {
  return {r0 + 1, r0 + PageRowCount(c, r0)};
}

std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << s.first << ".." << s.last;
}

// 45 foods in records 101 to 145.
constexpr CategoryRange k45{101, 146};

TEST(FoodPaging, FortyFiveFoodsWorkedExample) {
  struct Case {
    const char* step;
    long r0;
    Shown want;
  };
  const Case cases[] = {
      {"first page", FirstPage(k45), {101, 120}},
      {"PgDn from 101..120", PageDown(k45, 120), {121, 140}},
      {"PgDn from 121..140", PageDown(k45, 140), {141, 145}},
      {"PgDn from 141..145 wraps to Home", PageDown(k45, 145), {101, 120}},
      {"PgUp from 101..120 (r0 = 80) wraps to End", PageUp(k45, 120, 20), {141, 145}},
      {"End", LastPage(k45), {141, 145}},
      {"5", MiddlePage(k45), {121, 140}},
      {"letter at 107", 106, {107, 126}},
      {"PgUp from 107..126 (r0 = 86) wraps to End", PageUp(k45, 126, 20), {141, 145}},
      {"PgDn from 107..126", PageDown(k45, 126), {127, 145}},
      {"PgUp from 141..145", PageUp(k45, 145, 5), {121, 140}},
      {"PgUp from 127..145", PageUp(k45, 145, 19), {107, 126}},
  };
  for (const Case& c : cases) EXPECT_EQ(PageAfter(k45, c.r0), c.want) << c.step;
  EXPECT_EQ(LastPage(k45), 140);
  EXPECT_EQ(MiddlePage(k45), 120);
  EXPECT_EQ(PageRowCount(k45, 140), 5);
}

TEST(FoodPaging, TwentyAndTwentyOneFoods) {
  constexpr CategoryRange k20{1, 21}, k21{1, 22};
  // 20 foods: one page, which PgDn (to Home) and PgUp (to End) both show again.
  EXPECT_EQ(PageAfter(k20, PageDown(k20, 20)), (Shown{1, 20}));
  EXPECT_EQ(PageAfter(k20, PageUp(k20, 20, 20)), (Shown{1, 20}));
  EXPECT_EQ(PageAfter(k20, LastPage(k20)), (Shown{1, 20}));
  // 21 foods: End shows the one food of the second page, "5" the first page.
  EXPECT_EQ(PageAfter(k21, LastPage(k21)), (Shown{21, 21}));
  EXPECT_EQ(PageAfter(k21, MiddlePage(k21)), (Shown{1, 20}));
  EXPECT_EQ(PageAfter(k21, PageDown(k21, 20)), (Shown{21, 21}));
  EXPECT_EQ(PageAfter(k21, PageUp(k21, 21, 1)), (Shown{1, 20}));
}

TEST(FoodPaging, MiddlePageIsTheMiddleRunOfTwenty) {
  struct Case {
    long foods, middleFirst;
  };
  // Runs 0..k - 1 of 20; the middle is run INT(k - 1 / 2), counted from the first food.
  const Case cases[] = {{1, 1},   {40, 1},  {41, 21}, {60, 21},
                        {61, 21}, {80, 21}, {81, 41}, {7703, 3841}};
  for (const Case& c : cases) {
    CategoryRange range{1, 1 + c.foods};
    EXPECT_EQ(MiddlePage(range) + 1, c.middleFirst) << c.foods << " foods";
  }
}

TEST(FoodPaging, EmptyCategoryHasNoRows) {
  constexpr CategoryRange empty{50, 50};
  EXPECT_EQ(PageRowCount(empty, FirstPage(empty)), 0);
  EXPECT_EQ(LastPage(empty), 49);
  EXPECT_EQ(MiddlePage(empty), 49);
}

}  // namespace
}  // namespace fl
