/*
 * Answers image requests from the cache or runs them on detached threads, with State counting the
 * busy slots and queueing the rest. A worker that finishes a fetch takes the next waiting job
 * under the lock instead of exiting, so a slot passes straight from job to job. Threads hold State
 * through a shared_ptr, not through the downloader.
 */
#include "platform/ui/ImageDownloader.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/dispatch/MainQueue.h"
#include "platform/net/CurlTransfer.h"
#include "platform/ui/AutoPurgingImageCache.h"
#include "platform/ui/UIImage.h"

namespace platform::ui {
namespace {

struct Job {
  net::HTTPRequest request;
  std::string receiptID;
  ImageDownloader::Completion completion;
};

Error downloadError(ImageDownloader::ErrorCode code, std::string description) {
  return Error{ImageDownloader::errorDomain, code, std::move(description), {}};
}

// Fetches and decodes one image; the cache gets it on success.
ImageDownloadResult fetch(const Job& job, const net::SessionTimeouts& timeouts,
                          AutoPurgingImageCache& cache) {
  ImageDownloadResult result{job.receiptID, nullptr, std::nullopt};
  const auto transfer = net::performTransfer(job.request, timeouts);
  // A transport error passes through unchanged. A missing status, or one outside 200 to 299,
  // becomes badStatus and is reported as 0 when missing; an undecodable body becomes notAnImage.
  if (transfer.transferError) {
    result.error = transfer.transferError;
  } else if (!transfer.httpStatus || *transfer.httpStatus < 200 || *transfer.httpStatus > 299) {
    result.error = downloadError(ImageDownloader::badStatus,
                                 "Response status code was unacceptable: " +
                                     std::to_string(transfer.httpStatus.value_or(0)));
  } else if (auto image = UIImage::withData(transfer.body.value_or(""))) {
    cache.add(image, job.request.url);
    result.image = std::move(image);
  } else {
    result.error = downloadError(ImageDownloader::notAnImage, "The answer is not an image.");
  }
  return result;
}

void complete(ImageDownloader::Completion completion, ImageDownloadResult result) {
  // Without a completion nothing is posted. Even a cache hit is delivered later on the main queue,
  // never inside download.
  if (!completion) return;
  dispatch::mainQueue().async(
      [completion = std::move(completion), result = std::move(result)] { completion(result); });
}

}  // namespace

struct ImageDownloader::State {
  std::mutex mutex;
  std::deque<Job> waiting;
  std::size_t active = 0;
  Prioritization prioritization;
  std::size_t maximumActive;
  net::SessionTimeouts timeouts;
  std::shared_ptr<AutoPurgingImageCache> cache;

  // The next job by the order of priority; the caller holds the lock and has checked there is one.
  Job takeNext() {
    Job job;
    // Jobs are pushed at the back, so fifo takes the oldest and lifo the newest.
    if (prioritization == Prioritization::fifo) {
      job = std::move(waiting.front());
      waiting.pop_front();
    } else {
      job = std::move(waiting.back());
      waiting.pop_back();
    }
    return job;
  }

  // One download slot: runs jobs until none waits.
  static void work(const std::shared_ptr<State>& state, Job job) {
    for (;;) {
      // The fetch runs without the lock, so other callers can queue while it downloads.
      complete(std::move(job.completion), fetch(job, state->timeouts, *state->cache));
      std::lock_guard lock(state->mutex);
      // The queue check and the slot release happen under the same lock that download uses, so a
      // job queued while this fetch ran is picked up rather than left waiting with no worker.
      if (state->waiting.empty()) {
        --state->active;
        return;
      }
      job = state->takeNext();
    }
  }
};

ImageDownloader::ImageDownloader(std::shared_ptr<AutoPurgingImageCache> cache,
                                 Prioritization prioritization, std::size_t maximumActiveDownloads,
                                 net::SessionTimeouts timeouts)
    : cache_(std::move(cache)), state_(std::make_shared<State>()) {
  state_->prioritization = prioritization;
  // Zero is raised to one, since with no slot every job would wait for ever.
  state_->maximumActive = std::max<std::size_t>(1, maximumActiveDownloads);
  state_->timeouts = timeouts;
  state_->cache = cache_;
}

ImageDownloader::~ImageDownloader() = default;

ImageDownloader::Prioritization ImageDownloader::prioritization() const {
  return state_->prioritization;
}

std::size_t ImageDownloader::maximumActiveDownloads() const { return state_->maximumActive; }

void ImageDownloader::download(net::HTTPRequest request, std::string receiptID,
                               Completion completion) {
  if (auto cached = cache_->image(request.url)) {
    complete(std::move(completion), {std::move(receiptID), std::move(cached), std::nullopt});
    return;
  }
  Job job{std::move(request), std::move(receiptID), std::move(completion)};
  {
    std::lock_guard lock(state_->mutex);
    // The slot is reserved under the lock before the thread starts, so concurrent calls cannot
    // exceed the maximum.
    if (state_->active >= state_->maximumActive) {
      state_->waiting.push_back(std::move(job));
      return;
    }
    ++state_->active;
  }
  // The job sits in a shared_ptr that the lambda copies, so if starting the thread throws, the
  // completion is still reachable here for the failure path.
  auto started = std::make_shared<Job>(std::move(job));
  try {
    std::thread([state = state_, started] { State::work(state, std::move(*started)); }).detach();
  } catch (const std::system_error&) {
    // No thread to run on: the request fails rather than waiting for ever.
    {
      std::lock_guard lock(state_->mutex);
      --state_->active;
    }
    complete(std::move(started->completion),
             {std::move(started->receiptID), nullptr,
              downloadError(transferFailed, "The download could not be started.")});
  }
}

}  // namespace platform::ui
