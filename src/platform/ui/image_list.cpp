/*
 * Builds image-list entries and looks pictures up: Add wraps a picture in a new ListImage inserted
 * through the keyed list, and PictureOf sends strings to key lookup and other Variants to 1-based
 * index lookup.
 */
#include "platform/ui/image_list.h"

#include "platform/vb/convert.h"

namespace ui {

ListImage& ListImages::Add(int32_t index, const std::string& key, const ui::Picture& picture) {
  auto item = std::make_shared<ListImage>();
  item->Picture = picture;
  return insert(index, key, std::move(item));
}

ImageList::ImageList(Form& form, std::string name) : Control(form, std::move(name), "ImageList") {
  SetTabStop(false);
  SetVisible(false);
}

ui::Picture ImageList::PictureOf(const vb::Variant& indexOrKey) const {
  if (indexOrKey.IsEmpty()) return {};
  if (indexOrKey.IsString()) return images_(vb::CStr(indexOrKey)).Picture;
  return images_(vb::CLng(indexOrKey)).Picture;
}

}  // namespace ui
