/*
 * Starts file downloads on a session that is built once and calls back on the client's own queue,
 * and turns the session's write events into progress for each download's record. startDownload
 * enters the record under the decoded URL text before the task runs. didWriteData finds the record
 * again from the task's original request URL, decoded the same way. One mutex guards both the
 * record map and the lazily built session.
 */
#include "app/core/APIClient.h"

#include "platform/dispatch/SerialQueue.h"
#include "platform/net/PercentEncoding.h"

namespace tallowmere {

APIClient::APIClient()
    : queue(platform::net::DownloadSession::makeDelegateQueue("Tallowmere.APIClient")) {}

std::optional<APIClient::Downloads> APIClient::activeDownloads() const {
  std::lock_guard lock(mutex_);
  return activeDownloads_;
}

void APIClient::setActiveDownloads(std::optional<Downloads> downloads) {
  std::lock_guard lock(mutex_);
  activeDownloads_ = std::move(downloads);
}

std::shared_ptr<platform::net::DownloadSession> APIClient::downloadsSession() {
  std::lock_guard lock(mutex_);
  if (!downloadsSession_) {
    // Built under the lock, so concurrent first calls share one session; the session holds the
    // client only weakly.
    downloadsSession_ = platform::net::DownloadSession::make(config, weak_from_this(), queue);
  }
  return downloadsSession_;
}

std::shared_ptr<FileDownloadModel> APIClient::startDownload(
    const std::string& urlString, std::weak_ptr<FileDownloadDelegate> delegate) {
  platform::net::HTTPRequest request;
  request.url = platform::net::percentEncodedURL(urlString);
  auto task = downloadsSession()->downloadTask(std::move(request));
  if (!task) return nullptr;
  auto model = std::make_shared<FileDownloadModel>();
  model->delegate = std::move(delegate);
  model->urlString = urlString;
  model->downloadTask = task;
  // A URL whose percent-encoding cannot be removed is kept under its text as given.
  const auto key = platform::net::removingPercentEncoding(urlString).value_or(urlString);
  {
    std::lock_guard lock(mutex_);
    // A map cleared to nothing through setActiveDownloads is started again here.
    if (!activeDownloads_) activeDownloads_ = Downloads{};
    (*activeDownloads_)[key] = model;
  }
  // Resumed only after the record is in the map, so the first write event can find it.
  task->resume();
  return model;
}

std::shared_ptr<FileDownloadModel> APIClient::record(const std::string& key) const {
  std::lock_guard lock(mutex_);
  if (!activeDownloads_) return nullptr;
  const auto found = activeDownloads_->find(key);
  return found == activeDownloads_->end() ? nullptr : found->second;
}

void APIClient::didWriteData(platform::net::DownloadSession&, platform::net::DownloadTask& task,
                             std::int64_t, std::int64_t totalBytesWritten,
                             std::int64_t totalBytesExpectedToWrite) {
  const auto& request = task.originalRequest();
  if (!request || request->url.empty()) return;
  const auto key = platform::net::removingPercentEncoding(request->url);
  if (!key) return;
  const auto model = record(*key);
  if (!model) return;
  // Bytes written over bytes expected: 512 of 2048 gives 0.25.
  const float progress =
      static_cast<float>(totalBytesWritten) / static_cast<float>(totalBytesExpectedToWrite);
  model->progress = progress;
  // A receiver that is gone is skipped; the progress is still stored on the record.
  if (const auto receiver = model->delegate.lock()) receiver->downloadProgressUpdated(progress);
}

}  // namespace tallowmere
