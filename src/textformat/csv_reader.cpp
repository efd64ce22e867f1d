#include "textformat/csv_reader.h"

#include <csv.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace fl {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// libcsv is fed at most this much at a time, so the length of the field it is building is
// looked at often enough to stop a binary file early.
constexpr size_t kFeedStep = 4096;

// Blanks belong to the field: libcsv would trim them.
int NoSpaces(unsigned char) {
  return 0;
}

bool HasContent(std::string_view piece) {
  return piece.find_first_not_of("\r\n") != std::string_view::npos;
}

}  // namespace

struct CsvReader::State {
  csv_parser parser{};
  CsvRowHandler handler;
  CsvLimits limits;
  CsvRow row;
  size_t rowBytes = 0;
  long line = 1;      // the line being fed
  long rowStart = 0;  // the line the row in progress began on; 0 before its first byte
  std::string head;   // the first bytes, until it is known whether they are a byte-order mark
  bool headDone = false;
  CsvOutcome outcome;

  bool Running() const { return outcome.status == CsvOutcome::Done; }

  void Fail(long at, std::string why) {
    if (!Running()) return;
    outcome = {CsvOutcome::Failed, at, std::move(why)};
  }

  std::string TooLong() const {
    return "a row longer than " + std::to_string(limits.rowBytes) + " bytes";
  }

  void TakeField(const char* text, size_t length) {
    if (!Running()) return;
    if (rowStart == 0) rowStart = line;
    rowBytes += length;
    if (row.fields.size() == limits.fields) {
      Fail(rowStart, "more than " + std::to_string(limits.fields) + " fields in a row");
    } else if (rowBytes > limits.rowBytes) {
      Fail(rowStart, TooLong());
    } else {
      row.fields.emplace_back(text, length);
    }
  }

  void EndRow() {
    if (!Running()) return;
    row.line = rowStart != 0 ? rowStart : line;
    if (!handler(row)) outcome.status = CsvOutcome::Stopped;
    row.fields.clear();
    rowBytes = 0;
    rowStart = 0;
  }

  static void OnField(void* text, size_t length, void* self) {
    static_cast<State*>(self)->TakeField(static_cast<const char*>(text), length);
  }
  static void OnRowEnd(int, void* self) { static_cast<State*>(self)->EndRow(); }

  // One piece that holds at most one LF, as its last byte.
  void FeedPiece(std::string_view piece) {
    if (piece.find('\0') != std::string_view::npos) {
      Fail(line, "a NUL byte: this is not a text file");
      return;
    }
    if (rowStart == 0 && HasContent(piece)) rowStart = line;
    const size_t taken = csv_parse(&parser, piece.data(), piece.size(), OnField, OnRowEnd, this);
    if (taken != piece.size()) {
      Fail(line, csv_error(&parser) == CSV_EPARSE
                     ? "a double quote out of place (a quoted field must be followed by a comma "
                       "or the line end; a quote inside a field is written twice)"
                     : "out of memory");
    } else if (rowBytes + parser.entry_pos > limits.rowBytes) {
      Fail(rowStart, TooLong());
    }
    if (!piece.empty() && piece.back() == '\n') ++line;
  }

  void FeedBody(std::string_view bytes) {
    while (!bytes.empty() && Running()) {
      const size_t lineEnd = bytes.find('\n');
      const size_t length =
          std::min(kFeedStep, lineEnd == std::string_view::npos ? bytes.size() : lineEnd + 1);
      FeedPiece(bytes.substr(0, length));
      bytes.remove_prefix(length);
    }
  }

  // Holds the first bytes back until three have come (or the text ends) to drop a byte-order mark.
  void FeedHead(std::string_view& bytes) {
    const size_t wanted = std::min(kByteOrderMark.size() - head.size(), bytes.size());
    head.append(bytes.substr(0, wanted));
    bytes.remove_prefix(wanted);
  }

  void FlushHead() {
    headDone = true;
    std::string_view start = head;
    if (start.starts_with(kByteOrderMark)) start.remove_prefix(kByteOrderMark.size());
    FeedBody(start);
  }
};

CsvReader::CsvReader(CsvRowHandler handler, CsvLimits limits) : state_(std::make_unique<State>()) {
  state_->handler = std::move(handler);
  state_->limits = limits;
  if (csv_init(&state_->parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
    state_->Fail(0, "out of memory");
  csv_set_space_func(&state_->parser, NoSpaces);
}

CsvReader::~CsvReader() {
  csv_free(&state_->parser);
}

bool CsvReader::Feed(std::string_view bytes) {
  State& s = *state_;
  if (!s.headDone) {
    s.FeedHead(bytes);
    if (s.head.size() < kByteOrderMark.size()) return s.Running();
    s.FlushHead();
  }
  s.FeedBody(bytes);
  return s.Running();
}

CsvOutcome CsvReader::Finish() {
  State& s = *state_;
  if (!s.headDone) s.FlushHead();
  if (s.Running() &&
      csv_fini(&s.parser, State::OnField, State::OnRowEnd, &s) != 0)
    s.Fail(s.rowStart != 0 ? s.rowStart : s.line, "a quoted field that is never closed");
  return s.outcome;
}

CsvOutcome ReadCsvText(std::string_view text, const CsvRowHandler& handler, CsvLimits limits) {
  CsvReader reader(handler, limits);
  reader.Feed(text);
  return reader.Finish();
}

CsvOutcome ReadCsvDescriptor(int fd, const CsvRowHandler& handler, CsvLimits limits) {
  CsvReader reader(handler, limits);
  std::array<char, 64 * 1024> block;
  for (;;) {
    const ssize_t got = read(fd, block.data(), block.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {CsvOutcome::Failed, 0, std::string("cannot read: ") + std::strerror(errno)};
    if (got == 0 || !reader.Feed(std::string_view(block.data(), size_t(got)))) break;
  }
  return reader.Finish();
}

}  // namespace fl
