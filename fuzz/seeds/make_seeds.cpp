// fuzz_seeds: writes the seed inputs that the project's own writers make, one folder per fuzz target.
//
//   fuzz_seeds OUT_FOLDER FIXTURE_FOLDER
//
// Archives (zip, tar.gz) hold the files of FIXTURE_FOLDER as the packing helpers write them, the 7z as
// vantor-pack writes the app data archive (and a copy damaged in its packed data); streams of
// game-server frames are built with the packet writer; settings files come from the settings writer.
// Bundles, the bundle index and language tables come from vantor-pack and the fixtures (fuzz/run).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/stored_settings.h"
#include "foundation/files/zip_helper.h"
#include "net/packet.h"
#include "net/packet_types.h"
#include "seven_zip_packer.h"

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

void WriteArchives(const fs::path& out, const fs::path& fixtures) {
  std::vector<std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fixtures)) {
    if (entry.is_regular_file()) files.push_back(entry.path().string());
  }
  fs::create_directories(out / "zip");
  fs::create_directories(out / "tar_gz");
  const std::string root = fixtures.parent_path().string();
  Vantor::Utils::ZipHelper::CreateZip((out / "zip" / "fixtures.zip").string(), files, root);
  Vantor::Utils::ZipHelper::CreateGZip((out / "tar_gz" / "fixtures.tar.gz").string(), files, root);
  const std::vector<std::string> one(files.begin(), files.begin() + 1);
  Vantor::Utils::ZipHelper::CreateZip((out / "zip" / "one.zip").string(), one, root);
  Vantor::Utils::ZipHelper::CreateGZip((out / "tar_gz" / "one.tar.gz").string(), one, root);
}

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The packer also writes its count file beside the archive: it packs into a work folder.
void WriteSevenZip(const fs::path& out, const fs::path& fixtures) {
  const fs::path work = out / "seven_zip_work";
  fs::create_directories(work);
  std::vector<std::uint8_t> archive = ReadFile(vantor_pack::PackSevenZip(fixtures / "ui", work / "pkg.7z", 1).archive);
  fs::remove_all(work);
  WriteFile(out / "seven_zip" / "fixtures.7z", archive);
  // Past the 32-byte start header lies the packed data: a few bytes flipped there break the stream.
  for (std::size_t i = 40; i < archive.size() && i < 48; ++i) archive[i] ^= 0x5A;
  WriteFile(out / "seven_zip" / "damaged.7z", archive);
}

std::vector<std::uint8_t> Frame(QNet::Packet& packet) {
  packet.Finish();
  const auto bytes = packet.FrameBytes();
  return {bytes.begin(), bytes.end()};
}

void Append(std::vector<std::uint8_t>& stream, const std::vector<std::uint8_t>& frame) {
  stream.insert(stream.end(), frame.begin(), frame.end());
}

// Frame streams as the server sends them: typed fields, a burst, the ping and the barrier answer.
void WriteFrameStreams(const fs::path& out) {
  QNet::Packet fields(1001);
  fields.WriteInt(-42);
  fields.WriteString("hello");
  fields.WriteShort(7);
  const std::uint8_t block[] = {1, 2, 3, 4, 5};
  fields.WriteBlock(block);
  fields.WriteByte(9);
  fields.WriteUShort(3);
  fields.WriteBytes(block);
  fields.WriteChar('x');
  const std::vector<std::uint8_t> fieldsFrame = Frame(fields);

  std::vector<std::uint8_t> burst;
  for (int i = 0; i < 8; ++i) {
    QNet::Packet packet(2000 + i);
    packet.WriteInt(i);
    packet.WriteString(std::string(static_cast<std::size_t>(i) * 3, 'a'));
    Append(burst, Frame(packet));
  }
  QNet::Packet ping(QNet::kPingPacket);
  QNet::Packet barrier(QNet::kSyncBarrierPacket);
  std::vector<std::uint8_t> control = Frame(ping);
  Append(control, Frame(barrier));
  Append(control, fieldsFrame);

  for (const char* folder : {"game_frames_plain", "game_frames_coded"}) {
    WriteFile(out / folder / "fields", fieldsFrame);
    WriteFile(out / folder / "burst", burst);
    WriteFile(out / folder / "control", control);
  }
}

void WriteSettingsFiles(const fs::path& out) {
  const fs::path folder = out / "stored_settings";
  fs::create_directories(folder);
  {
    engine::StoredSettings settings(folder, "values.json");
    settings.SetInt("m_cs_Language", 2);
    settings.SetFloat("volume", 0.75f);
    settings.SetFloat("never", std::numeric_limits<float>::infinity());
    settings.SetString("name", "player \xE2\x98\x85 one");
    settings.Save();
  }
  engine::StoredSettings empty(folder, "empty.json");
  empty.Save();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_seeds OUT_FOLDER FIXTURE_FOLDER\n");
    return 2;
  }
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  const fs::path out = argv[1];
  try {
    WriteArchives(out, argv[2]);
    WriteSevenZip(out, argv[2]);
    WriteFrameStreams(out);
    WriteSettingsFiles(out);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fuzz_seeds: %s\n", e.what());
    return 1;
  }
  return 0;
}
