#pragma once

#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/keyed_list.h"
#include "platform/vb/variant.h"

namespace ui {

class ImageList;
class TreeView;

// Relationship of Nodes.Add to its relative node.
constexpr int16_t tvwFirst = 0;
constexpr int16_t tvwLast = 1;
constexpr int16_t tvwNext = 2;
constexpr int16_t tvwPrevious = 3;
constexpr int16_t tvwChild = 4;

class Node : public KeyedItem {
 public:
  explicit Node(TreeView& owner) : owner_(&owner) {}

  TreeView& Owner() const { return *owner_; }
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  void SetKey(const std::string& key);
  // nullptr for a root node.
  Node* Parent() const { return parent_; }
  // Number of children.
  int32_t Children() const { return static_cast<int32_t>(children_.size()); }
  // First child, or nullptr.
  Node* Child() const { return children_.empty() ? nullptr : children_.front(); }
  const std::vector<Node*>& ChildNodes() const { return children_; }
  Node* Next() const;
  Node* Previous() const;
  Node* FirstSibling() const;
  Node* LastSibling() const;
  Node* Root() const;
  // The texts from the root down, joined by the tree's PathSeparator.
  std::string FullPath() const;

  bool Expanded() const { return expanded_; }
  // A change raises Expand or Collapse.
  void SetExpanded(bool v);
  bool Selected() const;
  void SetSelected(bool v);
  // Expands every ancestor so that the node shows.
  void EnsureVisible();

  vb::Variant Image;
  vb::Variant SelectedImage;
  vb::Variant ExpandedImage;
  bool Bold = false;
  int32_t ForeColor = vbWindowText;
  int32_t BackColor = vbWindowBackground;
  bool Checked = false;
  bool Sorted = false;

 private:
  friend class TreeView;
  friend class Nodes;
  std::vector<Node*>& siblings() const;
  TreeView* owner_;
  std::string text_;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  bool expanded_ = false;
};

class Nodes : public KeyedList<Node> {
 public:
  explicit Nodes(TreeView& owner) : owner_(&owner) {}
  // relative: "" (or an empty Variant) for a root node, else the index or
  // key of the relative (35601 when there is none). A duplicate key raises
  // 35602 and adds nothing.
  Node& Add(const vb::Variant& relative = {}, int16_t relationship = tvwNext,
            const std::string& key = {}, const std::string& text = {},
            const vb::Variant& image = {}, const vb::Variant& selectedImage = {});
  // Removes the node with its descendants.
  void Remove(int32_t index);
  void Remove(const std::string& key) { Remove((*this)(key).Index()); }
  void Clear();

 private:
  TreeView* owner_;
};

class TreeView : public Control {
 public:
  TreeView(Form& form, std::string name);

  ui::Nodes& Nodes() { return nodes_; }
  const ui::Nodes& Nodes() const { return nodes_; }
  const std::vector<Node*>& RootNodes() const { return roots_; }
  Node* SelectedItem() const { return selected_; }
  void SetSelectedItem(Node* node);
  ui::ImageList* ImageList() const { return imageList_; }
  void SetImageList(ui::ImageList* list) { imageList_ = list; }

  bool Focusable() const override { return true; }

  // --- User actions.
  void UserClickNode(Node& node);
  void UserExpand(Node& node, bool expanded);
  void UserCheckNode(Node& node, bool checked);
  bool UserEditLabel(Node& node, std::string newText);

  Event<Node&> OnNodeClick;
  Event<Node&> OnExpand;
  Event<Node&> OnCollapse;
  Event<Node&> OnNodeCheck;
  Event<int16_t&> OnBeforeLabelEdit;               // Cancel
  Event<int16_t&, std::string&> OnAfterLabelEdit;  // Cancel, NewString

  UI_PROPERTY(bool, Sorted, sorted_) = false;
  UI_PROPERTY(int16_t, LabelEdit, labelEdit_) = 0;
  UI_PROPERTY(int16_t, Style, style_) = 7;
  UI_PROPERTY(int16_t, LineStyle, lineStyle_) = 0;
  UI_PROPERTY(int32_t, Indentation, indentation_) = 566;
  UI_PROPERTY(bool, Checkboxes, checkboxes_) = false;
  UI_PROPERTY(bool, HideSelection, hideSelection_) = true;
  UI_PROPERTY(bool, FullRowSelect, fullRowSelect_) = false;
  UI_PROPERTY(bool, HotTracking, hotTracking_) = false;
  UI_PROPERTY(std::string, PathSeparator, pathSeparator_) = "\\";

 private:
  friend class Node;
  friend class ui::Nodes;
  ui::Nodes nodes_{*this};
  std::vector<Node*> roots_;
  Node* selected_ = nullptr;
  ui::ImageList* imageList_ = nullptr;
};

}  // namespace ui
