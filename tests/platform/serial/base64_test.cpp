/*
 * Checks Base64 encoding and strict decoding, in the forms that return a new buffer, append to the
 * caller's or write into room of a given size. Short vectors and round trips fix the exact
 * results, and texts of several hundred characters repeat the checks at length. Faulty text has to
 * raise Base64Error with the position of the fault, and a failed appending decode has to leave its
 * output as it was.
 */
#include "platform/serial/base64.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace velkora {
namespace {

// Takes a view so that zero bytes count as content. Each char converts to uint8_t modulo 256, so
// '\xfb' becomes 0xFB even where char is signed.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

struct Vector {
  // May hold zero bytes. Such a case gives its length explicitly, because a bare literal would end
  // at the first zero.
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
  // Lengths 0 to 299 meet each padding form a hundred times. 7 shares no factor with 256, so i * 7
  // + 3 passes through all 256 byte values before it repeats.
  for (int i = 0; i < 300; ++i) {
    EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes) << "length " << i;
    bytes.push_back(static_cast<uint8_t>(i * 7 + 3));
  }
}

TEST(Base64Test, AppendsToWhatIsThere) {
  std::string text = "x";
  // The "x" in front is no part of the encoding: the groups start at the appended text, not at the
  // start of the string.
  EncodeBase64(Bytes("foo"), text);
  EXPECT_EQ(text, "xZm9v");
  std::vector<uint8_t> bytes{1};
  DecodeBase64("Zm8=", bytes);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 'f', 'o'}));
}

struct BadText {
  std::string text;
  // Byte offset the error has to report. For a length that is no multiple of 4 it is the length
  // itself, 5 for "Zm9vY"; for wrong padding bits it is the last character before the padding, 1
  // for "Zh==".
  size_t position;
  std::string reason;
};

TEST(Base64Test, RefusesTextNoEncoderWrites) {
  // In the padding-bits cases the text has valid characters but is not what encoding gives. 'h' is
  // 33, binary 100001, and a single byte uses just its top two bits; the other four have to be
  // zero, as in "Zg==".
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
    // Starting with one byte shows that a failure neither clears the output nor leaves decoded
    // bytes behind, even for "Zm9v Zm8", whose first group is good.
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

// Long texts go through the wide steps: every byte value in place, and a fault anywhere in a long text is
// found where it stands, whichever step meets it.
TEST(Base64Test, EncodesEveryByteValueInALongText) {
  // 256 bytes are 85 groups of three and one byte over, so the text has 86 * 4 = 344 characters
  // and ends in "==".
  std::vector<uint8_t> bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<uint8_t>(i));
  const std::string text =
      "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4OTo7PD0+P0BBQkNERUZHSElKS0xNTk9Q"
      "UVJTVFVWV1hZWltcXV5fYGFiY2RlZmdoaWprbG1ub3BxcnN0dXZ3eHl6e3x9fn+AgYKDhIWGh4iJiouMjY6PkJGSk5SVlpeYmZqbnJ2en6Ch"
      "oqOkpaanqKmqq6ytrq+wsbKztLW2t7i5uru8vb6/wMHCw8TFxsfIycrLzM3Oz9DR0tPU1dbX2Nna29zd3t/g4eLj5OXm5+jp6uvs7e7v8PHy"
      "8/T19vf4+fr7/P3+/w==";
  EXPECT_EQ(EncodeBase64(bytes), text);
  EXPECT_EQ(DecodeBase64(text), bytes);
}

TEST(Base64Test, FindsAFaultAnywhereInALongText) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < 300; ++i) bytes.push_back(static_cast<uint8_t>(i * 37 + 11));
  const std::string good = EncodeBase64(bytes);
  // 300 is a multiple of 3, so the 100 groups carry no padding and a '=' put among them is always
  // out of place.
  ASSERT_EQ(good.size(), 400u);
  for (char fault : {'=', '-', '\0', '\x80', ' '}) {
    // The last group is left out, because a '=' there can be read as padding and would be accepted
    // or reported under another rule.
    for (size_t at = 0; at + 4 < good.size(); ++at) {
      std::string text = good;
      text[at] = fault;
      try {
        DecodeBase64(text);
        ADD_FAILURE() << "accepted a fault at " << at;
      } catch (const Base64Error& error) {
        EXPECT_EQ(error.Position(), at) << error.what();
      }
    }
  }
}

TEST(Base64Test, DecodesIntoRoomTheCallerKeeps) {
  std::vector<uint8_t> room(Base64DecodedCapacity(8), 0xEE);
  EXPECT_EQ(DecodeBase64Into("Zm9vYg==", room), 4u);
  EXPECT_EQ(std::vector<uint8_t>(room.begin(), room.begin() + 4), Bytes("foob"));
  // Room is measured against the capacity for the text's length, so one byte less is refused even
  // though this text yields just 4 bytes.
  std::vector<uint8_t> small(Base64DecodedCapacity(8) - 1);
  EXPECT_THROW(DecodeBase64Into("Zm9vYg==", small), std::length_error);
  EXPECT_THROW(DecodeBase64Into("Zm9vY", room), Base64Error);
}

}  // namespace
}  // namespace velkora
