# Builds one content pack; run as a script (cmake -P) with
#   FOLDER    the content folder          STAGE     a scratch folder, emptied first
#   PACK      the pack to write           PAINTER, PACKTOOL  the tools
# The folder's files are staged as the game reads them, then packed. Sources become what they
# make: "<x>.paint.txt" paints its images and "<x>.pal.txt" writes "<x>.pal", both at the top of
# the pack wherever the source lies; ".md" notes stay out; every other file is packed as it is.
# Two files that would land on one name stop the build.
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

foreach(file ${files})
  get_filename_component(name ${file} NAME)
  get_filename_component(dir ${file} DIRECTORY)
  if(name MATCHES "\\.md$")
    continue()
  elseif(name MATCHES "\\.paint\\.txt$")
    set(command ${PAINTER} paint ${FOLDER}/${file} ${STAGE}-made)
  elseif(name MATCHES "^(.+\\.pal)\\.txt$")
    set(command ${PAINTER} palette ${FOLDER}/${file} ${STAGE}-made/${CMAKE_MATCH_1})
  elseif(EXISTS ${STAGE}/${file})
    message(FATAL_ERROR "${FOLDER}/${file} lands on a name the pack already holds")
  else()
    file(COPY ${FOLDER}/${file} DESTINATION ${STAGE}/${dir})
    continue()
  endif()
  file(MAKE_DIRECTORY ${STAGE}-made)
  execute_process(COMMAND ${command} RESULT_VARIABLE result OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FOLDER}/${file} could not be built")
  endif()
  stage_made(${file})
  file(REMOVE_RECURSE ${STAGE}-made)
endforeach()

execute_process(COMMAND ${PACKTOOL} build ${STAGE} ${PACK} RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PACK} could not be written")
endif()
