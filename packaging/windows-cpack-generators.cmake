# Read by CPack for each generator: the installer is the "-setup" download,
# and the zip unpacks into one folder of its name.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
    # Given a certificate, makensis has the uninstaller signed before the
    # installer takes it in, so that the one installed is signed too.
    if(NOT "$ENV{VOSTRIMEL_SIGNING_PKCS12}" STREQUAL "")
        set(CPACK_VOSTRIMEL_UNINSTFINALIZE
            "!uninstfinalize '\"${CPACK_VOSTRIMEL_CMAKE_COMMAND}\" -DVOSTRIMEL_SIGN_FILE=\"%1\" -P \"${CPACK_VOSTRIMEL_SIGN_SCRIPT}\"' = 0")
    endif()
elseif(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
include("${CMAKE_CURRENT_LIST_DIR}/reproducible-cpack.cmake")
