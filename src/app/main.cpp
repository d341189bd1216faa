#include <iostream>

#include "platform/vb/app.h"

int main(int argc, char** argv) {
  vb::InitProgram(argc, argv);
  std::cout << "ZiviZare: parameter string \"" << vb::Command() << "\"\n";
  return 0;
}
