# The cooked assets the game loads: ${CMAKE_BINARY_DIR}/cooked/{art,sounds,fonts}.
# Included from tools/artcook; the guard makes a second include (e.g. from the top level) harmless.
include_guard(GLOBAL)

set(MAKEOVER_ART_SCALE 0.5 CACHE STRING "Scale of the cooked art against its authored size")
set(MAKEOVER_COOK_JOBS 4 CACHE STRING "Rasteriser processes the art cooker runs at once")

set(MAKEOVER_COOKED_DIR ${CMAKE_BINARY_DIR}/cooked)
set(_cook_cache ${CMAKE_BINARY_DIR}/cook-cache)
set(_content ${PROJECT_SOURCE_DIR}/content)

# Art: one command over every SVG, since the pages are packed together. The input list is a
# dependency too, so removing a picture recooks even though no remaining file changed.
file(GLOB_RECURSE _svgs CONFIGURE_DEPENDS ${_content}/art/*.svg)
list(SORT _svgs)
# Which pictures share pages; optional. On the input list too, so removing it recooks.
file(GLOB _page_groups CONFIGURE_DEPENDS ${_content}/art/pages.json)
string(JOIN "\n" _svg_list ${_svgs} ${_page_groups})
file(CONFIGURE OUTPUT ${_cook_cache}/art_inputs.txt CONTENT "${_svg_list}\n" @ONLY)
add_custom_command(
    OUTPUT ${MAKEOVER_COOKED_DIR}/art/index.json
    COMMAND artcook --content ${_content} --out ${MAKEOVER_COOKED_DIR}/art --cache ${_cook_cache}/art
            --scale ${MAKEOVER_ART_SCALE} --jobs ${MAKEOVER_COOK_JOBS} --rsvg ${RSVG_CONVERT}
    DEPENDS artcook ${_svgs} ${_page_groups} ${_cook_cache}/art_inputs.txt
    COMMENT "Cooking art (${MAKEOVER_ART_SCALE}x)"
    VERBATIM)
set(_cooked_outputs ${MAKEOVER_COOKED_DIR}/art/index.json)

# Sounds: one command per recipe, so a changed recipe recooks only its own clip.
file(GLOB _recipes CONFIGURE_DEPENDS ${_content}/sounds/*.json)
list(SORT _recipes)
foreach(_recipe ${_recipes})
    get_filename_component(_name ${_recipe} NAME_WE)
    set(_wav ${MAKEOVER_COOKED_DIR}/sounds/${_name}.wav)
    add_custom_command(
        OUTPUT ${_wav}
        COMMAND soundcook ${_recipe} ${_wav}
        DEPENDS soundcook ${_recipe}
        COMMENT "Cooking sound ${_name}"
        VERBATIM)
    list(APPEND _cooked_outputs ${_wav})
endforeach()

# Fonts: the packaged typeface, copied so the cooked folder is complete on its own.
foreach(_font Comfortaa-Regular.ttf Comfortaa-Bold.ttf)
    string(MAKE_C_IDENTIFIER ${_font} _var)
    find_file(MAKEOVER_FONT_${_var} ${_font} PATHS /usr/share/fonts PATH_SUFFIXES truetype/comfortaa comfortaa
              NO_DEFAULT_PATH)
    if(NOT MAKEOVER_FONT_${_var})
        message(FATAL_ERROR "Failed to find font '${_font}': it is not under /usr/share/fonts; "
                            "install fonts-comfortaa (tools/install-deps).")
    endif()
    add_custom_command(
        OUTPUT ${MAKEOVER_COOKED_DIR}/fonts/${_font}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${MAKEOVER_FONT_${_var}} ${MAKEOVER_COOKED_DIR}/fonts/${_font}
        DEPENDS ${MAKEOVER_FONT_${_var}}
        VERBATIM)
    list(APPEND _cooked_outputs ${MAKEOVER_COOKED_DIR}/fonts/${_font})
endforeach()

# Texts: every character of every language (and of the pseudo-language's accents) is in both fonts;
# a missing one fails the cook, naming the table, the text and the character.
file(GLOB _text_tables CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/texts/*.json)
add_custom_command(
    OUTPUT ${MAKEOVER_COOKED_DIR}/fonts/texts.checked
    COMMAND glyphcheck --texts ${PROJECT_SOURCE_DIR}/content/texts
            --font ${MAKEOVER_COOKED_DIR}/fonts/Comfortaa-Regular.ttf --font ${MAKEOVER_COOKED_DIR}/fonts/Comfortaa-Bold.ttf
            --text pseudo "áéíöüÅÉÎØÛçñÇÑý" --stamp ${MAKEOVER_COOKED_DIR}/fonts/texts.checked
    DEPENDS glyphcheck ${_text_tables} ${MAKEOVER_COOKED_DIR}/fonts/Comfortaa-Regular.ttf
            ${MAKEOVER_COOKED_DIR}/fonts/Comfortaa-Bold.ttf
    COMMENT "Checking the texts' characters against the fonts"
    VERBATIM)
list(APPEND _cooked_outputs ${MAKEOVER_COOKED_DIR}/fonts/texts.checked)

add_custom_target(cooked_assets ALL DEPENDS ${_cooked_outputs})

# Contact sheets for reviewing the art: one PNG per art group in cooked/contact/. Not part of ALL.
add_custom_target(contact_sheets
    COMMAND contactsheet --cooked ${MAKEOVER_COOKED_DIR} --font ${MAKEOVER_COOKED_DIR}/fonts/Comfortaa-Regular.ttf
    DEPENDS cooked_assets contactsheet
    COMMENT "Drawing contact sheets into ${MAKEOVER_COOKED_DIR}/contact"
    VERBATIM)
