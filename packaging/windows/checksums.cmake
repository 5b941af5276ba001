# Run by CPack after each package it makes, once that is signed
# (packaging/windows/sign.cmake) and before it is copied to the output
# folder: SHA256SUMS there, for sha256sum -c, of the zip and the installer,
# the package just made and the other download as the folder holds it.
set(output "${CPACK_OUTPUT_FILE_PREFIX}")
if(output STREQUAL "")
    set(output "${CPACK_PACKAGE_DIRECTORY}")
endif()
set(sums "")
foreach(download "vostrimel-${CPACK_PACKAGE_VERSION}-win64.zip"
                 "vostrimel-${CPACK_PACKAGE_VERSION}-win64-setup.exe")
    set(file "${output}/${download}")
    foreach(package IN LISTS CPACK_PACKAGE_FILES)
        get_filename_component(name "${package}" NAME)
        if(name STREQUAL download)
            set(file "${package}")
        endif()
    endforeach()
    if(EXISTS "${file}")
        file(SHA256 "${file}" hash)
        string(APPEND sums "${hash}  ${download}\n")
    endif()
endforeach()
file(WRITE "${output}/SHA256SUMS" "${sums}")
