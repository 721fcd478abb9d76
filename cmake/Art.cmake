# Our art: scene folders of SVG sources, gathered by velloquin-atlasgen into the asset folder
# (art/<scene>/ and art/atlas.index) with a contact sheet of every sprite.
#
#   vq_art_folder(SCENE DIR [DEPENDS target...])
# DIR may be a source folder (assets/art/<scene>) or one a build step fills; name the target that
# fills it in DEPENDS. The gathering runs on every build and rewrites only what changed.
set_property(GLOBAL PROPERTY VQ_ART_FOLDERS "")
set_property(GLOBAL PROPERTY VQ_ART_DEPENDS "")

function(vq_art_folder scene dir)
  cmake_parse_arguments(A "" "" "DEPENDS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY VQ_ART_FOLDERS "${scene}=${dir}")
  if(A_DEPENDS)
    set_property(GLOBAL APPEND PROPERTY VQ_ART_DEPENDS ${A_DEPENDS})
  endif()
endfunction()

# Called once every folder is known (deferred to the end of the top directory).
function(vq_art_finish)
  get_property(folders GLOBAL PROPERTY VQ_ART_FOLDERS)
  get_property(deps GLOBAL PROPERTY VQ_ART_DEPENDS)
  add_custom_target(vq_art ALL
    COMMAND velloquin-atlasgen "${VQ_ASSET_DIR}/art" "${CMAKE_BINARY_DIR}/art-contact-sheet.png" ${folders}
    COMMENT "Gathering the art and its atlas index"
    VERBATIM)
  add_dependencies(vq_art velloquin-atlasgen)
  if(deps)
    add_dependencies(vq_art ${deps})
  endif()
  # Anything that draws scenes gets the art first.
  add_dependencies(vq_shell vq_art)
endfunction()
