#pragma once

#include <string>

namespace core {

// Writes this entry's row of Control_Acceso (machine, user, program, task,
// entry time) and keeps its ID in gIdAcceso. Programa is the program name to
// log; empty means the running program. gUsuario is set to the connected user
// first.
void RegistraAcceso(const std::string& Programa);

// Writes the exit time into the row gIdAcceso, when it has none yet.
void RegistraEgreso();

// The end of the session: the exit time, then the shared component instances
// are released (the look-up component and the statistics instance stay until
// the program ends).
void FinalizaSesion();

}  // namespace core
