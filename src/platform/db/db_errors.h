#pragma once

#include <cstdint>

namespace db {

// Numbers a database failure carries, as the suite's provider reports them.
namespace err {
// Provider (OLE DB) codes: the number of the raised vb::Error and of each item of
// the connection's error collection.
constexpr int32_t ProviderGeneric = static_cast<int32_t>(0x80004005);    // open, I/O, busy, misc.
constexpr int32_t ProviderSyntax = static_cast<int32_t>(0x80040E14);     // statement refused
constexpr int32_t ProviderIntegrity = static_cast<int32_t>(0x80040E2F);  // constraint broken
// Native server numbers, in the NativeError of the collection's items.
constexpr int32_t NativeDuplicateKey = 2627;
constexpr int32_t NativeReference = 547;
constexpr int32_t NativeNotNull = 515;
constexpr int32_t NativeSyntax = 102;
constexpr int32_t NativeInvalidObject = 208;
constexpr int32_t NativeInvalidColumn = 207;
constexpr int32_t NativeTimeout = -2;
}  // namespace err

}  // namespace db
