#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/ui/event.h"
#include "platform/vb/error.h"

namespace ui {

class Form;

// A control array: controls of one name told apart by an index, with gaps
// allowed. Elements made at design time are added in the form's constructor
// (Add); Load adds one at run time as a copy of the lowest element, hidden.
// Handlers bound with On receive the element's index first, as the runtime
// passes it:
//   txtFields.On(&TextBox::OnKeyDown,
//                [this](int16_t Index, int16_t& KeyCode, int16_t Shift) { ... });
template <class T>
class ControlArray {
 public:
  // Extra arguments are passed on to every element's constructor after the
  // form and the name (a menu array's parent menu).
  template <class... Extra>
  ControlArray(Form& form, std::string name, Extra... extra)
      : form_(&form), name_(std::move(name)) {
    make_ = [this, extra...]() { return std::make_unique<T>(*form_, name_, extra...); };
    if constexpr (requires { T::ArrayDeclared(form, name_, extra...); })
      T::ArrayDeclared(form, name_, extra...);
  }
  ControlArray(const ControlArray&) = delete;
  ControlArray& operator=(const ControlArray&) = delete;

  const std::string& Name() const { return name_; }

  // The element at index; 340 when there is none.
  T& operator()(int16_t index) const {
    auto it = elements_.find(index);
    if (it == elements_.end())
      vb::Raise(340, "Control array element '" + std::to_string(index) + "' doesn't exist");
    return *it->second.element;
  }
  T& operator[](int16_t index) const { return (*this)(index); }
  bool Exists(int16_t index) const { return elements_.count(index) != 0; }
  // The element at index, or nullptr.
  T* Find(int16_t index) const {
    auto it = elements_.find(index);
    return it == elements_.end() ? nullptr : it->second.element.get();
  }
  int16_t Count() const { return static_cast<int16_t>(elements_.size()); }
  // Lowest and highest index (0 and -1 for an empty array).
  int16_t LBound() const { return elements_.empty() ? 0 : elements_.begin()->first; }
  int16_t UBound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }

  // An element made at design time.
  T& Add(int16_t index) { return create(index, true); }
  // Load: a run-time element, a copy of the lowest one, hidden. 360 when the
  // index is taken.
  T& Load(int16_t index) {
    if (elements_.empty()) vb::Raise(vb::err::InvalidCall);
    const T& model = *elements_.begin()->second.element;
    T& element = create(index, false);
    element.CopyFrom(model);
    return element;
  }
  // Unload of a run-time element; 362 for a design-time one.
  void Unload(int16_t index) {
    auto it = elements_.find(index);
    if (it == elements_.end())
      vb::Raise(340, "Control array element '" + std::to_string(index) + "' doesn't exist");
    if (it->second.designed) vb::Raise(362, "Can't unload controls created at design time");
    // The element may be unloading from inside its own event.
    std::shared_ptr<const void> keep = std::shared_ptr<T>(std::move(it->second.element));
    elements_.erase(it);
    detail::ReleaseLater(std::move(keep));
  }

  // Elements in index order.
  std::vector<T*> Elements() const {
    std::vector<T*> out;
    for (const auto& [index, e] : elements_) out.push_back(e.element.get());
    return out;
  }

  // Binds a handler of the whole array to one event of its elements.
  template <class C, class... A>
  void On(Event<A...> C::*event,
          std::type_identity_t<std::function<void(int16_t, A...)>> handler) {
    static_assert(std::is_base_of_v<C, T>);
    binders_.push_back([event, handler](T& element, int16_t index) {
      element.*event = [handler, index](A... args) { handler(index, std::forward<A>(args)...); };
    });
    for (auto& [index, e] : elements_) binders_.back()(*e.element, index);
  }

 private:
  struct Slot {
    std::unique_ptr<T> element;
    bool designed;
  };

  T& create(int16_t index, bool designed) {
    if (index < 0) vb::Raise(vb::err::InvalidCall);
    if (elements_.count(index)) vb::Raise(360, "Object already loaded");
    auto element = make_();
    element->SetIndex(index);
    T& ref = *element;
    elements_[index] = Slot{std::move(element), designed};
    for (auto& bind : binders_) bind(ref, index);
    return ref;
  }

  Form* form_;
  std::string name_;
  std::function<std::unique_ptr<T>()> make_;
  std::map<int16_t, Slot> elements_;
  std::vector<std::function<void(T&, int16_t)>> binders_;
};

}  // namespace ui
