#include "meals/menu_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <vector>

#include "storage/atomic_file.h"
#include "storage/folder_lock.h"
#include "textformat/text_fields.h"

namespace fl {
namespace {

constexpr size_t kMaxDateTextLength = 10;  // what the summary heading has room for

// The lines of a text, each without its end (CR LF, or a lone CR or LF).
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end;
    if (start < text.size() && text[start] == '\r') ++start;
    if (start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

// A line's fields, split at the commas outside double quotes.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  bool quoted = false;
  size_t start = 0;
  for (size_t at = 0; at < line.size(); ++at) {
    if (line[at] == '"') quoted = !quoted;
    if (line[at] == ',' && !quoted) {
      fields.push_back(line.substr(start, at - start));
      start = at + 1;
    }
  }
  fields.push_back(line.substr(start));
  return fields;
}

// One number field that is a number and nothing else (blanks around it allowed).
std::optional<float> NumberField(std::string_view field) {
  size_t first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  field = field.substr(first, field.find_last_not_of(' ') - first + 1);
  if (field.find(' ') != std::string_view::npos) return std::nullopt;
  return FieldReader(field).ReadNumber();
}

std::optional<long> WholeNumberField(std::string_view field, long lowest, long highest) {
  std::optional<float> value = NumberField(field);
  if (!value || *value != std::floor(*value) || *value < float(lowest) || *value > float(highest))
    return std::nullopt;
  return long(*value);
}

// Line 1: the count and the date text.
bool ParseHeading(std::string_view line, MenuFileContent& content) {
  std::vector<std::string_view> fields = SplitFields(line);
  if (fields.size() != 2) return false;
  std::optional<long> count = WholeNumberField(fields[0], 1, kMaxMealItems);
  std::optional<std::string> date = FieldReader(fields[1]).ReadText();
  // A text field is written between quotes without escaping, so a quote inside the date text
  // could not be written back: only a damaged file holds one.
  if (!count || !date || date->size() > kMaxDateTextLength || date->find('"') != std::string::npos)
    return false;
  content.count = int(*count);
  content.dateText = std::move(*date);
  return true;
}

// An item line: record number and amount.
bool ParseItem(std::string_view line, long lastRecord, MealItem& item) {
  std::vector<std::string_view> fields = SplitFields(line);
  if (fields.size() != 2) return false;
  std::optional<long> record = WholeNumberField(fields[0], 1, lastRecord);
  std::optional<float> amount = NumberField(fields[1]);
  // The comparisons are false for a NaN, so it is refused too.
  if (!record || !amount || !(*amount >= kLeastMenuAmount && *amount <= kMostMenuAmount))
    return false;
  item = MealItem{*record, *amount, "", 0};
  return true;
}

// Reads at most kMaxMenuFileBytes + 1 bytes of a regular file. O_NONBLOCK: a FIFO put in a menu
// file's place must not hang the open; it is refused as not regular.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<std::string> content;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && size_t(st.st_size) <= kMaxMenuFileBytes) {
    std::string bytes(kMaxMenuFileBytes + 1, '\0');
    size_t got = 0;
    for (;;) {
      ssize_t r = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) break;
      got += size_t(r);
      if (r == 0 || got == bytes.size()) {
        bytes.resize(got);
        content = std::move(bytes);
        break;
      }
    }
  }
  ::close(fd);
  if (content && content->size() > kMaxMenuFileBytes) return std::nullopt;  // grew while read
  return content;
}

}  // namespace

std::string MenuFileText(const MealMenu& menu) {
  std::string text;
  WriteFields(text, {float(menu.count), menu.dateText});
  for (int i = 1; i <= menu.count; ++i)
    WriteFields(text, {float(menu.items[i].record), menu.items[i].amount});
  return text;
}

std::optional<MenuFileContent> ParseMenuFile(std::string_view text, long lastRecord) {
  if (text.size() > kMaxMenuFileBytes) return std::nullopt;
  std::vector<std::string_view> lines = SplitLines(text);
  MenuFileContent content;
  if (lines.empty() || !ParseHeading(lines[0], content)) return std::nullopt;
  // The last line may lack its end: a number ends at a comma, a blank or the end of the text,
  // as the field rules read any field. (The program's own writes are whole or not there.)
  if (lines.size() < size_t(content.count) + 1) return std::nullopt;
  for (int i = 1; i <= content.count; ++i) {
    if (!ParseItem(lines[size_t(i)], lastRecord, content.items[i])) return std::nullopt;
  }
  return content;
}

bool ReadMenuFile(const std::filesystem::path& file, long lastRecord, MealMenu& menu) {
  std::optional<std::string> text = ReadSmallFile(file);
  if (!text) return false;
  std::optional<MenuFileContent> content = ParseMenuFile(*text, lastRecord);
  if (!content) return false;
  menu.count = content->count;
  menu.dateText = std::move(content->dateText);
  menu.items = content->items;  // positions above count hold no item
  menu.countRead = content->count;
  return true;
}

IoStatus WriteMenuFile(const std::filesystem::path& file, const MealMenu& menu) {
  FolderLock lock(file.parent_path());
  if (!lock) return lock.status();
  return ReplaceFile(file, MenuFileText(menu));
}

}  // namespace fl
