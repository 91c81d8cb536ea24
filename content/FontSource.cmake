# Read by the content packs' build and by the tests' build, which both make font sheets with
# fontsheet from font sources.

# The values of a font source's lines "<key> <value>", each key its own variable, set in the caller
# (empty for a key the source lacks).
function(font_values source)
  file(STRINGS ${source} lines)
  foreach(key ${ARGN})
    set(value "")
    foreach(line ${lines})
      if(line MATCHES "^[ \t]*${key}[ \t]+([^ \t].*[^ \t]|[^ \t])[ \t]*$")
        set(value ${CMAKE_MATCH_1})
      endif()
    endforeach()
    set(${key} "${value}" PARENT_SCOPE)
  endforeach()
endfunction()

# Stops the build when any of the keys is empty, naming the lines a font source of that kind has.
function(require_font_values source lines)
  foreach(key ${ARGN})
    if("${${key}}" STREQUAL "")
      message(FATAL_ERROR "${source} names no ${key}: a font source has the lines ${lines}")
    endif()
  endforeach()
endfunction()

# The fontsheet arguments a font source names, before the two files it makes: the font file, the
# pixel size and the sheet side; or, for a painted grid, "grid", the grid's image painted into
# scratch, the cell's width and height, the first code and the sheet side.
function(font_arguments source scratch out)
  font_values(${source} grid font size cell first sheet)
  if(grid STREQUAL "")
    require_font_values(${source} "'font <file>', 'size <pixels>' and 'sheet <side>'" font size sheet)
    set(${out} ${font} ${size} ${sheet} PARENT_SCOPE)
    return()
  endif()
  set(lines "'grid <paint source>', 'cell <width> <height>', 'first <code>' and 'sheet <side>'")
  require_font_values(${source} "${lines}" cell first sheet)
  get_filename_component(folder ${source} DIRECTORY)
  file(REMOVE_RECURSE ${scratch})
  file(MAKE_DIRECTORY ${scratch})
  execute_process(COMMAND ${PAINTER} paint ${folder}/${grid} ${scratch} RESULT_VARIABLE result OUTPUT_QUIET)
  file(GLOB images ${scratch}/*.bmp)
  list(LENGTH images count)
  if(NOT result EQUAL 0 OR NOT count EQUAL 1)
    message(FATAL_ERROR "${source}: its grid ${grid} must paint exactly one BMP image")
  endif()
  string(REPLACE " " ";" cell "${cell}")
  set(${out} grid ${images} ${cell} ${first} ${sheet} PARENT_SCOPE)
endfunction()
