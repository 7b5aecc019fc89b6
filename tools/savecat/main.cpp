// savecat: shows a save file as JSON, or writes a save file from such JSON, for players and
// maintainers who look into or repair a profile. Bad input gets a message on stderr and exit code 2;
// nothing is overwritten unless the whole new file is written.
#include <cstdint>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/save.h"
#include "engine/platform/file_io.h"
#include "tools/savecat/save_json.h"

namespace {

constexpr int kExitBadInput = 2;
// A save file is a few hundred bytes; anything this large is not one.
constexpr size_t kMaxInputBytes = size_t{16} << 20;

constexpr std::string_view kUsage =
    "usage: savecat FILE                    print the save record in FILE as JSON\n"
    "       savecat --write JSON_FILE OUT   write the record described by JSON_FILE to OUT\n"
    "JSON keys are the record's members in order; floats that JSON cannot hold are \"NaN\",\n"
    "\"Infinity\" and \"-Infinity\".\n";

int Fail(const std::string& message) {
  std::cerr << "savecat: " << message << "\n";
  return kExitBadInput;
}

qv::Result<std::string> ReadInput(const std::string& path) {
  qv::Result<std::vector<uint8_t>> bytes = qv::ReadFileBytes(path, kMaxInputBytes);
  if (!bytes) return bytes.GetError();
  return std::string(bytes->begin(), bytes->end());
}

int Print(const std::string& path) {
  qv::Result<std::string> bytes = ReadInput(path);
  if (!bytes) return Fail(bytes.Message());
  qv::Result<qv::Save> save = qv::DeserializeSave(
      std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
  if (!save) return Fail(path + ": not a save record: " + save.Message());
  std::cout << qv::SaveToJson(*save);
  std::cout.flush();
  return std::cout ? 0 : Fail("cannot write the output");
}

int Write(const std::string& jsonPath, const std::string& outPath) {
  qv::Result<std::string> text = ReadInput(jsonPath);
  if (!text) return Fail(text.Message());
  qv::Result<qv::Save> save = qv::SaveFromJson(*text);
  if (!save) return Fail(jsonPath + ": " + save.Message());
  const std::vector<uint8_t> bytes = qv::SerializeSave(*save);
  // A file that is repaired keeps the mode its owner gave it; a new one is the owner's only.
  const qv::Status written = qv::WriteFileAtomically(outPath, bytes, {.mode = qv::NewFileMode::KeepReplaced});
  return written ? 0 : Fail(written.Message());
}

int Run(const std::vector<std::string>& args) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (args.size() == 1 && !args[0].starts_with("--")) return Print(args[0]);
  if (args.size() == 3 && args[0] == "--write") return Write(args[1], args[2]);
  std::cerr << kUsage;
  return kExitBadInput;
}

}  // namespace

int main(int argc, char** argv) {
  // The readers refuse bad input without throwing; this is the last guard of the exit code.
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}
