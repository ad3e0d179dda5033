/*
 * Reads and writes PCM WAV data held in memory. Both readers go through Parse, which walks the
 * chunks, validates the format and finds the samples; Decode then relies on those checks and
 * indexes the data without further tests. Encode applies the same channel and rate limits before
 * it writes a plain 44-byte header and the samples. Multi-byte values are assembled byte by byte,
 * so the result does not depend on the machine's byte order.
 */
#include "platform/audio/wav_file.h"

#include "platform/audio/audio_error.h"

#include <cstring>
#include <string>
#include <string_view>

namespace velkora {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Little-endian: the bytes 44 AC give 0xAC44, or 44100. The caller must have checked that both
// bytes exist.
uint16_t ReadU16(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

uint32_t ReadU32(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
         (static_cast<uint32_t>(bytes[at + 2]) << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

// Compares exactly four bytes, so `tag` must have four characters and `bytes` four more at `at`.
bool TagIs(std::span<const uint8_t> bytes, size_t at, std::string_view tag) {
  return std::memcmp(bytes.data() + at, tag.data(), 4) == 0;
}

// A chunk's tag for a message: a hostile file's bytes are not printed as they are.
std::string TagText(std::span<const uint8_t> bytes, size_t at) {
  std::string tag;
  for (size_t i = at; i < at + 4; ++i) tag += (bytes[i] >= 0x20 && bytes[i] < 0x7F) ? static_cast<char>(bytes[i]) : '?';
  return tag;
}

void PutU16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>((value >> shift) & 0xFF));
}

void PutTag(std::vector<uint8_t>& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }

// What Parse found; dataOffset counts from the start of the file.
struct Layout {
  WavFormat format;
  size_t dataOffset = 0;
};

Layout Parse(std::span<const uint8_t> bytes) {
  if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) {
    throw AudioError("not a WAV file (no RIFF/WAVE header)");
  }
  // Writers disagree on the RIFF length; the bytes present are what counts, and never more.
  const size_t end = bytes.size();
  bool haveFormat = false;
  bool haveData = false;
  Layout layout;
  size_t dataSize = 0;
  size_t pos = 12;
  // Needs a whole 8-byte chunk header, and stops once both chunks are found, so whatever follows
  // them is not checked.
  while (pos + 8 <= end && !(haveFormat && haveData)) {
    const uint32_t size = ReadU32(bytes, pos + 4);
    const size_t body = pos + 8;
    // Written as a subtraction, which cannot wrap because the loop has ensured body <= end; adding
    // size to body could overflow a 32-bit size_t.
    if (size > end - body) {
      throw AudioError("the \"" + TagText(bytes, pos) + "\" chunk runs past the end of the file");
    }
    if (TagIs(bytes, pos, "fmt ")) {
      if (size < 16) throw AudioError("the fmt chunk is too short");
      uint16_t code = ReadU16(bytes, body);
      // An extensible header keeps the real format code in the first two bytes of its sub-format,
      // at offset 24, hence the 26 bytes. A shorter one keeps 0xFFFE and is refused below.
      if (code == kFormatExtensible && size >= 26) code = ReadU16(bytes, body + 24);
      const uint16_t channels = ReadU16(bytes, body + 2);
      const uint32_t rate = ReadU32(bytes, body + 4);
      const uint16_t blockAlign = ReadU16(bytes, body + 12);
      const uint16_t bits = ReadU16(bytes, body + 14);
      if (code != kFormatPcm) throw AudioError("not integer PCM (format code " + std::to_string(code) + ")");
      if (bits != 8 && bits != 16) throw AudioError(std::to_string(bits) + "-bit samples (8 or 16 expected)");
      if (channels < 1 || channels > WavFile::kMaxChannels) {
        throw AudioError(std::to_string(channels) + " channels (1 to " + std::to_string(WavFile::kMaxChannels) +
                         " expected)");
      }
      if (rate < 1 || rate > static_cast<uint32_t>(WavFile::kMaxSampleRate)) {
        throw AudioError("a sample rate of " + std::to_string(rate) + " Hz");
      }
      // 16-bit stereo must have 2 * 16 / 8 = 4 bytes per frame; Decode assumes such tightly packed
      // samples.
      if (blockAlign != channels * bits / 8) throw AudioError("a block size that does not fit the channels");
      layout.format.channels = channels;
      layout.format.sampleRate = static_cast<int>(rate);
      layout.format.bitsPerSample = bits;
      haveFormat = true;
    } else if (TagIs(bytes, pos, "data")) {
      layout.dataOffset = body;
      dataSize = size;
      haveData = true;
    }
    // Chunks are padded to an even length, so one of 5 bytes advances by 6. If the pad byte is
    // absent at the end, pos passes `end` and the loop stops.
    pos = body + size + (size & 1);
  }
  if (!haveFormat) throw AudioError("no fmt chunk");
  if (!haveData) throw AudioError("no data chunk");
  const size_t frameBytes = static_cast<size_t>(layout.format.channels) * (layout.format.bitsPerSample / 8);
  // Worked out after the loop, so the data chunk may precede the format. A partial last frame is
  // dropped: 10 bytes of 16-bit stereo make 2 frames.
  layout.format.frameCount = dataSize / frameBytes;
  return layout;
}

}  // namespace

WavFormat WavFile::ReadFormat(std::span<const uint8_t> bytes) { return Parse(bytes).format; }

WavSound WavFile::Decode(std::span<const uint8_t> bytes) {
  const Layout layout = Parse(bytes);
  WavSound sound;
  sound.channels = layout.format.channels;
  sound.sampleRate = layout.format.sampleRate;
  const size_t count = layout.format.frameCount * static_cast<size_t>(layout.format.channels);
  sound.samples.resize(count);
  const uint8_t* data = bytes.data() + layout.dataOffset;
  if (layout.format.bitsPerSample == 8) {
    // 8-bit samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512.
    for (size_t i = 0; i < count; ++i) sound.samples[i] = static_cast<int16_t>((data[i] - 128) * 256);
  } else {
    for (size_t i = 0; i < count; ++i) {
      // Joined as unsigned and then reinterpreted, so FF FF becomes -1.
      sound.samples[i] = static_cast<int16_t>(static_cast<uint16_t>(data[2 * i] | (data[2 * i + 1] << 8)));
    }
  }
  return sound;
}

std::vector<uint8_t> WavFile::Encode(const WavSound& sound) {
  if (sound.channels < 1 || sound.channels > kMaxChannels) {
    throw AudioError("cannot write " + std::to_string(sound.channels) + " channels");
  }
  if (sound.sampleRate < 1 || sound.sampleRate > kMaxSampleRate) {
    throw AudioError("cannot write a sample rate of " + std::to_string(sound.sampleRate) + " Hz");
  }
  // The channel check above must come first, or zero channels would divide by zero here.
  if (sound.samples.size() % static_cast<size_t>(sound.channels) != 0) {
    throw AudioError("the samples do not fill whole frames of " + std::to_string(sound.channels) + " channels");
  }
  const size_t dataBytes = sound.samples.size() * 2;
  // The RIFF length covers the 36 header bytes after it plus the data, and that sum must fit 32
  // bits.
  if (dataBytes > UINT32_MAX - 36) throw AudioError("too many samples for one WAV file");
  const auto channels = static_cast<uint16_t>(sound.channels);
  const auto rate = static_cast<uint32_t>(sound.sampleRate);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  PutU32(out, static_cast<uint32_t>(36 + dataBytes));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, kFormatPcm);
  PutU16(out, channels);
  PutU32(out, rate);
  // Bytes per second: 44100 Hz stereo gives 176400. At the largest rate and channel count it is
  // 6144000, so it cannot overflow.
  PutU32(out, rate * channels * 2);
  PutU16(out, static_cast<uint16_t>(channels * 2));
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, static_cast<uint32_t>(dataBytes));
  for (int16_t sample : sound.samples) PutU16(out, static_cast<uint16_t>(sample));
  return out;
}

}  // namespace velkora
