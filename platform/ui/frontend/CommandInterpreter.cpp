/*
 * Turns one front-end line at a time into an action on the running app and reports it as an
 * Outcome. execute handles help, quit, wait, open and scan without looking at the screen. Every
 * other command goes through a table of handlers, each given a Screen: a fresh list of the key
 * window's numbered actionables, so numbers mean what the printed list shows now. A refused or
 * malformed request comes back as a failure; a request that was carried out but changed nothing
 * comes back as a plain message. echoed rewrites a line for display and shows typed text only when
 * it is known to go into a field that is not secure.
 */
#include "platform/ui/frontend/CommandInterpreter.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/media/CameraFrames.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIApplicationMain.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIPageViewController.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/Utf8.h"
#include "platform/ui/frontend/Actionables.h"
#include "platform/ui/frontend/CommandWords.h"
#include "platform/ui/frontend/Snapshot.h"
#include "platform/ui/frontend/ViewWalk.h"
#include "platform/ui/testing/InputTesting.h"
#include "platform/ui/testing/UITesting.h"

namespace platform::ui::frontend {
namespace {

using Outcome = CommandInterpreter::Outcome;

// failure sets the Outcome's second member to true to mark a refused command; done leaves it at
// its default.
Outcome done(std::string message) { return {std::move(message)}; }
Outcome failure(std::string message) { return {std::move(message), true}; }

// What a line may start with; anything else is no command, and may be a text meant for a field.
constexpr std::string_view kCommands[] = {"help",  "quit",  "wait",   "open", "scan",   "tap",
                                          "type",  "clear", "return", "row",  "scroll", "spin",
                                          "alert", "back",  "swipe",  "snap"};

// echoed uses this to decide whether a line shows as typed or as dots. A new command needs its
// word in kCommands, a handler in execute and a line in help.
bool isCommand(std::string_view word) {
  return std::find(std::begin(kCommands), std::end(kCommands), word) != std::end(kCommands);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The ASCII digits a text starts with.
std::string_view leadingDigits(std::string_view text) {
  // find_if_not finds the first non-digit, and the distance to it is the length of the prefix:
  // "12ab" gives "12", while "ab" and "" give "".
  return text.substr(0, static_cast<std::size_t>(
                            std::find_if_not(text.begin(), text.end(), isDigit) - text.begin()));
}

// One dot a character, as a secure field shows its text.
std::string dotsFor(std::string_view text) {
  std::string dots;
  // One bullet for each character utf8::characterCount reports, so the dots show the text's length
  // and nothing of its content.
  for (std::size_t i = utf8::characterCount(text); i > 0; --i) dots += "\u2022";
  return dots;
}

std::optional<int> wholeNumber(std::string_view text) {
  // from_chars must use up the whole word: "12" gives 12, "-3" gives -3, and "12x", "", "+3" or an
  // out-of-range value give nullopt. Callers check the range themselves.
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Any word that is not a whole number empties the result, which callers treat as a malformed
// request, as they do no numbers at all: "2 7" gives {2, 7}, "2 x" gives {}.
std::vector<int> wholeNumbers(std::string_view text) {
  std::vector<int> numbers;
  while (!text.empty()) {
    auto [word, rest] = firstWord(text);
    auto number = wholeNumber(word);
    if (!number) return {};
    numbers.push_back(*number);
    text = rest;
  }
  return numbers;
}

// Why a tap did not reach what it was meant for.
std::string nothingHappened(const testing::TapResult& tap) {
  // Checked first: while the app ignores interaction events no tap lands, whatever view was hit.
  if (UIApplication::shared().isIgnoringInteractionEvents()) {
    return "Nothing happened: the app is ignoring touches right now.";
  }
  if (tap.hitView) {
    return "Nothing happened: the tap landed on the " + std::string(tap.hitView->className()) +
           " in front of it.";
  }
  return "Nothing happened: nothing took the tap.";
}

// The key window and its numbered items, as the list shows them now.
class Screen {
 public:
  // Built once per command, so the numbers match findActionables on the window as it is now; with
  // no key window the list stays empty.
  Screen() : window_(UIApplication::shared().keyWindow()) {
    if (window_) items_ = findActionables(*window_);
  }

  const std::shared_ptr<UIWindow>& window() const { return window_; }
  const std::vector<Actionable>& items() const { return items_; }

  // Item `number` (from 1) of that kind, in sight; `failure` says why there is none.
  const Actionable* item(std::string_view number, std::optional<Actionable::Kind> kind,
                         std::string_view kindName, std::string& failure) const {
    // The range check comes from anyItem; this adds the out-of-sight and kind checks.
    const Actionable* found = anyItem(number, failure);
    if (found == nullptr) return nullptr;
    // The pointer's distance from the start of items_ is the zero-based index; adding 1 gives the
    // number the list shows.
    const std::string index = std::to_string(found - items_.data() + 1);
    // Out of sight is checked before kind, so even an item of the wrong kind is first reported as
    // needing a scroll.
    if (found->outOfSight) {
      failure = "Item " + index + " is out of sight " + whereOutOfSight(*found) + ": scroll to " +
                index + " brings it into view.";
      return nullptr;
    }
    // With no kind given, as for tap, any kind is accepted.
    if (kind && found->kind != *kind) {
      failure = "Item " + index + " is not " + std::string(kindName) + ": it is " +
                describe(*found) + ".";
      return nullptr;
    }
    return found;
  }

  // Item `number`, in sight or not (out of sight items are named only to scroll to them).
  const Actionable* anyItem(std::string_view number, std::string& failure) const {
    if (number.empty()) {
      failure = "Say which item, by its number in the list.";
      return nullptr;
    }
    auto index = wholeNumber(number);
    // Refuses non-numbers, 0, negatives and numbers past the end: with 5 items, "6" fails with
    // "items go from 1 to 5."
    if (!index || *index < 1 || static_cast<std::size_t>(*index) > items_.size()) {
      failure = "There is no item " + std::string(number);
      failure +=
          items_.empty() ? "." : "; items go from 1 to " + std::to_string(items_.size()) + ".";
      return nullptr;
    }
    return &items_[static_cast<std::size_t>(*index - 1)];
  }

 private:
  std::shared_ptr<UIWindow> window_;
  std::vector<Actionable> items_;
};

Outcome tapItem(const Screen& screen, std::string_view arguments) {
  std::string why;
  const Actionable* item = screen.item(arguments, std::nullopt, "", why);
  if (item == nullptr) return failure(why);
  const std::string name = describe(*item);
  // touchPoint is in window coordinates and is converted from the window space (nullptr) into the
  // view's own. Passing it as both ends makes a touch that does not move.
  const CGPoint point = item->view->convertFrom(item->touchPoint, nullptr);
  auto tap = testing::touch(item->view, point, point);
  return done(tap.reached ? "Tapped " + name + "." : nothingHappened(tap));
}

Outcome typeInto(const Screen& screen, std::string_view arguments) {
  auto [number, text] = firstWord(arguments);
  // The text may be a password: a message names the item number, never what follows it.
  if (!number.empty() && leadingDigits(number) != number) {
    return failure("Say which text field by its number, then the text: type N TEXT.");
  }
  std::string why;
  const Actionable* item = screen.item(number, Actionable::Kind::textField, "a text field", why);
  if (item == nullptr) return failure(why);
  // Relies on an item of kind textField holding a UITextField view.
  auto field = std::static_pointer_cast<UITextField>(item->view);
  if (!testing::typeText(field, text)) {
    return done("Nothing happened: the text field did not start editing.");
  }
  // The message names the field through describe, never `text`.
  return done("Typed into " + describe(*item) + ".");
}

Outcome clearField(const Screen& screen, std::string_view arguments) {
  std::string why;
  const Actionable* item = screen.item(arguments, Actionable::Kind::textField, "a text field", why);
  if (item == nullptr) return failure(why);
  if (!testing::tapClear(std::static_pointer_cast<UITextField>(item->view))) {
    return done("Nothing happened: the text field shows no clear button or kept its text.");
  }
  return done("Cleared " + describe(*item) + ".");
}

Outcome pressReturn(const Screen& screen) {
  // Return goes to the window's first responder, not to a numbered item. The dynamic cast yields
  // null when that responder is not a text field.
  auto field = std::dynamic_pointer_cast<UITextField>(screen.window()->firstResponder());
  if (!field) return failure("No text field is being edited.");
  if (!testing::pressReturn(field))
    return done("Nothing happened: the text field kept the return key.");
  return done("Pressed return.");
}

// The table and row a `row` or `scroll` command names: "R" (the table on top) or "TABLE R".
struct RowChoice {
  std::shared_ptr<UITableView> table;
  IndexPath indexPath;
  int number = 0;
};

std::optional<RowChoice> chooseRow(const Screen& screen, std::string_view arguments,
                                   std::string_view command, std::string& why) {
  // One number ("R") or two ("TABLE R"). A word that is not a whole number empties the list and
  // gets the usage message, as do three or more numbers.
  const std::vector<int> numbers = wholeNumbers(arguments);
  if (numbers.empty() || numbers.size() > 2) {
    why = "Say which row: " + std::string(command) + " N, or " + std::string(command) + " TABLE N.";
    return std::nullopt;
  }
  RowChoice choice;
  if (numbers.size() == 2) {
    // The table number goes back through item, so it gets the range, out-of-sight and table-kind
    // checks.
    const Actionable* item =
        screen.item(std::to_string(numbers[0]), Actionable::Kind::table, "a table", why);
    if (item == nullptr) return std::nullopt;
    choice.table = std::static_pointer_cast<UITableView>(item->view);
  } else {
    // The table on top, such as a drop-down list over a screen's own table.
    for (const auto& item : screen.items()) {
      if (item.kind == Actionable::Kind::table)
        choice.table = std::static_pointer_cast<UITableView>(item.view);
    }
    if (!choice.table) {
      why = "There is no table on screen.";
      return std::nullopt;
    }
  }
  // The row is always the last number: "row 4 2" picks row 2 of item 4's table, "row 2" row 2 of
  // the table on top.
  choice.number = numbers.back();
  // The row number counts from 1 through all sections. nullopt means the table has no row with
  // that number.
  const auto indexPath = indexPathForRowNumber(*choice.table, choice.number);
  if (!indexPath) {
    why = "The table has no row " + std::to_string(choice.number) + ".";
    return std::nullopt;
  }
  choice.indexPath = *indexPath;
  return choice;
}

Outcome pickRow(const Screen& screen, std::string_view arguments) {
  std::string why;
  const auto choice = chooseRow(screen, arguments, "row", why);
  if (!choice) return failure(why);
  const std::string number = std::to_string(choice->number);
  if (!testing::selectRow(choice->table, choice->indexPath)) {
    return done("Nothing happened: row " + number + " did not take the tap.");
  }
  return done("Picked row " + number + ".");
}

// What a finger's drag does: the row comes to the top of the table (as far as the table goes).
Outcome scrollToRow(const Screen& screen, std::string_view arguments) {
  std::string why;
  const auto choice = chooseRow(screen, arguments, "scroll", why);
  if (!choice) return failure(why);
  // Without animation the offset changes at once, so the next list reflects it.
  choice->table->scrollToRow(choice->indexPath, UITableView::ScrollPosition::top, false);
  return done("Scrolled to row " + std::to_string(choice->number) + ".");
}

Outcome spinPicker(const Screen& screen, std::string_view arguments) {
  auto [number, rest] = firstWord(arguments);
  std::string why;
  const Actionable* item = screen.item(number, Actionable::Kind::picker, "a picker", why);
  if (item == nullptr) return failure(why);
  const std::vector<int> rowAndWheel = wholeNumbers(rest);
  if (rowAndWheel.empty() || rowAndWheel.size() > 2) {
    return failure("Say which row: spin N ROW, or spin N ROW WHEEL.");
  }
  auto picker = std::static_pointer_cast<UIPickerView>(item->view);
  // Row and wheel count from 1 for the user and the wheel defaults to 1. They are checked against
  // the picker's counts and passed on from 0: "spin 3 5 2" turns component 1 to row 4.
  const int row = rowAndWheel[0], wheel = rowAndWheel.size() == 2 ? rowAndWheel[1] : 1;
  if (wheel < 1 || wheel > picker->numberOfComponents()) {
    return failure("The picker has no wheel " + std::to_string(wheel) + ".");
  }
  if (row < 1 || row > picker->numberOfRowsInComponent(wheel - 1)) {
    return failure("The picker has no row " + std::to_string(row) + ".");
  }
  if (!testing::spinPicker(picker, row - 1, wheel - 1)) {
    return done("Nothing happened: the picker did not turn.");
  }
  return done("Turned the picker to " + describe(*item) + ".");
}

Outcome tapAlertAction(std::string_view title) {
  // Only the top screen is looked at, so an alert beneath another presented screen counts as none
  // showing.
  auto alert = std::dynamic_pointer_cast<UIAlertController>(testing::topScreen());
  if (!alert) return failure("No alert is showing.");
  // The title must match exactly. On a miss, the message lists every action's title, an untitled
  // one as "".
  if (!alert->buttonForAction(std::string(title))) {
    std::string titles;
    for (const auto& action : alert->actions()) {
      titles += (titles.empty() ? "\"" : ", \"") + action->title().value_or("") + "\"";
    }
    return failure("The alert has no action \"" + std::string(title) + "\"; it has " + titles +
                   ".");
  }
  if (!testing::tapAlertAction(std::string(title))) {
    return done("Nothing happened: the action \"" + std::string(title) +
                "\" did not take the tap.");
  }
  return done("Tapped \"" + std::string(title) + "\" on the alert.");
}

// A view counts only if it is in a window and it and every ancestor pass isShown, since a hidden
// ancestor hides all it holds.
bool showsOnScreen(const UIView& view) {
  if (view.window() == nullptr) return false;
  for (const UIView* current = &view; current != nullptr; current = current->superview().get()) {
    if (!isShown(*current)) return false;
  }
  return true;
}

// The first button on screen in `view`'s tree.
std::shared_ptr<UIButton> firstButtonWithin(const std::shared_ptr<UIView>& view) {
  // Depth first: the view itself, then its subviews in drawing order. The first button that shows
  // wins.
  if (auto button = std::dynamic_pointer_cast<UIButton>(view); button && showsOnScreen(*button)) {
    return button;
  }
  for (const auto& subview : subviewsInDrawingOrder(*view)) {
    if (auto button = firstButtonWithin(subview)) return button;
  }
  return nullptr;
}

// The back button of a navigation's bar on screen. A screen that draws its own back button puts
// it first on the bar's left side, in place of the bar's.
std::shared_ptr<UIButton> backButtonOf(UINavigationController& navigation) {
  const auto& bar = navigation.navigationBar();
  // A bar that is not showing gives no back button, even if it has one.
  if (!bar || !showsOnScreen(*bar)) return nullptr;
  if (const auto& button = bar->backButton(); button && showsOnScreen(*button)) return button;
  // With fewer than two controllers there is nothing to go back to, so no left-side button is
  // taken for a back button.
  if (navigation.viewControllers().size() < 2 || !bar->topItem()) return nullptr;
  const auto& left = bar->topItem()->leftBarButtonItems();
  // Only the first left item is used; the first showing button in its view stands for back.
  const auto view = left.empty() ? nullptr : bar->viewForItem(*left.front());
  return view ? firstButtonWithin(view) : nullptr;
}

// The top screen's own back button, else that of a navigation nested in it (a container's).
std::shared_ptr<UIButton> backButtonOnScreen() {
  const auto top = testing::topScreen();
  if (!top) return nullptr;
  // The top screen's own navigation is tried first.
  if (const auto navigation = top->navigationController()) {
    if (auto button = backButtonOf(*navigation)) return button;
  }
  std::shared_ptr<UIButton> found;
  // Otherwise every controller in the top screen's tree is visited. A later navigation with a back
  // button replaces an earlier one, so the last found in visiting order wins.
  top->forEachInTree([&](UIViewController& controller) {
    auto* navigation = dynamic_cast<UINavigationController*>(&controller);
    if (!navigation) return;
    if (auto button = backButtonOf(*navigation)) found = std::move(button);
  });
  return found;
}

Outcome goBack() {
  const auto button = backButtonOnScreen();
  if (!button) return failure("There is no back button on screen.");
  auto tap = testing::tap(button);
  return done(tap.reached ? "Went back." : nothingHappened(tap));
}

// The page view controller on screen that lies on top, if any.
std::shared_ptr<UIPageViewController> pagesOnScreen(const UIWindow& window) {
  std::shared_ptr<UIPageViewController> found;
  if (const auto& root = window.rootViewController()) {
    // Walks the whole controller tree from the root. A page controller counts only if its loaded
    // view is in this window and showing, and a later match replaces an earlier one.
    root->forEachInTree([&](UIViewController& controller) {
      auto* pages = dynamic_cast<UIPageViewController*>(&controller);
      const auto& view = controller.viewIfLoaded();
      if (pages != nullptr && view && view->window() == &window && showsOnScreen(*view)) {
        // shared_from_this recovers an owning pointer from the reference the visitor is given.
        found = std::static_pointer_cast<UIPageViewController>(pages->shared_from_this());
      }
    });
  }
  return found;
}

// The scroll view on top whose content is taller than itself; tables only when asked (a swipe
// leaves them to `scroll`).
std::shared_ptr<UIScrollView> scrollingOnScreen(const std::shared_ptr<UIView>& view,
                                                bool tablesToo = false) {
  // A view that is not shown hides its whole subtree.
  if (!isShown(*view)) return nullptr;
  const auto subviews = subviewsInDrawingOrder(*view);
  // Subviews go front to back, and a view's subviews are searched before the view itself. The
  // frontmost scroll view wins, and a nested one beats the view that holds it.
  for (auto at = subviews.rbegin(); at != subviews.rend(); ++at) {
    if (auto found = scrollingOnScreen(*at, tablesToo)) return found;
  }
  auto scroll = std::dynamic_pointer_cast<UIScrollView>(view);
  // Only vertical scrolling counts: a positive maximumOffsetY means the content is taller than the
  // view. Scrolling must also be enabled.
  if (scroll && (tablesToo || !std::dynamic_pointer_cast<UITableView>(view)) &&
      scroll->isScrollEnabled() && scroll->maximumOffsetY() > 0) {
    return scroll;
  }
  return nullptr;
}

// A finger's drag shows what lies below (or above): most of a screenful at a time.
Outcome scrollBy(const std::shared_ptr<UIScrollView>& scroll, bool down) {
  if (!scroll) return failure("There is nothing on screen to scroll.");
  const auto offset = scroll->contentOffset();
  // Each step is 80% of the visible height: a view 500 points tall moves 400, leaving 100 points
  // of the last screenful in view.
  const auto step = scroll->bounds().height() * 0.8 * (down ? 1 : -1);
  scroll->setContentOffset({offset.x, offset.y + step});
  // An offset unchanged after setting it means the view would go no further, reported as the end
  // or the top.
  if (scroll->contentOffset().y == offset.y) {
    return done(down ? "Nothing happened: this is the end." : "Nothing happened: this is the top.");
  }
  return done(down ? "Scrolled down." : "Scrolled up.");
}

// A drag that brings item N wholly into its scroll view's visible part, with a little room.
Outcome scrollItemIntoView(const Screen& screen, std::string_view number) {
  std::string why;
  const Actionable* item = screen.anyItem(number, why);
  if (item == nullptr) return failure(why);
  // Out-of-sight items carry their scroll view; other items use the nearest enclosing one.
  const auto scroll = item->scrollView ? item->scrollView : enclosingScrollView(*item->view);
  if (!scroll) return failure("Item " + std::string(number) + " is on no scrolling view.");
  constexpr CGFloat room = 8;
  // The item's frame in the scroll view's coordinates, compared with the scroll view's bounds and
  // offset below.
  const CGRect place = item->view->convert(item->view->bounds(), scroll.get());
  const CGRect visible = scroll->bounds();
  const CGPoint offset = scroll->contentOffset();
  CGFloat y = offset.y;
  // If the bottom plus 8 points falls below the visible part, the bottom is brought 8 points above
  // the lower edge: with a 500-point view at offset 0 and an item spanning 600 to 640, y becomes
  // 648 - 500 = 148.
  if (place.maxY() + room > visible.maxY()) y = place.maxY() + room - visible.height();
  // The top is checked second and wins, so an item taller than the view shows its top: an item
  // spanning 100 to 140 with the offset at 300 gives y = 92.
  if (place.minY() - room < y) y = place.minY() - room;
  scroll->setContentOffset({offset.x, y});
  // An unchanged offset means nothing had to move.
  if (scroll->contentOffset() == offset) {
    return done("Nothing happened: item " + std::string(number) + " is in view already.");
  }
  return done("Scrolled item " + std::string(number) + " into view.");
}

// A finger's swipe up shows what lies below.
Outcome swipeContent(const Screen& screen, bool up) {
  auto window = screen.window()->sharedView();
  // A swipe up shows what lies below, so `up` is passed as `down`. Tables are left out here.
  return scrollBy(window ? scrollingOnScreen(window) : nullptr, up);
}

// `scroll R` and `scroll TABLE R` bring a table's row up; `scroll to N` brings item N into view
// on whatever scrolls it; `scroll up` and `scroll down` move the view on top that scrolls.
Outcome scroll(const Screen& screen, std::string_view arguments) {
  const auto [first, rest] = firstWord(arguments);
  // "scroll to N": the rest of the line is the item number.
  if (first == "to") return scrollItemIntoView(screen, rest);
  if (first == "down" || first == "up") {
    auto window = screen.window()->sharedView();
    // Unlike a swipe, scroll up and down also move tables.
    auto view = window ? scrollingOnScreen(window, true) : nullptr;
    return scrollBy(view, first == "down");
  }
  // Anything else names a row: "scroll 7" or "scroll 2 7".
  return scrollToRow(screen, arguments);
}

Outcome swipe(const Screen& screen, std::string_view direction) {
  if (direction == "up" || direction == "down") return swipeContent(screen, direction == "up");
  if (direction != "left" && direction != "right") {
    return failure(
        "Say which way: swipe left (next page), swipe right (previous page), swipe up (what lies "
        "below) or swipe down (what lies above).");
  }
  auto pages = pagesOnScreen(*screen.window());
  if (!pages) return failure("There are no pages on screen to swipe.");
  // A swipe left shows the next page, as a finger pushes the page off to the left.
  const bool forward = direction == "left";
  if (!pages->swipe(forward ? UIPageViewController::NavigationDirection::forward
                            : UIPageViewController::NavigationDirection::reverse)) {
    return done(forward ? "Nothing happened: this is the last page."
                        : "Nothing happened: this is the first page.");
  }
  return done(forward ? "Swiped to the next page." : "Swiped to the previous page.");
}

Outcome waitFor(std::string_view arguments) {
  double seconds = -1;
  auto [end, error] =
      std::from_chars(arguments.data(), arguments.data() + arguments.size(), seconds);
  // The whole argument must be a number from 0 to 3600: "2.5" waits two and a half seconds, while
  // "", "5s" and "-1" are refused.
  if (error != std::errc() || end != arguments.data() + arguments.size() || seconds < 0 ||
      seconds > 3600) {
    return failure("Say how long to wait: wait SECONDS, from 0 to 3600.");
  }
  // Nothing waits here: the seconds go back in the Outcome for the caller to let the app run.
  Outcome outcome;
  outcome.waitSeconds = seconds;
  return outcome;
}

// Hands a URL to the app as the system hands it a link that belongs to it, such as the redirect a
// browser lands on after a sign-in.
Outcome openURL(std::string_view url) {
  const std::string text(url);
  // An empty argument is refused before canOpenURL is asked; a URL canOpenURL rejects gets the
  // same usage message.
  if (text.empty() || !UIApplication::shared().canOpenURL(text))
    return failure("Say which URL: open URL, such as the address a sign-in redirected to.");
  if (!sendAppEvent(AppEvent::openURL({{text, {}}})))
    return done("Nothing happened: the app did not take the URL.");
  return done("Handed the URL to the app.");
}

// Holds the image up to the running camera, which reads its codes.
Outcome scanImage(std::string_view file) {
  if (file.empty()) return failure("Say which image: scan FILE.");
  // show puts the image before the camera frames. Its reading holds the codes found or the reason
  // the image could not be read.
  const auto shown = media::CameraFrames::shared().show(std::filesystem::path(file));
  if (!shown.reading.error.empty()) {
    return failure("The camera can't see " + std::string(file) + ": " + shown.reading.error + ".");
  }
  std::string seen;
  for (const auto& code : shown.reading.codes) {
    // Builds a comma-separated list of each code's type and quoted value; a code with no string
    // value shows "".
    seen +=
        (seen.empty() ? "" : ", ") + code.type() + " \"" + code.stringValue().value_or("") + "\"";
  }
  if (seen.empty()) seen = "no code";
  // The image is read even with no camera session running, so the message still names what it
  // holds.
  if (shown.runningSessions == 0)
    return done("Nothing happened: no camera is running (it shows " + seen + ").");
  return done("Showed the camera " + seen + ".");
}

// A snapshot's file: any path of its own, or a name inside the snapshot folder.
std::optional<std::filesystem::path> snapshotFile(
    const std::optional<std::filesystem::path>& directory, std::string_view name,
    std::string& why) {
  const std::filesystem::path file(name);
  // Only names ending in .png are taken; "" or "shot.jpg" get the usage message.
  if (name.empty() || file.extension() != ".png") {
    why = "Say where to save it: snap FILE.png.";
    return std::nullopt;
  }
  // With no snapshot folder, the path is used as given, absolute or relative.
  if (!directory) return file;
  // With a folder, the name must be relative and have no ".." part: "a/b.png" becomes the folder's
  // a/b.png, while "../x.png" and "/tmp/x.png" are refused.
  const bool staysInside =
      file.is_relative() &&
      std::none_of(file.begin(), file.end(), [](const auto& part) { return part == ".."; });
  if (!staysInside) {
    why = "Snapshots go inside " + directory->string() + ": give a name without \"..\".";
    return std::nullopt;
  }
  return *directory / file;
}

Outcome snap(const Screen& screen, const std::optional<std::filesystem::path>& directory,
             std::string_view name) {
  std::string why;
  auto file = snapshotFile(directory, name, why);
  if (!file) return failure(why);
  std::error_code error;
  // Folders on the way to the file are created first, such as the folder's a for "a/b.png".
  if (file->has_parent_path()) std::filesystem::create_directories(file->parent_path(), error);
  const SnapshotResult result = writeSnapshot(*screen.window(), *file);
  if (!result.saved) return failure("No snapshot: " + result.error);
  return done("Saved " + file->string() + " (" + std::to_string(result.pixelWidth) + " x " +
              std::to_string(result.pixelHeight) + " pixels).");
}

}  // namespace

// The type rules below decide how much of a line's text is shown.
std::string CommandInterpreter::echoed(std::string_view line) {
  const auto [command, arguments] = firstWord(line);
  // A blank line echoes as it came.
  if (command.empty()) return std::string(line);
  // A commented-out line echoes as it is, unless it is a commented type line: that goes through
  // these rules with "# " in front.
  if (command.front() == '#') {
    // A type line put out of use keeps its text hidden.
    const auto commented = trimmed(line).substr(1);
    return firstWord(commented).first == "type" ? "# " + echoed(commented) : std::string(line);
  }
  // A line that starts with no command word may be text meant for a field, so only its length
  // shows: "abc" becomes three dots.
  if (!isCommand(command)) return dotsFor(trimmed(line));
  if (command != "type") {
    return std::string(command) + (arguments.empty() ? "" : " " + std::string(arguments));
  }
  const auto [number, text] = firstWord(arguments);
  const auto digits = leadingDigits(number);
  const std::string shown = "type" + (digits.empty() ? "" : " " + std::string(digits));
  // "type 3" with no text shows just that.
  if (digits == arguments) return shown;
  // For a clean number the screen is read now. The text shows only for an item that exists, is in
  // sight, is a text field and is not secure; anything else gets dots.
  if (digits == number) {
    std::string why;
    const Screen screen;
    const Actionable* item = screen.item(number, Actionable::Kind::textField, "a text field", why);
    const auto field = item ? std::dynamic_pointer_cast<UITextField>(item->view) : nullptr;
    // Ahead of the screen, or on something else, the item may yet become a password field.
    if (field && !field->isSecureTextEntry()) return shown + " " + std::string(text);
    return shown + " " + dotsFor(text);
  }
  // A malformed number shows only its leading digits and dots for the rest: "type 3abc" shows
  // "type 3" and three dots.
  return shown + " " + dotsFor(trimmed(arguments.substr(digits.size())));
}

CommandInterpreter::CommandInterpreter(std::optional<std::filesystem::path> snapshotDirectory)
    : snapshotDirectory_(std::move(snapshotDirectory)) {}

CommandInterpreter::Outcome CommandInterpreter::execute(std::string_view line) {
  auto [command, arguments] = firstWord(line);
  // Blank lines and # comments do nothing and return an empty Outcome.
  if (command.empty() || command.front() == '#') return {};
  if (command == "help") return done(help());
  if (command == "quit") {
    Outcome outcome;
    outcome.quit = true;
    return outcome;
  }
  // These three do not need the key window, so they work before anything is on screen.
  if (command == "wait") return waitFor(arguments);
  if (command == "open") return openURL(arguments);
  if (command == "scan") return scanImage(arguments);

  using Handler = std::function<Outcome(const Screen&, std::string_view)>;
  // Built for each call; the snap handler captures this for the snapshot folder.
  const std::map<std::string_view, Handler> onScreen = {
      {"tap", tapItem},
      {"type", typeInto},
      {"clear", clearField},
      {"return", [](const Screen& screen, std::string_view) { return pressReturn(screen); }},
      {"row", pickRow},
      {"scroll", scroll},
      {"spin", spinPicker},
      {"alert", [](const Screen&, std::string_view title) { return tapAlertAction(title); }},
      {"back", [](const Screen&, std::string_view) { return goBack(); }},
      {"swipe", swipe},
      {"snap", [this](const Screen& screen,
                      std::string_view name) { return snap(screen, snapshotDirectory_, name); }},
  };
  auto handler = onScreen.find(command);
  if (handler == onScreen.end()) {
    // Not repeated: the line may be a text meant for a field.
    return failure("Unknown command; type help for the list.");
  }
  // One Screen for the whole command, built only once the command is known, so the list is read at
  // the moment it runs.
  const Screen screen;
  // With no key window, every command in the table is refused before its handler runs.
  if (!screen.window()) return failure("Nothing is on screen yet.");
  return handler->second(screen, arguments);
}

std::string CommandInterpreter::help() {
  // The lines follow the handlers in execute and the words in kCommands.
  return "Commands (N is an item number from the list under the screen):\n"
         "  tap N             tap item N\n"
         "  type N TEXT       tap text field N and type TEXT into it\n"
         "  clear N           tap the clear button of text field N\n"
         "  return            press the return key in the text field being edited\n"
         "  row R             pick row R of the table on top (row N R: of table N)\n"
         "  scroll R          scroll row R of the table on top to its top (scroll N R)\n"
         "  scroll to N       scroll until item N (one out of sight too) is in view\n"
         "  scroll down|up    scroll what scrolls on top to what lies below or above\n"
         "  alert TITLE       tap the action TITLE of the alert on screen\n"
         "  spin N R          turn picker N to row R (spin N R W: wheel W)\n"
         "  back              tap the navigation bar's back button\n"
         "  swipe left|right  turn to the next or the previous page\n"
         "  swipe up|down     scroll the screen to what lies below or above\n"
         "  open URL          hand URL to the app, as a browser hands back a sign-in\n"
         "  scan FILE         hold the image FILE up to the running camera\n"
         "  wait SECONDS      let the app run for a while\n"
         "  snap FILE.png     save the screen as a PNG\n"
         "  help              this list\n"
         "  quit              leave\n";
}

}  // namespace platform::ui::frontend
