#include "platform/serial/base64.h"

#include <array>
#include <bit>
#include <cstring>
#include <utility>

namespace velkora {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t kInvalid = 0xFF;
constexpr uint8_t kPad = 0xFE;

constexpr std::array<uint8_t, 256> MakeDecodeTable() {
  std::array<uint8_t, 256> table{};
  for (auto& entry : table) entry = kInvalid;
  for (uint8_t i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = i;
  table['='] = kPad;
  return table;
}
constexpr std::array<uint8_t, 256> kDecode = MakeDecodeTable();

// The six bits of a character already shifted to its place in a group's 24 bits, one table for each of
// the four places, so a group is four lookups and three ORs. Padding and foreign characters set bit 31,
// which no alphabet character reaches, and send the group to the checked path.
constexpr uint32_t kNotAlphabet = 0x80000000u;
constexpr std::array<uint32_t, 256> MakePlaceTable(int shift) {
  std::array<uint32_t, 256> table{};
  for (size_t c = 0; c < 256; ++c) table[c] = kDecode[c] < 64 ? uint32_t{kDecode[c]} << shift : kNotAlphabet;
  return table;
}
constexpr std::array<uint32_t, 256> kPlace0 = MakePlaceTable(18);
constexpr std::array<uint32_t, 256> kPlace1 = MakePlaceTable(12);
constexpr std::array<uint32_t, 256> kPlace2 = MakePlaceTable(6);
constexpr std::array<uint32_t, 256> kPlace3 = MakePlaceTable(0);

inline uint32_t GroupBits(const unsigned char* in) {
  return kPlace0[in[0]] | kPlace1[in[1]] | kPlace2[in[2]] | kPlace3[in[3]];
}

// The two characters of every 12-bit value, so three bytes take two lookups.
struct CharPair {
  char c[2];
};
constexpr std::array<CharPair, 4096> MakePairTable() {
  std::array<CharPair, 4096> table{};
  for (size_t i = 0; i < table.size(); ++i) table[i] = CharPair{{kAlphabet[i >> 6], kAlphabet[i & 63]}};
  return table;
}
constexpr std::array<CharPair, 4096> kPairs = MakePairTable();

std::string DescribeChar(char c) {
  auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x21 && byte < 0x7F) return std::string("'") + c + "'";
  static constexpr char kHex[] = "0123456789abcdef";
  return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 15];
}

// The group at `pos` holds a character outside the alphabet or padding, which only the last group may
// hold, as "xx==" or "xxx=" with zero bits under the padding. Returns the end of the bytes written.
uint8_t* DecodeLastGroup(std::string_view text, size_t pos, uint8_t* o) {
  uint8_t d[4];
  for (size_t k = 0; k < 4; ++k) {
    d[k] = kDecode[static_cast<unsigned char>(text[pos + k])];
    if (d[k] == kInvalid) throw Base64Error(DescribeChar(text[pos + k]) + " is not a Base64 character", pos + k);
  }
  size_t firstPad = d[0] == kPad ? 0 : d[1] == kPad ? 1 : d[2] == kPad ? 2 : 3;
  if (pos + 4 != text.size() || firstPad < 2 || (firstPad == 2 && d[3] != kPad)) {
    throw Base64Error("'=' stands where no padding can", pos + firstPad);
  }
  uint32_t v = (uint32_t{d[0]} << 18) | (uint32_t{d[1]} << 12) | (firstPad == 3 ? uint32_t{d[2]} << 6 : 0u);
  uint32_t unused = firstPad == 2 ? (v & 0xFFFFu) : (v & 0xFFu);
  if (unused != 0) throw Base64Error("the padding bits are not zero", pos + firstPad - 1);
  *o++ = static_cast<uint8_t>(v >> 16);
  if (firstPad == 3) *o++ = static_cast<uint8_t>(v >> 8);
  return o;
}

}  // namespace

Base64Error::Base64Error(std::string reason, size_t position)
    : std::runtime_error("Base64 at character " + std::to_string(position) + ": " + reason),
      reason_(std::move(reason)),
      position_(position) {}

void EncodeBase64(std::span<const uint8_t> bytes, std::string& out) {
  size_t start = out.size();
  out.resize(start + (bytes.size() + 2) / 3 * 4);
  char* o = out.data() + start;
  size_t i = 0;
  // Six bytes a step, read as one big-endian word (eight bytes read, so stop eight before the end).
  for (; i + 8 <= bytes.size(); i += 6) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    std::memcpy(o, kPairs[(word >> 52) & 0xFFF].c, 2);
    std::memcpy(o + 2, kPairs[(word >> 40) & 0xFFF].c, 2);
    std::memcpy(o + 4, kPairs[(word >> 28) & 0xFFF].c, 2);
    std::memcpy(o + 6, kPairs[(word >> 16) & 0xFFF].c, 2);
    o += 8;
  }
  for (; i + 3 <= bytes.size(); i += 3) {
    uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    std::memcpy(o, kPairs[v >> 12].c, 2);
    std::memcpy(o + 2, kPairs[v & 0xFFF].c, 2);
    o += 4;
  }
  size_t rest = bytes.size() - i;
  if (rest == 1) {
    uint32_t v = uint32_t{bytes[i]} << 16;
    *o++ = kAlphabet[v >> 18];
    *o++ = kAlphabet[(v >> 12) & 63];
    *o++ = '=';
    *o++ = '=';
  } else if (rest == 2) {
    uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8);
    *o++ = kAlphabet[v >> 18];
    *o++ = kAlphabet[(v >> 12) & 63];
    *o++ = kAlphabet[(v >> 6) & 63];
    *o++ = '=';
  }
}

std::string EncodeBase64(std::span<const uint8_t> bytes) {
  std::string out;
  EncodeBase64(bytes, out);
  return out;
}

void DecodeBase64(std::string_view text, std::vector<uint8_t>& out) {
  if (text.size() % 4 != 0) {
    throw Base64Error("the length " + std::to_string(text.size()) + " is not a multiple of 4", text.size());
  }
  size_t start = out.size();
  out.resize(start + text.size() / 4 * 3);
  uint8_t* o = out.data() + start;
  uint8_t* const outEnd = out.data() + out.size();
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const inEnd = in + text.size();
  // Two groups a step, stored as one eight-byte word whose last two bytes the next step overwrites; the
  // step stops while eight bytes of room remain, so the word never reaches past the output.
  while (inEnd - in >= 8 && outEnd - o >= 8) {
    uint32_t first = GroupBits(in);
    uint32_t second = GroupBits(in + 4);
    if ((first | second) & kNotAlphabet) break;
    uint64_t word = (uint64_t{first} << 40) | (uint64_t{second} << 16);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    std::memcpy(o, &word, 8);
    in += 8;
    o += 6;
  }
  for (; in < inEnd; in += 4) {
    uint32_t v = GroupBits(in);
    if (!(v & kNotAlphabet)) {
      o[0] = static_cast<uint8_t>(v >> 16);
      o[1] = static_cast<uint8_t>(v >> 8);
      o[2] = static_cast<uint8_t>(v);
      o += 3;
      continue;
    }
    try {
      o = DecodeLastGroup(text, static_cast<size_t>(in - reinterpret_cast<const unsigned char*>(text.data())), o);
    } catch (const Base64Error&) {
      out.resize(start);
      throw;
    }
    out.resize(static_cast<size_t>(o - out.data()));
  }
}

std::vector<uint8_t> DecodeBase64(std::string_view text) {
  std::vector<uint8_t> out;
  DecodeBase64(text, out);
  return out;
}

}  // namespace velkora
