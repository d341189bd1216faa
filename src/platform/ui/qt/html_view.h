#pragma once

#include <QTextBrowser>
#include <functional>
#include <memory>
#include <string>

namespace ui {
class HtmlDocument;
class WebBrowser;
}  // namespace ui

namespace ui::qt {

// Shows the browser's page. Style sheets and images load from the page
// folders only, through the browser's own address rules.
class HtmlView : public QTextBrowser {
 public:
  explicit HtmlView(QWidget* parent);
  // The file a resource name of the page stands for, "" when refused.
  std::function<std::string(const std::string&)> resolve;
  void showPage(const ui::HtmlDocument* document);

 protected:
  QVariant loadResource(int type, const QUrl& name) override;
};

// The file a resource of the browser's page names, "" when it may not load.
std::string ResourcePath(const ui::WebBrowser& browser, const std::string& name);

// The view showing a browser, nullptr when its form is not on screen.
HtmlView* ViewOf(ui::WebBrowser& browser);
// A view of the browser's page for printing when its form is not on screen.
std::unique_ptr<HtmlView> MakeDetachedView(ui::WebBrowser& browser);

}  // namespace ui::qt
