/*
 * Tests a camera built from image files. CameraFrames shows a file to each running session that
 * has a camera input, reads the codes in it, and hands the kinds an output asked for to that
 * output's delegate on the main queue. A JSON settings file decides authorization, whether a
 * camera and torch exist, and whether the input opens. The fixture resets the shared frame and
 * device state before each test, and show() drains the main queue so deliveries become visible.
 * Further tests cover session bookkeeping, the preview layer's coordinate mapping, the torch lock
 * and recorded system sounds.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <future>
#include <thread>

#include "platform/dispatch/MainQueue.h"
#include "platform/media/AVCaptureSession.h"
#include "platform/media/AVCaptureVideoPreviewLayer.h"
#include "platform/media/CameraFrames.h"
#include "platform/media/CodeReader.h"
#include "platform/media/SystemSound.h"
#include "tests/support/CodeImages.h"
#include "tests/support/MainQueuePump.h"
#include "tests/support/TempHome.h"

namespace platform::media {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Matcher;

// What a metadata output handed its delegate: kind and text of each object, per call.
class RecordingDelegate : public AVCaptureMetadataOutputObjectsDelegate {
 public:
  // Each call becomes one entry of "type: text" strings, one per object in the order given. An
  // object that is not a machine-readable code, or a code with no string, shows "-" as its text.
  void captureOutput(AVCaptureMetadataOutput&,
                     const std::vector<std::shared_ptr<AVMetadataObject>>& objects) override {
    std::vector<std::string> call;
    for (const auto& object : objects) {
      const auto* code = dynamic_cast<const AVMetadataMachineReadableCodeObject*>(object.get());
      call.push_back(object->type() + ": " + (code ? code->stringValue().value_or("-") : "-"));
    }
    calls.push_back(call);
    // Once any call comes off the main thread this stays false, so a single check after all calls
    // covers every one.
    onMainThread = onMainThread && dispatch::isMainThread();
  }
  // Appended to on each call and never cleared here; tests clear it when they want to look at one
  // frame.
  std::vector<std::vector<std::string>> calls;
  bool onMainThread = true;
};

class CameraStandInTest : public ::testing::Test {
 protected:
  CameraStandInTest() {
    // The frame source and the device state are shared by the whole process, so both are reset
    // before each test, and the frames again afterwards.
    CameraFrames::shared().resetForTesting();
    AVCaptureDevice::resetForTesting();
  }
  ~CameraStandInTest() override { CameraFrames::shared().resetForTesting(); }

  // The temporary ofstream truncates the file and closes at the end of the statement, so each call
  // replaces all earlier settings before the next read.
  void writeSettings(const std::string& json) { std::ofstream(CameraSettings::file()) << json; }
  std::filesystem::path codeImage(const std::string& format, const std::string& text) {
    // The counter makes each file name unique, e.g. QRCode0.png then QRCode1.png, so repeated
    // formats do not overwrite one another.
    const auto file = home.path() / (format + std::to_string(images++) + ".png");
    EXPECT_TRUE(tests::writeCodeImage(file, format, text)) << format;
    return file;
  }
  // A running session whose one output asks for `types`.
  std::shared_ptr<AVCaptureSession> runningSession(std::vector<AVMetadataObjectType> types) {
    std::string error;
    auto session = AVCaptureSession::make();
    // The input's error text is ignored here; tests that need a failing input build it themselves.
    session->addInput(
        AVCaptureDeviceInput::make(AVCaptureDevice::defaultDevice(AVMediaType::video), error));
    auto output = std::make_shared<AVCaptureMetadataOutput>();
    session->addOutput(output);
    // Every session built here reports to the fixture's single recorder.
    output->setMetadataObjectsDelegate(delegate);
    output->setMetadataObjectTypes(std::move(types));
    session->startRunning();
    return session;
  }
  // Shows the image, drains the main queue where delivery happens, and returns every call recorded
  // so far, not only this frame's.
  std::vector<std::vector<std::string>> show(const std::filesystem::path& image) {
    CameraFrames::shared().show(image);
    dispatch::mainQueue().drain();
    return delegate->calls;
  }

  tests::TempHome home;
  tests::VirtualMainQueue queue;
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
  int images = 0;
};

struct KindCase {
  const char* writerFormat;
  std::string text;
  // What the output reports can differ from what was written: the kind may change and digits may
  // be added.
  std::string reported;  // kind and text as the output reports them
};

TEST_F(CameraStandInTest, EachKindIsReadFromItsImageAndReportedUnderItsName) {
  namespace type = metadata_type;
  // UPC-A comes back as EAN-13 with a leading zero, so 012345678905 becomes 0012345678905. ITF is
  // reported as itf14 for the fourteen-digit text but as interleaved2of5 for the ten-digit one.
  const std::vector<KindCase> cases = {
      {"EAN13", "4006381333931", type::ean13 + ": 4006381333931"},
      {"EAN8", "96385074", type::ean8 + ": 96385074"},
      {"UPCE", "01234565", type::upce + ": 01234565"},
      {"UPCA", "012345678905", type::ean13 + ": 0012345678905"},
      {"Code39", "TM-1042", type::code39 + ": TM-1042"},
      {"Code93", "TM1042", type::code93 + ": TM1042"},
      {"Code128", "SN-00042-X", type::code128 + ": SN-00042-X"},
      {"ITF", "00012345678905", type::itf14 + ": 00012345678905"},
      {"ITF", "0123456789", type::interleaved2of5 + ": 0123456789"},
      {"PDF417", "Serial 8812-AB", type::pdf417 + ": Serial 8812-AB"},
      {"QRCode", "https://example.test/u/1042", type::qr + ": https://example.test/u/1042"},
      {"DataMatrix", "TM1042", type::dataMatrix + ": TM1042"},
      {"Aztec", "TM1042", type::aztec + ": TM1042"},
  };
  // Asking for every type the output offers means each kind written is also a kind asked for.
  auto session = runningSession(AVCaptureMetadataOutput::availableMetadataObjectTypes());
  for (const auto& kind : cases) {
    // Cleared each time because show returns all calls so far.
    delegate->calls.clear();
    EXPECT_THAT(show(codeImage(kind.writerFormat, kind.text)),
                ElementsAre(ElementsAre(kind.reported)))
        << kind.writerFormat;
  }
  EXPECT_TRUE(delegate->onMainThread);
}

TEST_F(CameraStandInTest, FramesWithoutACodeOfAKindAskedForReportNothing) {
  // Only QR and EAN-13 are asked for, so the Codabar and Code 128 images must report nothing while
  // the QR image reports its code.
  auto session = runningSession({metadata_type::qr, metadata_type::ean13});
  const auto blank = home.path() / "blank.png";
  ASSERT_TRUE(tests::writeBlankImage(blank));
  EXPECT_THAT(show(blank), IsEmpty());
  EXPECT_THAT(show(codeImage("Codabar", "A40156B")), IsEmpty()) << "a kind no one asked for";
  EXPECT_THAT(show(codeImage("Code128", "SN-1")), IsEmpty());
  EXPECT_THAT(show(codeImage("QRCode", "ok")), ElementsAre(ElementsAre("QR: ok")));
}

TEST_F(CameraStandInTest, OnlyARunningSessionWithACameraSeesFrames) {
  auto session = runningSession({metadata_type::qr});
  const auto image = codeImage("QRCode", "TM1042");
  session->stopRunning();
  // show returns how many running sessions took the frame; a stopped session is not counted.
  EXPECT_EQ(CameraFrames::shared().show(image).runningSessions, 0u);
  dispatch::mainQueue().drain();
  EXPECT_THAT(delegate->calls, IsEmpty());

  // Stopped after the frame was shown but before the main queue handed it over.
  session->startRunning();
  // The frame is counted while the session runs, but stopping the session before the drain means
  // the queued delivery is dropped.
  EXPECT_EQ(CameraFrames::shared().show(image).runningSessions, 1u);
  session->stopRunning();
  dispatch::mainQueue().drain();
  EXPECT_THAT(delegate->calls, IsEmpty());

  auto withoutCamera = AVCaptureSession::make();
  // A session can run with no input at all, but no frame reaches it.
  withoutCamera->startRunning();
  EXPECT_TRUE(withoutCamera->isRunning());
  EXPECT_EQ(CameraFrames::shared().show(image).runningSessions, 0u);
}

TEST_F(CameraStandInTest, QueuedFramesAreShownOneAtEachStart) {
  const auto folder = home.path() / "frames";
  std::filesystem::create_directory(folder);
  // b.png is written before a.png, yet a.png's "first" is delivered before b.png's "second", so
  // frames are taken by file name and not by when they were written.
  ASSERT_TRUE(tests::writeCodeImage(folder / "b.png", "QRCode", "second"));
  ASSERT_TRUE(tests::writeCodeImage(folder / "a.png", "QRCode", "first"));
  std::string error;
  ASSERT_TRUE(CameraFrames::shared().queueFrames(folder, error)) << error;
  EXPECT_EQ(CameraFrames::shared().queuedFrames(), 2u);

  // One queued frame is shown at each start: the first when runningSession starts the session, the
  // second at the restart after stopRunning.
  auto session = runningSession({metadata_type::qr});
  dispatch::mainQueue().drain();
  session->stopRunning();
  session->startRunning();
  dispatch::mainQueue().drain();
  EXPECT_THAT(delegate->calls, ElementsAre(ElementsAre("QR: first"), ElementsAre("QR: second")));

  // A missing folder fails with an error that names it.
  EXPECT_FALSE(CameraFrames::shared().queueFrames(home.path() / "missing", error));
  EXPECT_THAT(error, ::testing::HasSubstr("missing"));
}

// Kind and text of each code read from the image, in the reading's order.
std::vector<std::string> readings(const std::filesystem::path& image) {
  std::vector<std::string> read;
  for (const auto& code : readCodes(image).codes) {
    read.push_back(code.type() + ": " + code.stringValue().value_or("-"));
  }
  return read;
}

TEST_F(CameraStandInTest, StackedLabelsAndLargeFramesAreReadWithoutEndingTheProgram) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> codes;  // top to bottom
    Matcher<std::vector<std::string>> read;
  };
  namespace type = metadata_type;
  // One reading is kept per kind: the topmost label of that kind, even when the reader meets the
  // lower one first. Readings follow top-to-bottom order, so the three-label case gives the EAN-13
  // and then N10002, dropping the lower Code 128.
  const std::vector<Case> cases = {
      {"two labels of one kind",
       {{"Code128", "N10002"}, {"Code128", "N10003"}},
       ElementsAre(type::code128 + ": N10002")},
      {"two labels of one kind, the lower one met first",
       {{"Code128", "RCH7ZKJBAGJ"}, {"Code128", "TM0000001"}},
       ElementsAre(type::code128 + ": RCH7ZKJBAGJ")},
      {"three labels of two kinds",
       {{"EAN13", "4006381333931"}, {"Code128", "N10002"}, {"Code128", "TM0000001"}},
       ElementsAre(type::ean13 + ": 4006381333931", type::code128 + ": N10002")},
      {"labels of two kinds",
       {{"Code128", "N10002"}, {"EAN13", "4006381333931"}},
       ElementsAre(type::code128 + ": N10002", type::ean13 + ": 4006381333931")},
      {"one large label", {{"Code128", "N10002"}}, ElementsAre(type::code128 + ": N10002")},
  };
  for (const auto& stack : cases) {
    const auto image = home.path() / (std::string(stack.name) + ".png");
    // Every stack is drawn on an 800 x 600 image.
    ASSERT_TRUE(tests::writeStackedCodesImage(image, stack.codes, 800, 600)) << stack.name;
    EXPECT_THAT(readings(image), stack.read) << stack.name;
  }

  auto session = runningSession(AVCaptureMetadataOutput::availableMetadataObjectTypes());
  // Although readCodes found two codes in this file, the delegate's call holds only one object.
  EXPECT_THAT(show(home.path() / "labels of two kinds.png"),
              ElementsAre(ElementsAre(type::code128 + ": N10002")))
      << "the camera reports the top label";
}

TEST_F(CameraStandInTest, AFrameLargerThanACameraGivesIsRefusedUnread) {
  const auto small = home.path() / "small.png";
  ASSERT_TRUE(tests::writeGreyImage(small, 64, 48));
  EXPECT_EQ(readCodes(small).error, "") << "the grey frames are whole images";

  const auto huge = home.path() / "huge.png";
  ASSERT_TRUE(tests::writeGreyImage(huge, 5000, 4000));
  auto session = runningSession({metadata_type::qr});
  const auto shown = CameraFrames::shared().show(huge);
  // The size check comes before any decoding, and the message quotes the width and height.
  EXPECT_EQ(shown.reading.error, "it is 5000 x 4000 pixels, larger than any camera frame");
  // A session is running, yet the refused frame is handed to none.
  EXPECT_EQ(shown.runningSessions, 0u);
  dispatch::mainQueue().drain();
  EXPECT_THAT(delegate->calls, IsEmpty());
}

TEST_F(CameraStandInTest, AFileThatIsNoImageGivesAnError) {
  const auto text = home.path() / "notes.png";
  std::ofstream(text) << "not a picture";
  auto session = runningSession({metadata_type::qr});
  // A text file with an image's extension gives an error, and so does a file that does not exist;
  // neither reaches the delegate.
  const auto shown = CameraFrames::shared().show(text);
  EXPECT_FALSE(shown.reading.error.empty());
  EXPECT_FALSE(CameraFrames::shared().show(home.path() / "none.png").reading.error.empty());
  dispatch::mainQueue().drain();
  EXPECT_THAT(delegate->calls, IsEmpty());
}

TEST_F(CameraStandInTest, AuthorizationComesFromTheSettingsFile) {
  EXPECT_EQ(AVCaptureDevice::authorizationStatus(AVMediaType::video),
            AVAuthorizationStatus::notDetermined)
      << "without the file";
  const std::vector<std::pair<std::string, AVAuthorizationStatus>> statuses = {
      {"notDetermined", AVAuthorizationStatus::notDetermined},
      {"restricted", AVAuthorizationStatus::restricted},
      {"denied", AVAuthorizationStatus::denied},
      {"authorized", AVAuthorizationStatus::authorized},
      {"unknown", AVAuthorizationStatus::unknown},
  };
  for (const auto& [name, status] : statuses) {
    // Each status name in the authorization field maps to the status of the same name.
    writeSettings(R"({"authorization": ")" + name + R"("})");
    EXPECT_EQ(AVCaptureDevice::authorizationStatus(AVMediaType::video), status) << name;
  }
  writeSettings("[1, 2]");
  EXPECT_EQ(AVCaptureDevice::authorizationStatus(AVMediaType::video),
            AVAuthorizationStatus::notDetermined)
      << "a file of the wrong shape reads as absent";
}

TEST_F(CameraStandInTest, AskingForAccessAnswersOffTheCallersThreadAndKeepsTheAnswer) {
  for (const auto& [answer, granted] :
       std::vector<std::pair<std::string, bool>>{{"authorized", true}, {"denied", false}}) {
    // With the status notDetermined, answerWhenAsked decides what requestAccess grants.
    writeSettings(R"({"authorization": "notDetermined", "answerWhenAsked": ")" + answer + R"("})");
    // The promise blocks the test until the callback has run, and it carries back the thread the
    // callback ran on.
    std::promise<std::pair<bool, std::thread::id>> reply;
    AVCaptureDevice::requestAccess(AVMediaType::video, [&](bool given) {
      reply.set_value({given, std::this_thread::get_id()});
    });
    const auto [given, thread] = reply.get_future().get();
    EXPECT_EQ(given, granted) << answer;
    EXPECT_NE(thread, std::this_thread::get_id());
    // The answer is kept: the status afterwards is authorized or denied to match it.
    EXPECT_EQ(AVCaptureDevice::authorizationStatus(AVMediaType::video),
              granted ? AVAuthorizationStatus::authorized : AVAuthorizationStatus::denied);
  }
}

TEST_F(CameraStandInTest, NoCameraACameraThatWontOpenAndNoTorchAreSettings) {
  ASSERT_TRUE(AVCaptureDevice::defaultDevice(AVMediaType::video));
  EXPECT_TRUE(AVCaptureDevice::defaultDevice(AVMediaType::video)->hasTorch());

  // Each settings write replaces the whole file, so only the named key differs from the defaults
  // checked just above.
  writeSettings(R"({"device": false})");
  EXPECT_FALSE(AVCaptureDevice::defaultDevice(AVMediaType::video));

  writeSettings(R"({"inputError": "The camera is in use by another app."})");
  std::string error;
  EXPECT_FALSE(
      AVCaptureDeviceInput::make(AVCaptureDevice::defaultDevice(AVMediaType::video), error));
  EXPECT_EQ(error, "The camera is in use by another app.");

  writeSettings(R"({"torch": false})");
  auto camera = AVCaptureDevice::defaultDevice(AVMediaType::video);
  ASSERT_TRUE(camera);
  EXPECT_FALSE(camera->hasTorch());
  ASSERT_TRUE(camera->lockForConfiguration());
  // Even while locked, a camera without a torch cannot turn it on, and the torch stays off.
  EXPECT_FALSE(camera->setTorchModeOn(1.0f, &error));
  EXPECT_EQ(camera->torchMode(), AVCaptureTorchMode::off);
}

TEST_F(CameraStandInTest, TheTorchChangesOnlyWhileLocked) {
  auto camera = AVCaptureDevice::defaultDevice(AVMediaType::video);
  std::string error;
  // Turning the torch on without the lock fails and fills in an error text.
  EXPECT_FALSE(camera->setTorchModeOn(1.0f, &error));
  EXPECT_FALSE(error.empty());
  ASSERT_TRUE(camera->lockForConfiguration());
  EXPECT_FALSE(camera->setTorchModeOn(0.0f, &error)) << "level out of range";
  // 1.0 is accepted where 0.0 was not, so zero lies outside the allowed levels.
  EXPECT_TRUE(camera->setTorchModeOn(1.0f, &error));
  camera->unlockForConfiguration();
  EXPECT_EQ(camera->torchMode(), AVCaptureTorchMode::on);
  EXPECT_EQ(AVCaptureDevice::defaultDevice(AVMediaType::video)->torchMode(), AVCaptureTorchMode::on)
      << "one camera for the process";
  // setTorchMode returns nothing; without the lock, the call is ignored.
  camera->setTorchMode(AVCaptureTorchMode::off);
  EXPECT_EQ(camera->torchMode(), AVCaptureTorchMode::on) << "not locked";
}

TEST_F(CameraStandInTest, ASessionTakesEachInputAndOutputOnce) {
  std::string error;
  auto camera = AVCaptureDevice::defaultDevice(AVMediaType::video);
  auto input = AVCaptureDeviceInput::make(camera, error);
  auto session = AVCaptureSession::make();
  ASSERT_TRUE(session->canAddInput(*input));
  session->addInput(input);
  // An input is taken once, and a second input for the same camera is refused as well; outputs are
  // likewise taken once.
  EXPECT_FALSE(session->canAddInput(*input));
  EXPECT_FALSE(session->canAddInput(*AVCaptureDeviceInput::make(camera, error)))
      << "the same camera twice";
  auto output = std::make_shared<AVCaptureMetadataOutput>();
  ASSERT_TRUE(session->canAddOutput(*output));
  session->addOutput(output);
  EXPECT_FALSE(session->canAddOutput(*output));
  EXPECT_EQ(session->inputs().size(), 1u);
  EXPECT_EQ(session->outputs().size(), 1u);
}

TEST_F(CameraStandInTest, ThePreviewLayerPlacesACodeWhereTheFrameIsDrawn) {
  auto layer = std::make_shared<AVCaptureVideoPreviewLayer>(AVCaptureSession::make());
  // The layer is 200 x 200. The code spans from a quarter to three quarters of the 400 x 200 frame
  // in both directions, in coordinates relative to the frame.
  layer->setFrame({{0, 0}, {200, 200}});
  // A 400 x 200 frame, the code in its middle quarter across.
  const AVMetadataMachineReadableCodeObject code(metadata_type::qr, "x", {{0.25, 0.25}, {0.5, 0.5}},
                                                 {400, 200});
  // Fill scales by max(200/400, 200/200) = 1, drawing the frame 400 x 200 centred at x = -100. The
  // code then starts at x = -100 + 0.25·400 = 0 and y = 0.25·200 = 50, and spans 200 x 100.
  layer->setVideoGravity(AVLayerVideoGravity::resizeAspectFill);
  EXPECT_EQ(layer->transformedMetadataObject(code)->bounds(),
            (ui::CGRect{{-100 + 100, 50}, {200, 100}}));
  // Fit scales by min(0.5, 1) = 0.5, drawing the frame 200 x 100 centred at y = 50. The code
  // starts at x = 0.25·200 = 50 and y = 50 + 0.25·100 = 75, and spans 100 x 50.
  layer->setVideoGravity(AVLayerVideoGravity::resizeAspect);
  EXPECT_EQ(layer->transformedMetadataObject(code)->bounds(),
            (ui::CGRect{{50, 50 + 25}, {100, 50}}));
  // Resize stretches the frame to 200 x 200, so the code starts at 50, 50 and spans 100 x 100.
  layer->setVideoGravity(AVLayerVideoGravity::resize);
  EXPECT_EQ(layer->transformedMetadataObject(code)->bounds(), (ui::CGRect{{50, 50}, {100, 100}}));
}

TEST_F(CameraStandInTest, SoundsAreRecordedInOrder) {
  resetPlayedSystemSoundsForTesting();
  // The vibrate constant is recorded as 4095; any other sound ID is recorded as given.
  AudioServicesPlaySystemSound(kSystemSoundIDVibrate);
  AudioServicesPlaySystemSound(1015);
  EXPECT_THAT(playedSystemSounds(), ElementsAre(4095u, 1015u));
  // The reset empties the record, so the next check starts from no sounds.
  resetPlayedSystemSoundsForTesting();
  EXPECT_THAT(playedSystemSounds(), IsEmpty());
}

}  // namespace
}  // namespace platform::media
