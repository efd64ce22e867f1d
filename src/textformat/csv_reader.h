#pragma once
// Comma-separated files from other programs (spreadsheets, the food-source downloads), read row
// by row as RFC 4180 has them, on libcsv:
//   - fields separated by commas, rows by CR LF or LF (a lone CR ends a row too);
//   - a field in double quotes may hold commas, line ends and doubled quotes ("" is one ");
//   - blanks are part of a field; a quote inside an unquoted field, text after a closing quote
//     or a quoted field never closed is an error, with the line it was met on;
//   - a UTF-8 byte-order mark at the very start is dropped; blank lines are skipped.
//
// Rows are handed over one at a time with the line they start on, so a large file is never
// held whole. Memory stays bounded whatever the bytes are: a row longer than CsvLimits::rowBytes,
// a row of more than CsvLimits::fields fields or a NUL byte (a binary file) stops the reading
// with an error instead.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

struct CsvRow {
  long line = 0;                    // the line the row starts on, from 1
  std::vector<std::string> fields;  // at least one
};

// Receives each row; returning false stops the reading (CsvOutcome::Stopped).
using CsvRowHandler = std::function<bool(const CsvRow&)>;

struct CsvLimits {
  size_t rowBytes = 64 * 1024;
  size_t fields = 1024;
};

struct CsvOutcome {
  enum Status { Done, Stopped, Failed } status = Done;
  long line = 0;        // Failed: the line the fault was met on
  std::string message;  // Failed: what is wrong, without the line ("a quote inside a field")
  explicit operator bool() const { return status == Done; }
};

// Parses text fed in pieces of any size: Feed as the bytes arrive, then Finish once.
class CsvReader {
 public:
  explicit CsvReader(CsvRowHandler handler, CsvLimits limits = {});
  ~CsvReader();
  CsvReader(const CsvReader&) = delete;
  CsvReader& operator=(const CsvReader&) = delete;

  // False once the reading has failed or been stopped; further pieces are then ignored.
  bool Feed(std::string_view bytes);
  // Ends the last row (a final line needs no line end) and reports how the reading went.
  CsvOutcome Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The whole of `text`.
CsvOutcome ReadCsvText(std::string_view text, const CsvRowHandler& handler,
                       CsvLimits limits = {});

// Everything that can be read from an open descriptor, in blocks; a read error is Failed with
// the system's reason.
CsvOutcome ReadCsvDescriptor(int fd, const CsvRowHandler& handler, CsvLimits limits = {});

}  // namespace fl
