#include <QImage>
#include <QRegularExpression>
#include <QTextDocument>

#include "platform/ui/form.h"
#include "platform/ui/qt/adapter.h"
#include "platform/ui/qt/backend_state.h"
#include "platform/ui/qt/form_window.h"
#include "platform/ui/qt/html_view.h"
#include "platform/ui/qt/look.h"
#include "platform/ui/web_browser.h"
#include "platform/vb/encoding.h"
#include "platform/vb/files.h"

namespace ui::qt {

HtmlView::HtmlView(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setUndoRedoEnabled(false);
  // A browser breaks lines between words only: a narrow column grows.
  setWordWrapMode(QTextOption::WordWrap);
}

namespace {

// Browsers read the oldest entities without their closing ";" ("&nbsp" as a
// blank); Qt's reader shows them as typed.
QString withLegacyEntities(QString html) {
  static const QRegularExpression bare("&(nbsp|amp|lt|gt|quot|copy|reg|deg|ntilde|Ntilde)(?!;)");
  return html.replace(bare, "&\\1;");
}

}  // namespace

void HtmlView::showPage(const ui::HtmlDocument* document) {
  clear();
  if (document) setHtml(withLegacyEntities(qs(document->Source())));
}

QVariant HtmlView::loadResource(int type, const QUrl& name) {
  if (!resolve) return {};
  const std::string path = resolve(us(name.toString()));
  if (path.empty() || !vb::FileExists(path)) return {};
  std::string bytes;
  try {
    bytes = vb::ReadAllBytes(path);
  } catch (const std::exception&) {
    return {};
  }
  if (type == QTextDocument::StyleSheetResource || type == QTextDocument::HtmlResource) {
    // Pages and their style sheets are written in the ANSI code page.
    const std::string text = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : vb::Cp1252ToUtf8(bytes);
    return qs(text);
  }
  if (type == QTextDocument::ImageResource) {
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    return image;
  }
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string ResourcePath(const ui::WebBrowser& browser, const std::string& name) {
  return ui::AllowedPagePath(ui::NormalizeUrl(browser.ResolveUrl(name)));
}

namespace {

class BrowserAdapter : public ControlAdapter {
 public:
  using ControlAdapter::ControlAdapter;
  ~BrowserAdapter() override {
    if (view_) view_->resolve = nullptr;
  }
  HtmlView* view() const { return view_; }

 protected:
  ui::WebBrowser& browser() const { return static_cast<ui::WebBrowser&>(control()); }

  QWidget* build(QWidget* parent) override {
    view_ = new HtmlView(parent);
    view_->resolve = [this](const std::string& name) -> std::string {
      return alive() ? ResourcePath(browser(), name) : std::string();
    };
    return view_;
  }
  bool apply(std::string_view p) override {
    if (p == "All" || p == "LocationURL") {
      // Every navigation that went through shows its page, the same
      // address included (the list is written again under one name).
      view_->showPage(browser().Document());
    }
    return false;
  }
  // The page keeps its own colours.
  void applyColors() override {}

  bool mouse(QMouseEvent& e, QWidget* receiver) override {
    if (receiver != view_->viewport()) return false;
    const QString anchor = view_->anchorAt(e.position().toPoint());
    if (e.button() == Qt::LeftButton && e.type() == QEvent::MouseButtonPress) {
      pressedAnchor_ = anchor;
      ui::Control* c = &control();
      dispatch([c] {
        if (!c->HasFocus()) c->Parent().MoveFocus(c);
      });
      return false;  // the view starts a selection
    }
    if (e.button() == Qt::LeftButton && e.type() == QEvent::MouseButtonRelease) {
      const QString pressed = pressedAnchor_;
      pressedAnchor_.clear();
      if (!anchor.isEmpty() && anchor == pressed && !view_->textCursor().hasSelection()) {
        // The link as the page writes it: the browser resolves it and asks
        // BeforeNavigate2 whether to go.
        const std::string href = us(anchor);
        ui::WebBrowser* b = &browser();
        dispatch([b, href] { b->UserClickLink(href); });
        return true;
      }
      return false;
    }
    if (e.type() == QEvent::MouseMove || e.button() == Qt::LeftButton) return false;
    return ControlAdapter::mouse(e, receiver);
  }

 private:
  QPointer<HtmlView> view_;
  QString pressedAnchor_;
};

}  // namespace

HtmlView* ViewOf(ui::WebBrowser& browser) {
  FormWindow* window = BackendState::instance().windowOf(browser.Parent());
  if (!window) return nullptr;
  auto* adapter = dynamic_cast<BrowserAdapter*>(window->adapterOf(&browser));
  return adapter && adapter->alive() ? adapter->view() : nullptr;
}

std::unique_ptr<HtmlView> MakeDetachedView(ui::WebBrowser& browser) {
  auto view = std::make_unique<HtmlView>(nullptr);
  ui::WebBrowser* b = &browser;
  view->resolve = [b](const std::string& name) { return ResourcePath(*b, name); };
  view->showPage(browser.Document());
  return view;
}

std::unique_ptr<ControlAdapter> MakeBrowserAdapter(ui::Control& c, FormWindow& w) {
  if (c.TypeName() == "WebBrowser") return std::make_unique<BrowserAdapter>(c, w);
  return nullptr;
}

}  // namespace ui::qt
