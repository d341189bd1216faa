/*
 * Gathers file helpers: path resolution, copying, existence checks, the kept temporary text file
 * of GenTmp, opening with the associated program, and storing a file in a recordset field. GenTmp
 * and writeKeptLine share one static KeptFile across calls, so kind 1 must open it before kind 2
 * writes. Writing with nothing open raises error 52, which closes the file and ends the call. The
 * other helpers turn failures into false, an empty value or an unchanged field, without a report.
 */
#include "core/file_helpers.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include "core/error_report.h"
#include "core/globals.h"
#include "platform/components/clsEntorno.h"
#include "platform/components/clsUtil.h"
#include "platform/vb/app.h"
#include "platform/vb/convert.h"
#include "platform/vb/date.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/text.h"

namespace core {

namespace {

std::string programFolder() { return gUtil().AgregaBarra(vb::App().Path); }

// A path counts as absolute when it starts with two backslashes, has ":" as its second character,
// or starts with "/".
bool isAbsolute(const std::string& path) {
  return vb::Left(path, 2) == "\\\\" || vb::Mid(path, 2, 1) == ":" || vb::Left(path, 1) == "/";
}

// The kept output file of GenTmp: one for the whole program.
struct KeptFile {
  std::string path;
  std::unique_ptr<vb::TextFileWriter> writer;

  // The writer is moved out before Close, so the kept file counts as closed even when Close
  // throws, and kind 1 can still open a new one.
  void close() {
    if (!writer) return;
    std::unique_ptr<vb::TextFileWriter> closing = std::move(writer);
    closing->Close();
  }
};

KeptFile& kept() {
  static KeptFile file;
  return file;
}

void writeKeptLine(const std::string& text) {
  KeptFile& k = kept();
  // Error 52 raised here reaches the report in GenTmp, which closes the kept file and ends the
  // call.
  if (!k.writer) vb::Raise(vb::err::BadFileName);
  // A spreadsheet reads CR LF; every other file gets the extra CR it always had.
  if (vb::EqualsNoCase(vb::Right(k.path, 3), "xls")) {
    k.writer->WriteLine(text);
  } else {
    k.writer->WriteLine(text + vb::vbCr);
  }
}

}  // namespace

std::string RutaAbsoluta(const std::string& Ruta) {
  // A path of fewer than three characters gives "".
  if (vb::Len(Ruta) < 3) return "";
  // "datos\a.txt" becomes the program folder plus "datos\a.txt". The search for "." starts at the
  // second character, so a leading dot alone does not make a file.
  if (vb::InStr(2, Ruta, ".") > 0) return isAbsolute(Ruta) ? Ruta : programFolder() + Ruta;
  // With no dot the path is a folder, given back through AgregaBarra; a relative folder goes under
  // the program folder first.
  if (isAbsolute(Ruta)) return gUtil().AgregaBarra(Ruta);
  return gUtil().AgregaBarra(programFolder() + Ruta);
}

bool CopiaArchivo(const std::string& Origen, const std::string& Destino) {
  // A missing source gives false before the destination is touched.
  if (!ExisteArchivoSinComillas(Origen)) return false;
  const std::string from = vb::NormalizePath(Origen);
  const std::string to = vb::NormalizePath(Destino);
  try {
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    {
      // The destination is first created empty and truncated, then reopened for writing, so an
      // existing longer file cannot keep old bytes past the end of the copy.
      std::ofstream create(to, std::ios::binary | std::ios::trunc);
      if (!create) return false;
    }
    std::ofstream out(to, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) return false;

    // The remainder first, then the whole blocks; the count is 64-bit so that
    // files of any size copy.
    const int64_t length = vb::FileLen(from);
    constexpr int64_t kBlock = 16384;
    std::string buffer(static_cast<size_t>(2 * kBlock), '\0');
    auto copy = [&](int64_t bytes) {
      in.read(buffer.data(), static_cast<std::streamsize>(bytes));
      // A short read stops the copy with false.
      if (in.gcount() != bytes) return false;
      out.write(buffer.data(), static_cast<std::streamsize>(bytes));
      return static_cast<bool>(out);
    };
    // For 40000 bytes, 40000 modulo 32768 gives a first read of 7232. Then 40000 / 32768 = 1,
    // doubled to 2 blocks of 16384, which brings the total to 40000.
    const int64_t remainder = length % (2 * kBlock);
    if (remainder > 0 && !copy(remainder)) return false;
    const int64_t blocks = (length / (2 * kBlock)) * 2;
    for (int64_t i = 0; i < blocks; ++i)
      if (!copy(kBlock)) return false;
    out.close();
    // Closing flushes the stream, so a failed final write shows up in this check.
    return static_cast<bool>(out);
  } catch (const std::exception&) {
    return false;
  }
}

bool ExisteArchivo(const std::string& Ruta) {
  const std::string path = vb::NormalizePath(Ruta);
  // Existing is not enough: the file must also open for reading.
  if (!vb::FileExists(path)) return false;
  std::ifstream in(path, std::ios::binary);
  return static_cast<bool>(in);
}

bool ExisteArchivoSinComillas(const std::string& Ruta) {
  return ExisteArchivo(vb::Replace(Ruta, "\"", ""));
}

void GenTmp(int16_t Tipo, const std::string& Texto, std::string& Extension, std::string& Nombre) {
  KeptFile& k = kept();
  int alreadyOpen = 0;
  // 55: the kept file is still open; close it and try again, twice at most.
  // 52: no usable file; close it and end. Anything else is the user's call.
  auto report = [&](const vb::Error& e) -> int {
    if (e.Number() == vb::err::FileAlreadyOpen) {
      vb::ResumeNext([&] { k.close(); });
      // The third error 55 within one call answers 0, which leaves the call with Nombre unchanged.
      return ++alreadyOpen <= 2 ? vb::AnswerRetry : 0;
    }
    if (e.Number() == vb::err::BadFileName) {
      vb::ResumeNext([&] { k.close(); });
      return 0;
    }
    return MuestraError(e, std::nullopt, "GenTmp");
  };

  std::vector<vb::Step> steps;
  switch (Tipo) {
    case 1:
      steps = {
          [&] { k.path.clear(); },
          [&] {
            if (vb::Left(Extension, 1) != ".") Extension = "." + Extension;
          },
          [&] {
            // A given Nombre is used as it stands, without the extension added.
            if (!Nombre.empty()) {
              k.path = Nombre;
              return;
            }
            const vb::Date now = vb::Now();
            // Holds six digits of hhmmss and the terminator; two calls within the same second get
            // the same name.
            char stamp[8];
            std::snprintf(stamp, sizeof stamp, "%02d%02d%02d", vb::Hour(now), vb::Minute(now),
                          vb::Second(now));
            k.path = errorLogFolder() + stamp + Extension;
          },
          [&] { k.writer = std::make_unique<vb::TextFileWriter>(k.path); },
          [&] {
            if (!vb::Trim(Texto).empty()) writeKeptLine(Texto);
          },
      };
      break;
    case 2:
      steps = {[&] { writeKeptLine(Texto); }};
      break;
    case 3:
      // Kind 3 closes the file first, so the associated program sees the whole file.
      steps = {[&] { k.close(); }, [&] { AbreArchivoAsociado(k.path, true); }};
      break;
    case 4:
      steps = {[&] { k.close(); }, [&] { vb::Kill(k.path); }};
      break;
    default:
      break;
  }
  // Any other Tipo runs no steps, so Nombre simply receives the current kept path.
  if (vb::RunSteps(report, steps) == vb::StepsEnd::Left) return;
  Nombre = k.path;
}

void AbreArchivoAsociado(const std::string& Ruta, const vb::Variant& Mostrar) {
  std::string path = Ruta;
  // A path already holding a quote is left alone; one with a blank and no quote is wrapped in
  // quotes.
  if (vb::InStr(path, "\"") == 0 && vb::InStr(path, " ") > 0) path = "\"" + path + "\"";
  // Mostrar picks the show value 6 when true and 0 otherwise.
  gEntorno().AbreArchivo(0, "", path, "", "", vb::CBool(Mostrar) ? 6 : 0);
}

void GrabaArchivoEnCampo(db::Field Campo, const std::string& Ruta) {
  std::string bytes;
  // A failed read leaves bytes empty, and that empty value is still stored.
  vb::ResumeNext([&] { bytes = vb::ReadAllBytes(Ruta); });
  vb::ResumeNext([&] { Campo.SetValue(vb::Variant(bytes)); });
}

void GrabaArchivoEnCampoPorPartes(db::Field Campo, const std::string& Ruta) {
  std::ifstream in;
  int64_t length = 0;
  vb::ResumeNext([&] {
    in.open(vb::NormalizePath(Ruta), std::ios::binary);
    // The error is raised so that an unopened file is caught like any other failure; the reads
    // below then fail, and each chunk is skipped.
    if (!in) vb::Raise(vb::err::FileNotFound);
  });
  vb::ResumeNext([&] { length = vb::FileLen(Ruta); });
  // As a chunk append does: the first chunk replaces the value, later ones
  // extend it.
  bool first = true;
  auto append = [&](int64_t bytes) {
    vb::ResumeNext([&] {
      std::string chunk(static_cast<size_t>(bytes), '\0');
      in.read(chunk.data(), static_cast<std::streamsize>(bytes));
      if (in.gcount() != bytes) vb::Raise(vb::err::InputPastEnd);
      Campo.SetValue(first ? vb::Variant(chunk) : vb::Variant(vb::Concat(Campo.Value(), chunk)));
      first = false;
    });
  };
  // For 2500 bytes, a first chunk of 452 replaces the value, then two chunks of 1024 extend it. A
  // chunk that fails is skipped and the later ones are still tried.
  if (length % 1024 > 0) append(length % 1024);
  for (int64_t i = 0; i < length / 1024; ++i) append(1024);
}

}  // namespace core
