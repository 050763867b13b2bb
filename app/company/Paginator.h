#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/model/AnswerCount.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/IndexPath.h"

namespace tallowmere {

// A list loaded from the server page by page: a request handler sends one page request, and the
// answer is applied on the main queue. Pages count from 1; only an answer with status 200 moves
// on to the next page, so a failed page is asked for again by the next fetch. A count that the
// pages contradict (fewer than the rows received, or more once a page came back empty or short
// of a full one) leaves `total` at kDamagedRowCount for the owner to settle. Owned through a shared
// pointer: an answer that arrives after the paginator is gone is dropped.
template <class Request, class Record>
class Paginator : public std::enable_shared_from_this<Paginator<Request, Record>> {
 public:
  // One page's answer: HTTP status, the server's total count, the answer's page number and the
  // page's records. Callable from any thread, once.
  using PageAnswer = std::function<void(int statusCode, std::int64_t totalCount,
                                        std::int64_t pageNo, std::vector<Record> records)>;
  using RequestHandler = std::function<void(const Request& request, PageAnswer answer)>;
  // On the main queue: the rows just appended (none for the first page), why the fetch failed,
  // and whether it failed.
  using FetchCompletion = std::function<void(std::optional<std::vector<platform::ui::IndexPath>>,
                                             std::optional<std::string> error, bool failed)>;

  std::vector<Record> results;
  std::vector<Record> filteredResults;
  std::int64_t currentPage = 1;  // the next page to ask for
  std::int64_t total = 0;
  // Records the server has sent so far, whatever the owner did to `results` since.
  std::int64_t received = 0;
  // Records per page, as the first page of a longer list showed it; none until then.
  std::optional<std::int64_t> pageSize;
  bool isFetchInProgress = false;
  RequestHandler requestHandler;

  explicit Paginator(RequestHandler handler) : requestHandler(std::move(handler)) {}
  virtual ~Paginator() = default;

  // Sends the request through the handler, unless a fetch is outstanding.
  void fetchPage(const Request& request, FetchCompletion completion) {
    if (isFetchInProgress) return;
    isFetchInProgress = true;
    std::weak_ptr<Paginator> weakSelf = this->weak_from_this();
    requestHandler(request, [weakSelf, completion = std::move(completion)](
                                int statusCode, std::int64_t totalCount, std::int64_t pageNo,
                                std::vector<Record> records) {
      platform::dispatch::mainQueue().async(
          [weakSelf, completion, statusCode, totalCount, pageNo, records = std::move(records)]() {
            if (auto self = weakSelf.lock()) {
              self->applyPage(statusCode, totalCount, pageNo, records, completion);
            }
          });
    });
  }

 protected:
  // The first page of a longer list shows how many records a page holds.
  void learnPageSize(std::int64_t page, std::int64_t count, std::int64_t totalCount) {
    if (page == 1 && count > 0 && !isDamagedRowCount(totalCount) && count < totalCount) {
      pageSize = count;
    }
  }
  // A page that came back empty, or short of a full one, is the list's last.
  bool endsTheList(std::int64_t count) const {
    return count == 0 || (pageSize && count < *pageSize);
  }

 private:
  void applyPage(int statusCode, std::int64_t totalCount, std::int64_t pageNo,
                 const std::vector<Record>& records, const FetchCompletion& completion) {
    isFetchInProgress = false;
    if (statusCode != 200) {
      if (completion) {
        completion(std::nullopt, "Page request failed with status " + std::to_string(statusCode),
                   true);
      }
      return;
    }
    const auto count = static_cast<std::int64_t>(records.size());
    learnPageSize(currentPage++, count, totalCount);
    received += count;
    const auto pagesEndAt = endsTheList(count) ? std::optional(received) : std::nullopt;
    total = contradictsPages(totalCount, received, pagesEndAt) ? kDamagedRowCount : totalCount;
    const auto firstNew = static_cast<int>(results.size());
    results.insert(results.end(), records.begin(), records.end());
    filteredResults = results;
    std::optional<std::vector<platform::ui::IndexPath>> appended;
    if (pageNo >= 2) {
      appended.emplace();
      for (int row = firstNew; row < static_cast<int>(results.size()); ++row) {
        appended->push_back({0, row});
      }
    }
    if (completion) completion(std::move(appended), std::nullopt, false);
  }
};

}  // namespace tallowmere
