// The unpack in a process of its own (unpack-driver): killed with -9 at seeded points, and on a full
// disk (the data folder a small tmpfs in a private mount namespace).

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "test_support/run_command.h"
#include "unpack_fixture.h"

extern char** environ;

namespace unpack_test {
namespace {

// A running unpack-driver with its standard output read line by line.
class Driver {
 public:
  explicit Driver(const std::vector<std::string>& args) {
    int fds[2];
    EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::vector<std::string> all = {UNPACK_DRIVER};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out_ = fds[0];
  }
  ~Driver() {
    if (pid_ > 0) Kill();
    ::close(out_);
  }

  // The next line, waiting at most the time given (empty at the end of output).
  std::optional<std::string> NextLine(int waitMs) {
    for (;;) {
      const std::size_t end = buffer_.find('\n');
      if (end != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return line;
      }
      if (closed_) return std::nullopt;
      pollfd p{out_, POLLIN, 0};
      if (::poll(&p, 1, waitMs) <= 0) return std::nullopt;
      char chunk[512];
      const ssize_t n = ::read(out_, chunk, sizeof chunk);
      if (n <= 0) closed_ = true;
      else buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }
  bool Ended() const { return closed_ && buffer_.find('\n') == std::string::npos; }

  void Kill() {
    ::kill(pid_, SIGKILL);
    Wait();
  }
  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffer_;
  bool closed_ = false;
};

// Files in the folder while the driver writes it: an entry may be renamed away during the walk.
long long CountFiles(const fs::path& folder) {
  long long count = 0;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) ++count;
  return count;
}

class UnpackProcessTest : public UnpackTest {
 protected:
  std::vector<std::string> DriverArgs() const {
    return {"--app", App().string(), "--data", world_.Data(), "--version", "1.0"};
  }
};

TEST_F(UnpackProcessTest, AKillAnywhereLeavesNoMarkerWithoutWholeFilesAndTheNextRunFinishes) {
  const Files files = MakeAppData(120, 8, 20000);
  Package(files, 1);
  const std::string marker = "v_1.0_0";
  for (unsigned seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Where to kill: on one of the driver's progress lines, or once the folder holds k files.
    const std::vector<std::string> lines = {"step 1", "step 2", "step 3", "complete", "marker yes"};
    const bool onLine = random() % 2 == 0;
    const std::string line = lines[random() % lines.size()];
    const long long files_k = 1 + static_cast<long long>(random() % files.size());
    {
      Driver driver(DriverArgs());
      for (;;) {
        const std::optional<std::string> next = driver.NextLine(1);
        if (onLine ? (next && *next == line) : CountFiles(Local()) >= files_k) break;
        if (driver.Ended()) break;
      }
      driver.Kill();
    }
    Files left = ReadTree(Local());
    if (left.count(marker)) {
      left.erase(marker);
      EXPECT_TRUE(left == files) << "a marker stands beside incomplete files";
    }
    // The next start unpacks again (or finds its marker) and leaves every file whole.
    Driver finishing(DriverArgs());
    std::string last;
    while (std::optional<std::string> next = finishing.NextLine(60000)) last = *next;
    EXPECT_EQ(finishing.Wait(), 0);
    EXPECT_EQ(last, "marker yes");
    Files after = ReadTree(Local());
    EXPECT_EQ(after.count(marker), 1u);
    after.erase(marker);
    EXPECT_TRUE(after == files) << "the finishing run left files not whole";
    // The next kill starts from an unpack again.
    fs::remove(Local() / marker);
  }
}

TEST_F(UnpackProcessTest, AFullDiskStopsWithFirstDiskFullAndNoMarker) {
  if (vantor_test::RunCommand("unshare -m true 2>&1").exitCode != 0)
    GTEST_SKIP() << "cannot make a private mount namespace here (unshare -m needs root)";
  // Incompressible data of about 4 MB on a 1 MB file system.
  Package(MakeAppData(40, 9, 100000), 1);
  vantor_test::WriteFile(world_.Root() / "texts.txt", kTexts);
  const std::string data = world_.Data();
  const std::string command = "unshare -m --propagation private sh -c 'mount -t tmpfs -o size=1m tmpfs \"" + data +
                              "\" && exec \"" + UNPACK_DRIVER + "\" --app \"" + App().string() + "\" --data \"" + data +
                              "\" --version 1.0 --texts \"" + (world_.Root() / "texts.txt").string() + "\"' 2>&1";
  const vantor_test::CommandResult result = vantor_test::RunCommand(command);
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_NE(result.output.find("(the disk is full)"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("No space left on device"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("stopped: Not enough room"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("marker no"), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find("complete"), std::string::npos) << result.output;
}

TEST_F(UnpackProcessTest, VantorPackArchiveWritesA7zThatTheSystems7zReadsAndItsCountFile) {
  const fs::path source = world_.Root() / "appdata";
  WriteTree(source, MakeAppData(7, 10));
  const fs::path out = world_.Root() / "pkg" / "pkg.7z";
  const vantor_test::CommandResult packed = vantor_test::RunCommand(
      std::string("'") + VANTOR_PACK + "' archive '" + source.string() + "' --out '" + out.string() + "' --level 1 2>&1");
  ASSERT_EQ(packed.exitCode, 0) << packed.output;
  EXPECT_EQ(vantor_test::ReadFile(out.parent_path() / "seven_zip_info.txt"), "7");
  const vantor_test::CommandResult tested = vantor_test::RunCommand("7z t -bd '" + out.string() + "' 2>&1");
  EXPECT_EQ(tested.exitCode, 0) << tested.output;
  EXPECT_NE(tested.output.find("Files: 7"), std::string::npos) << tested.output;
  const vantor_test::CommandResult listed = vantor_test::RunCommand("7z l -slt '" + out.string() + "' 2>&1");
  EXPECT_NE(listed.output.find("LZMA2"), std::string::npos) << listed.output;
  // A link in the folder stops the tool: the unpacker would refuse it.
  fs::create_symlink("/etc/passwd", source / "link");
  const vantor_test::CommandResult refused = vantor_test::RunCommand(
      std::string("'") + VANTOR_PACK + "' archive '" + source.string() + "' --out '" + out.string() + "' 2>&1");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.output.find("is not a plain file or folder"), std::string::npos) << refused.output;
  const vantor_test::CommandResult badLevel = vantor_test::RunCommand(
      std::string("'") + VANTOR_PACK + "' archive '" + source.string() + "' --out '" + out.string() + "' --level 12 2>&1");
  EXPECT_EQ(badLevel.exitCode, 1) << badLevel.output;
}

}  // namespace
}  // namespace unpack_test
