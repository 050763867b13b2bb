/*
 * Serves the tutorial's pages to a page view controller and sends the request that turns the
 * introduction off. Each request for a page builds a fresh controller from the introductions list
 * by index and tags it with that index, so the before and after callbacks can step from it. The
 * page's image comes from the cache, keyed by the introduction's sort order. skipIntro builds its
 * request from the tenant code and the saved user, and records the choice locally only when the
 * server accepts it.
 */
#include "app/shell/TutorialScreenViewInteractor.h"

#include "app/core/AppManager.h"
#include "app/procedures/SkipIntoAPIProcedure.h"
#include "app/shell/PageContentController.h"
#include "app/ui/AppWideValues.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/operations/ProcedureQueue.h"
#include "platform/ui/UIImage.h"

namespace tallowmere {

namespace ui = platform::ui;

std::shared_ptr<PageContentController> TutorialScreenViewInteractor::viewController(int index) {
  // An empty list or an index outside it gives null, which the page view controller takes as the
  // end of paging.
  if (introductions.empty() || index < 0 || index >= static_cast<int>(introductions.size())) {
    return nullptr;
  }
  // Follows the last page built, which is not necessarily the page on screen.
  currentIndex = index;
  auto page = PageContentController::instantiate();
  const auto& record = introductions[static_cast<std::size_t>(index)];
  const auto cached = introScreensImageCache.find(record.sortOrder);
  auto image =
      cached != introScreensImageCache.end() ? cached->second : std::make_shared<ui::UIImage>();
  if (page) {
    page->introductionInfo = record;
    page->image = image;
    page->pageIndex = index;
  }
  return page;
}

void TutorialScreenViewInteractor::skipIntro(std::function<void()> completion) {
  const auto user = AppManager::shared().loadSavedUser();
  SkipIntro::Request request;
  // A missing employee code or user name is sent as an empty string; ShowIntro "0" asks to stop
  // showing the introduction.
  request.requestParameters = {{"TenantCode", tenantCode()},
                               {"EmployeeCode", user.employeeCode.value_or("")},
                               {"Username", user.userName.value_or("")},
                               {"ShowIntro", "0"}};
  auto procedure = std::make_shared<SkipIntoAPIProcedure>(
      std::move(request), [completion](const platform::json::Value&, int statusCode) {
        // Both 200 and 201 count as success; any other status leaves the stored setting unchanged,
        // but the completion still runs.
        if (statusCode == 200 || statusCode == 201) {
          auto& defaults = platform::UserDefaults::standard();
          defaults.setString("showIntroScreen", "0");
          defaults.synchronize();
        }
        if (completion) completion();
      });
  procedure->setHeader = true;
  platform::operations::ProcedureQueue queue;
  queue.add(procedure);
}

std::shared_ptr<ui::UIViewController> TutorialScreenViewInteractor::viewControllerBefore(
    ui::UIPageViewController&, ui::UIViewController& page) {
  auto* content = dynamic_cast<PageContentController*>(&page);
  // A page of another type, or the first page, has no predecessor.
  if (!content || content->pageIndex <= 0) return nullptr;
  return viewController(content->pageIndex - 1);
}

std::shared_ptr<ui::UIViewController> TutorialScreenViewInteractor::viewControllerAfter(
    ui::UIPageViewController&, ui::UIViewController& page) {
  auto* content = dynamic_cast<PageContentController*>(&page);
  // Stops at the last index: with 3 introductions, page 2 has no successor.
  if (!content || content->pageIndex >= static_cast<int>(introductions.size()) - 1) {
    return nullptr;
  }
  return viewController(content->pageIndex + 1);
}

int TutorialScreenViewInteractor::presentationCount(ui::UIPageViewController&) {
  return static_cast<int>(introductions.size());
}

// The indicator always starts at the first dot, whatever page is showing.
int TutorialScreenViewInteractor::presentationIndex(ui::UIPageViewController&) { return 0; }

}  // namespace tallowmere
