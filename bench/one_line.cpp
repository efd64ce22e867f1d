// The floor for the start-up pair of bench/startup.sh: a C++ program, built with the program's
// flags, that prints one line and ends.
#include <iostream>

int main() {
  std::cout << "foodledger" << std::endl;
  return 0;
}
