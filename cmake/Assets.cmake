# The embedded front-end: when frontend/package.json exists, `npm run build`
# makes frontend/dist; otherwise a placeholder page stands in. Either folder
# goes through scripts/embed_assets into a generated source of the library
# tarsk_assets, so the executable needs no files beside it.
set(assets_out "${PROJECT_BINARY_DIR}/assets")
set(assets_source "${assets_out}/embedded_assets.cpp")
set(assets_blob "${assets_out}/embedded_assets.bin")
set(embed_script "${PROJECT_SOURCE_DIR}/scripts/embed_assets")
set(frontend_dir "${PROJECT_SOURCE_DIR}/frontend")

if(EXISTS "${frontend_dir}/package.json")
  # The front-end's inputs, without node_modules and dist (globbing those
  # would be slow and circular).
  file(GLOB frontend_top CONFIGURE_DEPENDS "${frontend_dir}/*")
  list(FILTER frontend_top EXCLUDE REGEX "/(node_modules|dist)$")
  set(frontend_inputs "")
  foreach(entry IN LISTS frontend_top)
    if(IS_DIRECTORY "${entry}")
      file(GLOB_RECURSE nested CONFIGURE_DEPENDS "${entry}/*")
      list(APPEND frontend_inputs ${nested})
    else()
      list(APPEND frontend_inputs "${entry}")
    endif()
  endforeach()
  set(frontend_stamp "${assets_out}/frontend.stamp")
  add_custom_command(
    OUTPUT "${frontend_stamp}"
    COMMAND bash -c "[ -d node_modules ] || npm ci --no-audit --no-fund"
    COMMAND npm run build
    COMMAND ${CMAKE_COMMAND} -E touch "${frontend_stamp}"
    WORKING_DIRECTORY "${frontend_dir}"
    DEPENDS ${frontend_inputs}
    COMMENT "Building the front-end"
    VERBATIM)
  set(assets_folder "${frontend_dir}/dist")
  set(assets_inputs "${frontend_stamp}")
else()
  set(assets_folder "${PROJECT_SOURCE_DIR}/cmake/placeholder_frontend")
  file(GLOB_RECURSE assets_inputs CONFIGURE_DEPENDS "${assets_folder}/*")
endif()

# The highest Brotli quality makes the shipped executable smallest but takes
# five times as long as quality 9, whose output is 9% larger: builds that are
# not shipped (the sanitizer build CI makes from nothing) take the quicker one.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
  set(asset_quality 11)
else()
  set(asset_quality 9)
endif()

add_custom_command(
  OUTPUT "${assets_source}" "${assets_blob}"
  COMMAND "${embed_script}" "${assets_folder}" "${assets_out}" ${asset_quality}
  DEPENDS ${assets_inputs} "${embed_script}"
  COMMENT "Embedding the front-end assets"
  VERBATIM)

add_library(tarsk_assets STATIC "${assets_source}")
set_source_files_properties("${assets_source}" PROPERTIES OBJECT_DEPENDS "${assets_blob}")
# Only the asset table's header, not the app library: linking it would hold
# the front-end's build back until the libraries are compiled, and the last
# minutes of a build from nothing would then wait on it alone.
target_include_directories(tarsk_assets PRIVATE "${PROJECT_SOURCE_DIR}/src")
