/*
 * Runs DownloadSession against local test servers. The fixture builds a delegate queue, a
 * recording delegate bound to it, and a session tied to both; each test then downloads one URL and
 * waits on the delegate's completed signal. The delegate sums progress, copies the finished file's
 * content while the file still exists, and stores the final error, all under its mutex, since
 * callbacks arrive on the queue while the test reads from its own thread. A final test covers the
 * percent-encoding helpers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <optional>

#include "platform/dispatch/SerialQueue.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/net/DownloadSession.h"
#include "platform/net/PercentEncoding.h"
#include "tests/support/LocalDevServer.h"
#include "tests/support/RawSocketServer.h"
#include "tests/support/Signal.h"
#include "tests/support/TempHome.h"

namespace {

using platform::net::DownloadSession;
using platform::net::DownloadTask;
using platform::net::HTTPRequest;
using tallowmere::devserver::ScriptedAnswer;

// Records a session's events as they come, and checks they come on the delegate queue.
class RecordingDownloadDelegate : public platform::net::DownloadSessionDelegate {
 public:
  explicit RecordingDownloadDelegate(std::shared_ptr<platform::dispatch::SerialQueue> queue)
      : queue_(std::move(queue)) {}

  // Progress must arrive on the delegate queue. bytes is summed into written, while total and
  // expected keep only the latest call's values.
  void didWriteData(DownloadSession&, DownloadTask&, std::int64_t bytes, std::int64_t total,
                    std::int64_t expected) override {
    EXPECT_TRUE(queue_->isCurrent());
    std::lock_guard lock(mutex_);
    written += bytes;
    lastTotal = total;
    lastExpected = expected;
    ++writes;
  }
  // The content is read inside this callback because the file is removed soon afterwards, as the
  // first test checks.
  void didFinishDownloadingTo(DownloadSession&, DownloadTask&,
                              const std::filesystem::path& location) override {
    std::lock_guard lock(mutex_);
    file = location;
    fileContent = platform::readWholeFile(location);
  }
  void didCompleteWithError(DownloadSession&, DownloadTask&,
                            const std::optional<platform::Error>& failure) override {
    EXPECT_TRUE(queue_->isCurrent());
    {
      std::lock_guard lock(mutex_);
      error = failure;
    }
    // The signal is raised outside the lock, so the woken test thread can take the mutex at once.
    completed.raise();
  }

  std::mutex mutex_;
  std::int64_t written = 0;
  std::int64_t lastTotal = 0;
  std::int64_t lastExpected = 0;
  int writes = 0;
  std::optional<std::filesystem::path> file;
  std::optional<std::string> fileContent;
  std::optional<platform::Error> error;
  tests::Signal completed;

 private:
  std::shared_ptr<platform::dispatch::SerialQueue> queue_;
};

class DownloadSessionTest : public ::testing::Test {
 protected:
  // Members initialise in declaration order, so queue exists before delegate and session, both of
  // which take it.
  DownloadSessionTest()
      : queue(DownloadSession::makeDelegateQueue("test.downloads")),
        delegate(std::make_shared<RecordingDownloadDelegate>(queue)),
        session(DownloadSession::make({}, delegate, queue)) {}

  // resume starts the transfer, and the returned task lets a test cancel it or inspect its state.
  std::shared_ptr<DownloadTask> download(const std::string& url) {
    HTTPRequest request;
    request.url = url;
    auto task = session->downloadTask(request);
    task->resume();
    return task;
  }

  tests::TempHome home;
  std::shared_ptr<platform::dispatch::SerialQueue> queue;
  std::shared_ptr<RecordingDownloadDelegate> delegate;
  std::shared_ptr<DownloadSession> session;
};

// The 300000 bytes are checked three ways: the sum of the writes, the last cumulative total, and
// the expected length. The file lands in the app home's tmp folder and is gone some time after
// completion.
TEST_F(DownloadSessionTest, ABodyArrivesInPiecesIntoATemporaryFileThatGoesAfterwards) {
  tests::LocalDevServer server;
  const std::string body(300'000, 'q');
  server.server().enqueueAnswer("files/manual.pdf",
                                ScriptedAnswer{200, body, {}, "application/pdf"});

  const auto task = download(server.url("files/manual.pdf"));
  ASSERT_TRUE(delegate->completed.wait());
  std::lock_guard lock(delegate->mutex_);
  EXPECT_FALSE(delegate->error);
  EXPECT_EQ(delegate->written, 300'000);
  EXPECT_EQ(delegate->lastTotal, 300'000);
  EXPECT_EQ(delegate->lastExpected, 300'000);
  EXPECT_GE(delegate->writes, 1);
  ASSERT_TRUE(delegate->file);
  EXPECT_EQ(delegate->fileContent, body);
  EXPECT_EQ(delegate->file->parent_path(), platform::AppHome::shared().tmp());
  EXPECT_TRUE(tests::eventually([&] { return !std::filesystem::exists(*delegate->file); }));
  EXPECT_EQ(task->state(), DownloadTask::State::completed);
  EXPECT_EQ(task->originalRequest()->url, server.url("files/manual.pdf"));
}

// A 404 is not a download error: the body still reaches the file and error stays empty.
TEST_F(DownloadSessionTest, AnErrorStatusStillDeliversItsBody) {
  tests::LocalDevServer server;
  server.server().enqueueAnswer("files/gone.pdf",
                                ScriptedAnswer{404, "not here", {}, "text/plain"});
  download(server.url("files/gone.pdf"));
  ASSERT_TRUE(delegate->completed.wait());
  std::lock_guard lock(delegate->mutex_);
  EXPECT_FALSE(delegate->error);
  EXPECT_EQ(delegate->fileContent, "not here");
}

// A refused connection completes with an error in the "curl" domain and never reaches
// didFinishDownloadingTo.
TEST_F(DownloadSessionTest, ARefusedConnectionCompletesWithAnErrorAndNoFile) {
  download("http://127.0.0.1:" + std::to_string(tests::RawSocketServer::refusedPort()) + "/f");
  ASSERT_TRUE(delegate->completed.wait());
  std::lock_guard lock(delegate->mutex_);
  ASSERT_TRUE(delegate->error);
  EXPECT_EQ(delegate->error->domain, "curl");
  EXPECT_FALSE(delegate->file);
}

// The server stalls after the head, so the test waits for at least one write before cancelling.
// Cancelling then completes with the session's cancelled domain and code, and no file is
// delivered.
TEST_F(DownloadSessionTest, CancellingAStalledDownloadEndsIt) {
  tests::RawSocketServer stalled(tests::RawSocketServer::Fault::stallAfterHead);
  const auto task = download(stalled.url("/f"));
  ASSERT_TRUE(tests::eventually([&] {
    std::lock_guard lock(delegate->mutex_);
    return delegate->writes > 0;
  }));
  task->cancel();
  ASSERT_TRUE(delegate->completed.wait());
  std::lock_guard lock(delegate->mutex_);
  ASSERT_TRUE(delegate->error);
  EXPECT_EQ(delegate->error->domain, DownloadSession::cancelledDomain);
  EXPECT_EQ(delegate->error->code, DownloadSession::cancelledCode);
  EXPECT_FALSE(delegate->file);
}

// Once invalidated, the session returns an empty pointer instead of a task.
TEST_F(DownloadSessionTest, AnInvalidatedSessionMakesNoTasks) {
  session->invalidateAndCancel();
  EXPECT_FALSE(session->downloadTask(HTTPRequest{}));
}

// Decoding accepts upper- or lowercase hex and leaves text without escapes as it is. It returns
// nullopt for a lone or short %, non-hex digits, or bytes that are not UTF-8. Encoding escapes the
// space, quote, bar and non-ASCII bytes, but keeps ?, &, = and an existing %20 unchanged.
TEST(PercentEncoding, DecodingAndEncoding) {
  using platform::net::percentEncodedURL;
  using platform::net::removingPercentEncoding;
  const std::vector<std::pair<std::string, std::optional<std::string>>> decoding = {
      {"http://h/a%20b.pdf", "http://h/a b.pdf"},
      {"http://h/a b.pdf", "http://h/a b.pdf"},
      {"%E2%82%AC", "\xE2\x82\xAC"},
      {"%e2%82%ac", "\xE2\x82\xAC"},
      {"100%", std::nullopt},
      {"%2", std::nullopt},
      {"%zz", std::nullopt},
      {"%FF", std::nullopt},  // not UTF-8
  };
  for (const auto& [text, decoded] : decoding) {
    EXPECT_EQ(removingPercentEncoding(text), decoded) << text;
  }
  EXPECT_EQ(percentEncodedURL("http://h/a b\"c|\xE2\x82\xAC.pdf?x=1&y=%20"),
            "http://h/a%20b%22c%7C%E2%82%AC.pdf?x=1&y=%20");
}

}  // namespace
