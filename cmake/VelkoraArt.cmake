# The art build step: every SVG under a source folder rasterised by rsvg-convert into a PNG of the same
# relative path and name in the build tree, at the size the SVG declares. The top folder and each
# subfolder become sprite sheets when the game loads them (see src/platform/render/sprite_sheet_library.h).

find_program(VELKORA_RSVG_CONVERT rsvg-convert)
if(NOT VELKORA_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: install librsvg2-bin (listed in deps.txt) to build the art")
endif()

# velkora_art(TARGET SOURCE_DIR OUTPUT_DIR): TARGET builds every PNG of SOURCE_DIR's SVGs into OUTPUT_DIR.
function(velkora_art target source_dir output_dir)
  file(GLOB_RECURSE svgs CONFIGURE_DEPENDS RELATIVE "${source_dir}" "${source_dir}/*.svg")
  set(pngs)
  foreach(svg IN LISTS svgs)
    string(REGEX REPLACE "\\.svg$" ".png" png "${output_dir}/${svg}")
    get_filename_component(png_dir "${png}" DIRECTORY)
    add_custom_command(OUTPUT "${png}"
                       COMMAND "${CMAKE_COMMAND}" -E make_directory "${png_dir}"
                       COMMAND "${VELKORA_RSVG_CONVERT}" --format=png --output "${png}" "${source_dir}/${svg}"
                       DEPENDS "${source_dir}/${svg}"
                       COMMENT "Rasterising art ${svg}"
                       VERBATIM)
    list(APPEND pngs "${png}")
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${pngs})
endfunction()
