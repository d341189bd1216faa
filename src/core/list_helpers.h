#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vb/variant.h"

namespace core {

// One entry of the shared group list (gListaItems): the group's text as read
// from a grid cell (it may carry CHR(255) and CHR(0)) and its value as text.
struct ItemLista {
  std::string Texto;
  std::string Valor;
};

// Splits a "|"-separated list into its trimmed items. The array holds the n
// items at 0 .. n-1 and one empty element at n; a blank list gives only that
// element. One leading "|" and a final "|" are tolerated; two separators in a
// row give an empty item. Errors go to gDatos' ReportaError.
void Cuenta_Series_Y_Lotes(const std::string& Lista, std::vector<std::string>& Arreglo);

// The items of a lot or serial list whose parallel quantity (read as an
// amount) is above 0, each followed by one blank. The CHR(255) marks are
// removed from Lista itself too. An empty quantity list gives "".
std::string SeriesLotesConCantidad(std::string& Lista, const std::string& Cantidades);

// The value as text without CHR(0), CHR(255) and CHR(10), trimmed.
std::string LimpiaCaracteresEspeciales(const vb::Variant& Valor);

// Index of the first entry of gListaItems whose text, without CHR(255) and
// CHR(0) and trimmed, equals the trimmed text without regard to case; -1 when
// none does.
int32_t BuscaItemLista(const std::string& Texto);

// The dispatch data of a lot from stk_despachos: ControladoPor when not
// blank, and IdOrigen when the dispatch has a description. Values the row does
// not give keep what the caller passed.
void ObtieneDespachoLote(const std::string& NroLote, std::string& ControladoPor,
                         std::string& Origen);

}  // namespace core
