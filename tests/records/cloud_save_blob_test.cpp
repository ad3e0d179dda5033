// The cloud save's content: the record list as one message in the grown buffer, Base64, ASCII; read
// back only when it holds a list of records with an information record.

#include "record_test_env.h"
#include "records/cloud_save_blob.h"
#include "records/record_codec.h"
#include "platform/serial/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

class CloudSaveBlobTest : public RecordTest {};

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST_F(CloudSaveBlobTest, TheBlobIsTheWholeGrownBufferAsAsciiBase64AndReadsBackWithoutItsZeros) {
  DataBaseRoot::LoadUserData();
  const std::vector<uint8_t> blob = CloudSaveBlob::Write(DataBaseRoot::userDataBaseList);
  const std::string text(blob.begin(), blob.end());
  EXPECT_EQ(text, RecordCodec::Encode(RecordRoot{DataBaseRoot::userDataBaseList}));

  const std::vector<uint8_t> buffer = RecordCodec::EncodeBuffer(RecordRoot{DataBaseRoot::userDataBaseList});
  EXPECT_EQ(text, EncodeBase64(buffer));
  // The buffer grew from 256 by doubling; its tail after the message's end record is zeros.
  EXPECT_EQ(buffer.size() & (buffer.size() - 1), 0u);
  ASSERT_GT(buffer.size(), 256u);
  EXPECT_EQ(buffer.back(), 0);

  const RecordPtrList read = CloudSaveBlob::Read(blob);
  ASSERT_EQ(read.size(), 3u);
  for (size_t i = 0; i < read.size(); ++i) EXPECT_TRUE(SameRecord(*read[i], *DataBaseRoot::userDataBaseList[i]));
}

TEST_F(CloudSaveBlobTest, AnythingButAListWithAnInformationRecordIsRefused) {
  DataBaseRoot::LoadUserData();
  const RecordPtrList& loaded = DataBaseRoot::userDataBaseList;
  RecordPtrList withoutInfo;
  withoutInfo.Add(loaded[1]);
  withoutInfo.Add(loaded[2]);
  std::string nonAscii = RecordCodec::Encode(RecordRoot{loaded});
  nonAscii[4] = static_cast<char>(0xC3);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"no bytes (a slot never saved to)", {}},
      {"bytes that are not Base64", Bytes("this is not base64!")},
      {"bytes that are not ASCII", Bytes(nonAscii)},
      {"Base64 of no message", Bytes(EncodeBase64(std::vector<uint8_t>(64, 7)))},
      {"a single record", Bytes(RecordCodec::Encode(*loaded[0]))},
      {"a list without an information record", Bytes(RecordCodec::Encode(RecordRoot{withoutInfo}))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(CloudSaveBlob::Read(c.bytes), RecordError);
  }
}

}  // namespace
}  // namespace velkora
