#include "shell/play_command.h"

#include "platform/audio/audio_service.h"
#include "platform/cli_checks.h"
#include "platform/clock.h"
#include "platform/command.h"
#include "platform/data/json.h"
#include "platform/game_data.h"
#include "platform/gameservice/local_game_service.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/loop/main_loop.h"
#include "platform/random.h"
#include "platform/render/draw_list.h"
#include "platform/render/font.h"
#include "platform/render/font_locator.h"
#include "platform/render/screen.h"
#include "platform/render/screenshot_path.h"
#include "platform/render/sdl_renderer.h"
#include "platform/render/sprite_sheet_library.h"
#include "platform/scene/scene.h"
#include "platform/script/script_driver.h"
#include "platform/script/script_parser.h"
#include "platform/settings.h"
#include "platform/store/data_dir.h"
#include "platform/store/key_value_store.h"
#include "platform/store/store_error.h"
#include "platform/ui/canvas_input.h"
#include "platform/ui/scene_picture.h"
#include "platform/url_opener.h"
#include "records/data_base_root.h"
#include "records/system_language.h"
#include "shell/application.h"
#include "shell/game_window.h"
#include "shell/main_system.h"
#include "shell/script_hooks.h"

#include <CLI/CLI.hpp>
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace velkora {

namespace {

UiKey ToUiKey(EditKey key) {
  switch (key) {
    case EditKey::Enter:
      return UiKey::Enter;
    case EditKey::Backspace:
      return UiKey::Backspace;
    case EditKey::Delete:
      return UiKey::Delete;
    case EditKey::Left:
      return UiKey::Left;
    case EditKey::Right:
      return UiKey::Right;
    case EditKey::Home:
      return UiKey::Home;
    case EditKey::End:
      return UiKey::End;
  }
  return UiKey::Enter;
}

// Around each frame: input first, then after the scene's frame the picture, and F12's screenshot of it
// before it is presented.
class PlayHooks final : public FrameHooks {
 public:
  PlayHooks(Input& input, Screen& screen, const DataDir& dataDir, Scene& scene, Renderer& renderer)
      : input_(input), screen_(screen), dataDir_(dataDir), scene_(scene), renderer_(renderer) {}

  void BeforeFrame(MainLoop& loop) override {
    input_.Poll();
    if (input_.QuitRequested()) {
      loop.Quit();
      return;
    }
    if (input_.FullscreenToggled()) screen_.SetFullscreen(!screen_.IsFullscreen());
    if (std::optional<bool> paused = input_.PauseChange()) Application::NotifyPause(*paused);
    ForwardToCanvases();
  }

  void AfterFrame(MainLoop&) override {
    // Nobody sees a headless frame: it is drawn only when a screenshot asks for it, which keeps long
    // scripted runs fast.
    if (!screen_.HasWindow()) return;
    Draw();
    if (input_.ScreenshotRequested()) WriteNumberedScreenshot();
    screen_.Present();
  }

  // The scene's picture: the world through its camera, then every canvas over it.
  void Draw() {
    screen_.BeginFrame();
    picture_.Fill(scene_, list_);
    renderer_.Draw(list_);
  }

 private:
  // The mouse and keyboard of this frame, in the order they came, to the interface.
  void ForwardToCanvases() {
    const CanvasLayout layout = screen_.Layout();
    const Vec2 toOutput = WindowToOutputScale();
    for (const PointerSample& sample : input_.Pointer()) {
      const Vec2 position = layout.OutputToCanvas(Vec2::Scale(sample.window, toOutput));
      switch (sample.phase) {
        case PointerSample::Phase::Down:
          canvasInput_.PointerDown(position);
          break;
        case PointerSample::Phase::Move:
          canvasInput_.PointerMove(position);
          break;
        case PointerSample::Phase::Up:
          canvasInput_.PointerUp(position);
          break;
      }
    }
    if (input_.WheelNotches() != 0.0f) canvasInput_.Wheel(input_.WheelNotches());
    if (!input_.TypedText().empty()) canvasInput_.TextInput(input_.TypedText());
    for (EditKey key : input_.EditKeys()) canvasInput_.Key(ToUiKey(key));
    input_.SetTextInputWanted(canvasInput_.WantsTextInput());
  }

  // Mouse positions are in window coordinates, drawing in the renderer's pixels; on a dense display
  // the two differ.
  Vec2 WindowToOutputScale() const {
    SDL_Window* window = SDL_RenderGetWindow(screen_.Renderer());
    int width = 0;
    int height = 0;
    if (window) SDL_GetWindowSize(window, &width, &height);
    if (width <= 0 || height <= 0) return {1.0f, 1.0f};
    const WindowSize output = screen_.OutputSize();
    return {static_cast<float>(output.width) / static_cast<float>(width),
            static_cast<float>(output.height) / static_cast<float>(height)};
  }

  void WriteNumberedScreenshot() {
    try {
      const std::filesystem::path folder = dataDir_.Resolve("screenshots");
      std::filesystem::create_directories(folder);
      const std::filesystem::path file = NextScreenshotPath(folder);
      screen_.WritePng(file);
      Log::Line("Screenshot written to " + file.string());
      Application::NotifyScreenshot(file.string());
    } catch (const std::exception& e) {
      Log::Line(std::string("Screenshot not written: ") + e.what());
      Application::NotifyScreenshotFailed(e.what());
    }
  }

  Input& input_;
  Screen& screen_;
  const DataDir& dataDir_;
  Scene& scene_;
  Renderer& renderer_;
  ScenePicture picture_;
  DrawList list_;
  CanvasInput canvasInput_{scene_};
};

// The window as the game's start-up may size it; a headless run lends none.
class ScreenGameWindow final : public GameWindow {
 public:
  explicit ScreenGameWindow(Screen& screen) : screen_(screen) {}

  int CurrentWidth() const override {
    if (screen_.IsFullscreen()) {
      if (const int display = screen_.DisplayWidth(); display > 0) return display;
    }
    return screen_.WindowedSize().width;
  }
  // In full screen the desktop keeps its mode and the canvas is letterboxed in it; the window takes the
  // size when it comes back.
  void SetResolution(WindowSize size) override {
    screen_.SetWindowedSize(size);
    Log::Format("Resolution {}x{}{}", size.width, size.height, screen_.IsFullscreen() ? ", full screen" : "");
  }

 private:
  Screen& screen_;
};

// Shuts SDL down once everything that used it is gone.
struct SdlSession {
  SdlSession() { SDL_SetMainReady(); }
  ~SdlSession() { SDL_Quit(); }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

// --lang's codes as the information record stores them.
std::optional<SystemLanguage> FirstRunLanguage(const std::optional<std::string>& flag) {
  if (!flag) return std::nullopt;
  if (*flag == "en") return SystemLanguage::English;
  if (*flag == "jp") return SystemLanguage::Japanese;
  return SystemLanguage::Korean;
}

// A display to open a window on: X11's or Wayland's, or a video driver the environment chose itself
// (SDL_VIDEODRIVER, as the tests' dummy driver).
bool HasDisplay() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return true;
  }
  return false;
}

// The local game service on its cloud folder, with the faults and the latency the environment asks
// for; none with --platform desktop. std::invalid_argument for a setting it cannot take.
std::unique_ptr<LocalGameService> OpenGameService(const LaunchSettings& settings, const std::filesystem::path& dataDir) {
  if (settings.desktopPlatform) return nullptr;
  LocalGameServiceOptions options;
  const CloudDirChoice folder = ResolveCloudDir(settings.cloudDir, dataDir);
  options.folder = folder.path;
  options.createFolder = folder.isDefault;
  if (const char* faults = std::getenv("VELKORA_CLOUD_FAIL")) {
    try {
      options.faults = CloudFaults::Parse(faults);
    } catch (const std::invalid_argument& e) {
      throw std::invalid_argument(std::string("VELKORA_CLOUD_FAIL: ") + e.what());
    }
  }
  if (const char* latency = std::getenv("VELKORA_CLOUD_LATENCY"); latency && *latency) {
    char* end = nullptr;
    options.latencySeconds = std::strtod(latency, &end);
    if (*end != '\0' || !(options.latencySeconds >= 0.0) || options.latencySeconds > 600.0) {
      throw std::invalid_argument(std::string("VELKORA_CLOUD_LATENCY: \"") + latency +
                                  "\" is not a number of seconds from 0 to 600");
    }
  }
  Log::Format("Game service: the cloud folder {}", options.folder.string());
  return std::make_unique<LocalGameService>(std::move(options), Clock::Shared());
}

int Fail(int code, const std::string& message) {
  std::cerr << "velkora: " << message << "\n";
  return code;
}

}  // namespace

void RegisterPlayCommand(CLI::App& app, LaunchSettings& settings, SceneBuilder builder, StartCheck startCheck) {
  CLI::App* play = app.add_subcommand("play", "Play the game in a window (the default command)");
  play->add_flag("--headless", settings.headless, "No window: offscreen drawing and virtual time");
  play->add_flag_callback(
      "--mute", [] { AudioService::SetMuted(true); }, "No music and no sound effects");
  play->add_option("--quit-after", settings.quitAfter, "Quit after this many game seconds")
      ->check(ZeroOrMore());
  play->add_option("--screenshot", settings.screenshotOnQuit, "Write a PNG of the last frame here when quitting");
  play->add_option("--font", settings.font, "Font file for every text (default: Noto Sans CJK, found by fontconfig)");
  play->add_option("--script", settings.script, "Drive the game through a scenario script; exit 0 when all of it held");
  play->add_option("--lang", settings.language, "A new player's language: kr, en or jp (the first run only)")
      ->check(CLI::IsMember({"kr", "en", "jp"}));
  play->add_option("--fps", settings.fps, "Frames a second (default 60); the game's own steps stay 50 a second")
      ->check(CLI::Range(1, 1000));
  play->add_option("--cloud-dir", settings.cloudDir,
                   "The game service's cloud folder, e.g. one a file-sync tool shares (default: $VELKORA_CLOUD_DIR, "
                   "else cloud/ in the data dir)");
  play->add_option_function<std::string>(
      "--platform", [&settings](const std::string& platform) { settings.desktopPlatform = platform == "desktop"; },
      "phone (default): with the game service; desktop: without it")
      ->check(CLI::IsMember({"phone", "desktop"}));
  play->callback([&settings, builder = std::move(builder), startCheck = std::move(startCheck)] {
    throw CommandExit{RunPlay(settings, builder, startCheck)};
  });
}

int RunPlay(const LaunchSettings& launch, const SceneBuilder& builder, const StartCheck& startCheck) {
  LaunchSettings settings = launch;
  // The whole script is read first: a fault in it stops the run before anything starts, and its seed
  // and clock fix the start as the flags would.
  std::optional<Script> script;
  if (settings.script) {
    try {
      script = ScriptParser::ParseFile(*settings.script);
    } catch (const ScriptFileError& e) {
      return Fail(kExitFailed, e.what());
    } catch (const ScriptSyntaxError& e) {
      std::cerr << e.what() << "\n";
      return kExitUsage;
    }
    if (script->seed) settings.seed = script->seed;
    if (script->now) settings.now = script->now;
  }
  if (settings.now) {
    try {
      Clock::Shared() = Clock::FromIso(*settings.now);
    } catch (const ClockError& e) {
      return Fail(kExitUsage, std::string("--now: ") + e.what());
    }
  }
  // Without a display SDL would open a window nobody sees and the game would run on unseen.
  if (!settings.headless && !HasDisplay()) return Fail(kExitFailed, "no display: use --headless");
  // The content passes its check first, so the game never plays what the check refuses, and a refused
  // start leaves the data dir alone.
  if (startCheck && !startCheck(std::cerr)) {
    return Fail(kExitFailed, "the game's content does not pass the content check (above); the game does not start");
  }
  const uint64_t seed =
      settings.seed.value_or(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  Random::Shared().Seed(seed);

  std::optional<DataDir> dataDir;
  try {
    dataDir.emplace(DataDir::Open(ResolveDataDir(settings.dataDir)));
  } catch (const StoreError& e) {
    return Fail(kExitFailed, e.what());
  } catch (const DataDirUnknown& e) {
    return Fail(kExitFailed, e.what());
  }
  Log::OpenFile(dataDir->Path().string());
  std::optional<KeyValueStore> store;
  try {
    store.emplace(KeyValueStore::Open(*dataDir));
  } catch (const StoreError& e) {
    return Fail(kExitFailed, e.what());
  }
  // The records live in this store for the whole run; the quit save below still needs it.
  DataBaseRoot::UseStore(&*store);
  struct StoreSession {
    ~StoreSession() { DataBaseRoot::UseStore(nullptr); }
  } storeSession;
  Log::Format("velkora play: {}, seed {}", settings.headless ? "headless" : "window", seed);
  const GameDataFolders& gameData = GameData::Current();
  Log::Format("Game data from {} (art {}, sound {})", gameData.data.string(), gameData.art.string(),
              gameData.sound.string());
  std::unique_ptr<LocalGameService> gameService;
  try {
    gameService = OpenGameService(settings, dataDir->Path());
  } catch (const std::invalid_argument& e) {
    return Fail(kExitUsage, e.what());
  }
  GameService::SetCurrent(gameService.get());
  struct GameServiceSession {
    ~GameServiceSession() { GameService::SetCurrent(nullptr); }
  } gameServiceSession;
  MainSystem::SetFirstRunLanguage(FirstRunLanguage(settings.language));
  MainSystem::SetFrameRateOverride(settings.fps);
  struct LanguageSession {
    ~LanguageSession() {
      MainSystem::SetFirstRunLanguage(std::nullopt);
      MainSystem::SetFrameRateOverride(std::nullopt);
    }
  } languageSession;
  if (!settings.headless && settings.speed > 0.0)
    Log::Line("--speed paces headless runs only; a window runs in real time");

  SdlSession sdl;
  Input input;
  std::unique_ptr<Screen> screen;
  try {
    screen = settings.headless ? Screen::OpenOffscreen(settings.window)
                               : Screen::OpenWindow(settings.window, settings.fullscreen);
  } catch (const RenderError& e) {
    return Fail(kExitFailed, std::string(e.what()) + (settings.headless ? "" : " (without a display, try --headless)"));
  }
  SpriteSheetLibrary sprites;
  std::unique_ptr<Font> font;
  try {
    sprites.LoadSheets(BuiltArtDir());
    font = Font::Open(FontLocator().Locate(settings.font));
  } catch (const std::exception& e) {
    return Fail(kExitFailed, e.what());
  }
  Log::Format("Texts in {} (face {}); {} sprites", font->File().path.string(), font->File().faceIndex,
              sprites.SpriteCount());
  if (!font->CoversKoreanAndJapanese()) Log::Line("The font lacks Korean or Japanese glyphs; such texts show boxes");
  SpriteLibrary::SetCurrent(&sprites);
  struct SpriteSession {
    ~SpriteSession() { SpriteLibrary::SetCurrent(nullptr); }
  } spriteSession;
  SdlRenderer renderer(*screen, sprites, font.get());

  std::optional<ScreenGameWindow> gameWindow;
  if (screen->HasWindow()) gameWindow.emplace(*screen);
  GameWindow::SetCurrent(gameWindow ? &*gameWindow : nullptr);
  struct WindowSession {
    ~WindowSession() { GameWindow::SetCurrent(nullptr); }
  } windowSession;
  // Links open in the desktop's browser from a window; a headless run only logs them.
  XdgUrlOpener browser;
  if (screen->HasWindow()) UrlOpener::SetCurrent(&browser);
  struct BrowserSession {
    ~BrowserSession() { UrlOpener::SetCurrent(nullptr); }
  } browserSession;

  // Declared after the screen, so whatever the scene holds of it goes first.
  Scene scene;
  AudioService::Open(scene.time(), settings.headless);
  // Sound goes before SDL does, whichever way this function returns.
  struct AudioSession {
    ~AudioSession() { AudioService::Close(); }
  } audioSession;
  if (builder) {
    // A reload builds the scene again between frames, where a broken file can only stop the game.
    scene.SetBuilder([&builder](Scene& reloaded) {
      try {
        builder(reloaded);
      } catch (const DataError& e) {
        Application::Fail(e.what());
      }
    });
    try {
      builder(scene);
    } catch (const DataError& e) {
      return Fail(kExitFailed, e.what());
    }
  }
  SteadyRealClock realClock;
  PlayHooks hooks(input, *screen, *dataDir, scene, renderer);
  const LoopSettings loopSettings{settings.headless ? ClockMode::Virtual : ClockMode::Real, 30, settings.speed,
                                  settings.quitAfter};
  std::optional<ScriptDriver> driver;
  if (script) {
    driver.emplace(std::move(*script), scene, &hooks, std::cerr);
    ScriptHooks::Register(driver->GameHooks(), scene);
    driver->GameHooks().pause = Application::NotifyPause;
    driver->SetScreenshotWriter([&](const std::filesystem::path& file) {
      hooks.Draw();
      screen->WritePng(file);
    });
  }
  MainLoop loop(scene, loopSettings, realClock, driver ? static_cast<FrameHooks*>(&*driver) : &hooks);
  loop.SetDateClock(&Clock::Shared());
  loop.Run();
  Log::Format("Quit after {} frames, {:.2f} game seconds", loop.FrameCount(), loop.GameTime());
  Application::NotifyQuit();
  if (const std::optional<std::string>& failure = Application::Failure()) return Fail(kExitFailed, *failure);

  if (settings.screenshotOnQuit) {
    // Drawing is a picture of the scene, so drawing again gives the last frame as it was shown.
    hooks.Draw();
    try {
      screen->WritePng(*settings.screenshotOnQuit);
    } catch (const RenderError& e) {
      return Fail(kExitFailed, e.what());
    }
  }
  // Counted last, so the frame drawn for the screenshot is in it; a run that drew nothing made none.
  const SdlRenderer::TextureMemory textures = renderer.SpriteTextureMemory();
  if (textures.textures > 0) {
    Log::Format("Sprite textures: {} made, {:.1f} MB", textures.textures,
                static_cast<double>(textures.bytes) / (1024.0 * 1024.0));
  }
  return driver ? driver->Finish() : kExitOk;
}

}  // namespace velkora
