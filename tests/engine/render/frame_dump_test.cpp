// `vantor script --dump-frame FILE`: the last frame's record of renderers, written once the run ends.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "test_support/temp_folder.h"

namespace {

// Runs the built program as a child process on a small script, then reads the file it leaves
// behind.
TEST(FrameDump, TheLastFramesRecordIsWrittenAtTheEndOfTheRun) {
  vantor_test::TempFolder dir("vantor-dump-frame-");
  const std::filesystem::path file = dir.Path() / "entry.lua";
  const std::filesystem::path dump = dir.Path() / "frame.txt";
  // The stream is a temporary, closed at the end of this statement, so the script is fully on disk
  // before the program starts.
  std::ofstream(file) << R"lua(
    local cam = SceneObject("Eye"):AddComponent("Camera")
    cam.depth = 2
    local piece = SceneObject("Rock")
    local mesh = Mesh("RockMesh")
    mesh.vertices = { Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0) }
    mesh.triangles = { 0, 2, 1 }
    piece:AddComponent("MeshFilter").mesh = mesh
    piece:AddComponent("MeshRenderer").sortingOrder = 3
    Vantor.PLua.Delay(function() os.exit(0) end, 0.05)
  )lua";
  // The single quotes keep paths with spaces whole in the shell, and 2>&1 adds the error stream to
  // the output shown on failure.
  const std::string command = std::string(VANTOR_EXE) + " script '" + file.string() + "' --data '" + dir.Path().string() +
                              "' --app '" + dir.Path().string() + "' --frames 5 --dump-frame '" + dump.string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  std::array<char, 4096> buffer;
  while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  // Waits for the child to end, so the dump is read only after the program has finished with it.
  const int status = pclose(pipe);
  // An exit code means something only after a normal end, so death by a signal fails here too.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  std::ifstream in(dump);
  std::stringstream text;
  text << in.rdbuf();
  // Searches for the block and does not compare the whole file, so text around it may vary. With
  // no material set, the names print as "-".
  EXPECT_NE(text.str().find("camera Eye: depth 2, mask -1, 1 renderers\n"
                            "  Rock: MeshRenderer, layer 0, order 3, queue 2000, lightmap -1\n"
                            "    material -, keywords -, textures -\n"
                            "    block -\n"
                            "    mesh RockMesh, 3 vertices, 1 triangles\n"),
            std::string::npos)
      << text.str();
}

}  // namespace
