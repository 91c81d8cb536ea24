# Builds one content pack; run as a script (cmake -P) with
#   FOLDER    the content folder          STAGE     a scratch folder, emptied first
#   PACK      the pack to write           PACKTOOL  the pack writer
#   PAINTER, MAPTOOL, DEFCOOK, FONTSHEET, MESHTOOL, WAVTOOL, NMSTOOL  the tools that build sources
#   COMMIT_COUNT_FILE  a file holding the checkout's commit count
#   SHARED_PIECES      a folder of pieces any pack may include (the engine's effect code)
# The folder keeps text sources; the stage gets what the game reads, every file at the top of the
# pack wherever it lies in the folder, since content is read by bare names ("KRV.vdd"). Sources
# become what they make, by suffix:
#   <x>.paint.txt   the images it paints (painter)     <x>.pal.txt    <x>.pal (painter)
#   <x>.map.txt     <x>.map (maptool)                  <x>.sheet.txt  <x>.col, <x>.ani, <x>.cus (maptool)
#   <x>.ndd.xml     <x>.ndd (defcook)                  <x>.vdd.xml    <x>.vdd (defcook)
#   <x>.font.txt    <x>.dds and <x>.uv (fontsheet), from the lines "font <file>", "size <pixels>"
#                   and "sheet <side>"; or, for a pixel font, "grid <y>.fontgrid.txt" (a paint source
#                   of the folder painting one BMP, itself not packed), "cell <width> <height>",
#                   "first <code>" and "sheet <side>"
#   <x>.m3d.txt     <x>.m3d (meshtool)                 <x>.wav.txt    <x>.wav (wavtool, a sound recipe)
#   <x>.nms.txt     <x>.nms (nmstool, a tune source)
#   <x>.tmpl        <x>, with @COMMIT_COUNT@ replaced by the checkout's commit count (the version file)
#   <x>.in          <x>, each line #include "<piece>" replaced by that piece, a file of the source's
#                   own folder or else of SHARED_PIECES, in which the same is done (the effects'
#                   shared shader code and states)
# ".md" notes, ".inc" pieces and ".fontgrid.txt" grids stay out; every other file is copied as it
# is. Two files that would land on one name stop the build, as does a source a tool refuses (the
# tool names file and line).
file(REMOVE_RECURSE ${STAGE} ${STAGE}-made ${STAGE}-grid)
file(MAKE_DIRECTORY ${STAGE})
file(GLOB_RECURSE files RELATIVE ${FOLDER} ${FOLDER}/*)
list(SORT files)

# Moves what a source made into the stage, stopping at a name the stage already holds; verb says
# how the source comes to that name ("makes", or "lands on" for a copy).
function(stage_made source verb)
  file(GLOB made RELATIVE ${STAGE}-made ${STAGE}-made/*)
  foreach(name ${made})
    if(EXISTS ${STAGE}/${name})
      message(FATAL_ERROR "${FOLDER}/${source} ${verb} ${name}, which the pack already holds")
    endif()
    file(RENAME ${STAGE}-made/${name} ${STAGE}/${name})
  endforeach()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/FontSource.cmake)

# The file of that name in the folder, else in SHARED_PIECES; empty when neither holds one.
function(find_piece folder piece out)
  set(${out} "" PARENT_SCOPE)
  if(piece MATCHES "/")
    return()
  endif()
  foreach(place ${folder} ${SHARED_PIECES})
    if(EXISTS ${place}/${piece} AND NOT IS_DIRECTORY ${place}/${piece})
      set(${out} ${place}/${piece} PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# The source with its #include lines replaced by the pieces they name, written to out. Pieces may
# include pieces in turn, a few levels deep.
function(expand_includes source out)
  get_filename_component(folder ${source} DIRECTORY)
  file(READ ${source} text)
  foreach(depth RANGE 8)
    string(REGEX MATCHALL "#include \"[^\"\n]*\"\n?" lines "${text}")
    if(NOT lines)
      file(WRITE ${out} "${text}")
      return()
    endif()
    foreach(line ${lines})
      string(REGEX REPLACE "#include \"(.*)\"\n?" "\\1" piece "${line}")
      find_piece(${folder} ${piece} found)
      if(NOT found)
        message(FATAL_ERROR "${source} includes ${piece}, which is not a file of its folder or the shared pieces")
      endif()
      file(READ ${found} included)
      string(REPLACE "${line}" "${included}" text "${text}")
    endforeach()
  endforeach()
  message(FATAL_ERROR "${source} includes pieces more than 8 levels deep (a piece including itself?)")
endfunction()

foreach(file ${files})
  get_filename_component(name ${file} NAME)
  set(source ${FOLDER}/${file})
  set(made ${STAGE}-made)
  set(command "")
  set(verb makes)
  if(name MATCHES "\\.(md|inc|fontgrid\\.txt)$")
    continue()
  elseif(name MATCHES "^(.+)\\.tmpl$")
    file(READ ${COMMIT_COUNT_FILE} COMMIT_COUNT)
    configure_file(${source} ${made}/${CMAKE_MATCH_1} @ONLY)
  elseif(name MATCHES "^(.+)\\.in$")
    expand_includes(${source} ${made}/${CMAKE_MATCH_1})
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
  elseif(name MATCHES "^(.+\\.m3d)\\.txt$")
    set(command ${MESHTOOL} build ${source} ${made}/${CMAKE_MATCH_1})
  elseif(name MATCHES "^(.+\\.wav)\\.txt$")
    set(command ${WAVTOOL} make ${source} ${made}/${CMAKE_MATCH_1})
  elseif(name MATCHES "^(.+\\.nms)\\.txt$")
    set(command ${NMSTOOL} build ${source} ${made}/${CMAKE_MATCH_1})
  elseif(name MATCHES "^(.+)\\.font\\.txt$")
    set(base ${made}/${CMAKE_MATCH_1})
    font_arguments(${source} ${STAGE}-grid arguments)
    set(command ${FONTSHEET} ${arguments} ${base}.dds ${base}.uv)
  else()
    set(verb "lands on")
    file(COPY ${source} DESTINATION ${made})
  endif()
  if(command)
    file(MAKE_DIRECTORY ${made})
    execute_process(COMMAND ${command} RESULT_VARIABLE result OUTPUT_QUIET)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "${source} could not be built")
    endif()
  endif()
  stage_made(${file} "${verb}")
  file(REMOVE_RECURSE ${made})
endforeach()

execute_process(COMMAND ${PACKTOOL} build ${STAGE} ${PACK} RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PACK} could not be written")
endif()
