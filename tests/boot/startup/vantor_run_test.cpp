// `vantor run` as a child process: its options, defaults and exit codes, and the sample package run cold,
// warm against the loopback content host, game server and chat peer, and again with the update it
// downloaded; the sample's chat step against a peer that refuses it or never answers.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "engine/content/bundle_writer.h"
#include "foundation/crypto/cryptograph_helper.h"
#include "game_server_peer.h"
#include "http_peer.h"
#include "index_packer.h"
#include "prosody_server.h"
#include "test_support/files.h"
#include "test_support/run_command.h"
#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using vantor_test::CommandResult;

std::string Md5(const std::string& text) { return Vantor::Cryptograph::CryptographHelper::Md5String(text); }

// The pictures of the sample's walk: the menu, the UI screens (a line each), the text screen.
const std::set<std::string> kWalkPictures = {
    "menu.png",
    "01-start.png", "02-after-taps.png", "03-after-drag.png",
    "04-lists.png", "05-lists-open.png", "06-lists-closed.png",
    "07-chat-panel.png",
    "08-message-box.png", "09-start-screen.png", "10-tabs-and-pager.png", "11-greyed.png", "12-restored.png",
    "13-effects-bloom.png", "14-effects-after.png",
    "15-hud.png", "16-hud-quit-dialog.png", "17-hud-after.png",
    "18-hud-follow.png", "19-hud-follow-moved.png",
    "20-hud-ticker.png", "21-hud-after.png",
    "text-screen.png"};

std::set<std::string> PicturesIn(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored))
    if (entry.path().extension() == ".png" && entry.file_size() > 0) names.insert(entry.path().filename().string());
  return names;
}

// The menu walked through every screen, each announced and handed back, in order.
void ExpectTheWholeWalk(const std::string& output) {
  std::size_t at = 0;
  for (const char* line : {"main: menu: 'UI' tapped", "ui demo: done", "main: menu: back from 'UI'",
                           "main: menu: 'Text' tapped", "text demo: done", "main: menu: back from 'Text'",
                           "main: menu: every screen shown"}) {
    const std::size_t found = output.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << " (after the lines before it)\n" << output;
    at = found;
  }
}

// tools/chat_peer as a child process, as the demo runs it; stopped (SIGTERM) with the object.
class ChatPeerProcess {
 public:
  ChatPeerProcess(const fs::path& folder, const std::vector<std::string>& options = {}) : log_(folder / "chat_peer.out") {
    fs::create_directories(folder);
    std::vector<std::string> args{VANTOR_CHAT_PEER};
    args.insert(args.end(), options.begin(), options.end());
    pid_ = vantor::peer::SpawnWithLog(args, log_.string());
    // Prosody takes a few seconds to start; the address line comes last, once the peer is online.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    while (pid_ > 0 && Value("chat_peer listening on ").empty() && std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) pid_ = -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  ~ChatPeerProcess() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  ChatPeerProcess(const ChatPeerProcess&) = delete;
  ChatPeerProcess& operator=(const ChatPeerProcess&) = delete;

  // host:port, or "" when the peer did not come up.
  std::string Address() const { return Value("chat_peer listening on "); }
  std::string Certificate() const { return Value("chat_peer certificate "); }
  std::string Output() const { return vantor_test::ReadFile(log_); }
  // The environment that names this peer to the sample.
  std::string Environment(bool trustItsCertificate = true) const {
    return "VANTOR_CHAT_SERVER=" + Address() + (trustItsCertificate ? " VANTOR_CHAT_CA='" + Certificate() + "'" : "");
  }

 private:
  std::string Value(const std::string& prefix) const {
    const std::string text = fs::exists(log_) ? Output() : "";
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = text.find('\n', start);
      if (end == std::string::npos) break;  // a line still being written
      if (text.compare(start, prefix.size(), prefix) == 0)
        return text.substr(start + prefix.size(), end - start - prefix.size());
      start = end + 1;
    }
    return {};
  }

  fs::path log_;
  pid_t pid_ = -1;
};

// A loopback port that takes connections (the kernel's backlog) and never says a word.
class SilentListener {
 public:
  SilentListener() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 && ::listen(socket_, 4) == 0 &&
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      port_ = ntohs(address.sin_port);
  }
  ~SilentListener() { ::close(socket_); }
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;
  int Port() const { return port_; }

 private:
  int socket_;
  int port_ = 0;
};

class VantorRunTest : public ::testing::Test {
 protected:
  // A package of its own: app.json, a built-in index with no bundles, and the entry module.
  fs::path Package(const std::string& main, const std::string& appJson = {}) {
    const fs::path pkg = dir_.Path() / ("pkg" + std::to_string(++packages_));
    fs::create_directories(pkg / Md5("android"));
    fs::create_directories(pkg / "luac");
    std::ofstream(pkg / "app.json")
        << (appJson.empty() ? R"({"identifier": "com.vantor.runtest", "version": "1.0.0", "versionCode": 3})"
                            : appJson);
    vantor_pack::WriteIndexBundle({}, {}, pkg / Md5("android") / (Md5("filemanifest") + ".u3d"));
    std::ofstream(pkg / "luac" / Md5("main")) << main;
    // An English table, so that start-up does not wait out the language's time limit.
    const std::string table = "greeting=Hi\n";
    engine::BundleWriter writer(Md5("lan+english") + ".u3d");
    writer.AddAsset(engine::AssetType::Bytes, "lan+english", {table.begin(), table.end()});
    writer.WriteFile(pkg / Md5("android") / (Md5("lan+english") + ".u3d"));
    // The app data the first launch unpacks: one file, archived by bsdtar, and its count.
    const fs::path tree = dir_.Path() / ("appdata" + std::to_string(packages_));
    fs::create_directories(tree);
    std::ofstream(tree / "data.txt") << "app data";
    const std::string archive =
        "bsdtar --format 7zip -cf '" + (pkg / "pkg.7z").string() + "' -C '" + tree.string() + "' data.txt";
    EXPECT_EQ(std::system(archive.c_str()), 0) << archive;
    std::ofstream(pkg / "seven_zip_info.txt") << 1;
    return pkg;
  }
  CommandResult Run(const std::string& arguments, const std::string& environment = {}) {
    return vantor_test::RunCommand("XDG_DATA_HOME='" + (dir_.Path() / "xdg").string() + "' " + environment + " " +
                                   VANTOR_EXE + " run " + arguments + " 2>&1");
  }
  std::string Data() const { return (dir_.Path() / "data").string(); }

  vantor_test::TempFolder dir_{"vantor-run-"};
  int packages_ = 0;
};

TEST_F(VantorRunTest, ExitCodesAndMessages) {
  struct Case {
    const char* name;
    std::string arguments;
    int exitCode;
    std::string output;
  };
  const fs::path missing = dir_.Path() / "none";
  const Case cases[] = {
      {"os.exit ends the run with its code", "--app '" + Package("os.exit(7)").string() + "' --data '" + Data() + "'",
       7, "create instance PLua"},
      {"a script error is logged and the run goes on",
       "--app '" + Package("Vantor.PLua.Delay(function() os.exit(6) end, 0.2)\nerror('boom')").string() +
           "' --data '" + Data() + "'",
       6, "boom"},
      {"no package", "--app '" + missing.string() + "'", 1, "cannot read " + (missing / "app.json").string()},
      {"a package with a bad value",
       "--app '" + Package("", R"({"identifier": "com.x", "version": 2})").string() + "'", 1,
       "\"version\" must be a string"},
      {"an option run does not take", "--fps 3", 2, "unknown option '--fps' for run"},
  };
  for (const Case& c : cases) {
    const CommandResult r = Run(c.arguments);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name << "\n" << r.output;
    EXPECT_NE(r.output.find(c.output), std::string::npos) << c.name << "\n" << r.output;
  }
}

TEST_F(VantorRunTest, AStoppedStartUpPrintsItsTextAndFails) {
  // No built-in index and no expansion file on a content host that does not answer.
  const fs::path pkg = Package("os.exit(0)", R"({"identifier": "com.vantor.runtest", "version": "1.0.0",
                                                "release_url": "http://127.0.0.1:1/obb"})");
  fs::remove(pkg / Md5("android") / (Md5("filemanifest") + ".u3d"));
  const CommandResult r = Run("--app '" + pkg.string() + "' --data '" + Data() + "'");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("vantor: start-up stopped: 无法更新游戏资源，请检查网络后重试。"), std::string::npos) << r.output;
}

TEST_F(VantorRunTest, WithoutDataTheFolderIsNamedAfterThePackage) {
  const CommandResult r = Run("--app '" + Package("os.exit(0)").string() + "'");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(fs::is_directory(dir_.Path() / "xdg" / "vantor" / "com.vantor.runtest" / Md5("android"))) << r.output;
}

// The sample game's package is the default. A cold run with no peers skips the network steps; a warm one
// logs in on the game-server peer and downloads the sample update (its newer index, changed bundle and
// script) from the content host while the built-in scripts run; the next run uses the update. Each run
// ends by walking the sample's menu through its screens, a picture of each.
TEST_F(VantorRunTest, TheSamplePackageRunsColdWarmAndUpdated) {
  const CommandResult cold = Run("--data '" + Data() + "'");
  ASSERT_EQ(cold.exitCode, 0) << cold.output;
  EXPECT_NE(cold.output.find("main: greeting from scripts 1 (built in)"), std::string::npos) << cold.output;
  EXPECT_NE(cold.output.find("main: title: Vantor sample, content 1"), std::string::npos) << cold.output;
  EXPECT_NE(cold.output.find("main: language table: 'Hello from the sample table'"), std::string::npos)
      << cold.output;
  for (const char* skipped : {"main: login: skipped", "main: chat: skipped", "main: background update: skipped"})
    EXPECT_NE(cold.output.find(skipped), std::string::npos) << skipped << "\n" << cold.output;
  // Without --pictures the pictures go to the data folder, which the run names at its end.
  ExpectTheWholeWalk(cold.output);
  const fs::path defaultPictures = fs::path(Data()) / "pictures";
  EXPECT_NE(cold.output.find("vantor: pictures of each screen: " + defaultPictures.string()), std::string::npos)
      << cold.output;
  EXPECT_EQ(PicturesIn(defaultPictures), kWalkPictures) << cold.output;

  vantor::peer::HttpPeer contentHost;
  contentHost.ServeFolder(VANTOR_SAMPLE_UPDATE);
  vantor::peer::PeerOptions serverOptions;
  serverOptions.code = true;
  vantor::peer::GameServerPeer gameServer(serverOptions);
  // The chat step takes its peer when prosody is installed, and is skipped, saying so, when it is not.
  const bool chats = vantor::peer::ProsodyServer::Unavailable().empty();
  std::unique_ptr<ChatPeerProcess> chatPeer;
  if (chats) {
    chatPeer = std::make_unique<ChatPeerProcess>(dir_.Path());
    ASSERT_NE(chatPeer->Address(), "") << chatPeer->Output();
  }
  const std::string chatReply = chats ? "main: chat: reply from friend@vantor.test/desk: 'Hi! Got your message.'"
                                      : "main: chat: skipped (no chat peer: VANTOR_CHAT_SERVER is not set)";
  const std::string peers = "VANTOR_CONTENT_HOST='" + contentHost.BaseUrl() + "' VANTOR_GAME_SERVER=127.0.0.1:" +
                            std::to_string(gameServer.Port()) + " " + (chats ? chatPeer->Environment() : "");
  const fs::path index = fs::path(Data()) / Md5("android") / (Md5("filemanifest") + ".u3d");

  const fs::path pictures = dir_.Path() / "shots";
  const CommandResult warm = Run("--data '" + Data() + "' --pictures '" + pictures.string() + "'", peers);
  ASSERT_EQ(warm.exitCode, 0) << warm.output;
  ExpectTheWholeWalk(warm.output);
  EXPECT_EQ(PicturesIn(pictures), kWalkPictures) << warm.output;
  EXPECT_EQ(warm.output.find("StartCG"), std::string::npos) << "the movie plays once per install\n" << warm.output;
  EXPECT_NE(warm.output.find("main: greeting from scripts 1 (built in)"), std::string::npos) << warm.output;
  EXPECT_NE(warm.output.find("main: login: answer 'sample-player' 1"), std::string::npos) << warm.output;
  EXPECT_EQ(warm.output.find("main: login: link event"), std::string::npos) << "the login's own close is no failure\n"
                                                                            << warm.output;
  EXPECT_NE(warm.output.find(chatReply), std::string::npos) << warm.output;
  EXPECT_NE(warm.output.find("main: background update: changed files downloaded"), std::string::npos)
      << warm.output;
  EXPECT_NE(warm.output.find("main: background update: new index saved"), std::string::npos) << warm.output;
  EXPECT_TRUE(fs::exists(index)) << warm.output;
  EXPECT_FALSE(fs::exists(index.string() + ".download")) << warm.output;

  const CommandResult updated = Run("--data '" + Data() + "'", peers);
  ASSERT_EQ(updated.exitCode, 0) << updated.output;
  EXPECT_NE(updated.output.find("main: greeting from scripts 2 (updated)"), std::string::npos) << updated.output;
  EXPECT_NE(updated.output.find(chatReply), std::string::npos) << updated.output;
  EXPECT_NE(updated.output.find("main: title: Vantor sample, content 2 (updated)"), std::string::npos)
      << updated.output;
  EXPECT_NE(updated.output.find("main: background update: content is up to date"), std::string::npos)
      << updated.output;
  ExpectTheWholeWalk(updated.output);  // the merged index still holds the screens' bundles
}

// The chat step's failures end the run with the reason (never a wait for ever); a malformed address is
// skipped. Skipped when prosody is not installed.
TEST_F(VantorRunTest, TheSampleChatStepSaysWhyItFailed) {
  if (const std::string missing = vantor::peer::ProsodyServer::Unavailable(); !missing.empty())
    GTEST_SKIP() << missing << ": no XMPP server to test against";
  const ChatPeerProcess peer(dir_.Path() / "peer");
  const ChatPeerProcess refusing(dir_.Path() / "refusing", {"--password", "not-the-sample-password"});
  ASSERT_NE(peer.Address(), "") << peer.Output();
  ASSERT_NE(refusing.Address(), "") << refusing.Output();
  const SilentListener silent;
  ASSERT_NE(silent.Port(), 0);
  const std::string cannotLogIn = "main: chat: cannot log in as player@vantor.test on ";
  struct Case {
    const char* name;
    std::string environment;
    int exitCode;
    std::string output;
  };
  const Case cases[] = {
      {"the peer's certificate trusted", peer.Environment(), 0,
       "main: chat: reply from friend@vantor.test/desk: 'Hi! Got your message.'"},
      {"its certificate not trusted", peer.Environment(false), 1, cannotLogIn + peer.Address() + " (login refused"},
      {"the login refused", refusing.Environment(), 1, cannotLogIn + refusing.Address() + " (login refused"},
      {"a server that never answers", "VANTOR_CHAT_SERVER=127.0.0.1:" + std::to_string(silent.Port()), 1,
       "main: chat: no login within 15 s"},
      {"not host:port", "VANTOR_CHAT_SERVER=127.0.0.1:99999", 0,
       "main: chat: skipped (VANTOR_CHAT_SERVER is not host:port: '127.0.0.1:99999')"},
  };
  for (const Case& c : cases) {
    const CommandResult r = Run("--data '" + Data() + "'", c.environment);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name << "\n" << r.output;
    EXPECT_NE(r.output.find(c.output), std::string::npos) << c.name << "\n" << r.output;
  }
  EXPECT_NE(peer.Output().find("chat_peer: \"Hello from the sample game!\" from player@vantor.test/sample"),
            std::string::npos)
      << peer.Output();
}

// A changed bundle that arrives damaged: the new index is not installed, so the script that did arrive is
// not trusted and the next run keeps the built-in content. A host that does not answer is skipped.
TEST_F(VantorRunTest, AFailedBackgroundUpdateKeepsTheInstalledContent) {
  const fs::path served = dir_.Path() / "served";
  fs::copy(VANTOR_SAMPLE_UPDATE, served, fs::copy_options::recursive);
  const fs::path bundle = served / Md5("android") / (Md5("sample_ui") + ".u3d");
  ASSERT_TRUE(fs::exists(bundle));
  std::ofstream(bundle, std::ios::binary | std::ios::app) << 'x';  // neither its length nor its CRC holds
  vantor::peer::HttpPeer contentHost;
  contentHost.ServeFolder(served);
  const fs::path index = fs::path(Data()) / Md5("android") / (Md5("filemanifest") + ".u3d");

  const CommandResult damaged = Run("--data '" + Data() + "'", "VANTOR_CONTENT_HOST='" + contentHost.BaseUrl() + "'");
  ASSERT_EQ(damaged.exitCode, 0) << damaged.output;
  EXPECT_NE(damaged.output.find("main: background update: some files did not arrive; the installed index is kept"),
            std::string::npos)
      << damaged.output;
  EXPECT_FALSE(fs::exists(index)) << damaged.output;
  EXPECT_FALSE(fs::exists(index.string() + ".download")) << damaged.output;

  const CommandResult next = Run("--data '" + Data() + "'", "VANTOR_CONTENT_HOST=http://127.0.0.1:1");
  ASSERT_EQ(next.exitCode, 0) << next.output;
  EXPECT_NE(next.output.find("main: greeting from scripts 1 (built in)"), std::string::npos) << next.output;
  EXPECT_NE(next.output.find("main: title: Vantor sample, content 1"), std::string::npos) << next.output;
  EXPECT_NE(next.output.find("main: background update: skipped (content host http://127.0.0.1:1 did not answer"),
            std::string::npos)
      << next.output;
}

}  // namespace
