/*
 * Builds SQL text from field and value pairs and runs it. Callers fill gCamposValores with
 * AgregaCampoValor, which quotes each value through ValorSQL. ArmaSentenciaSQL turns a list into
 * an INSERT or UPDATE and appends it to a LoteSentencias batch, and GActualizarDatoScript sends
 * the batch as one script in one transaction. Arrays with no entries count as never sized, and
 * requireBounds raises 9 for them. ArmaSentenciaSQL therefore leaves its list as one empty pair
 * and follows each statement with an empty entry. The rest builds WHERE conditions, adapts TOP and
 * LEN for Oracle, looks rows up and searches string arrays.
 */
#include "core/sql_builder.h"

#include <algorithm>

#include "core/error_report.h"
#include "core/globals.h"
#include "platform/db/clsDatos.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/app.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace core {

namespace {

// An array that was never sized (or was erased) has no bounds.
template <class T>
void requireBounds(const std::vector<T>& array) {
  // Raises 9 (subscript out of range) for an array with no entries.
  if (array.empty()) vb::Raise(vb::err::Subscript);
}

std::string joinFields(const std::vector<CampoValor>& campos) {
  std::string out;
  // Commas go only between entries: pairs a and b give "a,b".
  for (size_t i = 0; i < campos.size(); ++i) out += (i ? "," : "") + campos[i].Campo;
  return out;
}

std::string joinValues(const std::vector<CampoValor>& campos) {
  std::string out;
  for (size_t i = 0; i < campos.size(); ++i) out += (i ? "," : "") + campos[i].Valor;
  return out;
}

std::string insertTail(const std::vector<CampoValor>& campos) {
  // Example: the pairs (Nombre, 'Ana') and (Edad, 3) give "(Nombre,Edad) VALUES ('Ana',3)".
  return "(" + joinFields(campos) + ")" + " VALUES (" + joinValues(campos) + ")";
}

}  // namespace

void AgregaCampoValor(const std::string& Campo, std::string& Valor, const std::string& Comilla,
                      bool Inicializa) {
  if (Inicializa) {
    // The list becomes one empty pair, which the code below fills, so the new list holds exactly
    // this pair.
    gCamposValores.assign(1, CampoValor{});
  } else {
    // Appending to a list with no entries raises 9 instead of starting one.
    requireBounds(gCamposValores);
    gCamposValores.emplace_back();
  }
  Valor = vb::Replace(Valor, "'", "");
  CampoValor& pair = gCamposValores.back();
  pair.Campo = Campo;
  // "null", "NULL" or "Null" become the bare keyword, and Comilla is not used.
  if (vb::UCase(Valor) == "NULL") {
    pair.Valor = "Null";
    return;
  }
  pair.Valor = gDatos().ValorSQL(Valor, Comilla);
}

void AgregaCampoValor(const std::string& Campo, std::string&& Valor, const std::string& Comilla,
                      bool Inicializa) {
  // The rvalue is moved into a local so the lvalue overload can strip it; the cleaned text is then
  // dropped.
  std::string value = std::move(Valor);
  AgregaCampoValor(Campo, value, Comilla, Inicializa);
}

void ArmaSentenciaSQL(std::vector<CampoValor>& Campos, LoteSentencias& Lote,
                      const std::string& Tabla, bool EsUpdate, std::string& Filtro,
                      bool Conservar) {
  requireBounds(Campos);
  std::string statement;
  if (EsUpdate) {
    std::string pairs;
    for (size_t i = 0; i < Campos.size(); ++i)
      pairs += (i ? "," : "") + Campos[i].Campo + " = " + Campos[i].Valor;
    // Filtro changes in place: "Id = 3" becomes " WHERE Id = 3". A filter holding "where"
    // anywhere, case ignored, stays as it is.
    if (vb::InStr(Filtro, "WHERE", vb::CompareMethod::Text) == 0) Filtro = " WHERE " + Filtro;
    // Example: pairs A = 1 and B = 'x' give "UPDATE T SET A = 1,B = 'x'  WHERE Id = 3".
    statement = "UPDATE " + Tabla + " SET " + pairs + " " + Filtro;
  } else {
    statement = "INSERT INTO " + Tabla + " " + insertTail(Campos);
  }
  requireBounds(Lote);
  Lote.push_back(statement);
  // The empty entry keeps the batch sized; every reader skips it.
  Lote.emplace_back();
  // Reset to one empty pair rather than cleared, so the list keeps an entry and requireBounds does
  // not raise.
  if (!Conservar) Campos.assign(1, CampoValor{});
}

void ArmaSentenciaSQL(std::vector<CampoValor>& Campos, LoteSentencias& Lote,
                      const std::string& Tabla, bool EsUpdate, std::string&& Filtro,
                      bool Conservar) {
  std::string filter = std::move(Filtro);
  ArmaSentenciaSQL(Campos, Lote, Tabla, EsUpdate, filter, Conservar);
}

void ArmaValoresInsert(std::string& Texto, std::vector<CampoValor>& Campos, bool Borrar) {
  requireBounds(Campos);
  Texto += insertTail(Campos);
  // Borrar clears the list completely, so a later non-initialising AgregaCampoValor raises 9.
  if (Borrar) Campos.clear();
}

void GActualizarDatoScript(const LoteSentencias& Lote, bool& HuboError, int32_t& NumeroError,
                           bool IgnoraDuplicado, bool IgnoraClaveForanea, std::string& Script,
                           std::string& TextoError, bool MuestraMensaje) {
  const std::string CR = "\r";
  std::string appended;
  std::string errorText;
  int32_t native = 0;
  db::clsDatos& datos = gDatos();
  vb::RunSteps(reportAs("GActualizarDatoScript"), {
      [&] { HuboError = false; },
      [&] {
        requireBounds(Lote);
        appended.clear();
        for (const std::string& entry : Lote)
          if (!vb::Trim(entry).empty()) appended += CR + entry;
        // False ends the steps: nothing is sent, and every output keeps its value except
        // HuboError, already false.
        return !appended.empty();
      },
      [&] {
        Script = "BEGIN TRANSACTION " + CR + CR + appended + CR;
        // A failed send is passed over so that the connection's error list is read in the next
        // step.
        vb::ResumeNext([&] { datos.EjecutaSQL(Script); });
      },
      [&] {
        db::Errors& errors = datos.Conexion().Errors();
        if (errors.Count() == 0) return;
        // The first error decides NumeroError and the ignore checks.
        native = errors.Item(0).NativeError;
        HuboError = true;
        // Every error is listed, the last one too.
        errorText.clear();
        for (const db::ErrorItem& item : errors)
          errorText += std::to_string(item.NativeError) + " : " + item.Description + vb::vbCrLf;
        TextoError = errorText;
        // An ignored duplicate-key or foreign-key error still rolls back. errorText is cleared, so
        // no box appears and the AUX_ERR row gets no text, while TextoError keeps the first
        // description.
        if ((IgnoraDuplicado && native == db::err::NativeDuplicateKey) ||
            (IgnoraClaveForanea && native == db::err::NativeReference)) {
          TextoError = errors.Item(0).Description;
          errorText.clear();
        }
        // Cleared so that these errors are not seen again by the next read of the list.
        errors.Clear();
      },
      [&] {
        if (!HuboError) return;
        // A failed rollback is passed over so that the error is still recorded.
        vb::ResumeNext([&] { datos.EjecutaSQL("ROLLBACK TRANSACTION"); });
        GrabaErrorAux(Script, vb::App().EXEName, native, errorText);
        if (!vb::Trim(errorText).empty() && MuestraMensaje)
          ui::MsgBox(errorText, ui::vbCritical, "Aviso al Operador!");
      },
      [&] {
        // Commits only when no error was seen; NumeroError is set only after this, so a blank
        // batch leaves it unchanged.
        if (!HuboError) datos.EjecutaSQL("COMMIT TRANSACTION");
      },
      [&] { NumeroError = native; },
  });
}

void CommitPendiente() {
  auto passOver = [](const vb::Error&) { return vb::AnswerNext; };
  int32_t open = 0;
  vb::RunSteps(passOver, {
      [&] {
        // @@TRANCOUNT is the number of open nested transactions on the connection; each COMMIT
        // lowers it by one, so the loop commits that many times.
        db::Recordset count = gDatos().Conexion().Execute("SELECT @@TRANCOUNT");
        open = vb::CLng(count.Fields(0).Value());
      },
      [&] {
        for (int32_t i = 0; i < open; ++i) {
          gDatos().EjecutaSQL("COMMIT TRANSACTION");
          const db::Errors& errors = gDatos().Conexion().Errors();
          // For each failed commit the first error's description is shown, and the loop goes on.
          if (errors.Count() > 0) ui::MsgBox(errors.Item(0).Description, ui::vbOKOnly, vb::App().Title);
        }
      },
  });
}

std::string ArmaCondicionWhere(const std::string& Campo, const std::string& Operador,
                               const std::vector<std::string>& Valores, const std::string& Union,
                               const std::string& Comilla, const vb::Variant& IncluirNulos,
                               bool OmitirVacios) {
  try {
    requireBounds(Valores);
    // The first value is always used, even when blank; OmitirVacios applies to the later values
    // only. Example: "Id", "=", {1,2}, " OR ", no quote give "Id=1 OR Id=2".
    std::string condition = Campo + Operador + Comilla + Valores[0] + Comilla;
    for (size_t i = 1; i < Valores.size(); ++i) {
      if (OmitirVacios && vb::Trim(Valores[i]).empty()) continue;
      condition += Union + Campo + Operador + Comilla + Valores[i] + Comilla;
    }
    // IncluirNulos is a Variant converted with CBool; if the conversion fails, the whole result
    // becomes "1=1".
    if (vb::CBool(IncluirNulos)) condition += Union + Campo + " is null ";
    return condition;
  } catch (const std::exception&) {
    // "1=1" matches every row, so a failure removes the condition.
    return "1=1";
  }
}

std::string AdaptaSentenciaOracle(const std::string& Texto) {
  // Any "oracle" in the connection string, case ignored, selects the rewrite.
  if (vb::InStr(gDatos().CadenaConexion(), "oracle", vb::CompareMethod::Text) == 0) return Texto;
  int32_t words = 0;
  gUtil().CuentaPalabras(Texto, words);
  // A single word is taken as a function name; only LEN is renamed.
  if (words <= 1) return vb::UCase(Texto) == "LEN" ? "LENGTH" : Texto;
  if (vb::InStr(Texto, "top ", vb::CompareMethod::Text) == 0) return Texto;

  // Example: "select top 10 * from T" gives before "select ", rowCount " 10 " and rest " from T".
  // The result is "select  *  from T WHERE ROWNUM <=  10 ".
  const int32_t top = vb::InStr(Texto, "top", vb::CompareMethod::Text);
  const std::string before = vb::Left(Texto, top - 1);
  const std::string after = vb::Mid(Texto, top + 3);
  const int32_t star = vb::InStr(after, "*");
  const std::string rowCount = vb::Left(after, star - 1);
  const std::string rest = vb::Mid(after, star + 1);
  return before + " * " + rest + " WHERE ROWNUM <= " + rowCount;
}

bool BuscaRegistro(const std::string& Tabla, const std::string& Valor, const std::string& Campo,
                   db::Recordset* Registro, int Tipo, const std::string& Filtro, bool SoloLectura) {
  db::clsDatos& datos = gDatos();
  std::string statement;
  bool found = false;
  db::Recordset own;
  auto report = [](const vb::Error& e) {
    return ui::MsgBox(e.Description(), ui::vbAbortRetryIgnore + ui::vbCritical, "Aviso al Operador");
  };
  vb::RunSteps(report, {
      [&] {
        if (!Filtro.empty()) {
          // A filter replaces the key lookup; " WHERE " is added unless the filter already holds
          // it with blanks around it.
          statement = "SELECT * FROM " + Tabla + " with(nolock)  " +
                      (vb::InStr(Filtro, " WHERE ", vb::CompareMethod::Text) > 0 ? " " : " WHERE ") +
                      Filtro;
          return;
        }
        const std::string head = "SELECT * FROM " + Tabla + "  with(nolock)  WHERE ";
        switch (Tipo) {
          case 8:  // the value as an escaped text literal
            // The column is trimmed; Valor is not trimmed, only quoted by ValorSQL.
            statement = head + "LTRIM(RTRIM(" + Campo + ")) =" + datos.ValorSQL(Valor, "'");
            break;
          case 7:  // the caller writes the date literal
            statement = head + Campo + " = " + vb::Trim(Valor) + " ";
            break;
          case 3:
          case 4:
          case 5:
            // Val then Str normalise the number ("12abc" gives 12); Trim removes the blank Str
            // puts before a positive number.
            statement = head + Campo + " = " + vb::Trim(vb::Str(vb::Val(Valor)));
            break;
          default:
            // Other types put Valor in exactly as written.
            statement = head + Campo + " = " + Valor;
        }
      },
      [&] { statement = datos.AdaptaSQL(statement); },
      [&] {
        if (Registro) {
          // A caller's recordset is closed first so it can be reopened on the new statement.
          if (Registro->State() != db::adStateClosed) Registro->Close();
          const int32_t cursor = SoloLectura ? db::adOpenForwardOnly : Registro->CursorType();
          const int32_t lock = SoloLectura ? db::adLockReadOnly : Registro->LockType();
          Registro->Open(statement, datos.Conexion(), cursor, lock);
          // Not at BOF right after opening means at least one row came back.
          found = !Registro->Bof();
        } else {
          datos.AbreRecordset(statement, own, nullptr, db::adOpenForwardOnly, db::adLockReadOnly, -1);
          found = !own.Bof();
        }
      },
      [&] {
        // Only the function's own recordset is closed; a caller's stays open.
        if (!Registro) datos.CierraRecordset(own);
      },
  });
  return found;
}

int16_t BuscaEnArray(const std::vector<std::string>& Arreglo, const std::string& Texto,
                     int16_t Desde) {
  // A negative start raises 9 unless the array is empty; then -1 comes back.
  if (Desde < 0 && !Arreglo.empty()) vb::Raise(vb::err::Subscript);
  for (size_t i = static_cast<size_t>(std::max<int16_t>(Desde, 0)); i < Arreglo.size(); ++i)
    if (vb::EqualsNoCase(Arreglo[i], Texto)) return static_cast<int16_t>(i);
  return -1;
}

bool ContieneApostrofe(const std::string& Texto) { return vb::InStr(Texto, "'") > 0; }

}  // namespace core
