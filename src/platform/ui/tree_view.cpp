/*
 * Keeps a tree of nodes in two structures at once. The keyed Nodes list holds every node and gives
 * it its index and key. Plain pointer vectors (the tree's roots_ and each node's children_) give
 * the tree its shape and order. Nodes::Add puts a node into the keyed list first and then into its
 * sibling vector, and Remove takes it out of both, children first. Changes to text, shape,
 * expansion or checks end in Changed("Nodes"), and the User methods replay a user's action as the
 * events it raises, in order.
 */
#include "platform/ui/tree_view.h"

#include <algorithm>

#include "platform/ui/form.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace ui {

// A root has no parent, so its siblings are the tree's own root list.
std::vector<Node*>& Node::siblings() const {
  return parent_ ? parent_->children_ : owner_->roots_;
}

void Node::SetText(const std::string& text) {
  text_ = text;
  owner_->Changed("Nodes");
}

void Node::SetKey(const std::string& key) { owner_->nodes_.Rekey(*this, key); }

// Linear search of the sibling vector; nullptr when the node is the last one or is not found
// there.
Node* Node::Next() const {
  auto& s = siblings();
  auto it = std::find(s.begin(), s.end(), this);
  return it == s.end() || it + 1 == s.end() ? nullptr : *(it + 1);
}

Node* Node::Previous() const {
  auto& s = siblings();
  auto it = std::find(s.begin(), s.end(), this);
  return it == s.end() || it == s.begin() ? nullptr : *(it - 1);
}

Node* Node::FirstSibling() const { return siblings().front(); }
Node* Node::LastSibling() const { return siblings().back(); }

Node* Node::Root() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return n->FirstSibling();
}

// Recursive from the node up to its root: with texts "A", "B", "C" from the root down and
// separator "\", the result is "A\B\C".
std::string Node::FullPath() const {
  return parent_ ? parent_->FullPath() + owner_->PathSeparator() + text_ : text_;
}

// An unchanged value sends no notice and raises no event. The new state is stored and Changed sent
// before Expand or Collapse runs, so handlers see the new value.
void Node::SetExpanded(bool v) {
  if (expanded_ == v) return;
  expanded_ = v;
  owner_->Changed("Nodes");
  if (v)
    owner_->OnExpand(*this);
  else
    owner_->OnCollapse(*this);
}

bool Node::Selected() const { return owner_->selected_ == this; }

// Clearing acts only when this node is the selected one, so it never deselects another node.
void Node::SetSelected(bool v) {
  if (v)
    owner_->SetSelectedItem(this);
  else if (Selected())
    owner_->SetSelectedItem(nullptr);
}

// Walks up from the parent, so the node itself keeps its own state; each collapsed ancestor raises
// Expand as it opens.
void Node::EnsureVisible() {
  for (Node* p = parent_; p; p = p->parent_) p->SetExpanded(true);
}

Node& Nodes::Add(const vb::Variant& relative, int16_t relationship, const std::string& key,
                 const std::string& text, const vb::Variant& image,
                 const vb::Variant& selectedImage) {
  Node* rel = nullptr;
  // An Empty Variant or an empty string means no relative; a String is looked up as a key, any
  // other value as an index. This lookup runs before the relationship check.
  if (!relative.IsEmpty() && !(relative.IsString() && vb::CStr(relative).empty()))
    rel = relative.IsString() ? &(*this)(vb::CStr(relative)) : &(*this)(vb::CLng(relative));
  if (relationship < tvwFirst || relationship > tvwChild) vb::Raise(vb::err::InvalidCall);

  // Where the node goes: its parent and its place among the siblings.
  Node* parent = nullptr;
  std::vector<Node*>* siblings = &owner_->roots_;
  size_t at = siblings->size();
  // With siblings A, B, C and relative B: tvwFirst gives 0, tvwLast 3, tvwNext 2 and tvwPrevious
  // 1; tvwChild appends to B's own children instead.
  if (rel) {
    if (relationship == tvwChild) {
      parent = rel;
      siblings = &rel->children_;
      at = siblings->size();
    } else {
      parent = rel->parent_;
      siblings = &rel->siblings();
      size_t relAt = static_cast<size_t>(std::find(siblings->begin(), siblings->end(), rel) -
                                         siblings->begin());
      if (relationship == tvwFirst) at = 0;
      else if (relationship == tvwLast) at = siblings->size();
      else if (relationship == tvwNext) at = relAt + 1;
      else at = relAt;
    }
  } else if (relationship == tvwFirst) {
    at = 0;
  }

  auto node = std::make_shared<Node>(*owner_);
  node->text_ = text;
  node->Image = image;
  node->SelectedImage = selectedImage;
  node->parent_ = parent;
  // The node enters the keyed list before any sibling vector changes, so an insert that raises (a
  // duplicate key, for one) leaves the tree shape untouched.
  Node& ref = insert(0, key, std::move(node));
  // A sorted parent, or the sorted tree for roots, overrides the requested place. The node goes
  // before the first sibling whose text is greater without regard to case, after any equal ones:
  // with "apple", "cherry" a new "banana" lands at 1, and with no greater sibling it is appended.
  if ((parent && parent->Sorted) || (!parent && owner_->Sorted())) {
    at = static_cast<size_t>(
        std::find_if(siblings->begin(), siblings->end(),
                     [&](Node* n) {
                       return vb::StrComp(text, n->text_, vb::CompareMethod::Text) < 0;
                     }) -
        siblings->begin());
  }
  siblings->insert(siblings->begin() + static_cast<std::ptrdiff_t>(at), &ref);
  owner_->Changed("Nodes");
  return ref;
}

void Nodes::Remove(int32_t index) {
  Node& node = (*this)(index);
  // Children first, so that every removed node leaves its sibling list.
  while (!node.children_.empty()) Remove(node.children_.back()->Index());
  std::erase(node.siblings(), &node);
  // Only this node is checked here; each descendant was checked in its own recursive call.
  if (owner_->selected_ == &node) owner_->selected_ = nullptr;
  erase(node.Index());
  owner_->Changed("Nodes");
}

void Nodes::Clear() {
  owner_->roots_.clear();
  owner_->selected_ = nullptr;
  clearItems();
  owner_->Changed("Nodes");
}

TreeView::TreeView(Form& form, std::string name) : Control(form, std::move(name), "TreeView") {
  SetBackColor(vbWindowBackground);
  SetForeColor(vbWindowText);
}

void TreeView::SetSelectedItem(Node* node) {
  if (selected_ == node) return;
  selected_ = node;
  Changed("SelectedItem");
}

// If the control lacks focus and its parent will not move focus to it, the click is dropped with
// no event. Otherwise the order is MouseDown, selection, MouseUp, NodeClick, Click, with zero
// shift and coordinates.
void TreeView::UserClickNode(Node& node) {
  detail::DispatchScope scope;
  if (!HasFocus() && !Parent().MoveFocus(this)) return;
  OnMouseDown(vbLeftButton, 0, 0, 0);
  SetSelectedItem(&node);
  OnMouseUp(vbLeftButton, 0, 0, 0);
  OnNodeClick(node);
  OnClick();
}

void TreeView::UserExpand(Node& node, bool expanded) {
  detail::DispatchScope scope;
  node.SetExpanded(expanded);
}

// Sets Checked whatever the Checkboxes property says.
void TreeView::UserCheckNode(Node& node, bool checked) {
  detail::DispatchScope scope;
  node.Checked = checked;
  Changed("Nodes");
  OnNodeCheck(node);
}

// Runs only when LabelEdit is 0, else returns false. Either event can cancel through its flag, and
// AfterLabelEdit may rewrite newText, which is what gets stored; true means the text changed.
bool TreeView::UserEditLabel(Node& node, std::string newText) {
  detail::DispatchScope scope;
  if (labelEdit_ != 0) return false;
  SetSelectedItem(&node);
  int16_t cancel = 0;
  OnBeforeLabelEdit(cancel);
  if (cancel) return false;
  OnAfterLabelEdit(cancel, newText);
  if (cancel) return false;
  node.SetText(newText);
  return true;
}

}  // namespace ui
