#pragma once

#include <string>

namespace blocking {

// Blocks an open order note or unblocks a blocked one, after the user confirms
// and gives a comment, stored as "<user>:<comment>" in its Observaciones (an
// unblock's comment starts on a new line). A note that is not found is left
// alone; a statement the database refuses shows its first error and changes
// nothing.
void CambiarEstadoBloqueo(const std::string& IdComprobante);

}  // namespace blocking
