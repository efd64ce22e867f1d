// Every subcommand of the table has its section in the man page and its words in the bash
// completion, so that neither falls behind the parser.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "cli/command_table.h"

namespace fl {
namespace {

std::string ReadSource(const std::string& name) {
  std::ifstream in(std::string(FL_SOURCE_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(DocumentationTest, EverySubcommandInTheManPageAndTheCompletion) {
  const std::string manual = ReadSource("dist/foodledger.1");
  const std::string completion = ReadSource("dist/bash-completion/foodledger");
  std::smatch words;
  ASSERT_TRUE(std::regex_search(completion, words, std::regex("_foodledger_commands=\"([^\"]*)\"")));
  const std::string commands = " " + words[1].str() + " ";
  for (const CommandEntry& entry : CommandTable()) {
    const std::string name = entry.name;
    EXPECT_NE(manual.find("\n.SS " + name + "\n"), std::string::npos) << name << " in the man page";
    EXPECT_NE(commands.find(" " + name + " "), std::string::npos) << name << " in the completion";
    EXPECT_NE(completion.find("\n        " + name + ") "), std::string::npos)
        << name << "'s options in the completion";
  }
}

}  // namespace
}  // namespace fl
