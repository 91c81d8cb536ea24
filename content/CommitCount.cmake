# Writes the number of commits of the checkout at SOURCE (0 outside git) into OUTPUT, touching the
# file only when the number changes, so that the packs built from it are rebuilt only then.
execute_process(COMMAND git rev-list --count HEAD WORKING_DIRECTORY ${SOURCE}
  OUTPUT_VARIABLE count OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result ERROR_QUIET)
if(NOT result EQUAL 0 OR NOT count MATCHES "^[0-9]+$")
  set(count 0)
endif()
set(old "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL count)
  file(WRITE ${OUTPUT} ${count})
endif()
