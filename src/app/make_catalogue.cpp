// Writes the default query catalogue ("consultas.tmx") that the program writes
// into its own folder when it finds none, so that an installed program, whose
// folder its users cannot write, starts with it in place.
#include <filesystem>
#include <iostream>

#include "core/globals.h"
#include "core/lookup_catalogue.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: zz-make-catalogue FILE" << std::endl;
    return 2;
  }
  std::filesystem::remove(argv[1]);
  core::gConsultas().ArchivoConsultas(argv[1]);
  core::DefinicionBusqueda();
  return 0;
}
