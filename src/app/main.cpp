#include <iostream>

#include "platform/vb/app.h"

int main(int argc, char** argv) {
  vb::InitProgram(argc, argv);
  // The parameter string carries the database password: never echo it.
  std::cout << vb::App().EXEName << ": parameter string of " << vb::Command().size()
            << " characters received\n";
  return 0;
}
