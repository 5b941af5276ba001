# Read by CPack for each generator: the installer is the "-setup" download,
# and the zip unpacks into one folder of its name.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
elseif(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
include("${CMAKE_CURRENT_LIST_DIR}/reproducible-cpack.cmake")
