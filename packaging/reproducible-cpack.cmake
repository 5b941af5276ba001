# Read by CPack for each generator (from windows-cpack-generators.cmake): the
# same downloads from every build of one commit, wherever and whenever it
# runs. Every time that CPack, strip and makensis write is the source's:
# SOURCE_DATE_EPOCH, by default the last commit's date.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND git log -1 --format=%ct
                    WORKING_DIRECTORY "${CPACK_VOSTRIMEL_SOURCE_DIR}"
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
        message(FATAL_ERROR "Outside a git checkout, give the source's date as "
                            "SOURCE_DATE_EPOCH (seconds since 1970, UTC)")
    endif()
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
# A zip holds local times; they are UTC's.
set(ENV{TZ} UTC)
# Between staging and packing: the staged files' times and modes.
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/reproducible-staging.cmake")
