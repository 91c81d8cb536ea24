# Builds one content pack; run as a script (cmake -P) with
#   FOLDER    the content folder          STAGE     a scratch folder, emptied first
#   PACK      the pack to write           PACKTOOL  the pack writer
#   PAINTER, MAPTOOL, DEFCOOK, FONTSHEET  the tools that build sources
# The folder keeps text sources; the stage gets what the game reads, every file at the top of the
# pack wherever it lies in the folder, since content is read by bare names ("KRV.vdd"). Sources
# become what they make, by suffix:
#   <x>.paint.txt   the images it paints (painter)     <x>.pal.txt    <x>.pal (painter)
#   <x>.map.txt     <x>.map (maptool)                  <x>.sheet.txt  <x>.col, <x>.ani, <x>.cus (maptool)
#   <x>.ndd.xml     <x>.ndd (defcook)                  <x>.vdd.xml    <x>.vdd (defcook)
#   <x>.font.txt    <x>.dds and <x>.uv (fontsheet), from the lines "font <file>", "size <pixels>"
#                   and "sheet <side>"
# ".md" notes stay out; every other file is copied as it is. Two files that would land on one name
# stop the build, as does a source a tool refuses (the tool names file and line).
file(REMOVE_RECURSE ${STAGE} ${STAGE}-made)
file(MAKE_DIRECTORY ${STAGE})
file(GLOB_RECURSE files RELATIVE ${FOLDER} ${FOLDER}/*)
list(SORT files)

function(stage_made source)
  file(GLOB made RELATIVE ${STAGE}-made ${STAGE}-made/*)
  foreach(name ${made})
    if(EXISTS ${STAGE}/${name})
      message(FATAL_ERROR "${FOLDER}/${source} makes ${name}, which the pack already holds")
    endif()
    file(RENAME ${STAGE}-made/${name} ${STAGE}/${name})
  endforeach()
endfunction()

# The fontsheet arguments a font source names: the font file, the pixel size and the sheet side.
function(font_arguments source out)
  file(STRINGS ${source} lines)
  foreach(key font size sheet)
    set(${key} "")
    foreach(line ${lines})
      if(line MATCHES "^[ \t]*${key}[ \t]+([^ \t].*[^ \t]|[^ \t])[ \t]*$")
        set(${key} ${CMAKE_MATCH_1})
      endif()
    endforeach()
    if(${key} STREQUAL "")
      message(FATAL_ERROR "${source} names no ${key}: a font source has the lines 'font <file>', "
                          "'size <pixels>' and 'sheet <side>'")
    endif()
  endforeach()
  set(${out} ${font} ${size} ${sheet} PARENT_SCOPE)
endfunction()

foreach(file ${files})
  get_filename_component(name ${file} NAME)
  set(source ${FOLDER}/${file})
  set(made ${STAGE}-made)
  if(name MATCHES "\\.md$")
    continue()
  elseif(name MATCHES "\\.paint\\.txt$")
    set(command ${PAINTER} paint ${source} ${made})
  elseif(name MATCHES "^(.+\\.pal)\\.txt$")
    set(command ${PAINTER} palette ${source} ${made}/${CMAKE_MATCH_1})
  elseif(name MATCHES "^(.+\\.map)\\.txt$")
    set(command ${MAPTOOL} build-map ${source} ${made}/${CMAKE_MATCH_1})
  elseif(name MATCHES "^(.+)\\.sheet\\.txt$")
    set(base ${made}/${CMAKE_MATCH_1})
    set(command ${MAPTOOL} build-sheet ${source} ${base}.col ${base}.ani ${base}.cus)
  elseif(name MATCHES "^(.+\\.[nv]dd)\\.xml$")
    set(command ${DEFCOOK} ${source} ${made}/${CMAKE_MATCH_1})
  elseif(name MATCHES "^(.+)\\.font\\.txt$")
    set(base ${made}/${CMAKE_MATCH_1})
    font_arguments(${source} arguments)
    set(command ${FONTSHEET} ${arguments} ${base}.dds ${base}.uv)
  elseif(EXISTS ${STAGE}/${name})
    message(FATAL_ERROR "${source} lands on ${name}, which the pack already holds")
  else()
    file(COPY ${source} DESTINATION ${STAGE})
    continue()
  endif()
  file(MAKE_DIRECTORY ${made})
  execute_process(COMMAND ${command} RESULT_VARIABLE result OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${source} could not be built")
  endif()
  stage_made(${file})
  file(REMOVE_RECURSE ${made})
endforeach()

execute_process(COMMAND ${PACKTOOL} build ${STAGE} ${PACK} RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PACK} could not be written")
endif()
