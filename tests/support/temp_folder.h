#pragma once
// A fresh temporary folder per test, removed afterwards; helpers to put and read whole files.
#include <filesystem>
#include <string>

namespace fl::test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;  // empty when missing
  bool Exists(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

}  // namespace fl::test
