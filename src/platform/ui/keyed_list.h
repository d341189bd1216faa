#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vb/error.h"

namespace ui {

// Errors of the common controls' collections.
constexpr int32_t kIndexOutOfBounds = 35600;
constexpr int32_t kElementNotFound = 35601;
constexpr int32_t kKeyNotUnique = 35602;
constexpr int32_t kInvalidKey = 35603;

// An item of a common control's collection: its 1-based Index and its Key.
class KeyedItem {
 public:
  KeyedItem() = default;
  KeyedItem(const KeyedItem&) = delete;
  KeyedItem& operator=(const KeyedItem&) = delete;
  virtual ~KeyedItem() = default;

  int32_t Index() const { return index_; }
  const std::string& Key() const { return key_; }
  const std::string& Tag() const { return tag_; }
  void SetTag(const std::string& v) { tag_ = v; }

 private:
  template <class T>
  friend class KeyedList;
  int32_t index_ = 0;
  std::string key_;
  std::string tag_;
};

// The collections of the common controls (ListItems, Nodes, Buttons,
// Panels, ...): items by 1-based index or by key. A key must be unique
// (35602) and must not be a number (35603); a missing index raises 35600, a
// missing key 35601.
template <class T>
class KeyedList {
 public:
  KeyedList() = default;
  KeyedList(const KeyedList&) = delete;
  KeyedList& operator=(const KeyedList&) = delete;

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  T& operator()(int32_t index) const {
    if (index < 1 || index > Count()) vb::Raise(kIndexOutOfBounds, "Index out of bounds");
    return *items_[static_cast<size_t>(index - 1)];
  }
  T& operator()(const std::string& key) const {
    if (T* item = Find(key)) return *item;
    vb::Raise(kElementNotFound, "Element not found");
  }
  T& operator()(const char* key) const { return (*this)(std::string(key)); }
  T* Find(const std::string& key) const {
    if (key.empty()) return nullptr;
    for (const auto& i : items_)
      if (i->key_ == key) return i.get();
    return nullptr;
  }
  bool Contains(const std::string& key) const { return Find(key) != nullptr; }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // Changes an item's key, with the same checks as Add.
  void Rekey(T& item, const std::string& key) {
    if (key == item.key_) return;
    checkKey(key);
    item.key_ = key;
  }

 protected:
  // Inserts at a 1-based index (0: at the end); 35600 past Count + 1.
  T& insert(int32_t index, const std::string& key, std::shared_ptr<T> item) {
    if (index < 0 || index > Count() + 1) vb::Raise(kIndexOutOfBounds, "Index out of bounds");
    checkKey(key);
    item->key_ = key;
    T& ref = *item;
    if (index == 0) index = Count() + 1;
    items_.insert(items_.begin() + (index - 1), std::move(item));
    renumber();
    return ref;
  }
  std::shared_ptr<T> erase(int32_t index) {
    (*this)(index);
    auto item = items_[static_cast<size_t>(index - 1)];
    items_.erase(items_.begin() + (index - 1));
    renumber();
    return item;
  }
  void clearItems() { items_.clear(); }
  void renumber() {
    for (size_t i = 0; i < items_.size(); ++i) items_[i]->index_ = static_cast<int32_t>(i + 1);
  }
  std::vector<std::shared_ptr<T>>& items() { return items_; }

 private:
  void checkKey(const std::string& key) const {
    if (key.empty()) return;
    bool numeric = true;
    size_t digits = 0;
    for (size_t i = 0; i < key.size(); ++i) {
      char c = key[i];
      if (c >= '0' && c <= '9') ++digits;
      else if (!((c == '-' || c == '+') && i == 0) && c != '.') numeric = false;
    }
    if (numeric && digits > 0) vb::Raise(kInvalidKey, "Invalid key");
    if (Find(key)) vb::Raise(kKeyNotUnique, "Key is not unique in collection");
  }

  std::vector<std::shared_ptr<T>> items_;
};

}  // namespace ui
