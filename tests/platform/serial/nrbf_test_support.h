/*
 * Stored streams are found by short name through FixturePath or PeerStreamPath and loaded with
 * ReadTextFile, which returns Base64 text still to be decoded. StreamBuilder lays out raw bytes
 * instead: each call appends to one vector and returns the builder, so a chain reads in stream
 * order. It checks neither ids nor counts, so the caller is responsible for a well-formed stream,
 * or may make a malformed one on purpose.
 */
#pragma once
// Test helpers: the record fixtures and peer streams, and a builder for hand-made (often hostile) streams.

#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velkora::test {

// Binary mode keeps the bytes as stored, so a trailing newline would count in a text comparison.
// One check after the read is enough: a failed open leaves the stream in a failed state, and an
// empty file simply gives an empty string.
inline std::string ReadTextFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  if (!file) throw std::runtime_error("cannot read " + path);
  return text.str();
}

// The name comes without its extension. VELKORA_SOURCE_DIR has to be defined by the build.
inline std::string FixturePath(std::string_view name) {
  return std::string(VELKORA_SOURCE_DIR) + "/tests/fixtures/records/" + std::string(name) + ".b64";
}
inline std::string PeerStreamPath(std::string_view name) {
  return std::string(VELKORA_SOURCE_DIR) + "/tests/platform/serial/peer_streams/" + std::string(name) + ".b64";
}

// StoredTextTest runs once per name, so adding one here adds a case.
inline const std::vector<std::string>& FixtureNames() {
  static const std::vector<std::string> names{"battle_new",  "battle_played", "info_new",         "info_first_run",
                                              "info_played", "inventory_new", "inventory_played", "cloud_blob"};
  return names;
}
// The names of both lists end up as test names in one suite, so they must be unique across the two
// and use only letters, digits and underscores.
inline const std::vector<std::string>& PeerStreamNames() {
  static const std::vector<std::string> names{"battle_0",   "battle_200", "battle_1100",  "battle_2000",
                                              "info_empty", "inv_nulls",  "blob_otherlib"};
  return names;
}

// Little-endian NRBF bytes, record by record.
class StreamBuilder {
 public:
  StreamBuilder& Byte(uint8_t b) {
    bytes_.push_back(b);
    return *this;
  }
  // Converts to unsigned before shifting, so negative values give their two's complement bytes.
  // The lowest byte goes first: 300 becomes 2C 01 00 00.
  StreamBuilder& Int32(int32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  StreamBuilder& Int64(int64_t v) {
    for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
    return *this;
  }
  // The length prefix counts bytes, not characters, and holds seven bits per byte, lowest first,
  // with the high bit set while more follow. A length of 300 gives AC 02; an empty string is a
  // single 0.
  StreamBuilder& String(std::string_view s) {
    auto length = static_cast<uint32_t>(s.size());
    while (length >= 0x80) {
      bytes_.push_back(static_cast<uint8_t>(length | 0x80));
      length >>= 7;
    }
    bytes_.push_back(static_cast<uint8_t>(length));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    return *this;
  }
  // Record type 0, then the root id, a header id of -1 and format version 1.0.
  StreamBuilder& Header(int32_t rootId = 1) { return Byte(0).Int32(rootId).Int32(-1).Int32(1).Int32(0); }
  StreamBuilder& Library(int32_t id, std::string_view name = "Lib") { return Byte(12).Int32(id).String(name); }
  StreamBuilder& End() { return Byte(11); }
  // ClassWithMembersAndTypes with Int32 members only.
  StreamBuilder& Int32Class(int32_t id, std::string_view name, std::vector<std::string> members, int32_t library) {
    // Record type 5, followed by the object id, class name and member count. Member values are not
    // written here, so the caller appends them after the call.
    Byte(5).Int32(id).String(name).Int32(static_cast<int32_t>(members.size()));
    for (const auto& member : members) String(member);
    // The format lists the binary types of all members first (0 is Primitive) and only then the
    // extra type details (8 is Int32), hence two loops.
    for (size_t i = 0; i < members.size(); ++i) Byte(0);
    for (size_t i = 0; i < members.size(); ++i) Byte(8);
    return Int32(library);
  }
  // ClassWithMembersAndTypes whose members are all of binary type Object.
  StreamBuilder& ObjectClass(int32_t id, std::string_view name, std::vector<std::string> members, int32_t library) {
    Byte(5).Int32(id).String(name).Int32(static_cast<int32_t>(members.size()));
    for (const auto& member : members) String(member);
    // Type 2 has no extra details, so the library id follows at once.
    for (size_t i = 0; i < members.size(); ++i) Byte(2);
    return Int32(library);
  }
  StreamBuilder& Reference(int32_t id) { return Byte(9).Int32(id); }

  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace velkora::test
