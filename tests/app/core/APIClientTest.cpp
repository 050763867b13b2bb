/*
 * Tests how APIClient tracks downloads. One test runs a real download against a local development
 * server, and the others call the client's didWriteData callback directly with hand-made tasks.
 * Records are keyed by the URL as the caller gave it, while a task's request carries the
 * percent-encoded form, so the tests check that a write still finds its record. ProgressReceiver
 * collects each reported fraction under a mutex and raises its signal once a report reaches 1.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "app/core/APIClient.h"
#include "tests/support/LocalDevServer.h"
#include "tests/support/Signal.h"
#include "tests/support/TempHome.h"

namespace tests {
namespace {

using platform::net::DownloadTask;
using platform::net::HTTPRequest;
using tallowmere::APIClient;
using tallowmere::devserver::ScriptedAnswer;

class ProgressReceiver : public tallowmere::FileDownloadDelegate {
 public:
  void downloadProgressUpdated(float progress) override {
    std::lock_guard lock(mutex);
    values.push_back(progress);
    // Raising the signal at 1 or above lets a test wait for the end of a download instead of
    // polling.
    if (progress >= 1.0f) done.raise();
  }
  std::mutex mutex;
  std::vector<float> values;
  Signal done;
};

class APIClientTest : public ::testing::Test {
 protected:
  // A task the session never ran, for a URL of our choice.
  static DownloadTask taskFor(const std::string& url) {
    HTTPRequest request;
    request.url = url;
    // Only the request's URL is set, because the writes below are matched to records by that URL
    // alone.
    return DownloadTask({}, 99, request);
  }

  TempHome home;
  std::shared_ptr<APIClient> client = std::make_shared<APIClient>();
  std::shared_ptr<ProgressReceiver> receiver = std::make_shared<ProgressReceiver>();
};

TEST_F(APIClientTest, ADownloadReportsItsProgressUnderItsDecodedURL) {
  LocalDevServer server;
  // The blank in the path lets the test tell the URL the caller gave from the encoded URL the
  // request carries; the body is a 250,000-byte PDF.
  server.server().enqueueAnswer(
      "files/service manual.pdf",
      ScriptedAnswer{200, std::string(250'000, 'p'), {}, "application/pdf"});
  const std::string url = server.url("files/service manual.pdf");

  const auto model = client->startDownload(url, receiver);
  ASSERT_TRUE(model);
  // The model keeps the URL exactly as passed, but the task's request has the blank encoded as
  // %20.
  EXPECT_EQ(model->urlString, url);
  EXPECT_EQ(model->downloadTask->originalRequest()->url, server.url("files/service%20manual.pdf"));
  ASSERT_TRUE(receiver->done.wait());

  std::lock_guard lock(receiver->mutex);
  EXPECT_EQ(receiver->values.back(), 1.0f);
  // Sorted ascending means no report ever went backwards.
  EXPECT_TRUE(std::is_sorted(receiver->values.begin(), receiver->values.end()));
  EXPECT_EQ(model->progress, 1.0f);
  // Finished downloads keep their record.
  ASSERT_TRUE(
      eventually([&] { return model->downloadTask->state() == DownloadTask::State::completed; }));
  // Reading the table only after the task reports completed shows that completion does not remove
  // the record.
  const auto downloads = client->activeDownloads();
  ASSERT_TRUE(downloads);
  EXPECT_EQ(downloads->count(url), 1u);
}

TEST_F(APIClientTest, ARecordUnderAPlainBlankIsFoundForAnEncodedURL) {
  auto model = std::make_shared<tallowmere::FileDownloadModel>();
  model->delegate = receiver;
  // The record is keyed with a plain blank while the task's URL is encoded, so a match depends on
  // decoding the task's URL.
  client->setActiveDownloads(APIClient::Downloads{{"http://h/a b.pdf", model}});
  auto task = taskFor("http://h/a%20b.pdf");
  // The arguments are bytes written in this call, total written so far and the expected total: 25
  // of 100 gives 0.25, and the 10 plays no part.
  client->didWriteData(*client->downloadsSession(), task, 10, 25, 100);
  EXPECT_EQ(model->progress, 0.25f);
  EXPECT_EQ(receiver->values, std::vector<float>{0.25f});
}

TEST_F(APIClientTest, WritesWithoutARecordChangeNothing) {
  auto model = std::make_shared<tallowmere::FileDownloadModel>();
  model->delegate = receiver;
  client->setActiveDownloads(APIClient::Downloads{{"http://h/a.pdf", model}});
  // None of these URLs reaches the record: a different file, a URL with %zz (not a valid escape)
  // and an empty URL; none may change the model or call the receiver.
  for (const std::string url : {"http://h/b.pdf", "http://h/%zz.pdf", ""}) {
    auto task = taskFor(url);
    client->didWriteData(*client->downloadsSession(), task, 10, 50, 100);
  }
  // With no table at all, even the matching URL must be ignored.
  client->setActiveDownloads(std::nullopt);
  auto task = taskFor("http://h/a.pdf");
  client->didWriteData(*client->downloadsSession(), task, 10, 50, 100);
  EXPECT_EQ(model->progress, 0.0f);
  EXPECT_TRUE(receiver->values.empty());
}

TEST_F(APIClientTest, AReceiverThatWentAwayLeavesTheProgressKept) {
  auto model = std::make_shared<tallowmere::FileDownloadModel>();
  model->delegate = receiver;
  client->setActiveDownloads(APIClient::Downloads{{"http://h/a.pdf", model}});
  // Dropping the test's own reference to the receiver checks that the fraction is still stored
  // with no one left to tell: 30 of 40 gives 0.75.
  receiver.reset();
  auto task = taskFor("http://h/a.pdf");
  client->didWriteData(*client->downloadsSession(), task, 30, 30, 40);
  EXPECT_EQ(model->progress, 0.75f);
}

}  // namespace
}  // namespace tests
