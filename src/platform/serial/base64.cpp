#include "platform/serial/base64.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VELKORA_BASE64_SSSE3 1
#endif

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

#ifdef VELKORA_BASE64_SSSE3
// Sixteen characters a step while they are all in the alphabet; returns how many were decoded, a
// multiple of 16, stopping at the first block with padding or a foreign character, which the scalar path
// then reads (and refuses with its position). Each step stores 16 bytes of which 12 are the output, so
// it runs only while 16 bytes of room remain.
//
// A character's high nibble picks its range (2: '+' '/', 3: digits, 4-5: upper case, 6-7: lower case,
// else none) and one bit of rangeBit; invalidFor names, for each low nibble, the ranges in which that
// nibble is no alphabet character, so a character is foreign when the two lookups share a bit. The
// value is the character plus its range's offset ('/' takes the slot before '+', its own offset).
[[gnu::target("ssse3")]] size_t DecodeBlocksSsse3(const unsigned char* in, size_t chars, uint8_t* out, size_t room) {
  const __m128i invalidFor = _mm_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, 0x1B,
                                           0x1B, 0x1B, 0x1A);
  const __m128i rangeBit = _mm_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10,
                                         0x10, 0x10, 0x10);
  const __m128i offset = _mm_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
  const __m128i lowNibble = _mm_set1_epi8(0x0F);
  const __m128i slash = _mm_set1_epi8('/');
  // Pairs of six-bit values into twelve bits (a * 64 + b), pairs of those into 24 (ab * 4096 + cd), then
  // the three low bytes of each 32-bit lane, most significant first.
  const __m128i pairs = _mm_set1_epi32(0x01400140);
  const __m128i quads = _mm_set1_epi32(0x00011000);
  const __m128i pack = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
  size_t blocks = std::min(chars / 16, room < 16 ? 0 : (room - 16) / 12 + 1);
  size_t done = 0;
  for (; done < blocks; ++done, in += 16, out += 12) {
    __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    __m128i high = _mm_and_si128(_mm_srli_epi32(text, 4), lowNibble);
    __m128i low = _mm_and_si128(text, lowNibble);
    __m128i foreign = _mm_and_si128(_mm_shuffle_epi8(invalidFor, low), _mm_shuffle_epi8(rangeBit, high));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(foreign, _mm_setzero_si128())) != 0xFFFF) break;
    __m128i slot = _mm_add_epi8(high, _mm_cmpeq_epi8(text, slash));
    __m128i values = _mm_add_epi8(text, _mm_shuffle_epi8(offset, slot));
    __m128i bits = _mm_madd_epi16(_mm_maddubs_epi16(values, pairs), quads);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(bits, pack));
  }
  return done * 16;
}

// The same, 32 characters a step in both 128-bit lanes; a lane's 12 bytes are then moved together.
[[gnu::target("avx2")]] size_t DecodeBlocksAvx2(const unsigned char* in, size_t chars, uint8_t* out, size_t room) {
  const __m256i invalidFor = _mm256_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A,
                                              0x1B, 0x1B, 0x1B, 0x1A, 0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11,
                                              0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A);
  const __m256i rangeBit = _mm256_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10,
                                            0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08,
                                            0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10);
  const __m256i offset = _mm256_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 19, 4, -65,
                                          -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
  const __m256i lowNibble = _mm256_set1_epi8(0x0F);
  const __m256i slash = _mm256_set1_epi8('/');
  const __m256i pairs = _mm256_set1_epi32(0x01400140);
  const __m256i quads = _mm256_set1_epi32(0x00011000);
  const __m256i pack = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2, 1, 0, 6, 5, 4, 10, 9,
                                        8, 14, 13, 12, -1, -1, -1, -1);
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7);
  size_t blocks = std::min(chars / 32, room < 32 ? 0 : (room - 32) / 24 + 1);
  size_t done = 0;
  for (; done < blocks; ++done, in += 32, out += 24) {
    __m256i text = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
    __m256i high = _mm256_and_si256(_mm256_srli_epi32(text, 4), lowNibble);
    __m256i low = _mm256_and_si256(text, lowNibble);
    __m256i foreign = _mm256_and_si256(_mm256_shuffle_epi8(invalidFor, low), _mm256_shuffle_epi8(rangeBit, high));
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(foreign, _mm256_setzero_si256())) != -1) break;
    __m256i slot = _mm256_add_epi8(high, _mm256_cmpeq_epi8(text, slash));
    __m256i values = _mm256_add_epi8(text, _mm256_shuffle_epi8(offset, slot));
    __m256i bits = _mm256_madd_epi16(_mm256_maddubs_epi16(values, pairs), quads);
    __m256i packed = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(bits, pack), lanes);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), packed);
  }
  return done * 32;
}

// Twelve bytes to sixteen characters a step while sixteen bytes can be loaded; returns the bytes
// encoded, a multiple of 12. Each lane of four bytes is shuffled to (b, a, c, b) of its three bytes a, b,
// c, so that its two 16-bit halves hold the six-bit values at bits 10, 4 (of ab) and 6, 0 (of bc);
// multiplies move each to the low bits of its own byte. A value becomes its character by adding the
// offset of its range: 0-25 'A', 26-51 'a', 52-61 '0', 62 '+', 63 '/', found by a table lookup on the
// value less 51 (saturated), with 0-25 sent to slot 13.
[[gnu::target("ssse3")]] size_t EncodeBlocksSsse3(const uint8_t* in, size_t bytes, char* out) {
  const __m128i spread = _mm_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10);
  const __m128i highMask = _mm_set1_epi32(0x0FC0FC00);
  const __m128i highShift = _mm_set1_epi32(0x04000040);
  const __m128i lowMask = _mm_set1_epi32(0x003F03F0);
  const __m128i lowShift = _mm_set1_epi32(0x01000010);
  const __m128i offset = _mm_setr_epi8(71, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -19, -16, 65, 0, 0);
  const __m128i upperSlot = _mm_set1_epi8(13);
  const __m128i lowerStart = _mm_set1_epi8(26);
  const __m128i digitsStart = _mm_set1_epi8(51);
  size_t blocks = bytes < 16 ? 0 : (bytes - 16) / 12 + 1;
  for (size_t i = 0; i < blocks; ++i, in += 12, out += 16) {
    __m128i lanes = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), spread);
    __m128i high = _mm_mulhi_epu16(_mm_and_si128(lanes, highMask), highShift);
    __m128i low = _mm_mullo_epi16(_mm_and_si128(lanes, lowMask), lowShift);
    __m128i values = _mm_or_si128(high, low);
    __m128i slot = _mm_or_si128(_mm_subs_epu8(values, digitsStart),
                                _mm_and_si128(_mm_cmpgt_epi8(lowerStart, values), upperSlot));
    __m128i text = _mm_add_epi8(values, _mm_shuffle_epi8(offset, slot));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), text);
  }
  return blocks * 12;
}

bool HasSsse3() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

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
#ifdef VELKORA_BASE64_SSSE3
  if (HasSsse3()) {
    i = EncodeBlocksSsse3(bytes.data(), bytes.size(), o);
    o += i / 3 * 4;
  }
#endif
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

size_t DecodeBase64Into(std::string_view text, std::span<uint8_t> out) {
  if (text.size() % 4 != 0) {
    throw Base64Error("the length " + std::to_string(text.size()) + " is not a multiple of 4", text.size());
  }
  if (out.size() < Base64DecodedCapacity(text.size())) {
    throw std::length_error("room for " + std::to_string(out.size()) + " bytes, not " +
                            std::to_string(Base64DecodedCapacity(text.size())));
  }
  uint8_t* o = out.data();
  uint8_t* const outEnd = out.data() + out.size();
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const inEnd = in + text.size();
#ifdef VELKORA_BASE64_SSSE3
  if (HasAvx2()) {
    size_t done = DecodeBlocksAvx2(in, text.size(), o, static_cast<size_t>(outEnd - o));
    in += done;
    o += done / 4 * 3;
  }
  if (HasSsse3()) {
    size_t done = DecodeBlocksSsse3(in, static_cast<size_t>(inEnd - in), o, static_cast<size_t>(outEnd - o));
    in += done;
    o += done / 4 * 3;
  }
#endif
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
    o = DecodeLastGroup(text, static_cast<size_t>(in - reinterpret_cast<const unsigned char*>(text.data())), o);
  }
  return static_cast<size_t>(o - out.data());
}

void DecodeBase64(std::string_view text, std::vector<uint8_t>& out) {
  size_t start = out.size();
  out.resize(start + Base64DecodedCapacity(text.size()));
  try {
    out.resize(start + DecodeBase64Into(text, std::span(out).subspan(start)));
  } catch (const Base64Error&) {
    out.resize(start);
    throw;
  }
}

std::vector<uint8_t> DecodeBase64(std::string_view text) {
  std::vector<uint8_t> out;
  DecodeBase64(text, out);
  return out;
}

}  // namespace velkora
