/*
 * Converts between the record list and the slot's bytes through RecordCodec, with Read refusing
 * content that the codec alone would accept.
 */
#include "records/cloud_save_blob.h"

#include "records/record_codec.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace velkora {

std::vector<uint8_t> CloudSaveBlob::Write(const RecordPtrList& records) {
  const std::string text = RecordCodec::Encode(RecordRoot{records});
  return {text.begin(), text.end()};
}

RecordPtrList CloudSaveBlob::Read(const std::vector<uint8_t>& bytes) {
  // Runs before decoding, so a byte such as 0xC3 is reported as non-ASCII text rather than as a
  // Base64 error.
  if (std::any_of(bytes.begin(), bytes.end(), [](uint8_t byte) { return byte > 0x7F; })) {
    throw RecordError("the cloud save is not ASCII text");
  }
  const RecordRoot root =
      RecordCodec::Decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  const RecordPtrList* records = std::get_if<RecordPtrList>(&root);
  if (!records) throw RecordError("the cloud save holds a single record, not the list of records");
  // An empty list fails this test too, so it is never returned as a valid save.
  const bool hasInfo = std::any_of(records->begin(), records->end(), [](const RecordPtr& record) {
    return dynamic_cast<const UserInfoDataBase*>(record.get()) != nullptr;
  });
  if (!hasInfo) throw RecordError("the cloud save's list holds no information record");
  return *records;
}

}  // namespace velkora
