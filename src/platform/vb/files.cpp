/*
 * Implements the runtime's file statements on std::filesystem and fstreams and turns each failure
 * into the runtime's numbered errors. Paths first go through NormalizePath. requireFile and
 * raiseFileError map filesystem states and errno values to 53, 76, 70, 61 or 75. TextFileWriter
 * encodes UTF-8 text to Windows-1252 through a 64 KiB stream buffer. TextFileReader loads the
 * whole file at construction and hands out lines from an offset. RecordFile keeps one fstream open
 * for fixed-length records numbered from 1.
 */
#include "platform/vb/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/vb/encoding.h"
#include "platform/vb/error.h"

namespace vb {

namespace fs = std::filesystem;

namespace {

constexpr int32_t kDiskFull = 61;
constexpr int32_t kBadRecordNumber = 63;

// Uses the same eight-bytes-at-a-time high-bit test as the UTF-8 conversion; an empty string
// counts as ASCII.
bool isAscii(const std::string& text) {
  size_t i = 0;
  for (uint64_t word; i + 8 <= text.size(); i += 8) {
    std::memcpy(&word, text.data() + i, 8);
    if (word & 0x8080808080808080ULL) return false;
  }
  for (; i < text.size(); ++i)
    if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
  return true;
}
constexpr int32_t kAccessError = 75;

bool parentExists(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  std::error_code ec;
  // A bare file name has an empty parent and counts as present; an error from is_directory counts
  // as missing.
  return parent.empty() || fs::is_directory(parent, ec);
}

// Raises the runtime's error for a failed file operation on path. An fstream
// open leaves its cause in errno; one without a cause is an access error.
[[noreturn]] void raiseFileError(int code, const std::string& path) {
  switch (code) {
    case ENOENT:
      // ENOENT is split by whether the folder exists: a missing file in an existing folder is 53,
      // a missing folder is 76.
      Raise(parentExists(path) ? err::FileNotFound : err::PathNotFound);
    case ENOTDIR:
    case ENAMETOOLONG:
      Raise(err::PathNotFound);
    case EACCES:
    case EPERM:
      Raise(err::PermissionDenied);
    case ENOSPC:
      Raise(kDiskFull);
    default:
      // Any errno not listed becomes 75, including 0 when a stream open left no cause.
      Raise(kAccessError);
  }
}

// The filesystem library reports errno values on this platform.
[[noreturn]] void raiseFileError(const std::error_code& ec, const std::string& path) {
  raiseFileError(ec.value(), path);
}

// Only a regular file is a file to the runtime; a folder is "not found".
void requireFile(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // A missing path goes through the ENOENT case so it splits into 53 or 76; other status failures
  // map their own errno.
  if (status.type() == fs::file_type::not_found) raiseFileError(ENOENT, path);
  if (ec) raiseFileError(ec, path);
  // A folder or any other non-regular entry raises 53 even though it exists.
  if (status.type() != fs::file_type::regular) Raise(err::FileNotFound);
}

}  // namespace

std::string NormalizePath(const std::string& path) {
  std::string out = path;
  // Only the separator changes; drive letters and every other character pass through as written.
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(NormalizePath(path), ec);
}

bool FolderExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(NormalizePath(path), ec);
}

void Kill(const std::string& path) {
  const std::string p = NormalizePath(path);
  requireFile(p);
  std::error_code ec;
  // A remove that returns false with no ec reaches raiseFileError with value 0, which becomes 75.
  if (!fs::remove(p, ec) || ec) raiseFileError(ec, p);
}

void FileCopy(const std::string& source, const std::string& destination) {
  const std::string from = NormalizePath(source);
  const std::string to = NormalizePath(destination);
  requireFile(from);
  // Checked before copying so a missing destination folder gives 76 instead of the errno copy_file
  // would report.
  if (!parentExists(to)) Raise(err::PathNotFound);
  std::error_code ec;
  // An existing destination file is overwritten.
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (ec) raiseFileError(ec, to);
}

void MkDir(const std::string& path) {
  const std::string p = NormalizePath(path);
  if (p.empty()) Raise(err::PathNotFound);
  std::error_code ec;
  // As the runtime does, a folder that is already there is an access error.
  if (fs::exists(p, ec)) Raise(kAccessError);
  fs::create_directories(p, ec);
  if (ec) raiseFileError(ec, p);
}

int64_t FileLen(const std::string& path) {
  const std::string p = NormalizePath(path);
  requireFile(p);
  std::error_code ec;
  const auto size = fs::file_size(p, ec);
  if (ec) raiseFileError(ec, p);
  return static_cast<int64_t>(size);
}

std::string ReadAllBytes(const std::string& path) {
  const std::string p = NormalizePath(path);
  requireFile(p);
  // errno is cleared so that an open failing without setting it maps to 75 rather than an earlier
  // cause.
  errno = 0;
  std::ifstream in(p, std::ios::binary);
  if (!in) raiseFileError(errno, p);
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // bad() marks a read failure; reaching the end only sets eof and fail, which is expected here.
  if (in.bad()) Raise(kAccessError);
  return data;
}

void WriteAllBytes(const std::string& path, const std::string& bytes) {
  const std::string p = NormalizePath(path);
  errno = 0;
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  if (!out) raiseFileError(errno, p);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Any failure from the write or from the close that flushes it is reported as 61.
  if (!out) Raise(kDiskFull);
}

std::string Environ(const std::string& name) {
  // An empty name is not looked up and gives "".
  const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
  return value ? value : "";
}

// --- TextFileWriter ---

TextFileWriter::TextFileWriter(const std::string& path, Mode mode) : path_(NormalizePath(path)) {
  // The buffer is installed before open, while no I/O has happened. buffer_ is declared before
  // out_, so it is destroyed after the stream.
  constexpr size_t kBuffer = 64 * 1024;
  buffer_ = std::make_unique<char[]>(kBuffer);
  out_.rdbuf()->pubsetbuf(buffer_.get(), kBuffer);
  errno = 0;
  // Output truncates an existing file, and Append keeps it and writes at its end; either mode
  // creates a missing file.
  out_.open(path_, std::ios::binary | (mode == Mode::Append ? std::ios::app : std::ios::trunc));
  if (!out_) raiseFileError(errno, path_);
}

TextFileWriter::~TextFileWriter() {
  if (out_.is_open()) out_.close();
}

void TextFileWriter::WriteLine(const std::string& utf8Text) {
  Write(utf8Text);
  Write("\r\n");
}

void TextFileWriter::Write(const std::string& utf8Text) {
  if (!out_.is_open()) Raise(err::BadFileName);
  // ASCII is the same in the code page, and most lines are ASCII only
  if (isAscii(utf8Text)) {
    out_.write(utf8Text.data(), static_cast<std::streamsize>(utf8Text.size()));
  } else {
    // Characters with no Windows-1252 byte are written as '?'.
    const std::string bytes = Utf8ToCp1252(utf8Text);
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // Any stream failure is reported as 61.
  if (!out_) Raise(kDiskFull);
}

void TextFileWriter::Close() {
  if (!out_.is_open()) return;
  out_.close();
  // The close flushes the buffer, so a late write failure shows here as 61; a second Close returns
  // quietly.
  if (!out_) Raise(kDiskFull);
}

// --- TextFileReader ---

TextFileReader::TextFileReader(const std::string& path) : data_(ReadAllBytes(path)) {}

// The whole file was read at construction, so the end is just the offset reaching its size; an
// empty file is at its end at once.
bool TextFileReader::AtEnd() const { return pos_ >= data_.size(); }

std::string TextFileReader::ReadLine() {
  if (AtEnd()) Raise(err::InputPastEnd);
  // npos is clamped to the size, so a last line without a line end runs to the end of the data.
  const size_t end = std::min(data_.find_first_of("\r\n", pos_), data_.size());
  std::string line = data_.substr(pos_, end - pos_);
  pos_ = end;
  if (pos_ < data_.size()) {
    // CR LF counts as one line end, and a lone CR or a lone LF counts as one too. For example,
    // "a\n\rb" gives "a", then "", then "b".
    const bool crlf = data_[pos_] == '\r' && pos_ + 1 < data_.size() && data_[pos_ + 1] == '\n';
    pos_ += crlf ? 2 : 1;
  }
  // Lines are split on the raw bytes before conversion; CR and LF are the same bytes in both
  // encodings.
  return Cp1252ToUtf8(line);
}

// --- RecordFile ---

RecordFile::RecordFile(const std::string& path, int32_t recordLength)
    : path_(NormalizePath(path)), length_(recordLength) {
  // Lengths outside 1-32767 raise 5 before the file is touched.
  if (recordLength < 1 || recordLength > 32767) Raise(err::InvalidCall);
  std::error_code ec;
  if (fs::is_directory(path_, ec)) Raise(kAccessError);
  if (!fs::exists(path_, ec)) {
    // Opening for random access creates a missing file.
    errno = 0;
    std::ofstream create(path_, std::ios::binary);
    if (!create) raiseFileError(errno, path_);
  }
  errno = 0;
  file_.open(path_, std::ios::binary | std::ios::in | std::ios::out);
  if (!file_) {
    // A file that cannot be written is still opened for reading; Put fails.
    const int writeErrno = errno;
    file_.clear();
    file_.open(path_, std::ios::binary | std::ios::in);
    if (!file_) raiseFileError(writeErrno, path_);
  }
}

RecordFile::~RecordFile() {
  if (file_.is_open()) file_.close();
}

int64_t RecordFile::RecordCount() {
  if (!file_.is_open()) Raise(err::BadFileName);
  // flush makes pending writes count in the size, and clear lets the seek work after an earlier
  // failed read. For example, 250 bytes with length 100 give 2 records; the half record is not
  // counted.
  file_.flush();
  file_.clear();
  file_.seekg(0, std::ios::end);
  const std::streamoff size = file_.tellg();
  // tellg gives -1 when the position cannot be read.
  if (size < 0) Raise(kAccessError);
  return static_cast<int64_t>(size) / length_;
}

void RecordFile::Put(int64_t recordNumber, const std::string& bytes) {
  if (!file_.is_open()) Raise(err::BadFileName);
  if (recordNumber < 1) Raise(kBadRecordNumber, "Bad record number");
  // With length 5, "abcdefg" is cut to "abcde" and "ab" is padded to "ab   ".
  std::string record = bytes.substr(0, static_cast<size_t>(length_));
  record.resize(static_cast<size_t>(length_), ' ');
  file_.clear();
  // Record n starts at (n - 1) * length bytes, so record 3 of length 100 starts at byte 200.
  file_.seekp(static_cast<std::streamoff>(recordNumber - 1) * length_);
  file_.write(record.data(), length_);
  file_.flush();
  // The state is cleared before raising so that later calls on the same stream still work; a file
  // opened only for reading fails here with 75.
  if (!file_) {
    file_.clear();
    Raise(kAccessError);
  }
}

std::string RecordFile::Get(int64_t recordNumber) {
  if (!file_.is_open()) Raise(err::BadFileName);
  if (recordNumber < 1) Raise(kBadRecordNumber, "Bad record number");
  file_.clear();
  file_.seekg(static_cast<std::streamoff>(recordNumber - 1) * length_);
  std::string record(static_cast<size_t>(length_), '\0');
  file_.read(record.data(), length_);
  // A short read at the end gives "", because only a full record is returned; clear resets eof and
  // fail for the next call.
  const bool whole = file_.gcount() == length_;
  file_.clear();
  return whole ? record : std::string();
}

void RecordFile::Close() {
  if (file_.is_open()) file_.close();
}

}  // namespace vb
