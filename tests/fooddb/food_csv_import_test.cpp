// Bringing the user's own foods in from CSV: the entry form's conversion and limits, every bad
// row reported with its line and nothing written, and export -> import giving the same records.
#include "fooddb/food_csv_import.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "fooddb/food_entry_form.h"
#include "fooddb/food_table.h"
#include "support/food_fixture.h"
#include "textformat/data_table.h"
#include "support/temp_folder.h"

namespace fl {

// Lets gtest print a problem as "line: reason" in failure messages; it must sit in namespace fl so
// argument-dependent lookup finds it.
void PrintTo(const ImportProblem& p, std::ostream* os) {
  *os << p.line << ": " << p.reason;
}

namespace {

// Ends in CRLF and names all 18 columns with the serving in ounces, so each good row needs exactly
// 18 fields.
constexpr char kHeaderOz[] =
    "description,serving_oz,calories_kcal,protein_g,carbohydrates_g,fat_g,fiber_g,"
    "cholesterol_mg,sodium_mg,potassium_mg,vitamin_a_iu,vitamin_c_mg,thiamine_mg,riboflavin_mg,"
    "niacin_mg,calcium_mg,iron_mg,phosphorus_mg\r\n";
// 17 values after the description: a serving and its 16 nutrients.
constexpr char kGoodValues[] = "1,110,2.5,0,0,0,0,0,0,0,0,.3,0,0,0,0,0";

// The label of the form's worked example: 1 ounce, 110 kcal, 2.5 g protein, 0.3 mg thiamine.
TEST(FoodCsvImport, ConvertsAsTheEntryFormDoes) {
  // The conversion multiplies by 3.5 to reach per-100-g figures: 110 kcal becomes 385, 2.5 g
  // protein becomes 8.75 g kept as 87 tenths, and 0.3 mg thiamine becomes 1.05 mg kept as 105
  // hundredths.
  const ImportedFoods got = ParseFoodsCsv(std::string(kHeaderOz) + "CRACKERS," + kGoodValues, 10);
  ASSERT_TRUE(got.ok()) << got.problems[0].reason;
  ASSERT_EQ(got.foods.size(), 1u);
  // The description comes back padded with blanks to the field's fixed width.
  EXPECT_EQ(DescriptionText(got.foods[0]), "CRACKERS                       ");
  EXPECT_EQ(got.foods[0].calories, 385);
  EXPECT_EQ(got.foods[0].protein, 87);
  EXPECT_EQ(got.foods[0].thiamine, 105);
}

// Columns may come in any order and any letter case, and a header may carry surrounding blanks. It
// may also have extra record and category columns, which the checks here do not read. Empty cells
// read as zero.
TEST(FoodCsvImport, ColumnsInAnyOrderAndCaseGramsAndEmptyValues) {
  const ImportedFoods got = ParseFoodsCsv(
      "Phosphorus_mg,IRON_MG,calcium_mg,niacin_mg,riboflavin_mg,thiamine_mg,vitamin_c_mg,"
      "vitamin_a_iu,potassium_mg,sodium_mg,cholesterol_mg,fiber_g,fat_g,carbohydrates_g,"
      "protein_g,calories_kcal, serving_g ,description,record,category\n"
      "16,1.5,,,,,,,,,,,,,,100,100,\"OATS, ROLLED\",7,BEEF\n",
      10);
  ASSERT_TRUE(got.ok()) << got.problems[0].reason;
  // The quoted comma stays in the description, and padding follows it.
  EXPECT_EQ(DescriptionText(got.foods[0]).substr(0, 13), "OATS, ROLLED ");
  // With serving_g at 100, no scaling applies, so 100 kcal stays 100, iron 1.5 mg is kept as 15
  // tenths, and phosphorus stays 16.
  EXPECT_EQ(got.foods[0].calories, 100);
  EXPECT_EQ(got.foods[0].iron, 15);
  EXPECT_EQ(got.foods[0].phosphorus, 16);
  EXPECT_EQ(got.foods[0].protein, 0);
}

// One refused input: what names the case in test output, room is how many more foods the category
// takes, and problems lists the expected problems in the order reported.
struct BadFile {
  const char* what;
  std::string text;
  long room;
  std::vector<ImportProblem> problems;
};

void PrintTo(const BadFile& c, std::ostream* os) {
  *os << c.what;
}

class FoodCsvBadFiles : public testing::TestWithParam<BadFile> {};

// Any problem must leave foods empty, so a partly good file yields nothing to write.
TEST_P(FoodCsvBadFiles, AreRefusedWholeWithEveryLine) {
  const ImportedFoods got = ParseFoodsCsv(GetParam().text, GetParam().room);
  EXPECT_EQ(got.problems, GetParam().problems);
  EXPECT_TRUE(got.foods.empty());
}

const std::string kH = kHeaderOz;
const std::string kV = kGoodValues;

INSTANTIATE_TEST_SUITE_P(
    Rows, FoodCsvBadFiles,
    testing::Values(
        BadFile{"empty file", "", 10, {{1, "the file is empty: a header row naming the columns is needed"}}},
        BadFile{"header only", kH, 10, {{2, "no foods after the header row"}}},
        BadFile{"bad header",
                "description,serving_oz,serving_g,calories_kcal,calories_kcal,salt\r\n", 10,
                {{1, "two serving columns: give serving_oz or serving_g"},
                 {1, "the column calories_kcal is named twice"},
                 {1, "unknown column \"salt\""},
                 {1, "no column protein_g"},
                 {1, "no column carbohydrates_g"},
                 {1, "no column fat_g"},
                 {1, "no column fiber_g"},
                 {1, "no column cholesterol_mg"},
                 {1, "no column sodium_mg"},
                 {1, "no column potassium_mg"},
                 {1, "no column vitamin_a_iu"},
                 {1, "no column vitamin_c_mg"},
                 {1, "no column thiamine_mg"},
                 {1, "no column riboflavin_mg"},
                 {1, "no column niacin_mg"},
                 {1, "no column calcium_mg"},
                 {1, "no column iron_mg"},
                 {1, "no column phosphorus_mg"}}},
        BadFile{"every fault a row can have",
                kH + "GOOD," + kV + "\r\n" +                                  // line 2
                    "MISSING,1,110\r\n" +                                       // 3
                    "EXTRA," + kV + ",9\r\n" +                                  // 4
                    "TEXT,1,110,2,5g,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n" +            // 5
                    "TOO MUCH,3.5,1001,50.1,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n" +   // 6
                    "HALF A CALORIE,1,10.5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n" +  // 7
                    "NEGATIVE,1,0,-1,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n" +          // 8
                    "EXPONENT,1,1e2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n" +         // 9
                    ",1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n" +                   // 10
                    "A DESCRIPTION OF THIRTY-TWO CHRS,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n" +
                    "TAB\tINSIDE,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n" +        // 12
                    "CAF\xC3\xA9,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n" +         // 13
                    "TINY,.09,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n" +             // 14
                    "HUGE,33,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n" +              // 15
                    "\"MULTI\r\nLINE\",1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n" +    // 16
                    "AFTER,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n",               // 18
                100,
                {{3, "3 fields where the header names 18"},
                 {4, "19 fields where the header names 18"},
                 {5, "carbohydrates_g \"5g\" is not a number"},
                 {6, "calories_kcal 1001 is outside 0 to 1000 for this serving"},
                 {6, "protein_g 50.1 is outside 0 to 50 for this serving"},
                 {7, "calories_kcal \"10.5\" is not a whole number"},
                 {8, "protein_g -1 is outside 0 to 14.28572 for this serving"},
                 {9, "calories_kcal \"1e2\" is not a whole number"},
                 {10, "the description is empty"},
                 {11, "the description is longer than 31 characters"},
                 {12, "the description holds a character the entry form does not take"},
                 {13, "the description holds a character the entry form does not take"},
                 {14, "serving_oz .09 is outside 0.1 to 32 ounces (2.9 to 914.2 g)"},
                 {15, "serving_oz 33 is outside 0.1 to 32 ounces (2.9 to 914.2 g)"},
                 {16, "the description holds a character the entry form does not take"}}},
        BadFile{"more foods than the category takes",
                kH + "A," + kV + "\r\nB," + kV + "\r\nC," + kV + "\r\nD," + kV + "\r\n", 2,
                {{4, "more foods than the user's category can take (room for 2)"}}},
        BadFile{"not CSV", kH + "GOOD," + kV + "\r\n\"OPEN," + kV + "\r\n", 10,
                {{3, "a quoted field that is never closed"}}},
        BadFile{"binary", std::string("\x7f" "ELF\0\0\0", 7), 10,
                {{1, "a NUL byte: this is not a text file"}}}));

// Each "X,1" row has too few fields, so all 150 rows are bad.
TEST(FoodCsvImport, ProblemsAreCountedBeyondTheFirstHundred) {
  std::string text = kH;
  for (int i = 0; i < 150; ++i) text += "X,1\r\n";
  const ImportedFoods got = ParseFoodsCsv(text, 1000);
  EXPECT_EQ(got.problems.size(), kMostImportProblems);
  EXPECT_EQ(got.moreProblems, 50);
  EXPECT_EQ(got.problems.back().line, 101);
}

// Foods the form could have stored, every figure at a different decimal.
FoodsByCategory OwnFoods() {
  // Starts from the standard fixture and adds three foods to the supplementary category. Their
  // descriptions need quoting or keep a leading blank.
  FoodsByCategory foods = test::StandardFixtureFoods();
  for (int i = 0; i < 3; ++i) {
    FoodRecord food;
    SetDescription(food, i == 0 ? "PLAIN" : i == 1 ? "\"QUOTED\", WITH COMMA" : " LEADING BLANK");
    for (int k = 1; k <= kNutrientRows; ++k) {
      const NutrientRow& row = NutrientTable()[size_t(k)];
      // The largest value the form can store for this nutrient, in stored units per 100 g, reached
      // through a 3.5-ounce serving.
      const int most = int(FormLimit(k, 3.5f)) * row.scale;  // stored per 100 g
      // Taking the result modulo most + 1 keeps each value in 0..most while varying it by nutrient
      // and by food.
      row.store(food, (37 * k + 101 * i) % (most + 1));
    }
    // Sets vitamin A near the top of its range, different for each food.
    food.vitaminA = 9999 - i;
    food.riboflavin = 1000;  // 10.00 mg, the form's limit
    foods[kSupplementaryCategory].push_back(food);
  }
  return foods;
}

// Exports the supplementary foods and imports them into a fresh standard fixture. The data file
// and index must then match the source byte for byte, and a second export must give the same CSV.
TEST(FoodCsvImport, ExportedOwnFoodsComeBackByteForByte) {
  test::TempFolder source;
  test::WriteFoodFixture(source.path(), OwnFoods());
  DataTable exported;
  ASSERT_TRUE(FoodsTable(source.path(), kSupplementaryCategory, exported));
  const std::string csv = CsvText(exported);

  test::TempFolder target;
  test::WriteStandardFoodFixture(target.path());
  target.Write("foods.csv", csv);
  // The false argument makes this a real write rather than a dry run.
  const FoodImport import = ImportFoodsCsv(target.path(), target / "foods.csv", false);
  ASSERT_TRUE(import.read.ok()) << import.read.problems[0].reason;
  ASSERT_TRUE(import.attempted && import.write.ok) << import.write.message;
  // The target has no foods of its own, so the new foods start where the source's did.
  EXPECT_EQ(import.firstRecord, 64);
  EXPECT_EQ(target.Read("FLFOOD.DAT"), source.Read("FLFOOD.DAT"));
  EXPECT_EQ(target.Read("FL.HDR"), source.Read("FL.HDR"));
  DataTable again;
  ASSERT_TRUE(FoodsTable(target.path(), kSupplementaryCategory, again));
  EXPECT_EQ(CsvText(again), csv);
}

// Every value the form can store for 100 g, in the text the export writes, comes back as it was
// (the float nearest 1.05 times 100 would give 104.99999 and store 104).
TEST(FoodCsvImport, EveryStoredValueSurvivesItsText) {
  // For each nutrient, one CSV holds every storable value as its own row, so any text that reads
  // back one unit off fails.
  for (int k = 1; k <= kNutrientRows; ++k) {
    const NutrientRow& nutrient = NutrientTable()[size_t(k)];
    const int most = int(FormLimit(k, 3.5f)) * nutrient.scale;
    // Serving is 100 g, so each cell is read back without scaling.
    std::string csv = "description,serving_g,";
    // The nutrient under test comes third, and the other 15 nutrients follow as zeros.
    csv += NutrientColumn(k);
    for (int j = 1; j <= kNutrientRows; ++j)
      if (j != k) csv += "," + std::string(NutrientColumn(j));
    csv += "\r\n";
    for (int stored = 0; stored <= most; ++stored) {
      FoodRecord food;
      nutrient.store(food, stored);
      // MaskedCell gives the same text the export writes for this stored value.
      csv += "X,100," + MaskedCell(nutrient.mask, NutrientValue(food, k)).text +
             ",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n";
    }
    // The room of 20000 is large enough that no row is refused for space.
    const ImportedFoods got = ParseFoodsCsv(csv, 20000);
    ASSERT_TRUE(got.ok()) << got.problems[0].line << ": " << got.problems[0].reason;
    ASSERT_EQ(got.foods.size(), size_t(most + 1));
    for (int stored = 0; stored <= most; ++stored)
      ASSERT_EQ(nutrient.stored(got.foods[size_t(stored)]), stored) << nutrient.label;
  }
}

// 50 MB of good rows: read through without holding more foods than the category takes, and
// refused with one problem at the first row beyond its room.
TEST(FoodCsvImport, FiftyMegabytesAreReadThroughAndRefused) {
  // Builds the CSV from one repeated good row until it reaches 50,000,000 bytes.
  test::TempFolder folder;
  const CategoryBounds bounds = test::WriteStandardFoodFixture(folder.path());
  const std::string row = "LARGE FILE FOOD," + kV + "\r\n";
  std::string csv = kH;
  // Reserving once avoids repeated reallocation while the string grows.
  csv.reserve(50'000'000 + row.size());
  while (csv.size() < 50'000'000) csv += row;
  folder.Write("big.csv", csv);
  csv.clear();
  // The room comes from the fixture's category bounds, so the file far exceeds it.
  const long room = SupplementaryRoom(bounds);
  const ImportedFoods got = ReadFoodsCsv(folder / "big.csv", room);
  EXPECT_EQ(got.problems,
            (std::vector<ImportProblem>{
                {room + 2, "more foods than the user's category can take (room for " +
                               std::to_string(room) + ")"}}));
  EXPECT_TRUE(got.foods.empty());
}

TEST(FoodCsvImport, DryRunAndBadFilesWriteNothing) {
  test::TempFolder folder;
  // The extra argument changes the fixture, and here the new foods would start at record 65.
  test::WriteStandardFoodFixture(folder.path(), 1);
  const std::string food = folder.Read("FLFOOD.DAT");
  const std::string index = folder.Read("FL.HDR");
  folder.Write("good.csv", kH + "NEW," + kV + "\r\n");
  folder.Write("bad.csv", kH + "NEW," + kV + "\r\nBAD,1\r\n");
  // A FIFO, a directory and a missing path must each be refused as a file. Opening the FIFO for
  // reading with no writer would block, so the test hangs if the import opens it that way.
  ASSERT_EQ(mkfifo((folder / "fifo.csv").c_str(), 0600), 0);
  std::filesystem::create_directory(folder / "dir.csv");

  // A dry run parses and reports where the foods would go but makes no write attempt.
  const FoodImport dry = ImportFoodsCsv(folder.path(), folder / "good.csv", true);
  EXPECT_TRUE(dry.read.ok());
  EXPECT_EQ(dry.read.foods.size(), 1u);
  EXPECT_EQ(dry.firstRecord, 65);
  EXPECT_FALSE(dry.attempted);

  const FoodImport bad = ImportFoodsCsv(folder.path(), folder / "bad.csv", false);
  EXPECT_EQ(bad.read.problems, (std::vector<ImportProblem>{{3, "2 fields where the header names 18"}}));
  EXPECT_FALSE(bad.attempted);

  for (const char* odd : {"fifo.csv", "dir.csv", "none.csv"}) {
    const FoodImport refused = ImportFoodsCsv(folder.path(), folder / odd, false);
    ASSERT_EQ(refused.read.problems.size(), 1u) << odd;
    EXPECT_EQ(refused.read.problems[0].line, 0) << odd;
    EXPECT_NE(refused.read.problems[0].reason.find(odd), std::string::npos)
        << refused.read.problems[0].reason;
    EXPECT_FALSE(refused.attempted);
  }
  // Neither the data file nor the index may change, and no user file may be created.
  EXPECT_EQ(folder.Read("FLFOOD.DAT"), food);
  EXPECT_EQ(folder.Read("FL.HDR"), index);
  EXPECT_FALSE(folder.Exists("FLUSER.DAT"));

  std::filesystem::remove(folder / "FL.HDR");
  const FoodImport missing = ImportFoodsCsv(folder.path(), folder / "good.csv", false);
  EXPECT_EQ(missing.read.problems,
            (std::vector<ImportProblem>{{0, "FILE FL.HDR IS MISSING OR DAMAGED."}}));
}

TEST(FoodCsvImport, ManyFoodsInOneStagedRewrite) {
  test::TempFolder folder;
  test::WriteStandardFoodFixture(folder.path(), 2);
  std::string csv = kH;
  for (int i = 0; i < 500; ++i) csv += "FOOD " + std::to_string(i) + "," + kV + "\r\n";
  folder.Write("many.csv", csv);
  int foodReplaced = 0;
  const FoodImport import =
      ImportFoodsCsv(folder.path(), folder / "many.csv", false, [&](std::string_view step) {
        if (step == "FLFOOD.DAT") ++foodReplaced;
      });
  ASSERT_TRUE(import.write.ok);
  // All 500 foods go in through a single replacement of the data file, not one rewrite per food.
  EXPECT_EQ(foodReplaced, 1);
  // The file must hold exactly 65 + 500 records of kFoodRecordLength bytes.
  EXPECT_EQ(folder.Read("FLFOOD.DAT").size(), (65u + 500u) * kFoodRecordLength);
  const CategoryBounds bounds = LoadCategoryBounds(folder.path());
  // The 2 foods from the fixture plus the 500 imported make 502.
  EXPECT_EQ(bounds.Count(kSupplementaryCategory), 502);
}

}  // namespace
}  // namespace fl
