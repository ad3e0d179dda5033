#include "platform/serial/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

struct Vector {
  std::string plain;
  std::string encoded;
};

// RFC 4648 section 10, plus bytes that use the two last alphabet characters.
const std::vector<Vector> kVectors{
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {"\xfb\xff\xbf", "+/+/"},
    {std::string("\0\0\0", 3), "AAAA"},
};

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
  for (const Vector& v : kVectors) {
    EXPECT_EQ(EncodeBase64(Bytes(v.plain)), v.encoded) << v.plain;
    EXPECT_EQ(DecodeBase64(v.encoded), Bytes(v.plain)) << v.encoded;
  }
}

TEST(Base64Test, RoundTripsEveryByteValueAtEveryLength) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < 300; ++i) {
    EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes) << "length " << i;
    bytes.push_back(static_cast<uint8_t>(i * 7 + 3));
  }
}

TEST(Base64Test, AppendsToWhatIsThere) {
  std::string text = "x";
  EncodeBase64(Bytes("foo"), text);
  EXPECT_EQ(text, "xZm9v");
  std::vector<uint8_t> bytes{1};
  DecodeBase64("Zm8=", bytes);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 'f', 'o'}));
}

struct BadText {
  std::string text;
  size_t position;
  std::string reason;
};

TEST(Base64Test, RefusesTextNoEncoderWrites) {
  const std::vector<BadText> cases{
      {"Zm9", 3, "not a multiple of 4"},
      {"Zm9vY", 5, "not a multiple of 4"},
      {"Zm9v\n", 5, "not a multiple of 4"},
      {"Zm9v Zm8", 4, "byte 0x20"},
      {"Zm9vZm8\n", 7, "byte 0x0a"},
      {"Zm-v", 2, "'-'"},
      {"Zm_v", 2, "'_'"},
      {"Zm\xc3\xa9", 2, "byte 0xc3"},
      {"Zg==Zm9v", 2, "no padding"},
      {"Z===", 1, "no padding"},
      {"====", 0, "no padding"},
      {"Zm=v", 2, "no padding"},
      {"Zh==", 1, "padding bits"},
      {"Zm9=", 2, "padding bits"},
  };
  for (const BadText& c : cases) {
    std::vector<uint8_t> out{7};
    try {
      DecodeBase64(c.text, out);
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const Base64Error& error) {
      EXPECT_EQ(error.Position(), c.position) << c.text << ": " << error.what();
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << c.text << ": " << error.what();
    }
    EXPECT_EQ(out, std::vector<uint8_t>{7}) << c.text;
  }
}

}  // namespace
}  // namespace velkora
