#pragma once

#include <cstdint>
#include <string>

namespace ui {
class Form;
class MSFlexGrid;
class StatusBar;
}  // namespace ui

namespace core {

// The common set-up a window's load handler runs after PreparaFormulario: the
// icon ("tolmexa.ico" of the current folder when the window has none), then,
// for any window but the main frame (FRMMDI), the environment's styling and
// the configured toolbar style (gFlatToolbars) on Kelbar1, TBarRep1 and
// Util0011; then one turn of the event loop. Failing steps are skipped.
void InicializaForm(ui::Form& Formulario);

// Loads into the window's SkinFramework1 the skin the Windows user chose for
// the current database ("kd220vx.ini", section USER_DATABASEStyles, key
// "Styles", default 4) and applies it to the window. Failing steps are
// skipped; an unreadable choice keeps the previous call's.
void AplicarSkin(ui::Form& Formulario);

// Writes the message into the "MENSAJE" panel. The first call for a status
// bar (its "SERVER" panel still empty) also fills server, user, database,
// cash box (registering a missing one in the cash-box table) and version.
// Failing steps, a missing panel among them, are skipped.
void ActualizaBarraEstado(ui::StatusBar& Barra, std::string& Mensaje);

// Writes the window's text boxes, check boxes, option buttons and combo
// boxes, as 281-byte records (name 25, value 254, CR LF), into
// <work folder>/<window><Sufijo>.PRM, replacing the file; an empty suffix adds
// Top, Left, Width and Height. Any error ends it quietly; what was written
// stays.
void ParametrosForm(ui::Form& Formulario, const std::string& Sufijo);

// Empties the cells of one grid row from Columna to the last column. Errors
// (a row outside the grid) reach the caller.
void LimpiaFilaGrilla(ui::MSFlexGrid& Grilla, int32_t Fila, int32_t Columna);

}  // namespace core
