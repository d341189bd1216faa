#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/vb/variant.h"

namespace db {

class Connection;

// ADO's cursor, lock and state values as the suite passes them.
constexpr int32_t adOpenForwardOnly = 0;
constexpr int32_t adOpenKeyset = 1;
constexpr int32_t adOpenDynamic = 2;
constexpr int32_t adOpenStatic = 3;
constexpr int32_t adLockReadOnly = 1;
constexpr int32_t adLockPessimistic = 2;
constexpr int32_t adLockOptimistic = 3;
constexpr int32_t adLockBatchOptimistic = 4;
constexpr int32_t adStateClosed = 0;
constexpr int32_t adStateOpen = 1;
constexpr int32_t adEditNone = 0;
constexpr int32_t adEditInProgress = 1;
constexpr int32_t adEditAdd = 2;

// ADO DataTypeEnum values that Field::Type reports.
constexpr int32_t adSmallInt = 2;
constexpr int32_t adInteger = 3;
constexpr int32_t adSingle = 4;
constexpr int32_t adDouble = 5;
constexpr int32_t adCurrency = 6;
constexpr int32_t adBoolean = 11;
constexpr int32_t adVariant = 12;
constexpr int32_t adUnsignedTinyInt = 17;
constexpr int32_t adBigInt = 20;
constexpr int32_t adChar = 129;
constexpr int32_t adWChar = 130;
constexpr int32_t adNumeric = 131;
constexpr int32_t adDBTimeStamp = 135;
constexpr int32_t adVarChar = 200;
constexpr int32_t adLongVarChar = 201;
constexpr int32_t adVarWChar = 202;
constexpr int32_t adLongVarWChar = 203;

struct RecordsetState;

// One column of a recordset's current row. Reading its value with no current
// row (BOF or EOF) raises 3021. Assigning to it (an updatable recordset only)
// starts an edit of the current row, or fills the row that AddNew began.
class Field {
 public:
  const vb::Variant& Value() const;
  void SetValue(const vb::Variant& value);
  Field& operator=(const vb::Variant& value) {
    SetValue(value);
    return *this;
  }
  // rs.Fields("A") = rs.Fields("B") copies the value, as the runtime does.
  Field& operator=(const Field& other) {
    SetValue(other.Value());
    return *this;
  }
  Field(const Field&) = default;
  operator vb::Variant() const { return Value(); }  // NOLINT: a field reads as its value

  const std::string& Name() const;
  int32_t Type() const;         // ADO DataTypeEnum
  int32_t DefinedSize() const;  // characters of a text, bytes of a number

 private:
  friend class Recordset;
  friend class FieldList;
  Field(RecordsetState* state, int index) : state_(state), index_(index) {}
  RecordsetState* state_;
  int index_;
};

// The columns of a recordset, by name (case ignored, blanks and hyphens as
// written; with two columns of one name, the last) or by 0-based index.
class FieldList {
 public:
  int32_t Count() const;
  Field Item(const std::string& name) const;
  Field Item(int32_t index) const;
  Field operator()(const std::string& name) const { return Item(name); }
  Field operator()(int32_t index) const { return Item(index); }

 private:
  friend class Recordset;
  explicit FieldList(RecordsetState* state) : state_(state) {}
  RecordsetState* state_;
};

// The rows of a SELECT, as ADO's Recordset. Forward-only read-only recordsets
// (cursor 0, lock 1) read rows from the database as they are walked; any other
// holds its rows. Cursor 2 with lock 3 is updatable (AddNew, field assignment,
// Update, Delete) when its columns come from one table.
class Recordset {
 public:
  Recordset();
  ~Recordset();
  Recordset(Recordset&& other) noexcept;
  Recordset& operator=(Recordset&& other) noexcept;
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;

  // Opens a T-SQL SELECT (closing what the recordset held). A statement the
  // database refuses raises a DatabaseError and lands in connection.Errors().
  void Open(const std::string& source, Connection& connection, int32_t cursorType = adOpenForwardOnly,
            int32_t lockType = adLockReadOnly, int32_t options = -1);
  // Harmless when already closed.
  void Close();
  int32_t State() const;

  bool Bof() const;
  bool Eof() const;
  void MoveFirst();
  void MoveNext();
  void MovePrevious();
  void MoveLast();
  // The number of rows (for a forward-only recordset, counted by the database).
  int32_t RecordCount();

  FieldList Fields() const;
  Field Fields(const std::string& name) const;
  Field Fields(int32_t index) const;
  Field operator()(const std::string& name) const { return Fields(name); }

  void AddNew();
  // Saves the edited or added row. An update checks that the changed columns
  // still hold what was read (optimistic lock); after an insert the row holds
  // what the database stored, its identity included.
  void Update();
  void CancelUpdate();
  void Delete();
  int32_t EditMode() const;

  int32_t CursorType() const;
  int32_t LockType() const;
  const std::string& Source() const;

 private:
  friend class Connection;
  std::unique_ptr<RecordsetState> state_;
};

}  // namespace db
