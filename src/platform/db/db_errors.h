#pragma once

#include <cstdint>
#include <string>

#include "platform/vb/error.h"

struct sqlite3;

namespace db {

// Numbers a database failure carries, as the suite's provider reports them.
namespace err {
// Provider (OLE DB) codes: the number of the raised vb::Error and of each item of
// the connection's error collection.
constexpr int32_t ProviderGeneric = static_cast<int32_t>(0x80004005);     // open, I/O, busy, misc.
constexpr int32_t ProviderSyntax = static_cast<int32_t>(0x80040E14);      // statement refused
constexpr int32_t ProviderIntegrity = static_cast<int32_t>(0x80040E2F);   // constraint broken
constexpr int32_t ProviderConversion = static_cast<int32_t>(0x80040E07);  // value of the wrong type
constexpr int32_t ProviderRowChanged = static_cast<int32_t>(0x80040E38);  // optimistic update lost
constexpr int32_t ProviderTimeout = static_cast<int32_t>(0x80040E31);     // busy past CommandTimeout
// Native server numbers, in the NativeError of the collection's items.
constexpr int32_t NativeDuplicateKey = 2627;
constexpr int32_t NativeReference = 547;
constexpr int32_t NativeNotNull = 515;
constexpr int32_t NativeSyntax = 102;
constexpr int32_t NativeInvalidObject = 208;
constexpr int32_t NativeInvalidColumn = 207;
constexpr int32_t NativeDateConversion = 241;
constexpr int32_t NativeConversion = 245;
constexpr int32_t NativeNoBeginTran = 3902;
constexpr int32_t NativeNoBeginTranRollback = 3903;
constexpr int32_t NativeLockTimeout = 1222;
// ADO's own errors.
constexpr int32_t ItemNotFound = 3265;
constexpr int32_t ObjectClosed = 3704;
constexpr int32_t ConnectionClosed = 3709;
constexpr int32_t NotAllowed = 3219;
constexpr int32_t NotUpdatable = 3251;
}  // namespace err

// A failure the database reported: the provider code as its number, the
// server's native number beside it.
class DatabaseError : public vb::Error {
 public:
  DatabaseError(int32_t number, int32_t nativeError, std::string description,
                std::string sqlState = {});
  int32_t NativeError() const { return nativeError_; }
  const std::string& SqlState() const { return sqlState_; }

 private:
  int32_t nativeError_;
  std::string sqlState_;
};

// The last SQLite failure of a connection (result code rc), numbered as the
// server's provider numbers the same failure.
DatabaseError MakeDatabaseError(sqlite3* handle, int rc);

}  // namespace db
