/*
 * Loads a page in three stages. load runs on the caller, takes a new load number and hands the
 * request to a global queue. read fetches the page and turns it into title and text there.
 * finishLoad, back on the main queue, drops the result unless it belongs to the latest load, then
 * tells the delegate and shows the text. The labels sit in a scroll view that layoutSubviews
 * arranges.
 */
#include "platform/web/WKWebView.h"

#include "platform/dispatch/GlobalQueue.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/web/HTMLText.h"
#include "platform/web/PageFetch.h"
#include "platform/web/PageText.h"

namespace platform::web {

namespace {

constexpr ui::CGFloat kMargin = 16;

}  // namespace

// Subviews are built here but added only on the first load.
WKWebView::WKWebView(ui::CGRect frame) : UIView(frame) {
  setBackgroundColor(ui::UIColor::white());
  scrollView_ = std::make_shared<ui::UIScrollView>(bounds());
  titleLabel_ = std::make_shared<ui::UILabel>();
  titleLabel_->setFont(ui::UIFont::boldSystemFont(20));
  titleLabel_->setNumberOfLines(0);
  textLabel_ = std::make_shared<ui::UILabel>();
  textLabel_->setFont(ui::UIFont::systemFont(15));
  textLabel_->setNumberOfLines(0);
}

void WKWebView::load(const URLRequest& request) {
  if (!scrollView_->superview()) {
    addSubview(scrollView_);
    scrollView_->addSubview(titleLabel_);
    scrollView_->addSubview(textLabel_);
  }
  // Each load takes a new number, and finishLoad ignores results carrying an older one; that is
  // how a newer load replaces one still under way.
  const auto load = ++currentLoad_;
  loading_ = true;
  url_ = request.url;
  // The background work holds only a weak reference, so a view freed during the fetch is not kept
  // alive and its result is dropped.
  std::weak_ptr<WKWebView> weak = std::static_pointer_cast<WKWebView>(shared_from_this());
  if (auto delegate = navigationDelegate()) delegate->didStartProvisionalNavigation(*this);
  dispatch::globalQueue().async([weak, load, request] {
    // read is static and touches no member, since it runs off the main queue.
    auto page = read(request);
    dispatch::mainQueue().async([weak, load, page = std::move(page)]() mutable {
      if (auto view = weak.lock()) view->finishLoad(load, std::move(page));
    });
  });
}

WKWebView::LoadedPage WKWebView::read(const URLRequest& request) {
  const FetchedPage fetched = fetchPage(request.url, request.timeoutInterval);
  LoadedPage page{fetched.httpStatus, fetched.finalURL, fetched.error, {}, {}};
  // Without a status, with an error, or with an error status, there is nothing to read; finishLoad
  // tells these cases apart.
  if (!page.httpStatus || !page.error.empty() || *page.httpStatus >= 400) return page;
  const auto kind = pageKind(fetched.contentType, fetched.body);
  if (!kind) {
    // This error comes with a status, so the delegate hears a plain failure, not a provisional
    // one.
    page.error = "The page is not text" +
                 (fetched.contentType.empty() ? std::string() : " (" + fetched.contentType + ")") +
                 ".";
    return page;
  }
  // Decoding and parsing a large page take a while: here, not on the main queue.
  const auto text =
      decodedText(fetched.body, pageCharset(fetched.contentType, fetched.body, *kind));
  auto readable = *kind == PageKind::html ? readableHTML(text) : readablePlainText(text);
  page.title = std::move(readable.title);
  page.text = std::move(readable.text);
  return page;
}

void WKWebView::finishLoad(std::uint64_t load, LoadedPage page) {
  // A result from a superseded load changes nothing, not even isLoading.
  if (load != currentLoad_) return;
  loading_ = false;
  // The address after redirects is kept even when the load fails.
  url_ = page.finalURL;
  const auto delegate = navigationDelegate();
  // No status means no answer was kept, which includes a refused or excessive redirect, since the
  // fetch drops the status of redirect answers.
  if (!page.httpStatus) {
    if (delegate) delegate->didFailProvisionalNavigation(*this, WebError{page.error, std::nullopt});
    return;
  }
  const int status = *page.httpStatus;
  if (!page.error.empty() || status >= 400) {
    const auto description =
        page.error.empty() ? "The server answered " + std::to_string(status) + "." : page.error;
    if (delegate) delegate->didFailNavigation(*this, WebError{description, status});
    return;
  }
  show(std::move(page.title), std::move(page.text));
  if (delegate) delegate->didFinishNavigation(*this);
}

void WKWebView::show(std::string title, std::string text) {
  title_ = std::move(title);
  text_ = std::move(text);
  titleLabel_->setText(title_);
  titleLabel_->setHidden(title_.empty());
  textLabel_->setText(text_);
  setNeedsLayout();
  // Laid out at once, so frames are in place before didFinishNavigation runs.
  layoutIfNeeded();
}

void WKWebView::layoutSubviews() {
  UIView::layoutSubviews();
  const auto area = bounds();
  scrollView_->setFrame(area);
  // Labels fill the width less a 16-point margin on each side, and a title, when present, gets a
  // 12-point gap below it. Example: a width of 320 and a 24-high title give 288-wide labels, the
  // text at y 52, and a content height of 52 plus the text's height plus 16.
  const auto width = area.size.width - 2 * kMargin;
  ui::CGFloat y = kMargin;
  if (!title_.empty()) {
    const auto size = titleLabel_->sizeThatFits(ui::CGSize(width, 0));
    titleLabel_->setFrame(ui::CGRect(kMargin, y, width, size.height));
    y += size.height + 12;
  }
  const auto size = textLabel_->sizeThatFits(ui::CGSize(width, 0));
  textLabel_->setFrame(ui::CGRect(kMargin, y, width, size.height));
  scrollView_->setContentSize(ui::CGSize(area.size.width, y + size.height + kMargin));
}

}  // namespace platform::web
