# What the application library carries in its resources besides the sources:
# the rounded Material icon set, the logo pictures and the document font. None
# of it is committed in built form; it is fetched or made here.
# The packed resources are a target of their own: a command of the library's
# own waits for every layer below it, and the library's compiles wait for its
# commands, so the presentation could not start compiling before the last
# lower layer was done.
add_library(app_resources OBJECT)
target_link_libraries(app_resources PRIVATE Qt6::Core)
set_target_properties(app_resources PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF UNITY_BUILD OFF)

# The rounded Material icons the code names, served by AppIcons from
# ":/material/round/<name>.svg". The set lives outside the tree (npm, see
# scripts/fetch_icons.sh); MATERIAL_ICONS_DIR points elsewhere if wanted. Only
# the icons named in the sources are packed, listed again at every build.
set(MATERIAL_ICONS_DIR "" CACHE PATH "Folder of the rounded Material SVGs; empty fetches them")
set(_material_dir "${MATERIAL_ICONS_DIR}")
if(NOT _material_dir)
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/fetch_icons.sh
    OUTPUT_VARIABLE _material_dir OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _material_rc)
  if(NOT _material_rc EQUAL 0)
    message(FATAL_ERROR "The Material icon set could not be fetched (scripts/fetch_icons.sh)")
  endif()
endif()
if(NOT EXISTS ${_material_dir}/home.svg)
  message(FATAL_ERROR "No Material icons in ${_material_dir}")
endif()
set(_icons_qrc ${CMAKE_CURRENT_BINARY_DIR}/material_icons.qrc)
set(_icons_cpp ${CMAKE_CURRENT_BINARY_DIR}/qrc_material_icons.cpp)
add_custom_command(OUTPUT ${_icons_qrc}
  COMMAND ${CMAKE_SOURCE_DIR}/cmake/material_icons_qrc.sh ${_material_dir} ${_icons_qrc} ${CMAKE_CURRENT_SOURCE_DIR}
  DEPENDS ${APP_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/material_icons_qrc.sh
  COMMENT "Listing the Material icons the code names" VERBATIM)
add_custom_command(OUTPUT ${_icons_cpp}
  COMMAND Qt6::rcc --name material_icons --output ${_icons_cpp} ${_icons_qrc}
  DEPENDS ${_icons_qrc} Qt6::rcc
  COMMENT "Packing the Material icons" VERBATIM)
# Alone, not in a batch of code: the listing runs again whenever a source
# changes.
target_sources(app_resources PRIVATE ${_icons_cpp})

# ":/assets/...": the logo pictures, rendered from their SVG sources, and the
# regular Open Sans face from the Debian font package.
set(_assets_out ${CMAKE_BINARY_DIR}/assets)
add_executable(svg_to_png ${CMAKE_SOURCE_DIR}/tools/svg_to_png/main.cpp)
target_link_libraries(svg_to_png PRIVATE Qt6::Gui Qt6::Svg)
set(_asset_files)
foreach(_logo tolvanologo tolvanowhite)
  set(_png ${_assets_out}/images/${_logo}.png)
  add_custom_command(OUTPUT ${_png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_assets_out}/images
    COMMAND svg_to_png ${CMAKE_SOURCE_DIR}/assets/images/${_logo}.svg ${_png} 512
    DEPENDS svg_to_png ${CMAKE_SOURCE_DIR}/assets/images/${_logo}.svg
    COMMENT "Rendering ${_logo}.png" VERBATIM)
  list(APPEND _asset_files ${_png})
endforeach()

# The reports' font, its bold face included so that their bold is drawn bold.
foreach(_face Regular Bold)
  string(TOLOWER ${_face} _name)
  find_file(OPEN_SANS_${_face} OpenSans-${_face}.ttf PATHS /usr/share/fonts/truetype/open-sans NO_DEFAULT_PATH)
  if(NOT OPEN_SANS_${_face})
    message(FATAL_ERROR "OpenSans-${_face}.ttf not found: scripts/setup.sh installs fonts-open-sans")
  endif()
  configure_file(${OPEN_SANS_${_face}} ${_assets_out}/fonts/open-sans.${_name}.ttf COPYONLY)
  list(APPEND _asset_files ${_assets_out}/fonts/open-sans.${_name}.ttf)
endforeach()

# The system's root certificates, for the download client's second try.
find_file(SYSTEM_CA_BUNDLE ca-certificates.crt PATHS /etc/ssl/certs NO_DEFAULT_PATH)
if(NOT SYSTEM_CA_BUNDLE)
  message(FATAL_ERROR "ca-certificates.crt not found: scripts/setup.sh installs ca-certificates")
endif()
configure_file(${SYSTEM_CA_BUNDLE} ${_assets_out}/certs/cacert.pem COPYONLY)
list(APPEND _asset_files ${_assets_out}/certs/cacert.pem)
# This version's release notes, written by hand for each release.
configure_file(${CMAKE_SOURCE_DIR}/assets/release_notes.json ${_assets_out}/release_notes.json COPYONLY)
list(APPEND _asset_files ${_assets_out}/release_notes.json)

set(_assets_qrc_text "<RCC>\n  <qresource prefix=\"/assets\">\n")
foreach(_file IN LISTS _asset_files)
  file(RELATIVE_PATH _alias ${_assets_out} ${_file})
  string(APPEND _assets_qrc_text "    <file alias=\"${_alias}\">${_file}</file>\n")
endforeach()
string(APPEND _assets_qrc_text "  </qresource>\n</RCC>\n")
set(_assets_qrc ${CMAKE_CURRENT_BINARY_DIR}/app_assets.qrc)
file(GENERATE OUTPUT ${_assets_qrc} CONTENT "${_assets_qrc_text}")
set(_assets_cpp ${CMAKE_CURRENT_BINARY_DIR}/qrc_app_assets.cpp)
add_custom_command(OUTPUT ${_assets_cpp}
  COMMAND Qt6::rcc --name app_assets --output ${_assets_cpp} ${_assets_qrc}
  DEPENDS ${_assets_qrc} ${_asset_files} Qt6::rcc
  COMMENT "Packing the pictures, fonts and certificates" VERBATIM)
target_sources(app_resources PRIVATE ${_assets_cpp})
# Object files always link, so the resources register themselves at load.
target_sources(app PRIVATE $<TARGET_OBJECTS:app_resources>)
