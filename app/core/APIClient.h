#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/net/DownloadSession.h"
#include "platform/net/SessionTimeouts.h"

namespace platform::dispatch {
class SerialQueue;
}

namespace tallowmere {

// Who hears a download's progress; held weakly, so it may go away first.
class FileDownloadDelegate {
 public:
  virtual ~FileDownloadDelegate() = default;
  virtual void downloadProgressUpdated(float progress) = 0;
};

// One active download.
class FileDownloadModel {
 public:
  std::weak_ptr<FileDownloadDelegate> delegate;
  std::string urlString;
  std::shared_ptr<platform::net::DownloadTask> downloadTask;
  // The last progress computed: 0 to 1 for a download of known size. Written on the client's
  // queue, read anywhere.
  std::atomic<float> progress = 0;
};

// A small file-download client: one record per download, kept under the download's URL with its
// percent-encoding removed, whose receiver hears each write's progress on the client's queue.
// Records stay once their download ends. Create with std::make_shared (the session holds the
// client as its delegate, weakly).
class APIClient : public platform::net::DownloadSessionDelegate,
                  public std::enable_shared_from_this<APIClient> {
 public:
  using Downloads = std::map<std::string, std::shared_ptr<FileDownloadModel>>;

  APIClient();

  const platform::net::SessionTimeouts config;
  // The session's delegate queue: one at a time, in order.
  const std::shared_ptr<platform::dispatch::SerialQueue> queue;

  // The records by their percent-decoded URL text; nothing when there is no dictionary at all.
  std::optional<Downloads> activeDownloads() const;
  void setActiveDownloads(std::optional<Downloads> downloads);
  // Built on first use.
  std::shared_ptr<platform::net::DownloadSession> downloadsSession();

  // Starts downloading `urlString` (blanks and other characters a URL can't hold are encoded)
  // and enters its record; the record, or nothing when the session takes no more downloads.
  std::shared_ptr<FileDownloadModel> startDownload(const std::string& urlString,
                                                   std::weak_ptr<FileDownloadDelegate> delegate);

  // The session's events: only the written data counts; the others (a finished download's file
  // included) leave everything as it is.
  void didWriteData(platform::net::DownloadSession& session, platform::net::DownloadTask& task,
                    std::int64_t bytesWritten, std::int64_t totalBytesWritten,
                    std::int64_t totalBytesExpectedToWrite) override;

 private:
  std::shared_ptr<FileDownloadModel> record(const std::string& key) const;

  mutable std::mutex mutex_;
  std::optional<Downloads> activeDownloads_ = Downloads{};
  std::shared_ptr<platform::net::DownloadSession> downloadsSession_;
};

}  // namespace tallowmere
