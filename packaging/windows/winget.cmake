# Run by CPack after each package it makes, once that is signed
# (packaging/windows/sign.cmake): in the output folder, beside the
# installer, winget/ with the
# manifest that describes it for the Windows Package Manager (its version,
# installer and default-locale files), with the installer's SHA-256. Schema
# 1.12.0, the one winget-pkgs takes new manifests in. The installer's
# address comes from VOSTRIMEL_RELEASE_URL, the folder the downloads are
# published in; without it a placeholder stands for a release to fill in.
set(installer "")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "-setup\\.exe$")
        set(installer "${package}")
    endif()
endforeach()
if(installer STREQUAL "")
    return()
endif()
get_filename_component(name "${installer}" NAME)
set(directory "${CPACK_OUTPUT_FILE_PREFIX}")
if(directory STREQUAL "")
    set(directory "${CPACK_PACKAGE_DIRECTORY}")
endif()
set(WINGET_SCHEMA 1.12.0)
file(SHA256 "${installer}" WINGET_INSTALLER_SHA256)
string(TOUPPER "${WINGET_INSTALLER_SHA256}" WINGET_INSTALLER_SHA256)
if(NOT "$ENV{VOSTRIMEL_RELEASE_URL}" STREQUAL "")
    string(REGEX REPLACE "/+$" "" url "$ENV{VOSTRIMEL_RELEASE_URL}")
    set(WINGET_INSTALLER_URL "${url}/${name}")
else()
    set(WINGET_INSTALLER_URL "https://RELEASE-ADDRESS.invalid/${name}")
endif()
file(REMOVE_RECURSE "${directory}/winget")
foreach(manifest Vostrimel.Vostrimel.yaml Vostrimel.Vostrimel.installer.yaml
                 Vostrimel.Vostrimel.locale.en-US.yaml)
    configure_file("${CPACK_VOSTRIMEL_WINGET_DIR}/${manifest}.in" "${directory}/winget/${manifest}"
                   @ONLY NEWLINE_STYLE LF)
endforeach()
