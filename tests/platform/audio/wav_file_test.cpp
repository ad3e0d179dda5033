/*
 * Checks WAV reading and writing against byte sequences assembled by hand. Small helpers append
 * little-endian numbers and tags, build chunks from them and wrap the chunks in a RIFF header, so
 * a test can set one field wrong and leave the others valid. Good files are compared sample by
 * sample; bad ones run through a parameterized test that expects a matching error from both the
 * format reader and the decoder.
 */
#include "platform/audio/wav_file.h"

#include "platform/audio/audio_error.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace velkora {
namespace {

using Bytes = std::vector<uint8_t>;

// Low byte first, as RIFF stores numbers: 0x1234 becomes 0x34, 0x12.
void PutU16(Bytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v & 0xFF));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(Bytes& b, uint32_t v) {
  for (int s = 0; s < 32; s += 8) b.push_back(static_cast<uint8_t>((v >> s) & 0xFF));
}

void PutTag(Bytes& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

// The defaults describe a valid mono 16-bit PCM format, so a test names just the field it changes.
struct FmtSpec {
  uint16_t code = 1;
  uint16_t channels = 1;
  uint32_t rate = 8000;
  uint16_t bits = 16;
  int blockAlign = -1;  // -1: the right one
};

// Writes the 8-byte chunk header and the 16 bytes of basic format fields, then pads with zeros up
// to the declared size. With size 40 the vector grows from 24 to 48 bytes: header plus 40.
Bytes FmtChunk(const FmtSpec& f, uint32_t size = 16) {
  Bytes b;
  PutTag(b, "fmt ");
  PutU32(b, size);
  PutU16(b, f.code);
  PutU16(b, f.channels);
  PutU32(b, f.rate);
  // Bytes per second; the defaults give 8000 * 1 * 16 / 8 = 16000.
  PutU32(b, f.rate * f.channels * f.bits / 8);
  // Any value from 0 up is written as given, so a case can contradict the other fields: 3 where
  // mono 16-bit needs 2.
  PutU16(b, static_cast<uint16_t>(f.blockAlign >= 0 ? f.blockAlign : f.channels * f.bits / 8));
  PutU16(b, f.bits);
  if (size > 16) b.resize(b.size() + size - 16, 0);
  return b;
}

// The declared size is separate from the body so that a header can claim more than follows. No pad
// byte is added for an odd body; the caller has to supply it.
Bytes Chunk(const char* tag, const Bytes& body, uint32_t declared) {
  Bytes b;
  PutTag(b, tag);
  PutU32(b, declared);
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

Bytes Chunk(const char* tag, const Bytes& body) { return Chunk(tag, body, static_cast<uint32_t>(body.size())); }

// The RIFF size counts the WAVE tag and the chunks but not its own 8-byte header.
Bytes Riff(const std::vector<Bytes>& chunks) {
  Bytes body;
  PutTag(body, "WAVE");
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b;
  PutTag(b, "RIFF");
  PutU32(b, static_cast<uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

TEST(WavFileTest, EncodedSoundDecodesToTheSameSamples) {
  for (int channels : {1, 2}) {
    WavSound sound;
    sound.channels = channels;
    sound.sampleRate = 22050;
    // In stereo i reaches 399, and from i = 300 the value passes 32767 and wraps in the cast, so
    // the data covers both signs widely.
    for (int i = 0; i < 200 * channels; ++i) sound.samples.push_back(static_cast<int16_t>(i * 163 - 16000));
    sound.samples.front() = INT16_MIN;
    sound.samples.back() = INT16_MAX;

    const Bytes bytes = WavFile::Encode(sound);
    // 44 is the 12-byte RIFF header, the 24-byte fmt chunk and the 8-byte data header; two bytes
    // per sample follow.
    ASSERT_EQ(bytes.size(), 44 + sound.samples.size() * 2);
    const WavFormat format = WavFile::ReadFormat(bytes);
    EXPECT_EQ(format.channels, channels);
    EXPECT_EQ(format.sampleRate, 22050);
    EXPECT_EQ(format.bitsPerSample, 16);
    EXPECT_EQ(format.frameCount, 200u);
    EXPECT_DOUBLE_EQ(format.Seconds(), 200.0 / 22050.0);
    const WavSound back = WavFile::Decode(bytes);
    EXPECT_EQ(back.channels, channels);
    EXPECT_EQ(back.sampleRate, 22050);
    EXPECT_EQ(back.samples, sound.samples);
  }
}

TEST(WavFileTest, EightBitSamplesAreWidenedAroundTheirMiddle) {
  const Bytes wav = Riff({FmtChunk({.bits = 8}), Chunk("data", {0, 128, 255, 64})});
  const WavSound sound = WavFile::Decode(wav);
  // Eight-bit WAV samples are unsigned with silence at 128, so the result is (v - 128) * 256: 255
  // gives 127 * 256 = 32512 and 64 gives -16384.
  EXPECT_EQ(sound.samples, (std::vector<int16_t>{-32768, 0, 32512, -16384}));
}

TEST(WavFileTest, OtherChunksAreSkippedWithTheirPadByte) {
  // An odd-sized chunk is followed by a pad byte; reading it as data would shift every sample.
  const Bytes wav = Riff({Chunk("LIST", {1, 2, 3}), Bytes{0}, FmtChunk({}), Chunk("data", {0x34, 0x12, 0xFF, 0xFF})});
  EXPECT_EQ(WavFile::Decode(wav).samples, (std::vector<int16_t>{0x1234, -1}));
}

TEST(WavFileTest, AnIncompleteLastFrameIsLeftOut) {
  // A stereo 16-bit frame takes four bytes, so six bytes hold one frame and half of another. The
  // frame count and the decoded samples must both drop the half.
  const Bytes wav = Riff({FmtChunk({.channels = 2}), Chunk("data", {1, 0, 2, 0, 3, 0})});
  EXPECT_EQ(WavFile::ReadFormat(wav).frameCount, 1u);
  EXPECT_EQ(WavFile::Decode(wav).samples.size(), 2u);
}

TEST(WavFileTest, ExtensibleHeaderOfPcmIsRead) {
  Bytes fmt = FmtChunk({.code = 0xFFFE}, 40);
  // Skips the 8-byte chunk header and the 24 bytes before the sub-format in the extensible layout.
  // Left at zero, the field would not say PCM.
  fmt[8 + 24] = 1;  // the sub-format's first bytes: integer PCM
  const Bytes wav = Riff({fmt, Chunk("data", {0, 1})});
  EXPECT_EQ(WavFile::Decode(wav).samples, (std::vector<int16_t>{256}));
}

struct BadWav {
  std::string name;
  Bytes bytes;
  std::string message;  // part of the error
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BadWav& c, std::ostream* os) { *os << c.name; }

class WavFileRefusalTest : public ::testing::TestWithParam<BadWav> {};

TEST_P(WavFileRefusalTest, IsRefusedWithItsReason) {
  const BadWav& bad = GetParam();
  // Both entry points must refuse the file, so a fault in the header cannot slip past a caller who
  // reads the format alone.
  for (int pass = 0; pass < 2; ++pass) {
    try {
      if (pass == 0) {
        WavFile::ReadFormat(bad.bytes);
      } else {
        WavFile::Decode(bad.bytes);
      }
      // Records the failure without throwing, so the second pass still runs.
      ADD_FAILURE() << "accepted";
    } catch (const AudioError& e) {
      EXPECT_NE(std::string(e.what()).find(bad.message), std::string::npos) << e.what();
    }
  }
}

// Cuts the file but leaves its size fields alone. At 80 bytes, 36 remain after the 44 bytes of
// headers, while the data chunk still declares 100.
Bytes Truncated(Bytes b, size_t size) {
  b.resize(size);
  return b;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WavFileRefusalTest,
    ::testing::Values(
        BadWav{"Empty", {}, "not a WAV file"}, BadWav{"NotRiff", Bytes(64, 'x'), "not a WAV file"},
        BadWav{"NoChunks", Riff({}), "no fmt chunk"}, BadWav{"NoData", Riff({FmtChunk({})}), "no data chunk"},
        BadWav{"NoFormat", Riff({Chunk("data", {0, 0})}), "no fmt chunk"},
        BadWav{"DataPastTheEnd", Riff({FmtChunk({}), Chunk("data", {0, 0}, 0xFFFFFFF0u)}), "past the end"},
        BadWav{"TruncatedData", Truncated(Riff({FmtChunk({}), Chunk("data", Bytes(100, 0))}), 80), "past the end"},
        BadWav{"HostileTag", Riff({Chunk("\x01\xFF\n!", {}, 0x7FFFFFFFu)}), "\"??\?!\" chunk"},
        BadWav{"ShortFormat", Riff({Chunk("fmt ", Bytes(12, 0)), Chunk("data", {})}), "too short"},
        BadWav{"FloatSamples", Riff({FmtChunk({.code = 3, .bits = 32}), Chunk("data", {})}), "format code 3"},
        BadWav{"TwentyFourBit", Riff({FmtChunk({.bits = 24}), Chunk("data", {})}), "24-bit"},
        BadWav{"NoChannels", Riff({FmtChunk({.channels = 0}), Chunk("data", {})}), "0 channels"},
        BadWav{"NineChannels", Riff({FmtChunk({.channels = 9}), Chunk("data", {})}), "9 channels"},
        BadWav{"RateZero", Riff({FmtChunk({.rate = 0}), Chunk("data", {})}), "sample rate of 0"},
        BadWav{"RateHuge", Riff({FmtChunk({.rate = 4000000}), Chunk("data", {})}), "sample rate of 4000000"},
        BadWav{"BlockAlignWrong", Riff({FmtChunk({.blockAlign = 3}), Chunk("data", {})}), "block size"}),
    [](const ::testing::TestParamInfo<BadWav>& info) { return info.param.name; });

TEST(WavFileTest, EncodeRefusesSoundsItCannotWrite) {
  WavSound uneven;
  uneven.channels = 2;
  // Three samples cannot fill whole stereo frames.
  uneven.samples = {1, 2, 3};
  EXPECT_THROW(WavFile::Encode(uneven), AudioError);
  WavSound noChannels;
  noChannels.channels = 0;
  EXPECT_THROW(WavFile::Encode(noChannels), AudioError);
  WavSound noRate;
  noRate.sampleRate = 0;
  EXPECT_THROW(WavFile::Encode(noRate), AudioError);
}

}  // namespace
}  // namespace velkora
