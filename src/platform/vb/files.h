#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace vb {

// Paths use "/"; a "\" of a path the design writes is taken as a separator.
std::string NormalizePath(const std::string& path);

bool FileExists(const std::string& path);    // a regular file
bool FolderExists(const std::string& path);  // a directory
// Errors: 53 file not found, 75/70 access, 76 path not found.
void Kill(const std::string& path);
void FileCopy(const std::string& source, const std::string& destination);
void MkDir(const std::string& path);  // creates missing parents too
int64_t FileLen(const std::string& path);
std::string ReadAllBytes(const std::string& path);
void WriteAllBytes(const std::string& path, const std::string& bytes);

// The value of an environment variable, "" when unset.
std::string Environ(const std::string& name);

// A text file written line by line in Windows-1252 with CR LF (the runtime's
// Open ... For Output/Append and Print #).
class TextFileWriter {
 public:
  enum class Mode { Output, Append };
  TextFileWriter(const std::string& path, Mode mode = Mode::Output);
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  // Print #f, text: the text and CR LF.
  void WriteLine(const std::string& utf8Text);
  // Print #f, text; : the text without a line end.
  void Write(const std::string& utf8Text);
  void Close();

 private:
  // A page of a long list is many megabytes: a large buffer saves system calls.
  std::unique_ptr<char[]> buffer_;
  std::ofstream out_;
  std::string path_;
};

// Reads a text file line by line (Line Input #): CR LF, LF or CR end a line;
// bytes are Windows-1252 and come back as UTF-8.
class TextFileReader {
 public:
  explicit TextFileReader(const std::string& path);
  bool AtEnd() const;  // EOF()
  std::string ReadLine();  // raises 62 past the end

 private:
  std::string data_;
  size_t pos_ = 0;
};

// Fixed-length records (Open ... For Random Len = n, Put/Get by record number
// from 1). Records are raw bytes, exactly n long; a partial last record is not
// a record.
class RecordFile {
 public:
  RecordFile(const std::string& path, int32_t recordLength);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  int32_t RecordLength() const { return length_; }
  int64_t RecordCount();  // LOF / Len, partial records not counted
  // Writes the bytes, blank-filled or cut to the record length.
  void Put(int64_t recordNumber, const std::string& bytes);
  // The record's bytes; "" past the last whole record.
  std::string Get(int64_t recordNumber);
  void Close();

 private:
  std::fstream file_;
  std::string path_;
  int32_t length_;
};

}  // namespace vb
