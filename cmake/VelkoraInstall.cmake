# `cmake --install`: the program in bin/, its data in share/velkora beside it (where it looks first,
# see src/platform/game_data.h) with the art and sounds the build generated in share/velkora/generated,
# and the desktop entry, icon and AppStream metainfo where freedesktop menus and software centres look.
include(GNUInstallDirs)
set(velkora_share "${CMAKE_INSTALL_DATADIR}/velkora")
set(velkora_id "org.velkora.Velkora")

install(TARGETS velkora RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/data/" DESTINATION "${velkora_share}")
install(DIRECTORY "${PROJECT_BINARY_DIR}/data/art/" DESTINATION "${velkora_share}/generated/art")
install(DIRECTORY "${PROJECT_BINARY_DIR}/data/sound/" DESTINATION "${velkora_share}/generated/sound")

install(FILES "${PROJECT_SOURCE_DIR}/packaging/${velkora_id}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/${velkora_id}.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
configure_file("${PROJECT_SOURCE_DIR}/packaging/${velkora_id}.metainfo.xml"
               "${PROJECT_BINARY_DIR}/packaging/${velkora_id}.metainfo.xml" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/packaging/${velkora_id}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
