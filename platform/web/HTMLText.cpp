/*
 * Turns HTML into what a reader sees. libxml2 parses the bytes forgivingly into a tree.
 * collectText walks that tree depth first, skipping unseen elements and putting block elements on
 * their own lines, while TextBuilder squeezes white space as text is appended. The title comes
 * from the first title element, and the text from the body, or from the whole tree when there is
 * no body.
 */
#include "platform/web/HTMLText.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <array>
#include <memory>

namespace platform::web {

namespace {

// Lets unique_ptr free the parsed document with libxml2's own call.
struct DocumentDeleter {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

bool isNamed(const xmlNode* node, std::string_view name) {
  return node->name && std::string_view(reinterpret_cast<const char*>(node->name)) == name;
}

bool isOneOf(const xmlNode* node, const auto& names) {
  for (const std::string_view name : names) {
    if (isNamed(node, name)) return true;
  }
  return false;
}

// Elements skipped together with everything inside them.
constexpr std::array<std::string_view, 7> kUnseen = {"head",     "script", "style", "noscript",
                                                     "template", "svg",    "iframe"};
// Elements that get a line break before and after; br and hr are included, so each of them also
// ends a line.
constexpr std::array<std::string_view, 24> kBlocks = {
    "p",      "div",    "br",  "li",      "ul",         "ol",  "h1",      "h2",
    "h3",     "h4",     "h5",  "h6",      "table",      "tr",  "section", "article",
    "header", "footer", "nav", "address", "blockquote", "pre", "hr",      "main"};

// Appends text with every run of white space as one blank and control characters dropped.
class TextBuilder {
 public:
  void addText(std::string_view piece) {
    for (const char raw : piece) {
      const auto c = static_cast<unsigned char>(raw);
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
        // A blank is owed only after visible text on the same line, so leading blanks vanish and
        // several white-space bytes give one. Example: "  a \n  b" becomes "a b".
        pendingBlank_ = !text_.empty() && text_.back() != '\n';
        continue;
      }
      // Other control bytes are dropped without ending a word, so "a\x01b" gives "ab"; bytes from
      // 0x80 up pass, which keeps UTF-8 sequences whole.
      if (c < 0x20 || c == 0x7f) continue;
      if (pendingBlank_) text_ += ' ';
      pendingBlank_ = false;
      text_ += raw;
    }
  }
  void endLine() {
    // A blank owed before the break is dropped, and a break already there is not doubled. addText
    // never writes a newline, so adjacent blocks give one newline and never an empty line.
    pendingBlank_ = false;
    if (!text_.empty() && text_.back() != '\n') text_ += '\n';
  }
  // Trailing breaks are removed, and a blank still owed at the end is never written.
  std::string finish() {
    while (!text_.empty() && text_.back() == '\n') text_.pop_back();
    return std::move(text_);
  }

 private:
  std::string text_;
  bool pendingBlank_ = false;
};

void collectText(const xmlNode* node, TextBuilder& builder) {
  for (; node; node = node->next) {
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
      if (node->content) builder.addText(reinterpret_cast<const char*>(node->content));
      continue;
    }
    // Comments and other nodes that are neither text nor elements are skipped.
    if (node->type != XML_ELEMENT_NODE || isOneOf(node, kUnseen)) continue;
    const bool block = isOneOf(node, kBlocks);
    if (block) builder.endLine();
    collectText(node->children, builder);
    if (block) builder.endLine();
  }
}

const xmlNode* findElement(const xmlNode* node, std::string_view name) {
  for (; node; node = node->next) {
    if (node->type == XML_ELEMENT_NODE && isNamed(node, name)) return node;
    // Searches depth first, children before the next sibling, so the first match in document order
    // is found.
    if (const auto* found = findElement(node->children, name)) return found;
  }
  return nullptr;
}

}  // namespace

ReadablePage readableHTML(std::string_view html) {
  ReadablePage page;
  const std::unique_ptr<xmlDoc, DocumentDeleter> document(htmlReadMemory(
      html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
      HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET));
  // A document libxml2 could not build gives an empty title and text.
  if (!document) return page;
  const xmlNode* root = xmlDocGetRootElement(document.get());
  if (const auto* title = findElement(root, "title")) {
    TextBuilder builder;
    collectText(title->children, builder);
    page.title = builder.finish();
  }
  TextBuilder builder;
  const auto* body = findElement(root, "body");
  // Without a body, the whole tree from the root is read; a head element is in the skipped list,
  // so its title is not repeated in the text.
  collectText(body ? body->children : root, builder);
  page.text = builder.finish();
  return page;
}

ReadablePage readablePlainText(std::string_view text) {
  std::string kept;
  for (const char raw : text) {
    const auto c = static_cast<unsigned char>(raw);
    // Keeps newlines and tabs but drops other control bytes, carriage returns included, so
    // "a\r\nb" becomes "a\nb".
    if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7f) continue;
    kept += raw;
  }
  return {"", std::move(kept)};
}

}  // namespace platform::web
