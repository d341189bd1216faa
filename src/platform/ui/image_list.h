#pragma once

#include <string>

#include "platform/ui/control.h"
#include "platform/ui/keyed_list.h"
#include "platform/ui/picture.h"
#include "platform/vb/variant.h"

namespace ui {

class ListImage : public KeyedItem {
 public:
  ui::Picture Picture;
};

class ListImages : public KeyedList<ListImage> {
 public:
  ListImage& Add(int32_t index = 0, const std::string& key = {}, const ui::Picture& picture = {});
  void Remove(int32_t index) { erase(index); }
  void Remove(const std::string& key) { erase((*this)(key).Index()); }
  void Clear() { clearItems(); }
};

// A store of pictures that other controls name by index or key.
class ImageList : public Control {
 public:
  ImageList(Form& form, std::string name);

  ui::ListImages& ListImages() { return images_; }
  const ui::ListImages& ListImages() const { return images_; }
  // The picture an index or key names; an empty Variant gives no picture.
  ui::Picture PictureOf(const vb::Variant& indexOrKey) const;

  UI_PROPERTY(int32_t, ImageWidth, imageWidth_) = 16;
  UI_PROPERTY(int32_t, ImageHeight, imageHeight_) = 16;
  UI_PROPERTY(int32_t, MaskColor, maskColor_) = 0xC0C0C0;
  UI_PROPERTY(bool, UseMaskColor, useMaskColor_) = true;

 private:
  ui::ListImages images_;
};

}  // namespace ui
