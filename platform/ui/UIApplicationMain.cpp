/*
 * Drives the app's life cycle from one shared Lifecycle record. launchApplication creates the
 * delegate and, if a scene manifest was given, connects one scene; sendAppEvent routes later
 * events either to scene delegates or to the app delegate. The four state changes come from one
 * table that gives, per event kind, the new scene state, the delegate method to call, the new app
 * state and the notification to post. The UIApplication life-cycle accessors and
 * UIWindow::isOnScreen read the same record, so scenes are in use exactly when the manifest is
 * non-empty.
 */
#include "platform/ui/UIApplicationMain.h"

#include <algorithm>
#include <iostream>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ApplicationSuspend.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/frontend/FrontEnd.h"

namespace platform::ui {
namespace {

// What the platform knows about the launched app.
struct Lifecycle {
  // Non-null once launchApplication has run; while it is null, sendAppEvent handles nothing.
  std::shared_ptr<UIApplicationDelegate> delegate;
  // Maps a configuration name to a scene delegate factory; a non-empty map turns scenes on.
  std::map<std::string, std::function<std::shared_ptr<UISceneDelegate>()>> sceneManifest;
  std::vector<std::shared_ptr<UIScene>> scenes;
  UIApplication::State state = UIApplication::State::inactive;
  bool registeredForRemoteNotifications = false;
  // Gives each session a fresh identifier: "1", "2" and so on.
  int sessionsMade = 0;
};

Lifecycle& lifecycle() {
  static Lifecycle shared;
  return shared;
}

// The four changes of state: what scenes become and hear, or what the app delegate hears
// without scenes, what the app becomes and what is posted.
struct StateChange {
  AppEvent::Kind kind;
  UIScene::ActivationState sceneState;
  void (UISceneDelegate::*tellScene)(UIScene&);
  void (UIApplicationDelegate::*tellApp)(UIApplication&);
  UIApplication::State appState;
  const char* notification;
};

// sendAppEvent scans these rows for the event's kind; each kind appears once, so the first match
// is the only one.
constexpr StateChange stateChanges[] = {
    {AppEvent::Kind::willEnterForeground, UIScene::ActivationState::foregroundInactive,
     &UISceneDelegate::sceneWillEnterForeground,
     &UIApplicationDelegate::applicationWillEnterForeground, UIApplication::State::inactive,
     ApplicationNotification::willEnterForeground},
    {AppEvent::Kind::didBecomeActive, UIScene::ActivationState::foregroundActive,
     &UISceneDelegate::sceneDidBecomeActive, &UIApplicationDelegate::applicationDidBecomeActive,
     UIApplication::State::active, ApplicationNotification::didBecomeActive},
    {AppEvent::Kind::willResignActive, UIScene::ActivationState::foregroundInactive,
     &UISceneDelegate::sceneWillResignActive, &UIApplicationDelegate::applicationWillResignActive,
     UIApplication::State::inactive, ApplicationNotification::willResignActive},
    {AppEvent::Kind::didEnterBackground, UIScene::ActivationState::background,
     &UISceneDelegate::sceneDidEnterBackground,
     &UIApplicationDelegate::applicationDidEnterBackground, UIApplication::State::background,
     ApplicationNotification::didEnterBackground},
};

void post(const char* name) {
  // The shared application is posted as the notification's object.
  NotificationCenter::defaultCenter().post(name, &UIApplication::shared());
}

// Moves every connected scene to `state`, telling its delegate with `tell`.
void moveScenes(UIScene::ActivationState state, void (UISceneDelegate::*tell)(UIScene&)) {
  // Loops over a copy, so scenes added or removed by a delegate during its callback don't disturb
  // the loop.
  for (const auto& scene : std::vector(lifecycle().scenes)) {
    scene->setActivationState(state);
    // Calls the member function through its pointer. A scene without a delegate still changes
    // state.
    if (const auto& delegate = scene->delegate()) (*delegate.*tell)(*scene);
  }
}

void connectScene(const UISceneConnectionOptions& options) {
  auto& app = UIApplication::shared();
  auto& state = lifecycle();
  // The first connection gets session "1".
  auto session = std::make_shared<UISceneSession>(std::to_string(++state.sessionsMade),
                                                  UISceneSession::windowApplicationRole);
  // The app delegate chooses the configuration before the scene exists.
  UISceneConfiguration configuration =
      state.delegate->configurationForConnecting(app, *session, options);
  auto makeDelegate = configuration.makeDelegate;
  // A factory carried by the configuration wins; otherwise the manifest entry with the
  // configuration's name is used. If neither exists, the scene connects without a delegate.
  if (!makeDelegate) {
    auto bound = state.sceneManifest.find(configuration.name);
    if (bound != state.sceneManifest.end()) makeDelegate = bound->second;
  }
  session->setConfiguration(std::move(configuration));
  auto scene = std::make_shared<UIWindowScene>(session);
  if (makeDelegate) scene->setDelegate(makeDelegate());
  // Connected from here on: windows made in the scene may show while it connects.
  state.scenes.push_back(scene);
  if (const auto& delegate = scene->delegate())
    delegate->sceneWillConnect(*scene, *session, options);
  // Steps through foregroundInactive to foregroundActive, telling willEnterForeground and then
  // didBecomeActive, in the same order as the table's first two rows.
  scene->setActivationState(UIScene::ActivationState::foregroundInactive);
  if (const auto& delegate = scene->delegate()) delegate->sceneWillEnterForeground(*scene);
  scene->setActivationState(UIScene::ActivationState::foregroundActive);
  if (const auto& delegate = scene->delegate()) delegate->sceneDidBecomeActive(*scene);
}

}  // namespace

bool launchApplication(const ApplicationSetup& setup, const UISceneConnectionOptions& options) {
  // Starts from a fresh Lifecycle: no scenes, session count zero, state inactive. The
  // application's windows are not touched here.
  resetApplicationLifecycleForTesting();
  auto& app = UIApplication::shared();
  auto& state = lifecycle();
  // A missing factory, or one that returns null, falls back to the base delegate and its defaults.
  state.delegate = setup.makeDelegate ? setup.makeDelegate() : nullptr;
  if (!state.delegate) state.delegate = std::make_shared<UIApplicationDelegate>();
  // Has to be set before usesScenes is asked below, because usesScenes reads the manifest.
  state.sceneManifest = setup.sceneManifest;
  auto delegate = state.delegate;

  bool launched = delegate->didFinishLaunching(app);
  post(ApplicationNotification::didFinishLaunching);
  if (app.usesScenes()) {
    connectScene(options);
  } else {
    // Without scenes only the first URL context is passed on, and the delegate's answer is
    // ignored.
    if (!options.urlContexts.empty()) {
      const auto& context = options.urlContexts.front();
      delegate->openURL(app, context.url, context.options);
    }
    delegate->applicationDidBecomeActive(app);
  }
  // Both paths end the same way: the app becomes active and didBecomeActive is posted, after the
  // delegates have heard.
  state.state = UIApplication::State::active;
  post(ApplicationNotification::didBecomeActive);
  return launched;
}

int UIApplicationMain(int argc, char** argv, const ApplicationSetup& setup) {
  const frontend::FrontEndArguments arguments =
      frontend::FrontEndArguments::parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!arguments.error.empty()) {
    // A bad argument is reported under the program name and exits with 2 before anything is
    // launched.
    std::cerr << (argc > 0 ? argv[0] : "app") << ": " << arguments.error << '\n';
    return 2;
  }
  UIImage::setAssetDirectories({Bundle::main().assetCatalogue()});
  // Launching happens on the main queue, once the run loop has made this thread the main one.
  return frontend::runFrontEnd(
      arguments.options, [setup] { launchApplication(setup); }, std::cout);
}

AppEvent AppEvent::openURL(std::vector<UIOpenURLContext> contexts) {
  AppEvent event = of(Kind::openURL);
  event.urlContexts = std::move(contexts);
  return event;
}

AppEvent AppEvent::registered(std::vector<std::uint8_t> deviceToken) {
  AppEvent event = of(Kind::registeredForRemoteNotifications);
  event.deviceToken = std::move(deviceToken);
  return event;
}

AppEvent AppEvent::registrationFailed(std::string error) {
  AppEvent event = of(Kind::failedToRegisterForRemoteNotifications);
  event.text = std::move(error);
  return event;
}

AppEvent AppEvent::backgroundFetch(std::function<void(UIBackgroundFetchResult)> completion) {
  AppEvent event = of(Kind::backgroundFetch);
  event.fetched = std::move(completion);
  return event;
}

AppEvent AppEvent::backgroundURLSession(std::string identifier, std::function<void()> completion) {
  AppEvent event = of(Kind::backgroundURLSessionEvents);
  event.text = std::move(identifier);
  event.sessionEventsHandled = std::move(completion);
  return event;
}

bool sendAppEvent(const AppEvent& event) {
  auto& app = UIApplication::shared();
  auto& state = lifecycle();
  auto delegate = state.delegate;
  // Returns false before any launch, because no delegate exists yet.
  if (!delegate) return false;
  for (const auto& change : stateChanges) {
    if (change.kind != event.kind) continue;
    // With scenes only the scene delegates hear the change; without them only the app delegate
    // does.
    if (app.usesScenes()) {
      moveScenes(change.sceneState, change.tellScene);
    } else {
      (*delegate.*change.tellApp)(app);
    }
    // The app state and the notification change the same way in both cases.
    state.state = change.appState;
    post(change.notification);
    return true;
  }
  using Kind = AppEvent::Kind;
  switch (event.kind) {
    case Kind::openURL: {
      if (event.urlContexts.empty()) return false;
      if (app.usesScenes()) {
        // With scenes, all contexts go to the first connected scene. It fails when there is no
        // scene or the scene has no delegate.
        auto scene = state.scenes.empty() ? nullptr : state.scenes.front();
        if (!scene || !scene->delegate()) return false;
        scene->delegate()->sceneOpenURLContexts(*scene, event.urlContexts);
        return true;
      }
      const auto& context = event.urlContexts.front();
      return delegate->openURL(app, context.url, context.options);
    }
    case Kind::registeredForRemoteNotifications:
      delegate->didRegisterForRemoteNotifications(app, event.deviceToken);
      return true;
    case Kind::failedToRegisterForRemoteNotifications:
      delegate->didFailToRegisterForRemoteNotifications(app, event.text);
      return true;
    case Kind::memoryWarning:
      delegate->applicationDidReceiveMemoryWarning(app);
      // The app delegate hears first, then every view controller on every window, then the
      // notification is posted.
      app.sendMemoryWarning();
      post(ApplicationNotification::didReceiveMemoryWarning);
      return true;
    case Kind::willTerminate:
      delegate->applicationWillTerminate(app);
      post(ApplicationNotification::willTerminate);
      return true;
    case Kind::backgroundFetch:
      delegate->performFetch(
          app, event.fetched ? event.fetched : [](UIBackgroundFetchResult) {});
      return true;
    case Kind::backgroundURLSessionEvents:
      delegate->handleEventsForBackgroundURLSession(
          app, event.text, event.sessionEventsHandled ? event.sessionEventsHandled : [] {});
      return true;
    default:
      return false;
  }
  return false;
}

// Assigning a fresh record drops the delegate, manifest and scenes, and resets the state, the
// registration flag and the session count.
void resetApplicationLifecycleForTesting() { lifecycle() = Lifecycle(); }

// --- The application's and the window's side ---

std::shared_ptr<UIApplicationDelegate> UIApplication::delegate() const {
  return lifecycle().delegate;
}

UIApplication::State UIApplication::applicationState() const { return lifecycle().state; }

// Scene use depends only on whether a manifest was given at launch.
bool UIApplication::usesScenes() const { return !lifecycle().sceneManifest.empty(); }

std::vector<std::shared_ptr<UIScene>> UIApplication::connectedScenes() const {
  return lifecycle().scenes;
}

// Resigns active and then enters the background, each through sendAppEvent; before launch neither
// step does anything.
void suspendApplication() {
  sendAppEvent(AppEvent::of(AppEvent::Kind::willResignActive));
  sendAppEvent(AppEvent::of(AppEvent::Kind::didEnterBackground));
}

void UIApplication::registerForRemoteNotifications() {
  // Only records the request; no token is produced here.
  lifecycle().registeredForRemoteNotifications = true;
}

bool UIApplication::isRegisteredForRemoteNotifications() const {
  return lifecycle().registeredForRemoteNotifications;
}

bool UIWindow::isOnScreen() const {
  if (isHidden()) return false;
  // Without scenes, a visible window counts as on screen. With scenes, it also has to belong to a
  // connected scene, so after a lifecycle reset no window counts.
  if (!UIApplication::shared().usesScenes()) return true;
  auto scene = windowScene();
  const auto& scenes = lifecycle().scenes;
  // A window without a scene is never on screen while scenes are in use.
  return scene && std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
}

}  // namespace platform::ui
