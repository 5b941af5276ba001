# Run by CPack between staging the files and packing them: the staged files
# take their times from SOURCE_DATE_EPOCH and their modes from what they are
# (programs and folders rwxr-xr-x, the rest rw-r--r--), not from the clock and
# the umask of the build. The zip stores both; the installer stores the
# times, of its pages' pictures too.
execute_process(COMMAND chmod -R u=rwX,go=rX "${CPACK_TEMPORARY_DIRECTORY}"
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND find "${CPACK_TEMPORARY_DIRECTORY}" -exec
                        touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND touch -d "@$ENV{SOURCE_DATE_EPOCH}" "${CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP}"
                        "${CPACK_NSIS_MUI_UNWELCOMEFINISHPAGE_BITMAP}" "${CPACK_PACKAGE_ICON}"
                COMMAND_ERROR_IS_FATAL ANY)
