/*
 * Hands a relic template's four fields to a visitor by name, flagging all but rarity as Required.
 */
#include "content/relic_data_behaviour.h"

namespace velkora {

void RelicDataBehaviour::Fields(FieldVisitor& v) {
  v("idx", idx, FieldFlags::Required);
  v("displayName", displayName, FieldFlags::Required);
  v("rarity", rarity);
  v("baseStats", baseStats, FieldFlags::Required);
}

}  // namespace velkora
