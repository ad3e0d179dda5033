#pragma once

namespace velkora {

// Asks a record class for a record whose fields the reader is about to fill: its constructor neither
// reads the clock nor adds the first items, as a new record's does.
struct BlankRecord {
  explicit BlankRecord() = default;
};

}  // namespace velkora
