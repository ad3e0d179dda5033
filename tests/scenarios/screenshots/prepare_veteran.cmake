# Stores the veteran's records (veteran_battle.json, veteran_inventory.json) in a fresh DATA_DIR with
# VELKORA's save encode, before veteran.vks plays on them.
file(REMOVE_RECURSE "${DATA_DIR}")
foreach(record IN ITEMS "UserBattleDataBase;veteran_battle" "UserInventoryDataBase;veteran_inventory")
  list(GET record 0 key)
  list(GET record 1 file)
  execute_process(COMMAND "${VELKORA}" save encode "${key}" --data-dir "${DATA_DIR}"
                  INPUT_FILE "${CMAKE_CURRENT_LIST_DIR}/${file}.json" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "save encode ${key} from ${file}.json failed: ${result}")
  endif()
endforeach()
