// Raw bytes into the record decoder, then out through the inspector's JSON and back: whatever the decoder
// accepts, the encoder writes, the decoder takes back, and the record read from its JSON encodes to the
// same bytes, so `save decode` followed by `save encode` never changes a record.

#include "platform/data/json.h"
#include "records/record_codec.h"
#include "records/record_json.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

const char* kFile = "<fuzz>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velkora::RecordRoot root;
  try {
    root = velkora::RecordCodec::DecodeBuffer(std::vector<uint8_t>(data, data + size));
  } catch (const velkora::RecordError&) {
    return 0;
  }
  std::vector<uint8_t> first = velkora::RecordCodec::EncodeBuffer(root);
  velkora::RecordRoot again = velkora::RecordCodec::DecodeBuffer(first);
  if (velkora::RecordCodec::EncodeBuffer(again) != first) std::abort();
  std::string json = velkora::RecordJson::Write(again);
  velkora::RecordRoot fromJson = velkora::RecordJson::Read(velkora::JsonValue::Parse(json, kFile), kFile);
  if (velkora::RecordJson::Write(fromJson) != json) std::abort();
  return 0;
}
